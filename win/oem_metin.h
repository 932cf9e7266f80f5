#pragma once

// Decoding of what a console program writes to a pipe. Plain C++ so that it can be
// cross-compiled and tested on its own.
#include <string>
#include <string_view>

namespace win {

// Bytes in the OEM code page of the system (857 on a Turkish Windows), as Windows PowerShell
// writes its standard output to a pipe, as text.
std::wstring oemMetin(std::string_view baytlar);

}  // namespace win
