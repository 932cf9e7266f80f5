#pragma once
// The demo restaurant a new database starts with: staff with well-known logins (demo/README.md),
// regions and tables, a menu, raw materials and recipes, loyalty settings, a loyalty customer, one
// occupied table and two waiting calls.
#include <string>

namespace demo {

class Veritabani;

inline constexpr const char* kSahipSifresiDegiskeni = "TORMELAN_DEMO_SAHIP_SIFRE";
inline constexpr const char* kVarsayilanSahipSifresi = "sahip123";

// Runs inside the caller's transaction. An empty owner password means the environment variable
// above, or the demo default when that is not set.
void tohumla(Veritabani& db, const std::string& sahipSifresi);

}  // namespace demo
