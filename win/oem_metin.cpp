/*
 * Decodes in two MultiByteToWideChar passes, one measuring and one filling; empty input or a
 * failed measurement yields an empty string.
 */
#include "win/oem_metin.h"

#include <windows.h>

namespace win {

std::wstring oemMetin(std::string_view baytlar) {
    if (baytlar.empty()) return {};
    const int boy = static_cast<int>(baytlar.size());
    const int uzunluk = MultiByteToWideChar(CP_OEMCP, 0, baytlar.data(), boy, nullptr, 0);
    if (uzunluk <= 0) return {};
    std::wstring metin(static_cast<size_t>(uzunluk), L'\0');
    MultiByteToWideChar(CP_OEMCP, 0, baytlar.data(), boy, metin.data(), uzunluk);
    return metin;
}

}  // namespace win
