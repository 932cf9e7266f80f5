/*
 * Turns one kitchen line (a Json object) into its card's colours and texts, decides lateness from
 * the line's "dk" minutes, picks which grid cards to build for a scroll position, and scales the
 * card's type with its width. The functions are free and keep no state. kart builds on gecikti and
 * durumRengi, so a late line's red overrides its state colour.
 */
#include "front/mutfak_kurallari.h"

#include "kit/renk.h"
#include "service/bicim.h"
#include "service/kayitlar.h"

#include <algorithm>
#include <cmath>

namespace mutfak {

double dakika(const Json& kalem) {
    return json::sayi(kalem, "dk", 0.0);
}

bool gecikti(const Json& kalem) {
    return dakika(kalem) >= gecikmeDakikasi;
}

quint32 durumRengi(const QString& durum) {
    return durum == QLatin1String(hazirlaniyor) ? renk::amber : renk::birincil;
}

namespace {
// The minutes as the service wrote them ("14", "14.5"); "0" when absent or not a number.
QString dakikaMetni(const Json& kalem) {
    const Json* dk = json::al(kalem, "dk");
    return dk && dk->is_number() ? bicim::sade(*dk) : QStringLiteral("0");
}
}  // namespace

Kart kart(const Json& kalem) {
    Kart k;
    k.id = json::tamsayi(kalem, "id");
    const QString durum = json::metin(kalem, "durum");
    k.gec = gecikti(kalem);
    // Lateness wins over state: a line at 20 minutes in preparation gets a red band, not amber.
    k.bant = k.gec ? renk::kirmizi : durumRengi(durum);
    // A line without "masa" is a takeaway order.
    k.baslik = json::yok(kalem, "masa") ? QStringLiteral("Paket") : json::metinBicimi(kalem, "masa");
    k.cip = dakikaMetni(kalem) + QStringLiteral(" dk");
    k.cipArka = k.gec ? renk::kirmizi : cipArkaNormal;
    k.cipYazi = k.gec ? renk::beyaz : cipYaziNormal;
    k.ana = kayit::satirMetni(kalem);
    if (kayit::dolu(kalem, "ekstralar")) k.ekstraMetni = QStringLiteral("+ ") + json::metinBicimi(kalem, "ekstralar");
    if (kayit::dolu(kalem, "not")) k.notMetni = QStringLiteral("NOT: ") + json::metinBicimi(kalem, "not");
    // "Basla" is offered for any state other than hazirlaniyor, including an absent one.
    k.basla = durum != QLatin1String(hazirlaniyor);
    return k;
}

Aralik gorunenKartlar(int alanGenisligi, int adet, int ust, int yukseklik) {
    const int satirBoyu = izgara.hucre(alanGenisligi).height() + izgara.aralik;
    // Example with satirBoyu 200, kenar 14, ust 1000, yukseklik 600: ilkSatir = 986/200 - 1 = 3
    // and sonSatir = 1600/200 + 1 = 9, giving cards [12, 40), both clamped to adet.
    const int ilkSatir = std::max(0, (ust - izgara.kenar) / satirBoyu - 1);
    const int sonSatir = std::max(0, (ust + yukseklik) / satirBoyu + 1);
    return {std::min(adet, ilkSatir * izgara.sutun), std::min(adet, (sonSatir + 1) * izgara.sutun)};
}

Olculer olculer(int kartGenisligi) {
    // A 462-wide card keeps the base sizes. A 300-wide card gives 0.649, clamped to 0.7, so baslik
    // 26 becomes 18.
    const double oran = std::clamp(double(kartGenisligi) / olcuKartGenisligi, 0.7, 1.3);
    auto o = [oran](int deger) { return static_cast<int>(std::lround(deger * oran)); };
    const Olculer& t = temelOlculer;
    return {o(t.baslik), o(t.cip), o(t.ana), o(t.ekstra), o(t.notYazi), o(t.dugme), o(t.dugmeYuksekligi), o(t.kenar)};
}

}  // namespace mutfak
