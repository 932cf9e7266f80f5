/*
 * Shows the service's menu as one virtualized list and runs every menu action from it. `_yukle`
 * fetches the list, `_yuklendi` moves the categories into `m_kategoriler`, and `_ciz` flattens
 * them into `m_satirlar` alongside the row descriptions handed to `SatirListesi`. The list then
 * calls `_satir` and `_metinler` by row index only for the rows it needs. Because `m_satirlar`
 * holds pointers into `m_kategoriler`, it must be rebuilt every time that JSON is replaced. Each
 * action is a coroutine that checks a QPointer after every wait, and every change is passed to
 * `_gonderVeYukle`.
 */
#include "management/menu_yonetim.h"

#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/resim_yukleme.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "management/kategori_diyalogu.h"
#include "management/menu_kurallari.h"
#include "management/recete_ekran.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "management/urun_diyalogu.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// One button of a product row. Its label also goes into the row's texts in `_metinler`.
struct UrunDugmesi {
    const char* ikon;
    quint32 renk;
    QString ad;
};

// A product row's buttons, left to right: a main category's product also has on/off, picture
// and recipe.
std::vector<UrunDugmesi> urunDugmeleri(const Json& urun, bool ana) {
    // Order is relied on by `_urunSatiri`, which connects buttons by position. A main product gets
    // five buttons (on/off, picture, recipe, edit, delete) and a sub-product gets two. In both
    // cases `size()-2` is edit and the last is delete.
    std::vector<UrunDugmesi> d;
    if (ana) {
        const bool aktif = menu::aktifMi(urun);
        d.push_back({aktif ? "visibility" : "visibility_off", aktif ? renk::yesil : renk::gri,
                     aktif ? u"Satista (kapat)"_s : u"Satista degil (ac)"_s});
        d.push_back({"image", renk::birincil, u"Resim"_s});
        d.push_back({"receipt", renk::mor, u"Recete"_s});
    }
    d.push_back({"edit", renk::birincil, u"Duzenle"_s});
    d.push_back({"delete", renk::kirmizi, u"Sil"_s});
    return d;
}

QString kategoriBasligiMetni(const Json& kategori, bool ana) {
    // A sub-category's header is prefixed with an arrow, and `kisalt::satir` shortens the prefixed
    // text as a whole.
    return kisalt::satir(ana ? json::metinBicimi(kategori, "ad") : u"\u21b3 "_s + json::metinBicimi(kategori, "ad"));
}

}  // namespace

MenuYonetim::MenuYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Menu Yonetimi"_s, renk::birincil, ebeveyn) {
    QToolButton* toplu = eylemEkle("upload_file", u"Toplu Ekle (CSV)"_s);
    QToolButton* kategori = eylemEkle("create_new_folder", u"Kategori Ekle"_s);
    connect(toplu, &QToolButton::clicked, this, [this, toplu] { bekleme::sessiz(_birKez(toplu, _topluEkle())); });
    connect(kategori, &QToolButton::clicked, this, [this] { bekleme::sessiz(_katEkle()); });
    // Only the rows in view are made: a menu of thousands costs a screenful.
    m_liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                               [this](int sira) { return _metinler(sira); }, icerik(), 16, 14);
    m_liste->setAccessibleName(u"Menu Yonetimi"_s);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> MenuYonetim::_yukle() {
    // The page may be destroyed while the request is pending, so `self` is checked before any
    // member is touched after resuming.
    QPointer<MenuYonetim> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynMenu(u"liste"_s);
    if (!self) co_return;
    _yuklendi(std::move(cevap));
}

void MenuYonetim::_yuklendi(Json cevap) {
    // Taken over, not copied: a menu of thousands of products is a lot of JSON.
    Json kategoriler = Json::array();
    // A non-object answer, or a missing or non-array `kategoriler`, leaves an empty array and the
    // list becomes empty.
    if (cevap.is_object())
        if (const auto it = cevap.find("kategoriler"); it != cevap.end() && it->is_array())
            kategoriler = std::move(*it);
    // The content page is shown before the old rows' data goes: showing it may lay the list out,
    // which can still make the old rows.
    yukleniyorAyarla(false);
    // From here until `_ciz` replaces them, the pointers in `m_satirlar` refer to freed JSON, so
    // nothing may lay out the list between these two lines.
    m_kategoriler = std::move(kategoriler);
    _ciz();
}

void MenuYonetim::_ciz() {
    // One card per main category, as rows: header, products (or "Urun yok"), then each
    // sub-category's header and products.
    m_satirlar.clear();
    std::vector<SatirListesi::Satir> satirlar;
    const auto ekle = [&](Tur tur, const Json* oge, bool kartBasi = false, int ustBosluk = 0) {
        m_satirlar.push_back({tur, oge});
        satirlar.push_back({tur, kartBasi, ustBosluk});
    };
    // Only categories under a main category are drawn. For example, a main category with two
    // products and one empty sub-category gives five rows: header, product, product, sub-header,
    // "Urun yok".
    for (const Json* ana : menu::anaKategoriler(m_kategoriler)) {
        ekle(AnaBaslik, ana, true);
        const Json& urunler = json::dizi(*ana, "urunler");
        if (urunler.empty()) ekle(AnaBos, ana);
        // Pointers into `m_kategoriler`, valid until the next `_yuklendi`.
        for (const Json& urun : urunler) ekle(AnaUrun, &urun);
        for (const Json* alt : menu::altKategoriler(m_kategoriler, *ana)) {
            ekle(AltBaslik, alt, false, 6);
            const Json& altUrunler = json::dizi(*alt, "urunler");
            if (altUrunler.empty()) ekle(AltBos, alt);
            for (const Json& urun : altUrunler) ekle(AltUrun, &urun);
        }
    }
    m_liste->doldur(std::move(satirlar));
}

QWidget* MenuYonetim::_satir(int sira, QWidget* ebeveyn) {
    // `sira` comes from the list, which holds exactly as many rows as `m_satirlar`.
    const Satir& s = m_satirlar[sira];
    switch (s.tur) {
        case AnaBaslik:
        case AltBaslik:
            return _kategoriBasligi(*s.oge, kategoriBasligiMetni(*s.oge, s.tur == AnaBaslik), s.tur == AnaBaslik,
                                    ebeveyn);
        case AnaUrun:
        case AltUrun:
            return _urunSatiri(*s.oge, s.tur == AnaUrun, ebeveyn);
        case AnaBos:
        case AltBos:
            // Both empty kinds leave the switch and share the label below; a main category's is
            // drawn larger.
            break;
    }
    return tema::etiket(u"Urun yok"_s, s.tur == AnaBos ? 14 : 12, false, renk::gri, ebeveyn);
}

QStringList MenuYonetim::_metinler(int sira) const {
    const Satir& s = m_satirlar[sira];
    switch (s.tur) {
        case AnaBaslik:
        case AltBaslik:
            // These texts mirror the widget: the header text, then its add button's label.
            return {kategoriBasligiMetni(*s.oge, s.tur == AnaBaslik), u"Urun Ekle"_s};
        case AnaUrun:
        case AltUrun: {
            const bool ana = s.tur == AnaUrun;
            QStringList m{kisalt::satir(json::metinBicimi(*s.oge, "ad")),
                          ana ? menu::anaUrunAltYazisi(*s.oge) : menu::altUrunAltYazisi(*s.oge)};
            // Button labels are appended in the same order the buttons are drawn.
            for (const UrunDugmesi& d : urunDugmeleri(*s.oge, ana)) m << d.ad;
            return m;
        }
        case AnaBos:
        case AltBos:
            break;
    }
    return {u"Urun yok"_s};
}

QWidget* MenuYonetim::_kategoriBasligi(const Json& kategori, const QString& metin, bool ana, QWidget* ebeveyn) {
    // The category's name, and the plus that adds a product to it.
    auto* bant = new QFrame(ebeveyn);
    bant->setObjectName(ana ? u"kategoriBasligi"_s : u"altKategoriBasligi"_s);
    bant->setAccessibleName(metin);
    tema::kart(bant, ana ? 10 : 6, ana ? renk::birincil : renk::satirKutusu);
    auto* b = new QHBoxLayout(bant);
    b->setContentsMargins(14, 4, 6, 4);
    QLabel* ad = tema::etiket(metin, ana ? 17 : 15, true, ana ? renk::beyaz : renk::birincil, bant);
    tema::tekSatir(ad);
    b->addWidget(ad, 1);
    auto* ekle = new QToolButton(bant);
    ekle->setIcon(ikon::ikon("add", ana ? QColor(Qt::white) : tema::renk(renk::birincil), 22));
    ekle->setAutoRaise(true);
    tema::ipucu(ekle, u"Urun Ekle"_s);
    connect(ekle, &QToolButton::clicked, this,
            [this, katId = json::deger(kategori, "id")] { bekleme::sessiz(_urunDialog(katId, std::nullopt)); });
    b->addWidget(ekle);
    return bant;
}

QWidget* MenuYonetim::_urunSatiri(const Json& urun, bool ana, QWidget* ebeveyn) {
    const QString ad = json::metinBicimi(urun, "ad");
    auto* satir = new ListeSatiri(ad, ana ? menu::anaUrunAltYazisi(urun) : menu::altUrunAltYazisi(urun), ebeveyn);
    satir->setAccessibleName(kisalt::satir(ad));
    // Products not on sale are drawn faded, in both levels.
    if (!menu::aktifMi(urun)) satir->soluk();
    std::vector<QToolButton*> d;
    for (const UrunDugmesi& u : urunDugmeleri(urun, ana)) d.push_back(satir->dugme(u.ikon, u.renk, u.ad));
    if (ana) {
        // The service flips the state; nothing else is sent.
        connect(d[0], &QToolButton::clicked, this, [this, id = json::deger(urun, "id")] {
            bekleme::sessiz(_gonderVeYukle(Api::ynMenu(u"urun_aktif"_s, Json{{"id", id}})));
        });
        // The whole product is copied into the lambda, so a click uses that snapshot even after
        // the list is reloaded.
        connect(d[1], &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_urunResim(urun)); });
        // The product's recipe as a screen on top; this screen stays as it is under it.
        if (const std::optional<qint64> id = json::tamsayi(urun, "id")) {
            connect(d[2], &QToolButton::clicked, this, [id = *id, ad] {
                // When there is no navigator, the click does nothing.
                if (Gezgin* g = Gezgin::ornek()) g->push(new ReceteEkran(id, ad));
            });
        }
    }
    connect(d[d.size() - 2], &QToolButton::clicked, this,
            [this, urun] { bekleme::sessiz(_urunDialog(Json(nullptr), urun)); });
    connect(d.back(), &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_urunSil(urun)); });
    return satir;
}

QCoro::Task<> MenuYonetim::_urunDialog(Json katId, std::optional<Json> urun) {
    QPointer<MenuYonetim> self(this);
    // The pointer refers to the coroutine's own copy, which outlives the dialog.
    auto* diyalog = new UrunDiyalogu(urun ? &*urun : nullptr, this);
    QPointer<UrunDiyalogu> d(diyalog);
    menu::UrunGirdisi girdi;
    // `girdi` lives in this coroutine's frame. If the handler never fills it, its empty name makes
    // `eksik()` report `Ad`, so nothing is sent.
    connect(diyalog, &QDialog::accepted, this, [&girdi, d] {
        if (d) girdi = d->girdi();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    // A cancelled dialog, or one missing a name or a readable price, sends nothing and shows no
    // message.
    if (!self || sonuc != QDialog::Accepted || menu::eksik(girdi) != menu::Eksik::Yok) co_return;
    // Whether a product was given decides edit or add; an edit is called with a null `katId`,
    // which is never used.
    if (urun)
        co_await _gonderVeYukle(Api::ynMenu(u"urun_duzenle"_s, menu::urunDuzenleGovdesi(*urun, girdi)));
    else
        co_await _gonderVeYukle(Api::ynMenu(u"urun_ekle"_s, menu::urunEkleGovdesi(katId, girdi)));
}

QCoro::Task<> MenuYonetim::_urunSil(Json urun) {
    QPointer<MenuYonetim> self(this);
    // The question names the product so the right row is confirmed.
    const bool evet = co_await onayla(this, u"Urun Sil"_s, json::metinBicimi(urun, "ad") + u" silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    govde["id"] = json::deger(urun, "id");
    co_await _gonderVeYukle(Api::ynMenu(u"urun_sil"_s, govde));
}

QCoro::Task<> MenuYonetim::_katEkle() {
    QPointer<MenuYonetim> self(this);
    // Only main categories are offered as parents, which keeps the menu at two levels.
    auto* diyalog = new KategoriDiyalogu(menu::anaKategoriler(m_kategoriler), this);
    QPointer<KategoriDiyalogu> d(diyalog);
    QString ad;
    // This 0 is never sent: `ust` is overwritten whenever `ad` is filled, and an empty `ad`
    // returns before the body is built.
    Json ust = 0;
    connect(diyalog, &QDialog::accepted, this, [&ad, &ust, d] {
        if (!d) return;
        ad = d->ad();
        ust = d->ust();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    if (!self || sonuc != QDialog::Accepted || ad.isEmpty()) co_return;
    Json govde = Json::object();
    govde["ad"] = ad.toStdString();
    govde["ust_kategori_id"] = ust;
    co_await _gonderVeYukle(Api::ynMenu(u"kat_ekle"_s, govde));
}

QCoro::Task<> MenuYonetim::_urunResim(Json urun) {
    QPointer<MenuYonetim> self(this);
    const std::optional<Json> cevap = co_await resimSecVeYukle(this, u"urun"_s, json::tamsayi(urun, "id"));
    // No answer means nothing was uploaded, and nothing is shown.
    if (!cevap || !self) co_return;
    if (json::dogruMu(*cevap, "ok")) {
        mesaj(u"Urun resmi yuklendi"_s, renk::yesil);
        // The picture is already stored, so only a reload follows; a failure below keeps the
        // current list.
        co_await _yukle();
    } else {
        mesaj(json::hata(*cevap), renk::kirmizi);
    }
}

QCoro::Task<> MenuYonetim::_topluEkle() {
    TopluYukleme a;
    a.baslik = u"Toplu Urun Ekle"_s;
    a.metinler = {{u"1. Once sablonu indirin (CSV)"_s, 14, true},
                  {u"2. Excel'de acin, urunlerinizi doldurun"_s},
                  {u"3. Kaydedip yukleyin (CSV olarak)"_s},
                  {u"Format: Kategori ; Urun Adi ; Fiyat ; Hazirlama"_s, 13, false, renk::birincil, 8},
                  {u"Kategori yoksa otomatik olusturulur, ayni urun atlanir."_s, 13, false, renk::soluk}};
    a.sablonDugmesi = u"Sablon Indir"_s;
    a.yukleDugmesi = u"CSV Yukle"_s;
    a.sablonAdi = u"urun_sablonu.csv"_s;
    a.sablon = csv::urunSablonu;
    a.kurallar = csv::urunKurallari;
    a.bosMesaj = u"Gecerli satir bulunamadi"_s;
    a.gonder = [](Json satirlar) { return Api::topluUrunYukle(std::move(satirlar)); };
    a.zarf = {{"satirlar", Json::array()}};
    a.basariMetni = [](const Json& c) {
        // For example, an answer with `eklenen` 12 and `atlanan` 3 reads "12 urun eklendi, 3
        // atlandi".
        return json::metinBicimi(c, "eklenen") + u" urun eklendi, "_s + json::metinBicimi(c, "atlanan") + u" atlandi"_s;
    };
    // Called only while the screen is open (the run checks it after every wait). Built apart:
    // a lambda inside a co_await expression trips GCC 12.
    std::function<QCoro::Task<>()> yenile = [this] { return _yukle(); };
    co_await topluYukle(this, std::move(a), std::move(yenile));
}
