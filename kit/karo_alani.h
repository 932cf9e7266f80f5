#pragma once

// The floor's tables: groups of equal tiles, each under its title, in rows that wrap to the
// width. Laid out by hand, and only the tiles in view (and a screen around them) exist: they are
// handed from table to table as the floor scrolls or reloads, so a floor of thousands of tables
// costs what a screen shows.
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class MasaKarti;
class QLabel;

class KaroAlani : public QWidget {
    Q_OBJECT
public:
    KaroAlani(QSize karoBoyutu, QWidget* ebeveyn = nullptr);

    struct Grup {
        QString baslik;
        int adet;
    };
    struct Icerik {
        QString baslik;
        QString altYazi;
        quint32 renk;
        bool secili;
        QString aciklama;  // what assistive technology reads beside the title
    };
    // Groups in order and every tile's contents, in the groups' order.
    void doldur(const std::vector<Grup>& gruplar, std::vector<Icerik> icerikler);
    int sayi() const { return static_cast<int>(m_icerikler.size()); }
    // The keyboard's cursor on the tile at this place, or on none.
    void imlecAyarla(std::optional<int> sira);
    // Where the tile at this place stands, whether it is made or not.
    QRect karoYeri(int sira) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    // One tile's width; the height comes from the width (heightForWidth), never from one column.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The tile at this place was tapped.
    void tiklandi(int sira);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void moveEvent(QMoveEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    struct Duzen {
        int sutun;
        std::vector<int> baslikUstu;  // each group's title top
        std::vector<int> karoUstu;    // each group's first tile row top
        int yukseklik;
    };
    Duzen _duzen(int genislik) const;
    void _yerlestir();
    void _gorunenleriYap();
    void _icerikVer(MasaKarti* karo, int sira);

    QSize m_karo;
    int m_baslikBoyu = 0;
    std::vector<QLabel*> m_basliklar;
    std::vector<int> m_adetler;
    std::vector<int> m_grupBasi;  // each group's first tile place
    std::vector<Icerik> m_icerikler;
    std::optional<int> m_imlec;
    Duzen m_duzen{1, {}, {}, 0};
    std::map<int, MasaKarti*> m_yapilan;
    QWidget* m_izlenen = nullptr;
};
