#include "win/explorer.h"

#include <windows.h>

namespace win {
namespace {

// One argument in double quotes: a run of backslashes is doubled where a quote follows it (an
// inner quote, or the closing one), and an inner quote is escaped.
void ekle(std::wstring& satir, std::wstring_view arguman) {
    satir += L'"';
    size_t egikler = 0;
    for (const wchar_t c : arguman) {
        if (c == L'\\') {
            ++egikler;
            continue;
        }
        satir.append(c == L'"' ? 2 * egikler + 1 : egikler, L'\\');
        egikler = 0;
        satir += c;
    }
    satir.append(2 * egikler, L'\\');
    satir += L'"';
}

}  // namespace

std::wstring komutSatiri(std::wstring_view program, const std::vector<std::wstring>& argumanlar) {
    // The program name is read up to the closing quote, without escapes.
    std::wstring satir = L"\"" + std::wstring(program) + L"\"";
    for (const auto& arguman : argumanlar) {
        satir += L' ';
        ekle(satir, arguman);
    }
    return satir;
}

bool explorerAc(const std::wstring& adres) {
    std::wstring satir = komutSatiri(L"explorer", {adres});
    STARTUPINFOW baslangic{};
    baslangic.cb = sizeof(baslangic);
    PROCESS_INFORMATION surec{};
    if (!CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &baslangic, &surec))
        return false;
    // Not waited for: the handles are only closed.
    CloseHandle(surec.hThread);
    CloseHandle(surec.hProcess);
    return true;
}

}  // namespace win
