#include "management/toplu_yukleme_diyalogu.h"

#include "kit/dosya_secici.h"
#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TopluYuklemeDiyalogu::TopluYuklemeDiyalogu(const TopluYukleme& ayar, QWidget* ebeveyn)
    : Diyalog(ayar.baslik, ayar.genislik, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    for (const TopluYukleme::Metin& m : ayar.metinler) {
        if (m.ustBosluk) icerik()->addSpacing(m.ustBosluk);
        QLabel* e = tema::etiket(m.metin, m.boyut, false, m.renk, sayfa);
        e->setWordWrap(true);
        if (m.yariKalin) {
            QFont f = e->font();
            f.setWeight(QFont::DemiBold);
            e->setFont(f);
        }
        icerik()->addWidget(e);
    }
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, [this] { done(0); });
    auto* sablon = new QPushButton(ikon::ikon("download", tema::renk(renk::birincil), 18), ayar.sablonDugmesi, this);
    tema::cerceveliDugme(sablon, renk::birincil, 36);
    sablon->setAutoDefault(false);
    eylemEkle(sablon);
    connect(sablon, &QPushButton::clicked, this, [this] { done(1); });
    auto* yukle = new QPushButton(ikon::ikon("upload", Qt::white, 18), ayar.yukleDugmesi, this);
    tema::doluDugme(yukle, renk::birincil, renk::beyaz, 36);
    yukle->setAutoDefault(false);
    eylemEkle(yukle);
    connect(yukle, &QPushButton::clicked, this, [this] { done(2); });
    anaEylem(yukle);
}

QCoro::Task<> topluYukle(QWidget* ekran, TopluYukleme ayar, std::function<QCoro::Task<>()> yenile) {
    QPointer<QWidget> self(ekran);
    // "Iptal" and dismissing both end in 0 (Rejected): nothing happens.
    const int secim = co_await diyalogBekle(new TopluYuklemeDiyalogu(ayar, ekran));
    if (!self) co_return;
    if (secim == 1) {
        const std::optional<QString> yol = co_await dosya::kaydet(ekran, u"Sablonu kaydet"_s, ayar.sablonAdi);
        if (!yol || !self) co_return;
        QSaveFile dosya(*yol);
        const QByteArray icerik = csv::sablon(ayar.sablon);
        const bool yazildi = dosya.open(QIODevice::WriteOnly) && dosya.write(icerik) == icerik.size() && dosya.commit();
        // A file that could not be written is never reported as saved.
        if (yazildi)
            mesaj(u"Sablon kaydedildi"_s, renk::yesil);
        else
            mesaj(u"Sablon kaydedilemedi"_s, renk::kirmizi);
        co_return;
    }
    if (secim != 2) co_return;
    const QStringList uzanti{u"csv"_s};
    const std::optional<QString> yol = co_await dosya::ac(ekran, uzanti);
    if (!yol || !self) co_return;
    QFile dosya(*yol);
    if (!dosya.open(QIODevice::ReadOnly)) co_return;
    const csv::Okuma okuma = csv::oku(dosya.readAll(), ayar.kurallar);
    if (okuma.satirlar.empty()) {
        mesaj(csv::bosMetni(ayar.bosMesaj, okuma));
        co_return;
    }
    const Json cevap = co_await ayar.gonder(csv::json(okuma.satirlar));
    if (!self) co_return;
    if (json::dogruMu(cevap, "ok")) {
        mesaj(csv::sonucMetni(ayar.basariMetni(csv::ozetCevabi(cevap, okuma)), okuma, cevap), renk::yesil);
        if (yenile) co_await yenile();
    } else {
        mesaj(json::hata(cevap), renk::kirmizi);
    }
}
