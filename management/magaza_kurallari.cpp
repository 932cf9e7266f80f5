#include "management/magaza_kurallari.h"

#include "service/bicim.h"

namespace magaza {

QString altYazi(const Json& urun) {
    // The amount form of every figure of the till, whatever form the service wrote the price in.
    QString metin = bicim::tl(json::sayi(urun, "fiyat", 0.0));
    const QString aciklama = json::metinBicimi(urun, "aciklama");
    if (!aciklama.isEmpty()) metin += QStringLiteral(" \u2022 ") + aciklama;
    return metin;
}

std::optional<QString> resimYolu(const Json& urun) {
    const QString yol = json::metin(urun, "resim");
    if (yol.isEmpty()) return std::nullopt;
    return yol;
}

Girdi baslangic(const Json* urun) {
    if (!urun) return {};
    return {json::metinBicimi(*urun, "ad"), json::metinBicimi(*urun, "aciklama"), json::metinBicimi(*urun, "fiyat")};
}

std::optional<double> fiyat(const Girdi& g) {
    return bicim::sayiGirdisi(g.fiyatMetni);
}

Eksik eksik(const Girdi& g) {
    if (g.ad.trimmed().isEmpty()) return Eksik::Ad;
    if (!fiyat(g)) return Eksik::Fiyat;
    return Eksik::Yok;
}

Json govde(const Girdi& g, const Json* urun) {
    Json b = Json::object();
    b["ad"] = g.ad.trimmed().toStdString();
    b["aciklama"] = g.aciklama.trimmed().toStdString();
    b["fiyat"] = fiyat(g).value_or(0.0);
    if (urun) {
        // Sent back exactly as it came.
        b["id"] = json::deger(*urun, "id");
    }
    return b;
}

}  // namespace magaza
