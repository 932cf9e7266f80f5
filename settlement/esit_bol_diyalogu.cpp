/*
 * Collects a bill in equal shares, one person per tap of the collect button. The person count sets
 * the share, which is sent unrounded. The button shows the kurus the service will record for the
 * next share, worked out from what this dialog has taken so far and what the service last said is
 * open. m_gonderiliyor blocks taps while a request is out, and m_dinleniyor blocks them during a
 * pause after each paid share. _ciz redraws the labels and the button from these fields, so it
 * runs after every change to them.
 */
#include "settlement/esit_bol_diyalogu.h"

#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/bekleme.h"
#include "service/bicim.h"
#include "settlement/bolme.h"
#include "settlement/odeme_hesabi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

EsitBolDiyalogu::EsitBolDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, const Json& odenmemisler,
                                 double araToplam)
    : Diyalog(u"Esit Bol"_s, 360, ebeveyn),
      m_baglam(std::move(baglam)),
      m_adisyonId(adisyonId),
      m_odenmemisIdler(odeme::kalemIdleri(odenmemisler)),
      m_araToplam(araToplam) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(u"Toplam: "_s + bicim::tl(araToplam), 15, false, renk::yazi87, sayfa));
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    auto* eksi = new QToolButton(sayfa);
    eksi->setIcon(ikon::ikon("remove_circle", tema::renk(renk::kirmizi), 32));
    eksi->setIconSize({32, 32});
    eksi->setAutoRaise(true);
    tema::ipucu(eksi, u"Azalt"_s);
    auto* arti = new QToolButton(sayfa);
    arti->setIcon(ikon::ikon("add_circle", tema::renk(renk::yesil), 32));
    arti->setIconSize({32, 32});
    arti->setAutoRaise(true);
    tema::ipucu(arti, u"Artir"_s);
    m_kisiEtiketi = tema::etiket({}, 20, true, renk::yazi87, sayfa);
    satir->addWidget(eksi);
    satir->addWidget(m_kisiEtiketi);
    satir->addWidget(arti);
    satir->addStretch(1);
    icerik()->addLayout(satir);
    auto* kutu = new QFrame(sayfa);
    kutu->setObjectName(u"kisiBasiKutusu"_s);
    tema::kart(kutu, 8, 0xFFF0FDF4);
    auto* k = new QVBoxLayout(kutu);
    m_payEtiketi = tema::etiket({}, 18, true, renk::yesil, kutu);
    m_payEtiketi->setAlignment(Qt::AlignCenter);
    k->addWidget(m_payEtiketi);
    icerik()->addWidget(kutu);
    icerik()->addWidget(tema::etiket(u"Her kisi icin ayri ayri 'Tahsil Et' basin"_s, 12, false, renk::koyuGri, sayfa));

    connect(metinEylemi(u"Kapat"_s), &QPushButton::clicked, this, &QDialog::reject);
    m_tahsil = doluEylem({}, renk::yesil);
    connect(m_tahsil, &QPushButton::clicked, this, [this] { bekleme::sessiz(_tahsilEt()); });
    connect(eksi, &QToolButton::clicked, this, [this] {
        // The count never goes below one person.
        if (m_kisi > 1) --m_kisi;
        _ciz();
    });
    connect(arti, &QToolButton::clicked, this, [this] {
        ++m_kisi;
        _ciz();
    });
    _ciz();
}

double EsitBolDiyalogu::pay() const {
    return bolme::pay(m_araToplam, m_kisi);
}

double EsitBolDiyalogu::siradakiPay() const {
    // With 100.00 among 3: the first tap shows 33.33 (0 to 333333 ten-thousandths); the second
    // shows 33.34 (6667 minus 3333 kurus).
    return bicim::lira(bolme::siradakiPayKurus(pay(), m_alinanOnbinde, m_kalanKurus));
}

void EsitBolDiyalogu::_ciz() {
    m_kisiEtiketi->setText(QString::number(m_kisi) + u" kisi"_s);
    m_payEtiketi->setText(u"Kisi basi: "_s + bicim::tl(pay()));
    m_tahsil->setText(m_dinleniyor ? u"Tahsil edildi"_s : bicim::iki(siradakiPay()) + u" Tahsil"_s);
    m_tahsil->setEnabled(!m_gonderiliyor && !m_dinleniyor);
}

QCoro::Task<> EsitBolDiyalogu::_tahsilEt() {
    // Ignored while a request or a pause is running, and once the bill is no longer shown.
    if (m_gonderiliyor || m_dinleniyor || !m_baglam.gosteriliyor()) co_return;
    const double tutar = pay();  // not rounded: the service gets the quotient itself
    // The copy keeps the callbacks usable after the await, even if the dialog is deleted while the
    // request is out.
    const AdisyonBaglami baglam = m_baglam;
    const auto& yenile = baglam.yenile;
    const auto& kapat = baglam.kapat;
    QPointer<EsitBolDiyalogu> self(this);
    m_gonderiliyor = true;
    _ciz();
    Json cevap;
    bool cevapGeldi = true;
    try {
        cevap = co_await Api::kismiOdeme(m_adisyonId, tutar, Json::array(), m_odenmemisIdler);
    } catch (...) {
        // Any exception counts as an unknown outcome, not as a refusal.
        cevapGeldi = false;
    }
    if (!cevapGeldi) {
        // The share may have been taken: the dialog closes, the bill reloads, nothing is resent.
        if (self) reject();
        co_await baglam.odemeBelirsiz();
        co_return;
    }
    // If the answer came but the dialog was deleted meanwhile, nothing more is done.
    if (!self) co_return;
    m_gonderiliyor = false;
    _ciz();
    // Any other refusal leaves the dialog open, with the button enabled again and no message
    // shown.
    if (!json::dogruMu(cevap, "ok")) {
        // Another till settled, merged or ordered on the bill meanwhile: the shares are of a bill
        // that is gone or no longer what the subtotal was worked out on.
        if (json::dogruMu(cevap, "adisyon_degisti")) {
            reject();
            co_await baglam.reddedildi(cevap);
        }
        co_return;
    }
    const double kalan = json::sayi(cevap, "kalan", 0.0);
    // The share is added exactly as it was sent, so the next label follows the service's running
    // sum; m_kalanKurus caps that label at what is still open.
    m_alinanOnbinde += std::max<qint64>(0, bolme::onbinde(tutar));
    m_kalanKurus = bicim::kurus(kalan);
    if (json::dogruMu(cevap, "kapandi")) {
        accept();
        mesaj(u"Hesap tamamen odendi"_s, renk::yesil);
        if (yenile) co_await yenile();
        if (kapat) kapat();
        co_return;
    }
    // Stays open with the same persons and share, for the next person; no reload.
    mesaj(u"Odendi. Kalan: "_s + bicim::tl(kalan), renk::birincil);
    m_dinleniyor = true;
    _ciz();
    // If the wait gives false or the dialog is gone, the pause flag stays set and nothing is
    // redrawn.
    if (!co_await bekleme::sure(this, dinlenme) || !self) co_return;
    m_dinleniyor = false;
    _ciz();
}
