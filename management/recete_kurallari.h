#pragma once

// Rules of the recipe screen: the texts of a recipe line and of the cost panel, the raw
// material choices of the add dialog and the body it sends. Every figure is the service's.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace recete {

// "18 gram • Maliyet: 14.40 TL".
QString kalemAltYazisi(const Json& kalem);
// The cost panel is shown only for an answer whose ok is exactly true.
bool panelVar(const Json& cevap);

// One line of the cost panel.
struct KarSatiri {
    QString etiket;
    QString deger;
    quint32 renk;
    bool buyuk;
};
// Total cost and the price without VAT, then (after a divider) the profit, large.
std::vector<KarSatiri> panel(const Json& cevap);
// "12.50 TL (%25)": the profit, and its percentage rounded half away from zero.
QString karMetni(const Json& cevap);

// A raw material as the add dialog lists it: "Sut (ml)".
QString hammaddeSecenegi(const Json& hammadde);
// "recete_ekle": the product, the raw material's id as received, the quantity; nothing when the
// quantity is not above 0.
std::optional<Json> kalemGovdesi(qint64 urunId, const Json& hammaddeId, const QString& miktarMetni);

}  // namespace recete
