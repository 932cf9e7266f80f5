#include "management/rapor_ekran.h"

#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/liste_satiri.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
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

#include <vector>

using namespace Qt::StringLiterals;

namespace {
// The kinds of the list's rows.
enum RaporSatiri { Tarihler, KartCifti, Baslik, Tip, Urun };
}  // namespace

RaporEkran::RaporEkran(QWidget* ebeveyn) : YonetimSayfasi(u"Raporlar"_s, renk::amber, ebeveyn) {
    // Both bounds are today when the screen opens.
    m_bas = m_bit = _simdi().date();
    // Only the rows in view are made: a range with thousands of products sold costs a screenful.
    m_liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                               [this](int sira) { return _metinler(sira); }, icerik(), 16, 12);
    m_liste->setAccessibleName(u"Raporlar"_s);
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
    // The content page is shown before the old answer goes: showing it may lay the list out,
    // which can still make rows of the old answer.
    yukleniyorAyarla(false);
    m_rapor = std::move(cevap);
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
    m_kartlar.clear();
    m_tipler.clear();
    m_urunler = nullptr;
    m_satirlar.clear();
    std::vector<SatirListesi::Satir> satirlar;
    // Each row's kind and its place among the rows of that kind.
    auto ekle = [&](int tur, int sira, bool kartBasi, int ustBosluk, bool kartsiz) {
        satirlar.push_back({tur, kartBasi, ustBosluk, kartsiz});
        m_satirlar.push_back({tur, sira});
    };
    ekle(Tarihler, 0, false, 0, true);
    if (m_rapor && rapor::gosterilir(*m_rapor)) {
        const auto kartlar = rapor::kartlar(*m_rapor);
        m_kartlar.assign(kartlar.begin(), kartlar.end());
        for (size_t i = 0; i < m_kartlar.size(); i += 2) ekle(KartCifti, static_cast<int>(i / 2), false, 0, true);
        // The headings keep a little more room above them than the rows between them.
        m_tipler = rapor::odemeTipleri(*m_rapor);
        ekle(Baslik, 0, false, 6, true);
        for (qsizetype i = 0; i < m_tipler.size(); ++i) ekle(Tip, static_cast<int>(i), i == 0, 0, false);
        // The best sellers are made into texts only when their rows are made.
        m_urunler = &json::dizi(*m_rapor, "en_cok_satan");
        ekle(Baslik, 1, false, 6, true);
        for (size_t i = 0; i < m_urunler->size(); ++i) ekle(Urun, static_cast<int>(i), i == 0, 0, false);
    }
    m_liste->doldur(std::move(satirlar));
}

QStringList RaporEkran::_metinler(int sira) const {
    const auto [tur, k] = m_satirlar[sira];
    switch (tur) {
    case Tarihler:
        return {u"Bas: "_s + _f(m_bas), u"Bit: "_s + _f(m_bit)};
    case KartCifti:
        return {m_kartlar[2 * k].baslik, m_kartlar[2 * k].deger, m_kartlar[2 * k + 1].baslik,
                m_kartlar[2 * k + 1].deger};
    case Baslik:
        return {k == 0 ? u"Odeme Tipleri"_s : u"En Cok Satan Urunler"_s};
    case Tip:
        return {m_tipler[k].tip, m_tipler[k].tutar};
    default: {
        const rapor::UrunSatiri u = rapor::urunSatiri((*m_urunler)[k]);
        return {u.ad, u.adet, u.tutar};
    }
    }
}

QWidget* RaporEkran::_satir(int sira, QWidget* ebeveyn) {
    const auto [tur, k] = m_satirlar[sira];
    switch (tur) {
    case Tarihler: {
        auto* tarihler = new QWidget(ebeveyn);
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
        return tarihler;
    }
    case KartCifti: {
        auto* satir = new QWidget(ebeveyn);
        auto* s = new QHBoxLayout(satir);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(12);
        for (int j = 2 * k; j < 2 * k + 2; ++j)
            s->addWidget(_kart(m_kartlar[j].baslik, m_kartlar[j].deger, m_kartlar[j].renk, satir), 1);
        return satir;
    }
    case Baslik:
        return tema::etiket(_metinler(sira).value(0), 16, true, renk::yazi, ebeveyn);
    case Tip: {
        auto* satir = new ListeSatiri(m_tipler[k].tip, QString(), ebeveyn);
        satir->sonaKoy(tema::etiket(m_tipler[k].tutar, 15, true, renk::yazi, satir));
        return satir;
    }
    default: {
        const rapor::UrunSatiri urun = rapor::urunSatiri((*m_urunler)[k]);
        auto* satir = new ListeSatiri(urun.ad, urun.adet, ebeveyn);
        auto* alev = new QLabel(satir);
        alev->setPixmap(ikon::resim("local_fire_department", tema::renk(renk::amber), 24));
        satir->basaKoy(alev);
        satir->sonaKoy(tema::etiket(urun.tutar, 15, true, renk::yazi, satir));
        return satir;
    }
    }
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
