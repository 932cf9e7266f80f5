/*
 * Order-entry rules as functions of their arguments alone, sharing no state: a linear id lookup
 * into the menu's variation and extra lists underlies the option price, the chosen variation's
 * name and the extras text, while the cart's lines are summed for the total and turned into two
 * JSON arrays, the order lines by id and the kitchen ticket lines by name.
 */
#include "front/siparis_kurallari.h"

#include "service/bicim.h"

namespace siparis {
namespace {
// Returns the first element whose "id" equals id, so with duplicate ids the first one wins; a
// non-array list or no match gives null, which callers treat as "not found".
const Json* bul(const Json& liste, qint64 id) {
    if (!liste.is_array()) return nullptr;
    for (const Json& e : liste)
        if (json::tamsayi(e, "id") == id) return &e;
    return nullptr;
}
}  // namespace

double secenekFiyati(const Json& urun, const Json& varyasyonlar, const Json& ekstralar,
                     std::optional<qint64> varyasyonId, const std::vector<qint64>& ekstraIds) {
    // A missing "fiyat" counts as 0. For example, price 50 with a variation fark of -5 and extras
    // of 3 and 2 gives 50 - 5 + 3 + 2 = 50.
    double fiyat = json::sayi(urun, "fiyat", 0.0);
    if (varyasyonId)
        if (const Json* v = bul(varyasyonlar, *varyasyonId)) fiyat += json::sayi(*v, "fark", 0.0);
    for (qint64 id : ekstraIds)
        if (const Json* e = bul(ekstralar, id)) fiyat += json::sayi(*e, "fiyat", 0.0);
    return fiyat;
}

QString farkEtiketi(const Json& varyasyon) {
    const Json* fark = json::al(varyasyon, "fark");
    // A missing fark is read as 0, so the label comes out as "+0 TL".
    const Json sayi = fark ? *fark : Json(0);
    const bool arti = json::sayi(sayi).value_or(0.0) >= 0;
    return (arti ? QStringLiteral("+") : QString()) + bicim::sade(sayi) + QStringLiteral(" TL");
}

QString ekstraEtiketi(const Json& ekstra) {
    const Json* fiyat = json::al(ekstra, "fiyat");
    return QStringLiteral("+") + bicim::sade(fiyat ? *fiyat : Json(0)) + QStringLiteral(" TL");
}

std::optional<QString> varyasyonAdi(const Json& varyasyonlar, std::optional<qint64> varyasyonId) {
    if (!varyasyonId) return std::nullopt;
    const Json* v = bul(varyasyonlar, *varyasyonId);
    if (!v) return std::nullopt;
    return json::metinBicimi(*v, "ad");
}

std::optional<QString> ekstraMetni(const Json& ekstralar, const std::vector<qint64>& ekstraIds) {
    QStringList adlar;
    for (qint64 id : ekstraIds) {
        const Json* e = bul(ekstralar, id);
        // Ids that aren't found, or names that come out empty, are skipped; an id ticked twice
        // gives its name twice.
        const QString ad = e ? json::metinBicimi(*e, "ad") : QString();
        if (!ad.isEmpty()) adlar << ad;
    }
    if (adlar.isEmpty()) return std::nullopt;
    return adlar.join(QStringLiteral(", "));
}

double sepetTutar(const std::vector<SepetSatiri>& sepet) {
    double toplam = 0;
    // For example, lines of 12.5 × 2 and 30 × 1 add up to 55.
    for (const SepetSatiri& s : sepet) toplam += s.fiyat * s.adet;
    return toplam;
}

Json siparisKalemleri(const std::vector<SepetSatiri>& sepet) {
    Json kalemler = Json::array();
    for (const SepetSatiri& s : sepet) {
        Json k = Json::object();
        k["urun_id"] = s.urunId;
        k["adet"] = s.adet;
        k["not"] = "";
        // A varyasyonId of 0 is sent unchanged, which stands for no variation.
        k["varyasyon_id"] = s.varyasyonId;
        Json ids = Json::array();
        for (qint64 id : s.ekstraIds) ids.push_back(id);
        k["ekstra_ids"] = std::move(ids);
        kalemler.push_back(std::move(k));
    }
    return kalemler;
}

Json mutfakKalemleri(const std::vector<SepetSatiri>& sepet) {
    Json kalemler = Json::array();
    for (const SepetSatiri& s : sepet) {
        Json k = Json::object();
        k["adet"] = s.adet;
        k["urun"] = s.ad.toStdString();
        // Null rather than an empty string when the line has no variation; extras are handled the
        // same way.
        k["varyasyon"] = s.varyasyonAd ? Json(s.varyasyonAd->toStdString()) : Json(nullptr);
        k["ekstralar"] = s.ekstraAd ? Json(s.ekstraAd->toStdString()) : Json(nullptr);
        k["not"] = "";
        kalemler.push_back(std::move(k));
    }
    return kalemler;
}

}  // namespace siparis
