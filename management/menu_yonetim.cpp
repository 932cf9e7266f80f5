#include "management/menu_yonetim.h"

#include "kit/gezgin.h"
#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/kart_listesi.h"
#include "kit/kisaltma.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/resim_yukleme.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MenuYonetim::MenuYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Menu Yonetimi"_s, renk::birincil, ebeveyn) {
    QToolButton* toplu = eylemEkle("upload_file", u"Toplu Ekle (CSV)"_s);
    QToolButton* kategori = eylemEkle("create_new_folder", u"Kategori Ekle"_s);
    connect(toplu, &QToolButton::clicked, this, [this] { bekleme::sessiz(_topluEkle()); });
    connect(kategori, &QToolButton::clicked, this, [this] { bekleme::sessiz(_katEkle()); });
    m_liste = new KartListesi(icerik(), 16, 14);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> MenuYonetim::_yukle() {
    QPointer<MenuYonetim> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::ynMenu(u"liste"_s);
    if (!self) co_return;
    _yuklendi(cevap);
}

void MenuYonetim::_yuklendi(const Json& cevap) {
    m_kategoriler = json::dizi(cevap, "kategoriler");
    yukleniyorAyarla(false);
    _ciz();
}

void MenuYonetim::_ciz() {
    // One card per main category; a long menu is made the view's worth first.
    std::vector<KartListesi::Yapici> kartlar;
    for (const Json* ana : menu::anaKategoriler(m_kategoriler)) {
        std::vector<Json> altlar;
        for (const Json* alt : menu::altKategoriler(m_kategoriler, *ana)) altlar.push_back(*alt);
        kartlar.push_back([this, ana = *ana, altlar = std::move(altlar)](QWidget* ebeveyn) {
            return _kategoriKarti(ana, altlar, ebeveyn);
        });
    }
    m_liste->doldur(std::move(kartlar));
}

QWidget* MenuYonetim::_kategoriBasligi(const Json& kategori, const QString& metin, bool ana, QWidget* ebeveyn) {
    // The category's name, and the plus that adds a product to it.
    auto* bant = new QFrame(ebeveyn);
    bant->setObjectName(ana ? u"kategoriBasligi"_s : u"altKategoriBasligi"_s);
    tema::kart(bant, ana ? 10 : 6, ana ? renk::birincil : renk::satirKutusu);
    auto* b = new QHBoxLayout(bant);
    b->setContentsMargins(14, 4, 6, 4);
    QLabel* ad = tema::etiket(kisalt::satir(metin), ana ? 17 : 15, true, ana ? renk::beyaz : renk::birincil, bant);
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

QWidget* MenuYonetim::_kategoriKarti(const Json& ana, const std::vector<Json>& altlar, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    k->setSpacing(2);
    k->addWidget(_kategoriBasligi(ana, json::metinBicimi(ana, "ad"), true, kart));
    const Json& urunler = json::dizi(ana, "urunler");
    if (urunler.empty()) k->addWidget(tema::etiket(u"Urun yok"_s, 14, false, renk::gri, kart));
    for (const Json& urun : urunler) k->addWidget(_urunSatiri(urun, true, kart));
    for (const Json& alt : altlar) {
        k->addSpacing(6);
        k->addWidget(_kategoriBasligi(alt, u"\u21b3 "_s + json::metinBicimi(alt, "ad"), false, kart));
        const Json& altUrunler = json::dizi(alt, "urunler");
        if (altUrunler.empty()) k->addWidget(tema::etiket(u"Urun yok"_s, 12, false, renk::gri, kart));
        for (const Json& urun : altUrunler) k->addWidget(_urunSatiri(urun, false, kart));
    }
    return kart;
}

QWidget* MenuYonetim::_urunSatiri(const Json& urun, bool ana, QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(json::metinBicimi(urun, "ad"),
                                  ana ? menu::anaUrunAltYazisi(urun) : menu::altUrunAltYazisi(urun), ebeveyn);
    const bool aktif = menu::aktifMi(urun);
    if (!aktif) satir->soluk();
    if (ana) {
        QToolButton* ac = satir->dugme(aktif ? "visibility" : "visibility_off", aktif ? renk::yesil : renk::gri,
                                       aktif ? u"Satista (kapat)"_s : u"Satista degil (ac)"_s);
        QToolButton* resim = satir->dugme("image", renk::birincil, u"Resim"_s);
        QToolButton* recete = satir->dugme("receipt", renk::mor, u"Recete"_s);
        // The service flips the state; nothing else is sent.
        connect(ac, &QToolButton::clicked, this, [this, id = json::deger(urun, "id")] {
            bekleme::sessiz(_gonderVeYukle(Api::ynMenu(u"urun_aktif"_s, Json{{"id", id}})));
        });
        connect(resim, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_urunResim(urun)); });
        // The product's recipe as a screen on top; this screen stays as it is under it.
        if (const std::optional<qint64> id = json::tamsayi(urun, "id")) {
            connect(recete, &QToolButton::clicked, this, [id = *id, ad = json::metinBicimi(urun, "ad")] {
                if (Gezgin* g = Gezgin::ornek()) g->push(new ReceteEkran(id, ad));
            });
        }
    }
    QToolButton* duzenle = satir->dugme("edit", renk::birincil, u"Duzenle"_s);
    QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s);
    connect(duzenle, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_urunDialog(Json(nullptr), urun)); });
    connect(sil, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_urunSil(urun)); });
    return satir;
}

QCoro::Task<> MenuYonetim::_urunDialog(Json katId, std::optional<Json> urun) {
    QPointer<MenuYonetim> self(this);
    auto* diyalog = new UrunDiyalogu(urun ? &*urun : nullptr, this);
    QPointer<UrunDiyalogu> d(diyalog);
    menu::UrunGirdisi girdi;
    connect(diyalog, &QDialog::accepted, this, [&girdi, d] {
        if (d) girdi = d->girdi();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    if (!self || sonuc != QDialog::Accepted || menu::eksik(girdi) != menu::Eksik::Yok) co_return;
    if (urun)
        co_await _gonderVeYukle(Api::ynMenu(u"urun_duzenle"_s, menu::urunDuzenleGovdesi(*urun, girdi)));
    else
        co_await _gonderVeYukle(Api::ynMenu(u"urun_ekle"_s, menu::urunEkleGovdesi(katId, girdi)));
}

QCoro::Task<> MenuYonetim::_urunSil(Json urun) {
    QPointer<MenuYonetim> self(this);
    const bool evet = co_await onayla(this, u"Urun Sil"_s, json::metinBicimi(urun, "ad") + u" silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    govde["id"] = json::deger(urun, "id");
    co_await _gonderVeYukle(Api::ynMenu(u"urun_sil"_s, govde));
}

QCoro::Task<> MenuYonetim::_katEkle() {
    QPointer<MenuYonetim> self(this);
    auto* diyalog = new KategoriDiyalogu(menu::anaKategoriler(m_kategoriler), this);
    QPointer<KategoriDiyalogu> d(diyalog);
    QString ad;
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
    if (!cevap || !self) co_return;
    if (json::dogruMu(*cevap, "ok")) {
        mesaj(u"Urun resmi yuklendi"_s, renk::yesil);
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
    a.basariMetni = [](const Json& c) {
        return json::metinBicimi(c, "eklenen") + u" urun eklendi, "_s + json::metinBicimi(c, "atlanan") + u" atlandi"_s;
    };
    // Called only while the screen is open (the run checks it after every wait). Built apart:
    // a lambda inside a co_await expression trips GCC 12.
    std::function<QCoro::Task<>()> yenile = [this] { return _yukle(); };
    co_await topluYukle(this, std::move(a), std::move(yenile));
}
