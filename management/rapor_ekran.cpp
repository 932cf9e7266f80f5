#include "management/rapor_ekran.h"

#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/renk.h"
#include "kit/tarih_secici.h"
#include "kit/tema.h"
#include "management/rapor_kurallari.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The report's headings: bold, size 16, with some room above.
void baslikEkle(QVBoxLayout* sutun, const QString& metin, QWidget* ebeveyn) {
    sutun->addSpacing(6);
    sutun->addWidget(tema::etiket(metin, 16, true, renk::yazi, ebeveyn));
}
}  // namespace

RaporEkran::RaporEkran(QWidget* ebeveyn) : YonetimSayfasi(u"Raporlar"_s, renk::amber, ebeveyn) {
    // Both bounds are today when the screen opens.
    m_bas = m_bit = _simdi().date();
    m_liste = new KartListesi(icerik(), 16, 12);
    icerikDuzeni()->addWidget(m_liste);
}

QString RaporEkran::_f(const QDate& tarih) {
    return rapor::tarihMetni(tarih);
}

QCoro::Task<> RaporEkran::_yukle() {
    QPointer<RaporEkran> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynRapor(_f(m_bas), _f(m_bit));
    if (!self) co_return;
    m_rapor = std::move(cevap);
    yukleniyorAyarla(false);
    _ciz();
}

QCoro::Task<> RaporEkran::_tarihSec(bool bas) {
    QPointer<RaporEkran> self(this);
    const QDate ilk = bas ? m_bas : m_bit;
    const QDate enGec = _simdi().date();
    const std::optional<QDate> secilen = co_await tarihSec(this, ilk, rapor::enErkenTarih(), enGec);
    if (!self || !secilen) co_return;
    // The bounds are not compared: a start after the end goes to the service as it is.
    (bas ? m_bas : m_bit) = *secilen;
    co_await _yukle();
}

void RaporEkran::_ciz() {
    QVBoxLayout* sutun = m_liste->bosalt();
    QWidget* sayfa = m_liste->sayfa();

    auto* tarihler = new QWidget(sayfa);
    auto* t = new QHBoxLayout(tarihler);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(8);
    for (const bool bas : {true, false}) {
        auto* d = new QPushButton(ikon::ikon("calendar_today", tema::renk(renk::birincil), 16),
                                  (bas ? u"Bas: "_s : u"Bit: "_s) + _f(bas ? m_bas : m_bit), tarihler);
        tema::cerceveliDugme(d, renk::birincil);
        connect(d, &QPushButton::clicked, this, [this, bas] { bekleme::sessiz(_tarihSec(bas)); });
        t->addWidget(d, 1);
    }
    sutun->addWidget(tarihler);

    if (m_rapor && rapor::gosterilir(*m_rapor)) {
        const auto kartlar = rapor::kartlar(*m_rapor);
        for (size_t i = 0; i < kartlar.size(); i += 2) {
            auto* satir = new QWidget(sayfa);
            auto* s = new QHBoxLayout(satir);
            s->setContentsMargins(0, 0, 0, 0);
            s->setSpacing(12);
            for (size_t j = i; j < i + 2; ++j)
                s->addWidget(_kart(kartlar[j].baslik, kartlar[j].deger, kartlar[j].renk, satir), 1);
            sutun->addWidget(satir);
        }

        baslikEkle(sutun, u"Odeme Tipleri"_s, sayfa);
        for (const rapor::TipSatiri& tip : rapor::odemeTipleri(*m_rapor)) {
            auto* satir = new ListeSatiri(tip.tip, QString(), sayfa);
            satir->sonaKoy(tema::etiket(tip.tutar, 15, true, renk::yazi, satir));
            sutun->addWidget(satir);
        }

        baslikEkle(sutun, u"En Cok Satan Urunler"_s, sayfa);
        for (const rapor::UrunSatiri& urun : rapor::enCokSatan(*m_rapor)) {
            auto* satir = new ListeSatiri(urun.ad, urun.adet, sayfa);
            auto* alev = new QLabel(satir);
            alev->setPixmap(ikon::resim("local_fire_department", tema::renk(renk::amber), 24));
            satir->basaKoy(alev);
            satir->sonaKoy(tema::etiket(urun.tutar, 15, true, renk::yazi, satir));
            sutun->addWidget(satir);
        }
    }
    sutun->addStretch(1);
}

QWidget* RaporEkran::_kart(const QString& baslik, const QString& deger, quint32 renk, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(16, 14, 16, 14);
    k->setSpacing(6);
    k->addWidget(tema::etiket(baslik, 13, false, renk::soluk, kart));
    k->addWidget(tema::etiket(deger, 22, true, renk, kart));
    return kart;
}
