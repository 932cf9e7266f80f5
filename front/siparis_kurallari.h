#pragma once

// Rules of order entry: prices of a product with its options, option labels, the
// cart and what is sent or printed from it.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace siparis {

// A line of the cart; kept only on the till. Every addition is a new line.
struct SepetSatiri {
    qint64 urunId = 0;
    QString ad;
    double fiyat = 0;  // base + the variation's difference + the extras
    int adet = 1;
    std::optional<QString> varyasyonAd;
    qint64 varyasyonId = 0;  // 0: no variation
    std::optional<QString> ekstraAd;
    std::vector<qint64> ekstraIds;  // in the order ticked
};

// The price shown in the options dialog: the product's price, plus the chosen
// variation's fark, plus each chosen extra's fiyat (ids not found add nothing).
double secenekFiyati(const Json& urun, const Json& varyasyonlar, const Json& ekstralar,
                     std::optional<qint64> varyasyonId, const std::vector<qint64>& ekstraIds);
// A variation's label: "+" for fark >= 0, then fark as it is, then " TL" ("+0 TL", "-5 TL", "+2.5 TL").
QString farkEtiketi(const Json& varyasyon);
// An extra's label: "+" then its fiyat as it is, then " TL".
QString ekstraEtiketi(const Json& ekstra);
// The chosen variation's name by id; nullopt when none is chosen or it isn't found.
std::optional<QString> varyasyonAdi(const Json& varyasyonlar, std::optional<qint64> varyasyonId);
// The chosen extras' names in tick order joined by ", "; names not found are dropped;
// nullopt when nothing is left.
std::optional<QString> ekstraMetni(const Json& ekstralar, const std::vector<qint64>& ekstraIds);

double sepetTutar(const std::vector<SepetSatiri>& sepet);
// The order lines sent with the order, one per cart line in cart order.
Json siparisKalemleri(const std::vector<SepetSatiri>& sepet);
// The kitchen ticket lines printed after a sent order.
Json mutfakKalemleri(const std::vector<SepetSatiri>& sepet);

}  // namespace siparis
