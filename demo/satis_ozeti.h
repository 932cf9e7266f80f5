#pragma once
// Running totals of the sales, so that a report over a year or a Z after a long time reads a few rows
// per day or per block of payments instead of every payment. Two kinds of buckets:
//  - by UTC day of the payment's time (odeme_gunleri, urun_gunleri): the sales report;
//  - by block of payment ids (odeme_bloklari, kalem_bloklari): the Z, which covers the ids after the
//    last Z's.
// A range is the buckets wholly inside it plus the rows of the partial buckets at its edges. Triggers
// keep the buckets right whatever writes the payments and the lines.
#include <cstdint>
#include <string>

namespace demo {

class Veritabani;

namespace ozet {

constexpr int64_t kGun = 86400;  // seconds in a day bucket (UTC, so no time zone ever moves one)
constexpr int64_t kBlok = 1024;  // payment ids in a block bucket

// Division rounded down and up, for any sign: the bucket of x is asagiBol(x, size).
constexpr int64_t asagiBol(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}
constexpr int64_t yukariBol(int64_t a, int64_t b) {
    return -asagiBol(-a, b);
}

// The VAT included in a line's amount, in kurus: on the amount before the bill's discount, rounded line
// by line as the payment dialog does. `k` prefixes the columns ("", "k.", "NEW."...).
std::string kalemKdvSql(const std::string& k);

// Creates the buckets and their triggers, and fills them from the rows already there.
void kur(Veritabani& db);

}  // namespace ozet
}  // namespace demo
