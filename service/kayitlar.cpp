/*
 * Reads table records and bill lines through the json accessors: occupancy and shown bill, paid
 * state, amount, VAT rate and display texts. It also keeps a list of ticked line ids in ticking
 * order. Each function builds its answer from the accessors' fallbacks for absent or wrong-kind
 * values.
 */
#include "service/kayitlar.h"

#include "service/bicim.h"

#include <algorithm>

namespace kayit {

bool masaDoluMu(const Json& masa) {
    return json::metinEsit(masa, "durum", "dolu");
}

std::optional<Json> gorulenAdisyon(const Json& masa) {
    // A free table gives a present null rather than nullopt, so a caller can tell "no bill" apart
    // from "occupied, but the bill is unknown".
    if (!masaDoluMu(masa)) return Json(nullptr);
    if (const auto id = json::tamsayi(masa, "adisyon_id")) return Json(*id);
    return std::nullopt;
}

bool odendiMi(const Json& kalem) {
    const Json* o = json::al(kalem, "odendi");
    if (!o) return false;
    // The boolean is checked first because birMi does not count true as 1; so true, 1 and 1.0 all
    // count as paid.
    if (o->is_boolean()) return o->get<bool>();
    return json::birMi(*o);
}

double tutar(const Json& kalem) {
    // For example adet 2 and fiyat 12.5 give 25; a line without fiyat gives 0 whatever its adet.
    return json::sayi(kalem, "adet", 0.0) * json::sayi(kalem, "fiyat", 0.0);
}

double kdvOrani(const Json& kalem) {
    return json::sayi(kalem, "kdv_orani", 10.0);
}

bool dolu(const Json& kayit, std::string_view anahtar) {
    // Goes by the text form, so 0 and false count as filled; only an empty text form does not.
    return !json::metinBicimi(kayit, anahtar).isEmpty();
}

QString kisaMetin(const Json& kalem) {
    return json::metinBicimi(kalem, "adet") + QStringLiteral("x ") + json::metinBicimi(kalem, "urun");
}

QString satirMetni(const Json& kalem) {
    QString metin = kisaMetin(kalem);
    if (dolu(kalem, "varyasyon"))
        metin += QStringLiteral(" (") + json::metinBicimi(kalem, "varyasyon") + QLatin1Char(')');
    return metin;
}

Json odenmemisler(const Json& kalemler) {
    Json sonuc = Json::array();
    if (!kalemler.is_array()) return sonuc;
    for (const Json& k : kalemler)
        if (!odendiMi(k)) sonuc.push_back(k);
    return sonuc;
}

void isaretle(std::vector<qint64>& idler, qint64 id, bool isaretli) {
    // Erasing first keeps each id at most once and moves a re-ticked id to the end; unticking an
    // id that isn't listed changes nothing.
    std::erase(idler, id);
    if (isaretli) idler.push_back(id);
}

bool isaretliMi(const std::vector<qint64>& idler, std::optional<qint64> id) {
    // A line without an id stops here as false before any search.
    return id && std::find(idler.begin(), idler.end(), *id) != idler.end();
}

}  // namespace kayit
