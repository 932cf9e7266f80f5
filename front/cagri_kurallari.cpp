/*
 * Small functions that turn one call or update answer into display text or a yes/no; each reads
 * only the object it is given and keeps no state.
 */
#include "front/cagri_kurallari.h"

namespace cagri {

bool hesapMi(const Json& cagri) {
    return json::metinEsit(cagri, "tip", "hesap");
}

QString baslik(const Json& cagri) {
    return json::yok(cagri, "masa") ? QStringLiteral("Masa") : json::metinBicimi(cagri, "masa");
}

QString altYazi(const Json& cagri) {
    // The table's missing name is handled in baslik only; the time here is shown as whatever
    // "saat" holds.
    return (hesapMi(cagri) ? QStringLiteral("Hesap istiyor") : QStringLiteral("Garson cagiriyor")) +
           QStringLiteral(" - ") + json::metinBicimi(cagri, "saat");
}

const char* ikon(const Json& cagri) {
    return hesapMi(cagri) ? "receipt" : "room_service";
}

QString rozet(size_t adet) {
    return QString::number(adet) + QStringLiteral(" Cagri");
}

}  // namespace cagri

namespace guncelleme {

bool zorunluMu(const Json& cevap) {
    return json::birMi(cevap, "zorunlu");
}

QString indirmeAdresi(const Json& cevap, const QString& origin) {
    // The path is joined to origin with no separator, so it brings its own leading slash, as
    // "/indir" does.
    return origin +
           (json::yok(cevap, "indirme_url") ? QStringLiteral("/indir") : json::metinBicimi(cevap, "indirme_url"));
}

}  // namespace guncelleme
