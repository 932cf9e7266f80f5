#include "front/kat_plani.h"

#include "app/renk.h"
#include "service/bicim.h"

#include <QHash>

namespace kat {

bool dolu(const Json& masa) {
    return json::metinEsit(masa, "durum", "dolu");
}

quint32 masaRenk(const Json& masa) {
    if (json::dogruMu(masa, "hesap_istendi")) return renk::amber;
    if (dolu(masa)) return renk::kirmizi;
    return renk::yesil;
}

QString bolgeAdi(const Json& masa) {
    return json::metinBicimi(masa, "bolge");
}

std::vector<Bolge> bolgeler(const Json& masalar) {
    std::vector<Bolge> sonuc;
    if (!masalar.is_array()) return sonuc;
    QHash<QString, size_t> sira;
    for (const Json& masa : masalar) {
        const QString ad = bolgeAdi(masa);
        auto it = sira.find(ad);
        if (it == sira.end()) {
            it = sira.insert(ad, sonuc.size());
            sonuc.push_back(Bolge{ad, {}});
        }
        sonuc[*it].masalar.push_back(&masa);
    }
    return sonuc;
}

QString karoAltYazi(const Json& masa) {
    if (!dolu(masa)) return {};
    return bicim::tamTl(json::sayi(masa, "toplam", 0.0));
}

}  // namespace kat
