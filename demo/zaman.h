#pragma once
// Times are stored as Unix seconds; the till sees clock times in the restaurant's local time.
#include <cstdint>
#include <ctime>
#include <string>

namespace demo::zaman {

inline int64_t simdi() {
    return static_cast<int64_t>(std::time(nullptr));
}

inline std::string saatDakika(int64_t saniye) {
    const std::time_t t = static_cast<std::time_t>(saniye);
    std::tm yerel{};
    localtime_r(&t, &yerel);
    char metin[8];
    std::strftime(metin, sizeof metin, "%H:%M", &yerel);
    return metin;
}

}  // namespace demo::zaman
