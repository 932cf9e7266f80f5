#pragma once

// Rules of the records the service sends that several screens read: bill lines
// and their texts.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kayit {

// A table is occupied when its durum is exactly "dolu"; any other value (or none) is free.
bool masaDoluMu(const Json& masa);
// The bill a table record shows, to name it back to the service: null for a free table, the
// record's `adisyon_id` for an occupied one; nothing when an occupied record doesn't carry an integer
// id (a service that doesn't say which bill it is).
std::optional<Json> gorulenAdisyon(const Json& masa);
// A line is paid when odendi is the number 1 or the boolean true; anything else is unpaid.
bool odendiMi(const Json& kalem);
// adet x fiyat, 0 for a missing part.
double tutar(const Json& kalem);
// The line's VAT rate in percent; 10 when absent.
double kdvOrani(const Json& kalem);
// Present and not the empty text (in its text form).
bool dolu(const Json& kayit, std::string_view anahtar);
// "2x Ayran": quantity as given, "x ", product (the payment and split lists).
QString kisaMetin(const Json& kalem);
// "2x Ayran (Buyuk)": the short text and the variation in brackets when present.
QString satirMetni(const Json& kalem);
// The lines of a bill answer that aren't paid, in bill order.
Json odenmemisler(const Json& kalemler);
// Ticks or unticks `id` in a list kept in ticking order (a re-ticked id goes last).
void isaretle(std::vector<qint64>& idler, qint64 id, bool isaretli);
// Whether a line is ticked in such a list: a row made again shows it; a line without an id never is.
bool isaretliMi(const std::vector<qint64>& idler, std::optional<qint64> id);

}  // namespace kayit
