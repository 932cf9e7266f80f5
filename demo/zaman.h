#pragma once
// Times are stored as Unix seconds; the till sees clock times in the restaurant's local time.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace demo::zaman {

inline int64_t simdi() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Local midnight of a "YYYY-MM-DD" date, `gunSonra` days later; nothing for a text that is not such a
// date (2025-02-30 included).
inline std::optional<int64_t> gunBasi(std::string_view tarih, int gunSonra = 0) {
    if (tarih.size() != 10 || tarih[4] != '-' || tarih[7] != '-') return std::nullopt;
    int parca[3] = {0, 0, 0};
    const size_t bas[3] = {0, 5, 8};
    const size_t uzunluk[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (size_t j = bas[i]; j < bas[i] + uzunluk[i]; ++j) {
            if (tarih[j] < '0' || tarih[j] > '9') return std::nullopt;
            parca[i] = parca[i] * 10 + (tarih[j] - '0');
        }
    }
    std::tm gun{};
    gun.tm_year = parca[0] - 1900;
    gun.tm_mon = parca[1] - 1;
    gun.tm_mday = parca[2];
    gun.tm_isdst = -1;
    std::tm sinama = gun;
    if (std::mktime(&sinama) == -1 || sinama.tm_year != gun.tm_year || sinama.tm_mon != gun.tm_mon ||
        sinama.tm_mday != gun.tm_mday) {
        return std::nullopt;
    }
    gun.tm_mday += gunSonra;
    return static_cast<int64_t>(std::mktime(&gun));
}

// The local clock time of a moment, thread-safe.
inline std::tm yerel(std::time_t t) {
    std::tm sonuc{};
#ifdef _WIN32
    localtime_s(&sonuc, &t);
#else
    localtime_r(&t, &sonuc);
#endif
    return sonuc;
}

inline std::string saatDakika(int64_t saniye) {
    const std::tm yerel = zaman::yerel(static_cast<std::time_t>(saniye));
    char metin[8];
    std::strftime(metin, sizeof metin, "%H:%M", &yerel);
    return metin;
}

}  // namespace demo::zaman
