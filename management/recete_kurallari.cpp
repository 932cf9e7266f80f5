/*
 * Turns the service's recipe answers into the texts of a recipe line and of the cost panel, and
 * builds the body for adding a line. No figure is computed here: each is read from the record with
 * 0 as the fallback, and only the profit percentage is rounded.
 */
#include "management/recete_kurallari.h"

#include "kit/renk.h"
#include "management/stok_kurallari.h"
#include "service/bicim.h"

#include <cmath>

namespace recete {

QString kalemAltYazisi(const Json& k) {
    return json::metinBicimi(k, "miktar") + QLatin1Char(' ') + json::metinBicimi(k, "birim") +
           QStringLiteral(" \u2022 Maliyet: ") + bicim::tl(json::sayi(k, "maliyet", 0.0));
}

bool panelVar(const Json& cevap) {
    return json::dogruMu(cevap, "ok");
}

QString karMetni(const Json& c) {
    const double yuzde = json::sayi(c, "kar_yuzde", 0.0);
    // A whole number: 24.6 is 25, 24.5 is 25, -0.4 is 0 (not "-0").
    const long long tam = std::llround(yuzde);
    return bicim::tl(json::sayi(c, "kar", 0.0)) + QStringLiteral(" (%") + QString::number(tam) + QLatin1Char(')');
}

std::vector<KarSatiri> panel(const Json& c) {
    return {
        {QStringLiteral("Toplam Maliyet"), bicim::tl(json::sayi(c, "toplam_maliyet", 0.0)), renk::kirmizi, false},
        {QStringLiteral("Satis (KDV haric matrah)"), bicim::tl(json::sayi(c, "matrah", 0.0)), renk::birincil, false},
        {QStringLiteral("KAR"), karMetni(c), renk::yesil, true},
    };
}

QString hammaddeSecenegi(const Json& h) {
    return json::metinBicimi(h, "ad") + QStringLiteral(" (") + json::metinBicimi(h, "birim") + QLatin1Char(')');
}

std::optional<Json> kalemGovdesi(qint64 urunId, const Json& hammaddeId, const QString& miktarMetni) {
    const double miktar = stok::sayi(miktarMetni);
    // Written as a negated comparison so that a NaN is refused along with 0 and negatives.
    // stok::sayi turns unreadable text into 0, so "abc" is refused too.
    if (!(miktar > 0.0)) return std::nullopt;
    Json b = Json::object();
    // The raw material id is stored exactly as the dialog received it, keeping its JSON type.
    b["urun_id"] = urunId;
    b["hammadde_id"] = hammaddeId;
    b["miktar"] = miktar;
    return b;
}

}  // namespace recete
