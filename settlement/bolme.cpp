#include "settlement/bolme.h"

#include "service/kayitlar.h"

#include <algorithm>

namespace bolme {

double pay(double araToplam, int kisi) {
    return araToplam / std::max(1, kisi);
}

double seciliToplam(const Json& kalemler, const std::vector<qint64>& secili) {
    double toplam = 0;
    if (!kalemler.is_array()) return toplam;
    for (const Json& k : kalemler) {
        const auto id = json::tamsayi(k, "id");
        if (id && std::find(secili.begin(), secili.end(), *id) != secili.end()) toplam += kayit::tutar(k);
    }
    return toplam;
}

bool odenmemisVar(const Json& kalemler) {
    if (!kalemler.is_array()) return false;
    return std::any_of(kalemler.begin(), kalemler.end(), [](const Json& k) { return !kayit::odendiMi(k); });
}

}  // namespace bolme
