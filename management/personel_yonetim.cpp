#include "management/personel_yonetim.h"

#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "management/personel_ekle_diyalogu.h"
#include "management/yetki_diyalogu.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int avatarBoyu = 40;

// Sends the change an open dialog holds (a new account, a permission set). The dialog closes only
// when the service takes it; a refusal is said in red and, like a request that can't be completed,
// leaves the dialog open with what was typed or ticked, its button free again. True when taken.
template <typename Diyalog>
QCoro::Task<bool> diyalogdanGonder(QPointer<Diyalog> diyalog, QString islem, Json govde) {
    diyalog->gonderiliyor(true);
    Json cevap;
    try {
        cevap = co_await Api::ynPersonel(islem, govde);
    } catch (...) {
        if (diyalog) diyalog->gonderiliyor(false);
        throw;
    }
    if (!json::dogruMu(cevap, "ok")) {
        mesaj(json::hata(cevap), renk::kirmizi);
        if (diyalog) diyalog->gonderiliyor(false);
        co_return false;
    }
    if (diyalog) diyalog->accept();
    co_return true;
}

}  // namespace

PersonelYonetim::PersonelYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Personel ve Yetki"_s, renk::mor, ebeveyn) {
    QToolButton* ekle = eylemEkle("person_add", u"Personel Ekle"_s);
    connect(ekle, &QToolButton::clicked, this, [this] { bekleme::sessiz(_ekleDialog()); });
    m_liste = new KartListesi(icerik(), 16, 10);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> PersonelYonetim::_yukle() {
    QPointer<PersonelYonetim> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::ynPersonel(u"liste"_s);
    if (!self) co_return;
    m_personel = json::dizi(cevap, "personel");
    m_katalog = personel::katalog(cevap);
    m_roller = personel::roller(cevap);
    yukleniyorAyarla(false);
    _ciz();
}

void PersonelYonetim::_ciz() {
    QVBoxLayout* sutun = m_liste->bosalt();
    for (const Json& kayit : m_personel) sutun->addWidget(_kart(kayit, m_liste->sayfa()));
    sutun->addStretch(1);
}

QWidget* PersonelYonetim::_kart(const Json& kayit, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    auto* satir = new ListeSatiri(json::metinBicimi(kayit, "ad_soyad"), personel::altYazi(kayit), kart);
    k->addWidget(satir);
    auto* avatar = new QLabel(personel::basHarf(kayit), satir);
    avatar->setObjectName(u"avatar"_s);
    avatar->setFixedSize(avatarBoyu, avatarBoyu);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        u"#avatar { background: %1; color: white; border-radius: %2px; font-size: 18px;"
        " font-weight: 600; }"_s.arg(tema::css(renk::mor))
            .arg(avatarBoyu / 2));
    satir->basaKoy(avatar);
    const bool aktif = personel::aktifMi(kayit);
    if (!aktif) tema::yazi(satir->baslik(), 15, false, renk::gri);
    if (personel::sahipMi(kayit)) {
        // The owner can't be switched off, deleted or given permissions here.
        satir->sonaKoy(tema::etiket(u"Tam yetki"_s, 12, false, renk::gri, satir));
        return kart;
    }
    QToolButton* yetki = satir->dugme("shield", renk::mor, u"Yetki"_s);
    QToolButton* durum = satir->dugme(aktif ? "toggle_on" : "toggle_off", aktif ? renk::yesil : renk::gri,
                                      aktif ? u"Aktif (kapat)"_s : u"Pasif (ac)"_s, false, 28);
    QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s);
    connect(yetki, &QToolButton::clicked, this, [this, kayit] { bekleme::sessiz(_yetkiDialog(kayit)); });
    // Without asking: the service flips the state; the answer isn't looked at.
    connect(durum, &QToolButton::clicked, this, [this, durum, id = json::deger(kayit, "id")] {
        Json govde = Json::object();
        govde["id"] = id;
        bekleme::sessiz(_birKez(durum, _gonderVeYukle(Api::ynPersonel(u"durum"_s, govde))));
    });
    connect(sil, &QToolButton::clicked, this, [this, kayit] { bekleme::sessiz(_sil(kayit)); });
    return kart;
}

QCoro::Task<> PersonelYonetim::_ekleDialog() {
    auto* diyalog = new PersonelEkleDiyalogu(m_roller, this);
    QPointer<PersonelEkleDiyalogu> d(diyalog);
    connect(diyalog, &PersonelEkleDiyalogu::ekle, this, [this, d] { bekleme::sessiz(_ekle(d)); });
    co_await diyalogBekle(diyalog);
}

QCoro::Task<> PersonelYonetim::_ekle(QPointer<PersonelEkleDiyalogu> diyalog) {
    if (!diyalog) co_return;
    QPointer<PersonelYonetim> self(this);
    const QString islem = u"ekle"_s;
    const bool alindi = co_await diyalogdanGonder(diyalog, islem, personel::ekleGovdesi(diyalog->girdi()));
    if (alindi && self) co_await _yukle();
}

QCoro::Task<> PersonelYonetim::_yetkiDialog(Json kayit) {
    auto* diyalog = new YetkiDiyalogu(kayit, m_katalog, m_roller, this);
    QPointer<YetkiDiyalogu> d(diyalog);
    connect(diyalog, &YetkiDiyalogu::kaydet, this, [this, d] { bekleme::sessiz(_yetkiKaydet(d)); });
    co_await diyalogBekle(diyalog);
}

QCoro::Task<> PersonelYonetim::_yetkiKaydet(QPointer<YetkiDiyalogu> diyalog) {
    if (!diyalog) co_return;
    QPointer<PersonelYonetim> self(this);
    const QString islem = u"yetki"_s;
    const bool alindi = co_await diyalogdanGonder(diyalog, islem, diyalog->secim().govde());
    if (alindi && self) co_await _yukle();
}

QCoro::Task<> PersonelYonetim::_sil(Json kayit) {
    QPointer<PersonelYonetim> self(this);
    const bool evet = co_await onayla(this, u"Personel Sil"_s,
                                      json::metinBicimi(kayit, "ad_soyad") + u" kalici olarak silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    govde["id"] = json::deger(kayit, "id");
    const Json cevap = co_await Api::ynPersonel(u"sil"_s, govde);
    if (!self) co_return;
    if (!json::dogruMu(cevap, "ok")) mesaj(json::hata(cevap), renk::kirmizi);
    co_await _yukle();
}
