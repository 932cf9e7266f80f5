#pragma once
// Sales written straight into a service database, and what its reports must answer worked out over the
// stored rows one payment and one line at a time: the reference the running totals are checked against.
#include "demo/json.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace demo {
class Veritabani;
}

namespace demo::test {

// The process's time zone (a POSIX TZ text) while it lives: the service's local days follow it.
class SaatDilimi {
public:
    explicit SaatDilimi(const char* tz);
    ~SaatDilimi();
    SaatDilimi(const SaatDilimi&) = delete;
    SaatDilimi& operator=(const SaatDilimi&) = delete;

private:
    std::optional<std::string> m_eski;
};

// Zones whose midnights fall on a UTC midnight, whole hours off it, minutes off it, and moving with
// summer time (the last Sunday of March 2026 and the second Sunday of March 2026).
inline constexpr const char* kSaatDilimleri[] = {"UTC0", "TRT-3", "NPT-5:45", "CET-1CEST,M3.5.0,M10.5.0/3",
                                                 "EST5EDT,M3.2.0,M11.1.0"};

// Report ranges over sales written from 2026-01-26 on: a day, summer time days, a few days, a month, a
// whole year, a start after the end, ranges that end or start outside the sales.
inline constexpr std::pair<const char*, const char*> kRaporAraliklari[] = {
    {"2026-03-29", "2026-03-29"}, {"2026-03-08", "2026-03-08"}, {"2026-03-28", "2026-03-30"},
    {"2026-02-01", "2026-02-28"}, {"2026-01-01", "2026-12-31"}, {"2026-03-30", "2026-03-28"},
    {"2026-05-10", "2026-06-30"}, {"2025-06-01", "2026-01-26"}};

// `adet` settled bills of one to three lines of the menu, written with SQL as a busy till would have
// left them: payment ids from `ilkId`, one every `adim` seconds from `bas`; every type of payment, some
// with a discount or points, some complimentary lines, odd prices, lines of no price and rates beyond
// the menu's. The first half's lines are written before their payments, the rest after.
void satislarYaz(Veritabani& db, int64_t ilkId, int64_t adet, int64_t bas, int64_t adim);

// The stored rows of a database, read once.
class SatisSatirlari {
public:
    // The database's address: a SQLite file or a PostgreSQL URI.
    explicit SatisSatirlari(const std::string& veritabani);
    ~SatisSatirlari();
    SatisSatirlari(const SatisSatirlari&) = delete;
    SatisSatirlari& operator=(const SatisSatirlari&) = delete;

    // yonetim_rapor.php's answer for the local dates [bas, bit].
    Json rapor(const std::string& bas, const std::string& bit) const;
    // z_rapor.php's preview answer: the payments after the last Z.
    Json zOnizleme() const;

private:
    struct Veri;
    std::unique_ptr<Veri> m_veri;
};

}  // namespace demo::test
