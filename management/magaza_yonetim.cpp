#include "management/magaza_yonetim.h"

#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/resim_yukleme.h"
#include "kit/servis_resmi.h"
#include "kit/tema.h"
#include "management/magaza_kurallari.h"
#include "management/magaza_urun_diyalogu.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int resimBoyu = 56;
}  // namespace

MagazaYonetim::MagazaYonetim(QWidget* ebeveyn)
    : YonetimSayfasi(u"Magaza (Marketing)"_s, renk::mor, ebeveyn), m_resimler(new ResimOnbellegi(this)) {
    QToolButton* ekle = eylemEkle("add", u"Urun Ekle"_s);
    connect(ekle, &QToolButton::clicked, this, [this] { bekleme::sessiz(_dialog(std::nullopt)); });
    m_liste = new KartListesi(icerik(), 16, 10);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> MagazaYonetim::_yukle() {
    QPointer<MagazaYonetim> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::ynMagaza(u"liste"_s);
    if (!self) co_return;
    m_urunler = json::dizi(cevap, "urunler");
    yukleniyorAyarla(false);
    _ciz();
}

void MagazaYonetim::_ciz() {
    QVBoxLayout* sutun = m_liste->bosalt();
    QWidget* sayfa = m_liste->sayfa();
    if (m_urunler.empty()) {
        QLabel* bos = tema::bosMetin(
            u"Magaza bos.\n\nKendi urunlerinizi (bardak, tisort, kavanoz vb.) ekleyip QR menude satisa sunabilirsiniz."_s,
            sayfa);
        bos->setWordWrap(true);
        sutun->addStretch(1);
        sutun->addWidget(bos);
        sutun->addStretch(2);
        return;
    }
    for (const Json& urun : m_urunler) sutun->addWidget(_kart(urun, sayfa));
    sutun->addStretch(1);
}

QWidget* MagazaYonetim::_kart(const Json& urun, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(8, 4, 4, 4);
    const QString ad = json::metinBicimi(urun, "ad");
    auto* satir = new ListeSatiri(ad, magaza::altYazi(urun), kart);
    ServisResmi::Gorunum gorunum;
    gorunum.yokIkonu = "shopping_bag";
    gorunum.hataIkonu = "shopping_bag";
    auto* resim = new ServisResmi(m_resimler, gorunum, satir);
    resim->setFixedSize(resimBoyu, resimBoyu);
    resim->setAccessibleName(ad);
    resim->goster(magaza::resimYolu(urun));
    satir->basaKoy(resim);
    QToolButton* yukle = satir->dugme("image", renk::birincil, u"Resim"_s);
    QToolButton* duzenle = satir->dugme("edit", renk::birincil, u"Duzenle"_s);
    QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s);
    connect(yukle, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_resimYukle(urun)); });
    connect(duzenle, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_dialog(urun)); });
    connect(sil, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_sil(urun)); });
    k->addWidget(satir);
    return kart;
}

QCoro::Task<> MagazaYonetim::_dialog(std::optional<Json> urun) {
    QPointer<MagazaYonetim> self(this);
    auto* diyalog = new MagazaUrunDiyalogu(urun ? &*urun : nullptr, this);
    QPointer<MagazaUrunDiyalogu> d(diyalog);
    magaza::Girdi girdi;
    connect(diyalog, &QDialog::accepted, this, [&girdi, d] {
        if (d) girdi = d->girdi();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    if (!self || sonuc != QDialog::Accepted || magaza::eksik(girdi) != magaza::Eksik::Yok) co_return;
    Json govde = magaza::govde(girdi, urun ? &*urun : nullptr);
    co_await _gonderVeYukle(Api::ynMagaza(urun ? u"duzenle"_s : u"ekle"_s, std::move(govde)));
}

QCoro::Task<> MagazaYonetim::_sil(Json urun) {
    QPointer<MagazaYonetim> self(this);
    const bool evet = co_await onayla(this, u"Sil"_s, json::metinBicimi(urun, "ad") + u" silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    govde["id"] = json::deger(urun, "id");
    co_await _gonderVeYukle(Api::ynMagaza(u"sil"_s, std::move(govde)));
}

QCoro::Task<> MagazaYonetim::_resimYukle(Json urun) {
    QPointer<MagazaYonetim> self(this);
    const std::optional<Json> cevap = co_await resimSecVeYukle(this, u"magaza"_s, json::tamsayi(urun, "id"));
    if (!cevap || !self) co_return;
    if (json::dogruMu(*cevap, "ok")) {
        // The new picture may come under the old path or the one answered: load it afresh.
        if (const auto eski = magaza::resimYolu(urun)) m_resimler->unut(*eski);
        const QString yeni = json::metin(*cevap, "url");
        if (!yeni.isEmpty()) m_resimler->unut(yeni);
        co_await _yukle();
    } else {
        // Refused: the service's reason in red, as the menu screen shows it; the old picture stays.
        mesaj(json::hata(*cevap), renk::kirmizi);
    }
}
