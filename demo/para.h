#pragma once
// Money is kept in whole kurus (1/100 lira) in the database and in every sum; it becomes a JSON real
// only in an answer. Running partial payments are tracked in ten-thousandths of a lira so that equal
// shares that do not divide evenly (100 / 3) still add up to the whole bill.
#include <cmath>
#include <cstdint>

namespace demo::para {

constexpr int64_t kOnbindePerKurus = 100;
// What is still open after a partial payment may stay below this without keeping the bill open.
constexpr int64_t kYarimKurus = kOnbindePerKurus / 2;

inline int64_t kurus(double lira) {
    return std::llround(lira * 100.0);
}
inline int64_t onbinde(double lira) {
    return std::llround(lira * 10000.0);
}
inline double lira(int64_t kurus) {
    return static_cast<double>(kurus) / 100.0;
}
// Nearest kurus of a non-negative amount in ten-thousandths.
inline int64_t kurusaYuvarla(int64_t onbinde) {
    return (onbinde + kYarimKurus) / kOnbindePerKurus;
}

}  // namespace demo::para
