#pragma once

// Protection of the session token at rest: DPAPI for the current user on Windows;
// elsewhere libsodium secretbox with a random per-user key in a 0600 file.
#include <QString>

#include <optional>

namespace token_koruma {

// The stored form of a token (never contains the token itself).
QString koru(const QString& token);
// The token from its stored form. A value written unprotected by an earlier version
// is the token itself; a protected value that can't be opened gives nullopt.
std::optional<QString> coz(const QString& saklanan);

}  // namespace token_koruma
