#include "management/personel_yonetim.h"

#include "kit/kisaltma.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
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

enum Tur { Hesap, Sahip };

struct HesapDugmesi {
    const char* ikon;
    quint32 renk;
    QString ad;
    bool ipucu = true;  // the switch says its state by its look, without a tooltip
    int boyut = 22;
};

// An account's buttons, left to right; the owner has none.
std::vector<HesapDugmesi> hesapDugmeleri(const Json& kayit) {
    if (personel::sahipMi(kayit)) return {};
    const bool aktif = personel::aktifMi(kayit);
    return {{"shield", renk::mor, u"Yetki"_s},
            {aktif ? "toggle_on" : "toggle_off", aktif ? renk::yesil : renk::gri,
             aktif ? u"Aktif (kapat)"_s : u"Pasif (ac)"_s, false, 28},
            {"delete", renk::kirmizi, u"Sil"_s}};
}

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
    // Only the rows in view are made: thousands of accounts cost a screenful.
    m_liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                               [this](int sira) { return _metinler(sira); }, icerik(), 16, 10);
    m_liste->setAccessibleName(u"Personel ve Yetki"_s);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> PersonelYonetim::_yukle() {
    QPointer<PersonelYonetim> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynPersonel(u"liste"_s);
    if (!self) co_return;
    m_katalog = personel::katalog(cevap);
    m_roller = personel::roller(cevap);
    Json kayitlar = json::dizi(std::move(cevap), "personel");
    // The content page is shown before the old rows' data goes: showing it may lay the list out,
    // which can still make the old rows.
    yukleniyorAyarla(false);
    _ciz(std::move(kayitlar));
}

void PersonelYonetim::_ciz(Json kayitlar) {
    m_personel = std::move(kayitlar);
    std::vector<SatirListesi::Satir> satirlar;
    satirlar.reserve(m_personel.size());
    for (const Json& kayit : m_personel) satirlar.push_back({personel::sahipMi(kayit) ? Sahip : Hesap, true, 0});
    m_liste->doldur(std::move(satirlar));
}

QStringList PersonelYonetim::_metinler(int sira) const {
    const Json& kayit = m_personel[sira];
    QStringList m{kisalt::satir(json::metinBicimi(kayit, "ad_soyad")), personel::altYazi(kayit),
                  personel::basHarf(kayit)};
    if (personel::sahipMi(kayit)) m << u"Tam yetki"_s;
    for (const HesapDugmesi& d : hesapDugmeleri(kayit)) m << d.ad;
    return m;
}

QWidget* PersonelYonetim::_satir(int sira, QWidget* ebeveyn) {
    const Json& kayit = m_personel[sira];
    const QString ad = json::metinBicimi(kayit, "ad_soyad");
    auto* satir = new ListeSatiri(ad, personel::altYazi(kayit), ebeveyn);
    satir->setAccessibleName(kisalt::satir(ad));
    auto* avatar = new QLabel(personel::basHarf(kayit), satir);
    avatar->setObjectName(u"avatar"_s);
    avatar->setFixedSize(avatarBoyu, avatarBoyu);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        u"#avatar { background: %1; color: white; border-radius: %2px; font-size: 18px;"
        " font-weight: 600; }"_s.arg(tema::css(renk::mor))
            .arg(avatarBoyu / 2));
    satir->basaKoy(avatar);
    if (!personel::aktifMi(kayit)) tema::yazi(satir->baslik(), 15, false, renk::gri);
    if (personel::sahipMi(kayit)) {
        // The owner can't be switched off, deleted or given permissions here.
        satir->sonaKoy(tema::etiket(u"Tam yetki"_s, 12, false, renk::gri, satir));
        return satir;
    }
    std::vector<QToolButton*> d;
    for (const HesapDugmesi& h : hesapDugmeleri(kayit))
        d.push_back(satir->dugme(h.ikon, h.renk, h.ad, h.ipucu, h.boyut));
    connect(d[0], &QToolButton::clicked, this, [this, kayit] { bekleme::sessiz(_yetkiDialog(kayit)); });
    // Without asking: the service flips the state; the answer isn't looked at.
    connect(d[1], &QToolButton::clicked, this, [this, durum = d[1], id = json::deger(kayit, "id")] {
        Json govde = Json::object();
        govde["id"] = id;
        bekleme::sessiz(_birKez(durum, _gonderVeYukle(Api::ynPersonel(u"durum"_s, govde))));
    });
    connect(d[2], &QToolButton::clicked, this, [this, kayit] { bekleme::sessiz(_sil(kayit)); });
    return satir;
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
