#include "settlement/adisyon_baglami.h"

#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"

QCoro::Task<> AdisyonBaglami::odemeBelirsiz() const {
    // Told even when the bill has left the screen meanwhile: money may have moved.
    mesaj(QString::fromLatin1(odemeBelirsizMetni), renk::kirmizi);
    if (gosteriliyor() && yenile) co_await yenile();
}

QCoro::Task<> AdisyonBaglami::reddedildi(Json cevap) const {
    mesaj(json::hata(cevap), renk::kirmizi);
    if (json::dogruMu(cevap, "adisyon_degisti") && gosteriliyor() && yenile) co_await yenile();
}

QCoro::Task<> otomatikMusteriFisi(QString masaAdi, Json kalemler, QString tip, double araToplam, double net,
                                  double iskonto) {
    if (!Ayar::otoMusteri || !Ayar::yazici) co_return;
    const auto& k = Api::kullanici();
    const QString isletme = k ? json::metinBicimi(*k, "isletme_ad") : QString();
    // Only cash goes into the drawer, so only a cash payment opens it.
    const bool nakit = tip == QLatin1String("nakit");
    co_await Yazici::musteriFisi(*Ayar::yazici, Ayar::genislik, isletme, std::move(kalemler), std::move(masaAdi),
                                 tip, araToplam, net, iskonto, nakit);
}
