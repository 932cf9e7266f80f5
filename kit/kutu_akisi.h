#pragma once

// A scrolling column of sections, each a heading over equal tiles laid out left to right and
// wrapped, where only the headings and tiles in view (and a row around them) exist as widgets:
// they are made as they scroll in and let go as they scroll out. Tiles have one known size and
// headings one height (measured once from a made heading), so where everything stands is
// arithmetic, and a menu of thousands costs what a screenful costs.
#include <QAbstractScrollArea>
#include <QMargins>
#include <QSize>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class KutuAkisi : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Olcu {
        QSize kutu;         // every tile
        int yatayAra = 12;  // between tiles of a row
        int dikeyAra = 12;  // between rows
        int bolumAra = 10;  // under a heading, and between sections
        QMargins kenar;     // around the whole column
    };
    // What the sections show. A tile is (section, place in it); place -1 is the heading.
    struct Kaynak {
        std::function<QWidget*(int bolum, QWidget* ebeveyn)> baslik;
        std::function<QWidget*(int bolum, int sira, QWidget* ebeveyn)> kutu;
        // The text a heading (sira -1) or a tile shows, to find it without making it.
        std::function<QString(int bolum, int sira)> metin;
    };

    KutuAkisi(Olcu olcu, Kaynak kaynak, QWidget* ebeveyn = nullptr);

    // Replaces the sections: `adetler[b]` tiles in section b. A section without tiles shows
    // nothing, its heading neither. The place scrolled to stays where it can.
    void doldur(std::vector<int> adetler);
    // Where a tile stands in the whole column (not the view); empty when it isn't shown.
    QRect yer(int bolum, int sira) const;
    // Scrolls as little as needed to bring a tile (or heading) in view with `pay` around it.
    void goster(int bolum, int sira, int pay = 0);
    // The widget of a tile or heading if it is made now.
    QWidget* yapilmis(int bolum, int sira) const;
    // Scrolls to the first heading or tile showing exactly this text; false when none does.
    // (Invokable: test finders look for texts that are not in view yet this way.)
    Q_INVOKABLE bool goster(const QString& metin);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Bolum {
        int bolum;  // its index in `adetler`
        int adet;
        int ust;      // heading's top
        int kutuUst;  // first row's top
        int alt;      // last row's bottom
    };
    int _sutun() const;
    void _hesapla();
    void _yerlestir();
    void _birak(std::map<std::pair<int, int>, QWidget*>::iterator it);

    Olcu m_olcu;
    Kaynak m_kaynak;
    std::vector<int> m_adetler;
    std::vector<Bolum> m_bolumler;  // the shown sections, top to bottom
    std::vector<int> m_sira;        // section -> its place in m_bolumler, -1 when not shown
    int m_baslikBoyu = -1;
    int m_toplam = 0;
    std::map<std::pair<int, int>, QWidget*> m_yapilan;
    bool m_yerlestiriliyor = false;
};
