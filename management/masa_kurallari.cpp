#include "management/masa_kurallari.h"

namespace masa {

namespace {
Json kimlik(const Json& kayit) {
    const Json* id = json::al(kayit, "id");
    return id ? *id : Json(nullptr);
}
}  // namespace

bool doluMu(const Json& masa) {
    return json::metinEsit(masa, "durum", "dolu");
}

quint32 cipRengi(const Json& masa) {
    return doluMu(masa) ? doluRengi : bosRengi;
}

std::optional<Json> bolgeEkleGovdesi(const QString& ad) {
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty()) return std::nullopt;
    Json g = Json::object();
    g["ad"] = temiz.toStdString();
    return g;
}

std::optional<Json> masaEkleGovdesi(const Json& bolge, const QString& ad) {
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty()) return std::nullopt;
    Json g = Json::object();
    g["bolge_id"] = kimlik(bolge);
    g["ad"] = temiz.toStdString();
    return g;
}

Json silGovdesi(const Json& kayit) {
    Json g = Json::object();
    g["id"] = kimlik(kayit);
    return g;
}

}  // namespace masa
