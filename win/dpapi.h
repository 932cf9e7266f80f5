#pragma once

// Protection of a secret for the current Windows user with DPAPI, never showing any UI.
// Plain C++ so that it can be cross-compiled and tested on its own.
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The protected blob of the bytes; nullopt when DPAPI refuses.
std::optional<std::string> dpapiKoru(std::string_view acik);
// The bytes of a protected blob; nullopt when it is no blob of this user or was altered.
std::optional<std::string> dpapiCoz(std::string_view kapali);

}  // namespace win
