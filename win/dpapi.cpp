/*
 * Wraps CryptProtectData and CryptUnprotectData for byte strings. Each call views its input as a
 * DATA_BLOB without copying and forbids any UI. DPAPI's LocalAlloc'd output is copied into a
 * std::string and then freed. Sizes beyond a DWORD are refused up front.
 */
#include "win/dpapi.h"

#include <windows.h>

#include <dpapi.h>  // after windows.h

namespace win {
namespace {

DATA_BLOB blob(std::string_view baytlar) {
    // DPAPI reads through a non-const pointer but does not write.
    static char bos = 0;
    // An empty view may hold a null data pointer, so a static byte gives DPAPI a non-null pointer
    // with size 0.
    char* veri = baytlar.empty() ? &bos : const_cast<char*>(baytlar.data());
    return {static_cast<DWORD>(baytlar.size()), reinterpret_cast<BYTE*>(veri)};
}

// Copies what DPAPI allocated and frees it.
std::string al(DATA_BLOB& cikis) {
    std::string baytlar;
    if (cikis.pbData) baytlar.assign(reinterpret_cast<const char*>(cikis.pbData), cikis.cbData);
    LocalFree(cikis.pbData);
    return baytlar;
}

}  // namespace

std::optional<std::string> dpapiKoru(std::string_view acik) {
    if (acik.size() > MAXDWORD) return std::nullopt;
    DATA_BLOB giris = blob(acik);
    DATA_BLOB cikis{};
    if (!CryptProtectData(&giris, L"Tormelan Kasa", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis))
        return std::nullopt;
    return al(cikis);
}

std::optional<std::string> dpapiCoz(std::string_view kapali) {
    if (kapali.size() > MAXDWORD) return std::nullopt;
    DATA_BLOB giris = blob(kapali);
    DATA_BLOB cikis{};
    if (!CryptUnprotectData(&giris, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis))
        return std::nullopt;
    return al(cikis);
}

}  // namespace win
