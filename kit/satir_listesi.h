#pragma once

// A scrolling list of rows grouped into white cards (or standing outside them: headings, figures,
// rows that are cards of their own), where only the rows in view (and a little around them)
// exist as widgets: a row is made as it scrolls in and let go once it is far out. Rows of a kind
// share a height, measured from the first row of that kind made (estimated until then), so a
// list of thousands lays out at the cost of a screenful. A made row that turns out taller (a
// wrapped name) keeps its own height. Emptying it for a redraw keeps where the user had
// scrolled to.
#include <QAbstractScrollArea>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class SatirListesi : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Satir {
        int tur = 0;            // rows of one kind look alike and have one height
        bool kartBasi = false;  // starts a new card
        int ustBosluk = 0;      // extra room above it inside its card
        bool kartsiz = false;   // stands on the screen's background, full width (headings, figures)
    };
    // Makes row `sira` under the given parent.
    using Yapici = std::function<QWidget*(int sira, QWidget* ebeveyn)>;
    // The texts row `sira` shows (labels and the names of its buttons), to find it by one of them.
    using Metinler = std::function<QStringList(int sira)>;

    SatirListesi(Yapici yapici, Metinler metinler, QWidget* ebeveyn = nullptr, int kenar = 12, int aralik = 10);

    // Replaces the rows with these; the place scrolled to stays.
    void doldur(std::vector<Satir> satirlar);
    int sayi() const { return static_cast<int>(m_satirlar.size()); }
    // The height of all rows laid out, with the heights known so far.
    int icerikYuksekligi() const { return m_toplam; }
    // The widget of row `sira`, if it is made now.
    QWidget* yapilmis(int sira) const;
    // Scrolls until row `sira` is in view.
    void satirGoster(int sira);
    // Scrolls to the first row that shows this text; false when no row does.
    Q_INVOKABLE bool goster(const QString& metin);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;
    bool focusNextPrevChild(bool ileri) override;

private:
    int _yukseklik(int sira) const;
    int _satirGenisligi() const;
    int _genislik(int sira) const;
    int _ustPayi(int sira) const;
    int _altPayi(int sira) const;
    void _genislikDenetle();
    bool _olcVeKaydet(int sira, QWidget* w);
    int _olc(int sira, QWidget* w) const;
    void _hesapla();
    void _yerlestir();
    QWidget* _yap(int sira);
    void _birak(int sira);
    int _satirIn(QWidget* w) const;

    Yapici m_yapici;
    Metinler m_metinler;
    int m_kenar;
    int m_aralik;
    std::vector<Satir> m_satirlar;
    std::map<int, int> m_turYuksekligi;  // kind -> height at the width measured
    std::map<int, int> m_ozelYukseklik;  // row -> its own height when taller than its kind's
    std::vector<int> m_ust;              // each row's top in the content
    std::vector<std::pair<int, int>> m_kartlar;  // first and last row of each card
    int m_toplam = 0;                    // content height
    int m_olculenGenislik = -1;
    std::map<int, QWidget*> m_yapilan;  // row -> its widget, for the rows made now
    std::optional<int> m_bekleyenYer;
    int m_gorusPayi;  // room above and below the view whose rows are made too
    bool m_kilit = false;
};
