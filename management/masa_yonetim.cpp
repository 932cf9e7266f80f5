#include "management/masa_yonetim.h"

#include "kit/akis_duzeni.h"
#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/kart_listesi.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "management/ad_diyalogu.h"
#include "management/masa_kurallari.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kartYaricapi = 12;
constexpr int cipAraligi = 8;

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

}  // namespace

MasaYonetim::MasaYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Masa ve Bolge"_s, renk::yesil, ebeveyn) {
    QToolButton* bolge = eylemEkle("add_location_alt", u"Bolge Ekle"_s);
    connect(bolge, &QToolButton::clicked, this, [this] { bekleme::sessiz(_bolgeEkle()); });
    m_liste = new KartListesi(icerik(), 16, 14);
    icerikDuzeni()->addWidget(m_liste);
}

QCoro::Task<> MasaYonetim::_yukle() {
    QPointer<MasaYonetim> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::ynMasa(u"liste"_s);
    if (!self) co_return;
    m_bolgeler = json::dizi(cevap, "bolgeler");
    yukleniyorAyarla(false);
    _ciz();
}

void MasaYonetim::_ciz() {
    QVBoxLayout* sutun = m_liste->bosalt();
    for (const Json& bolge : m_bolgeler) sutun->addWidget(_bolgeKarti(bolge, m_liste->sayfa()));
    sutun->addStretch(1);
}

QWidget* MasaYonetim::_bolgeKarti(const Json& bolge, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, kartYaricapi);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(0);
    // The green band over the card's rounded top.
    auto* bant = new QFrame(kart);
    bant->setObjectName(u"bolgeBasligi"_s);
    bant->setAttribute(Qt::WA_StyledBackground);
    bant->setStyleSheet(
        u"#bolgeBasligi { background: %1; border-top-left-radius: %2px;"
        " border-top-right-radius: %2px; }"_s.arg(tema::css(renk::yesil))
            .arg(kartYaricapi));
    auto* b = new QHBoxLayout(bant);
    b->setContentsMargins(14, 6, 6, 6);
    auto* ad = tema::etiket(kisalt::satir(json::metinBicimi(bolge, "ad")), 17, true, renk::beyaz, bant);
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
    k->addWidget(bant);

    auto* govde = new QWidget(kart);
    auto* g = new QVBoxLayout(govde);
    g->setContentsMargins(14, 12, 14, 14);
    const Json& masalar = json::dizi(bolge, "masalar");
    if (masalar.empty()) {
        g->addWidget(tema::etiket(u"Masa yok"_s, 14, false, renk::gri, govde));
    } else {
        auto* cipler = new QWidget(govde);
        auto* akis = new AkisDuzeni(cipler, cipAraligi, cipAraligi);
        for (const Json& masa : masalar) akis->addWidget(_masaCipi(masa, cipler));
        g->addWidget(cipler);
    }
    k->addWidget(govde);
    return kart;
}

QWidget* MasaYonetim::_masaCipi(const Json& masa, QWidget* ebeveyn) {
    auto* cip = new QFrame(ebeveyn);
    cip->setObjectName(u"masaCipi"_s);
    tema::kart(cip, 8, masa::cipRengi(masa));
    auto* c = new QHBoxLayout(cip);
    c->setContentsMargins(12, 4, 4, 4);
    c->setSpacing(4);
    c->addWidget(tema::etiket(kisalt::satir(json::metinBicimi(masa, "ad")), 14, false, renk::yazi, cip));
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
