#include "management/masa_yonetim.h"

#include "kit/akis_duzeni.h"
#include "kit/golgeli_kart.h"
#include "kit/etiket_olcusu.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "management/ad_diyalogu.h"
#include "management/masa_kurallari.h"
#include "service/api.h"
#include "service/arka_plan.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A table's chip: its rounded background painted, not set by a style sheet of its own. A sheet per
// chip is parsed for each and cascaded into its label and button: with a screenful of chips made
// at each scroll, that was most of the list's cost.
class MasaCipi : public QFrame {
public:
    MasaCipi(QColor renk, QWidget* ebeveyn) : QFrame(ebeveyn), m_renk(renk) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_renk);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    QColor m_renk;
};

constexpr int cipAraligi = 8;
constexpr int listeKenari = 16;
constexpr int satirArasi = 2;   // the list's own room between two rows of a card
constexpr int kartIcPayi = 10;  // the list's room between a card's edge and its rows
constexpr int govdeYani = 14;   // a region's chips from its card's edges

// A list whose chip lines are split again when its width changes.
class MasaListesi : public SatirListesi {
public:
    using SatirListesi::SatirListesi;
    std::function<void()> genislikDegisti;

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The lines are split before the list lays out at the new width (filling the list
        // can resize it again on the way: nothing to split then).
        if (!m_kuruyor && genislikDegisti) {
            m_kuruyor = true;
            genislikDegisti();
            m_kuruyor = false;
        }
        SatirListesi::resizeEvent(e);
    }

private:
    bool m_kuruyor = false;
};

// Asks for a name; the text as typed when "Ekle" closed the dialog, nothing otherwise.
QCoro::Task<std::optional<QString>> adSor(QWidget* ebeveyn, const QString& baslik, const QString& etiket) {
    auto* diyalog = new AdDiyalogu(baslik, etiket, ebeveyn);
    QPointer<AdDiyalogu> d(diyalog);
    auto ad = std::make_shared<QString>();
    QObject::connect(diyalog, &QDialog::accepted, diyalog, [ad, d] {
        if (d) *ad = d->ad();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    if (sonuc != QDialog::Accepted) co_return std::nullopt;
    co_return *ad;
}

QString bolgeMetni(const Json& bolge) {
    return kisalt::satir(json::metinBicimi(bolge, "ad"));
}
QString cipMetni(const Json& masa) {
    return kisalt::satir(json::metinBicimi(masa, "ad"));
}

}  // namespace

MasaYonetim::MasaYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Masa ve Bolge"_s, renk::yesil, ebeveyn) {
    QToolButton* bolge = eylemEkle("add_location_alt", u"Bolge Ekle"_s);
    connect(bolge, &QToolButton::clicked, this, [this] { bekleme::sessiz(_bolgeEkle()); });
    // Only the rows in view are made: thousands of tables cost a screenful.
    auto* liste = new MasaListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                                  [this](int sira) { return _metinler(sira); }, icerik(), listeKenari, 14);
    liste->genislikDegisti = [this] {
        if (_cipAlani() != m_kurulanGenislik) _satirlariKur();
    };
    m_liste = liste;
    m_liste->setAccessibleName(u"Masa ve Bolge"_s);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> MasaYonetim::_yukle() {
    QPointer<MasaYonetim> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynMasa(u"liste"_s);
    if (!self) co_return;
    // Every chip's width is needed to split the lines: thousands of names are measured on a worker
    // thread, from the chips' own label style.
    _olcuHazirla();
    struct Olculmus {
        Json bolgeler;
        QStringList adlar;
        std::vector<std::optional<int>> genislikler;
    };
    // Named before the wait: GCC 12 destroys a lambda temporary of a co_await expression twice.
    auto olc = [cevap = std::move(cevap), olcu = m_olcu->duz()]() mutable {
        Olculmus sonuc{json::dizi(std::move(cevap), "bolgeler"), {}, {}};
        for (const Json& bolge : sonuc.bolgeler)
            for (const Json& masa : json::dizi(bolge, "masalar")) sonuc.adlar << kisalt::sayfa(cipMetni(masa));
        sonuc.genislikler = olcu.genislikler(sonuc.adlar);
        return sonuc;
    };
    Olculmus o = co_await arkadaCalistir(std::move(olc));
    if (!self) co_return;
    // The content page is shown before the data changes: showing it lays the list out, which
    // splits the old lines again.
    yukleniyorAyarla(false);
    m_bolgeler = std::move(o.bolgeler);
    // Names are measured once a load; a change of width only splits the lines anew.
    m_cipGenislikleri.clear();
    size_t sira = 0;
    for (const Json& bolge : m_bolgeler) {
        std::vector<int>& g = m_cipGenislikleri.emplace_back();
        for (size_t i = 0; i < json::dizi(bolge, "masalar").size(); ++i, ++sira) {
            const std::optional<int>& w = o.genislikler[sira];
            // What the plain measure leaves (a name that reads as rich text) the label measures.
            g.push_back(m_cipPayi + (w ? *w : m_olcu->genislik(o.adlar[static_cast<qsizetype>(sira)])));
        }
    }
    _satirlariKur(true);
}

int MasaYonetim::_cipAlani() const {
    // As if the scroll bar were there: its coming and going splits nothing anew.
    const int genislik = m_liste->contentsRect().width() - m_liste->verticalScrollBar()->sizeHint().width();
    return genislik - 2 * (listeKenari + GolgeliKart::golgePayi().left() + govdeYani);
}

void MasaYonetim::_olcuHazirla() {
    if (m_olcuCipi) return;
    m_olcuCipi.reset(_masaCipi(Json::object(), nullptr));
    m_olcuCipi->ensurePolished();
    auto* etiket = m_olcuCipi->findChild<QLabel*>();
    m_cipPayi = m_olcuCipi->sizeHint().width() - etiket->sizeHint().width();
    m_olcu.emplace(etiket);
}

void MasaYonetim::_satirlariKur(bool yeni) {
    // Not before the names of this load are measured.
    if (m_cipGenislikleri.size() != m_bolgeler.size()) return;
    const int alan = _cipAlani();
    m_kurulanGenislik = alan;
    const std::vector<Satir> onceki = std::move(m_satirlar);
    m_satirlar.clear();
    std::vector<SatirListesi::Satir> satirlar;
    const auto ekle = [&](Satir s, bool kartBasi, int ustBosluk) {
        m_satirlar.push_back(s);
        satirlar.push_back({s.tur, kartBasi, ustBosluk});
    };
    // As the old card's body: its top margin under the band, the flow's room between lines.
    const int govdeUstu = 12 - satirArasi;
    const int satirAra = cipAraligi - satirArasi;
    for (size_t b = 0; b < m_bolgeler.size(); ++b) {
        const Json* bolge = &m_bolgeler[b];
        ekle({Bant, bolge}, true, 0);
        const std::vector<int>& g = m_cipGenislikleri[b];
        if (g.empty()) ekle({Bos, bolge}, false, govdeUstu);
        // Each line takes chips while they fit, as the flow would lay them out.
        int ilk = 0;
        while (ilk < static_cast<int>(g.size())) {
            int son = ilk + 1;
            int x = g[ilk];
            while (son < static_cast<int>(g.size()) && x + cipAraligi + g[son] <= alan) x += cipAraligi + g[son++];
            ekle({CipSatiri, bolge, ilk, son}, false, ilk == 0 ? govdeUstu : satirAra);
            ilk = son;
        }
    }
    // A new width that splits the same lines leaves the made rows alone.
    if (!yeni && m_satirlar == onceki) return;
    m_liste->doldur(std::move(satirlar));
}

QWidget* MasaYonetim::_satir(int sira, QWidget* ebeveyn) {
    const Satir& s = m_satirlar[sira];
    switch (s.tur) {
        case Bant:
            return _bolgeBandi(*s.bolge, ebeveyn);
        case CipSatiri: {
            auto* cipler = new QWidget(ebeveyn);
            auto* akis = new AkisDuzeni(cipler, cipAraligi, cipAraligi);
            akis->setContentsMargins(govdeYani - kartIcPayi, 0, govdeYani - kartIcPayi, 0);
            const Json& masalar = json::dizi(*s.bolge, "masalar");
            for (int i = s.ilk; i < s.son; ++i) akis->addWidget(_masaCipi(masalar[i], cipler));
            return cipler;
        }
        case Bos:
            break;
    }
    auto* yok = tema::etiket(u"Masa yok"_s, 14, false, renk::gri, ebeveyn);
    yok->setContentsMargins(govdeYani - kartIcPayi, 0, 0, 0);
    return yok;
}

QStringList MasaYonetim::_metinler(int sira) const {
    const Satir& s = m_satirlar[sira];
    switch (s.tur) {
        case Bant:
            return {bolgeMetni(*s.bolge), u"Masa Ekle"_s, u"Bolge Sil"_s};
        case CipSatiri: {
            QStringList m;
            const Json& masalar = json::dizi(*s.bolge, "masalar");
            for (int i = s.ilk; i < s.son; ++i) m << cipMetni(masalar[i]);
            if (s.son > s.ilk) m << u"Masa Sil"_s;
            return m;
        }
        case Bos:
            break;
    }
    return {u"Masa yok"_s};
}

QWidget* MasaYonetim::_bolgeBandi(const Json& bolge, QWidget* ebeveyn) {
    // The green band: the region's name and its two actions.
    auto* bant = new QFrame(ebeveyn);
    bant->setObjectName(u"bolgeBasligi"_s);
    bant->setAccessibleName(bolgeMetni(bolge));
    tema::kart(bant, 10, renk::yesil);
    auto* b = new QHBoxLayout(bant);
    b->setContentsMargins(14, 6, 6, 6);
    auto* ad = tema::etiket(bolgeMetni(bolge), 17, true, renk::beyaz, bant);
    ad->setWordWrap(true);
    b->addWidget(ad, 1);
    auto eylem = [&](const char* ikonAdi, const QString& ipucu) {
        auto* d = new QToolButton(bant);
        d->setIcon(ikon::ikon(ikonAdi, QColor(Qt::white), 22));
        d->setIconSize({22, 22});
        d->setAutoRaise(true);
        d->setCursor(Qt::PointingHandCursor);
        tema::ipucu(d, ipucu);
        b->addWidget(d);
        return d;
    };
    QToolButton* masaEkle = eylem("add", u"Masa Ekle"_s);
    QToolButton* bolgeSil = eylem("delete", u"Bolge Sil"_s);
    connect(masaEkle, &QToolButton::clicked, this, [this, bolge] { bekleme::sessiz(_masaEkle(bolge)); });
    // Asked first: a region goes with its tables (the service refuses one with an open bill).
    connect(bolgeSil, &QToolButton::clicked, this,
            [this, bolgeSil, bolge] { bekleme::sessiz(_birKez(bolgeSil, _sil(u"bolge_sil"_s, bolge))); });
    return bant;
}

QWidget* MasaYonetim::_masaCipi(const Json& masa, QWidget* ebeveyn) {
    auto* cip = new MasaCipi(tema::renk(masa::cipRengi(masa)), ebeveyn);
    cip->setObjectName(u"masaCipi"_s);
    auto* c = new QHBoxLayout(cip);
    c->setContentsMargins(12, 4, 4, 4);
    c->setSpacing(4);
    c->addWidget(tema::etiket(cipMetni(masa), 14, false, renk::yazi, cip));
    auto* sil = new QToolButton(cip);
    sil->setIcon(ikon::ikon("close", tema::renk(renk::koyuGri), 16));
    sil->setIconSize({16, 16});
    sil->setAutoRaise(true);
    sil->setCursor(Qt::PointingHandCursor);
    tema::ipucu(sil, u"Masa Sil"_s);
    c->addWidget(sil);
    connect(sil, &QToolButton::clicked, this,
            [this, sil, masa] { bekleme::sessiz(_birKez(sil, _sil(u"masa_sil"_s, masa))); });
    return cip;
}

QCoro::Task<> MasaYonetim::_bolgeEkle() {
    QPointer<MasaYonetim> self(this);
    const std::optional<QString> ad = co_await adSor(this, u"Bolge Ekle"_s, u"Bolge adi (orn: Salon)"_s);
    if (!self || !ad) co_return;
    const std::optional<Json> govde = masa::bolgeEkleGovdesi(*ad);
    if (!govde) co_return;
    co_await _gonderVeYukle(Api::ynMasa(u"bolge_ekle"_s, *govde));
}

QCoro::Task<> MasaYonetim::_masaEkle(Json bolge) {
    QPointer<MasaYonetim> self(this);
    const std::optional<QString> ad = co_await adSor(this, u"Masa Ekle"_s, u"Masa adi (orn: Masa 1)"_s);
    if (!self || !ad) co_return;
    const std::optional<Json> govde = masa::masaEkleGovdesi(bolge, *ad);
    if (!govde) co_return;
    co_await _gonderVeYukle(Api::ynMasa(u"masa_ekle"_s, *govde));
}

QCoro::Task<> MasaYonetim::_sil(QString islem, Json kayit) {
    QPointer<MasaYonetim> self(this);
    const bool bolge = islem == QLatin1String("bolge_sil");
    // Named before the wait: GCC 12 frees a conditional's temporaries in a co_await too early.
    const QString baslik = bolge ? u"Bolge Sil"_s : u"Masa Sil"_s;
    const QString soru = bolge ? masa::bolgeSilSorusu(kayit) : masa::masaSilSorusu(kayit);
    const bool evet = co_await onayla(this, baslik, soru);
    if (!self || !evet) co_return;
    const Json govde = masa::silGovdesi(kayit);
    const Json cevap = co_await Api::ynMasa(islem, govde);
    if (!self) co_return;
    if (!json::dogruMu(cevap, "ok")) mesaj(json::hata(cevap), renk::kirmizi);
    co_await _yukle();
}
