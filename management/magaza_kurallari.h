#pragma once

// Rules of the store screen: the texts of an item card, the item dialog's starting values and
// the body it sends.
#include "service/json.h"

#include <QString>

#include <optional>

namespace magaza {

// "149.9 TL", and " • " with the description when there is one.
QString altYazi(const Json& urun);
// The item's picture path; none when absent or empty.
std::optional<QString> resimYolu(const Json& urun);

// What the item dialog holds.
struct Girdi {
    QString ad;
    QString aciklama;
    QString fiyatMetni;
};
// A new item's (all empty) or those of the item as loaded, its price written as it came.
Girdi baslangic(const Json* urun);
// The price as typed, "," or "." as the decimal mark; nothing when it can't be read.
std::optional<double> fiyat(const Girdi& g);
// Why a filled dialog sends nothing.
enum class Eksik { Yok, Ad, Fiyat };
Eksik eksik(const Girdi& g);
// ad, aciklama (trimmed), fiyat (a real), then the item's id when editing it. Call only when
// eksik() is Yok.
Json govde(const Girdi& g, const Json* urun);

}  // namespace magaza
