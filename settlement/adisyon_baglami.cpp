#include "settlement/adisyon_baglami.h"

#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"

QCoro::Task<> AdisyonBaglami::odemeBelirsiz() const {
    // Told even when the bill has left the screen meanwhile: money may have moved.
    mesaj(QString::fromLatin1(odemeBelirsizMetni), renk::kirmizi);
    if (gosteriliyor() && yenile) co_await yenile();
}
