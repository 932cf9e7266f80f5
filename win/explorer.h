#pragma once

// Starting a Windows program without a shell. Plain C++ so that it can be cross-compiled and
// tested on its own.
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The command line that hands the program each argument unchanged, by the rules the C runtime
// and CommandLineToArgvW split it with.
std::wstring komutSatiri(std::wstring_view program, const std::vector<std::wstring>& argumanlar);

// Starts "explorer" (searched for as Windows searches a bare program name) with the address as
// its single argument, without waiting for it; false when it can't be started.
bool explorerAc(const std::wstring& adres);

}  // namespace win
