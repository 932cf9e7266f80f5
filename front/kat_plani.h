#pragma once

// Rules of the floor: tile colours, region grouping and tile texts.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kat {

// "dolu" exactly means occupied; every other value (or none) means free.
bool dolu(const Json& masa);
// First match wins: bill asked (amber), occupied (red), free (green).
quint32 masaRenk(const Json& masa);
// The region name of a table; the empty text when absent.
QString bolgeAdi(const Json& masa);

struct Bolge {
    QString ad;
    std::vector<const Json*> masalar;  // into the given array, in its order
};
// Regions in the order each first occurs; tables keep their order within a region.
std::vector<Bolge> bolgeler(const Json& masalar);
// The line under an occupied table's name: what is still open in whole lira (the bill total where
// the service doesn't say); empty when free.
QString karoAltYazi(const Json& masa);
// The bill panel's footer: "TOPLAM" and the total, or once parts were paid (the bill answer's
// `odenen` above 0 and a `kalan`) "KALAN" and what is left, with "Toplam X TL, odenen Y TL" above.
struct AdisyonAlti {
    QString ad;
    QString tutar;
    QString odenen;  // empty when nothing was paid in parts
};
AdisyonAlti adisyonAlti(const Json& adisyon, double toplam);
// What a screen reader says of a tile beside its name: the state ("bos", "dolu", "hesap
// istiyor"), the bill total of an occupied table, and "secili" for the selected one.
QString karoAciklamasi(const Json& masa, bool secili);
// Whether a bill answer no longer matches its table's record from a later list: another till
// ordered, took money, moved or merged since the bill was fetched. Compares what both carry: the
// state, the bill id, the total and what is still open.
bool adisyonEskimis(const Json& masa, const Json& adisyon);
// The record of the table with this id in a tables list, or nullptr.
const Json* masaKaydi(const Json& masalar, std::optional<qint64> id);
// What the panel of the selected table says once the bill it showed has left it: "Adisyon baska
// masaya tasindi: Masa 5" when a table of the list (not this one) now holds that bill. nullopt while
// the bill answer is still the one shown (the note stays as it was); the empty text when another
// bill came or the bill went where the list doesn't show (settled, merged, or records without ids).
std::optional<QString> tasinmaNotu(const Json& masalar, qint64 masaId, const Json& eskiAdisyon,
                                   const Json& yeniAdisyon);

}  // namespace kat
