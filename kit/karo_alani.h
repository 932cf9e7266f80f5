#pragma once

// The floor's tables: groups of equal tiles, each under its title, in rows that wrap to the
// width. Laid out by hand, and the tiles and titles are kept from one fill to the next: a reload
// with other tables or regions only changes texts and places instead of making hundreds of
// widgets anew.
#include <QWidget>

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
    // Sizes the pools to the groups and lays them out; the tiles' contents are the caller's
    // (karolar(), in the groups' order).
    void doldur(const std::vector<Grup>& gruplar);
    const std::vector<MasaKarti*>& karolar() const { return m_karolar; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return _yerlestir(genislik, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The tile at this place in karolar() was tapped.
    void tiklandi(int sira);

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    int _yerlestir(int genislik, bool uygula) const;

    QSize m_karo;
    std::vector<QLabel*> m_basliklar;
    std::vector<MasaKarti*> m_karolar;
    std::vector<int> m_adetler;
};
