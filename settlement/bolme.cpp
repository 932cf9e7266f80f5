#include "settlement/bolme.h"

#include "service/bicim.h"
#include "service/kayitlar.h"

#include <algorithm>

namespace bolme {

double pay(double araToplam, int kisi) {
    return araToplam / std::max(1, kisi);
}

qint64 onbinde(double lira) {
    return bicim::yuvarla(lira * 10000.0);
}

qint64 siradakiPayKurus(double pay, qint64 alinanOnbinde, std::optional<qint64> kalanKurus) {
    // The nearest kurus of a running sum in ten-thousandths, halves up (the sums are never negative).
    const auto kurusu = [](qint64 o) { return (o + 50) / 100; };
    const qint64 adim = std::max<qint64>(0, onbinde(pay));
    qint64 kurus = kurusu(alinanOnbinde + adim) - kurusu(alinanOnbinde);
    if (kalanKurus) kurus = std::min(kurus, std::max<qint64>(0, *kalanKurus));
    return kurus;
}

Json seciliKalemler(const Json& kalemler, const std::vector<qint64>& secili) {
    Json sonuc = Json::array();
    if (!kalemler.is_array()) return sonuc;
    for (const Json& k : kalemler) {
        const auto id = json::tamsayi(k, "id");
        if (id && std::find(secili.begin(), secili.end(), *id) != secili.end()) sonuc.push_back(k);
    }
    return sonuc;
}

double seciliToplam(const Json& kalemler, const std::vector<qint64>& secili) {
    // In kurus, line by line, as the service adds the lines it is paid for.
    qint64 toplam = 0;
    for (const Json& k : seciliKalemler(kalemler, secili)) toplam += bicim::kurus(kayit::tutar(k));
    return bicim::lira(toplam);
}

bool odenmemisVar(const Json& kalemler) {
    if (!kalemler.is_array()) return false;
    return std::any_of(kalemler.begin(), kalemler.end(), [](const Json& k) { return !kayit::odendiMi(k); });
}

}  // namespace bolme
