/*
 * Rules for the tables screen: it decides a chip's colour from the table's state and builds the
 * request bodies and delete questions from service records.
 */
#include "management/masa_kurallari.h"

namespace masa {

bool doluMu(const Json& masa) {
    return json::metinEsit(masa, "durum", "dolu");
}

quint32 cipRengi(const Json& masa) {
    return doluMu(masa) ? doluRengi : bosRengi;
}

std::optional<Json> bolgeEkleGovdesi(const QString& ad) {
    // Surrounding spaces are dropped, so " Salon " is sent as "Salon", and a name of spaces alone
    // produces no body at all.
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
    // The region's id is copied as received, so the table is tied to that region.
    g["bolge_id"] = json::deger(bolge, "id");
    g["ad"] = temiz.toStdString();
    return g;
}

Json silGovdesi(const Json& kayit) {
    Json g = Json::object();
    g["id"] = json::deger(kayit, "id");
    return g;
}

QString bolgeSilSorusu(const Json& bolge) {
    const QString ad = json::metinBicimi(bolge, "ad");
    const auto adet = json::dizi(bolge, "masalar").size();
    // A region without tables is named alone, for example "Teras bolgesi silinsin mi?".
    if (adet == 0) return ad + QStringLiteral(" bolgesi silinsin mi?");
    return ad + QStringLiteral(" bolgesi ve %1 masasi silinsin mi?").arg(adet);
}

QString masaSilSorusu(const Json& masa) {
    return json::metinBicimi(masa, "ad") + QStringLiteral(" silinsin mi?");
}

}  // namespace masa
