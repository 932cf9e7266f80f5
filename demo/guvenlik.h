#pragma once
// Passwords and bearer tokens. Passwords are kept only as Argon2id hashes; tokens are 32 random bytes
// given to the client once and kept only as their BLAKE2b digest, so a copy of the database opens no
// session.
#include <string>
#include <string_view>

namespace demo::guvenlik {

// Must run once before anything below; throws std::runtime_error when libsodium cannot start.
void hazirla();

std::string sifreOzeti(std::string_view sifre);
bool sifreDogru(const std::string& ozet, std::string_view sifre);
// Spends the time of one password check; used for unknown user names so that the answer time does
// not tell which names exist.
void sahteDogrulama(std::string_view sifre);

// 32 random bytes as 64 lower-case hex digits.
std::string yeniToken();
std::string tokenOzeti(std::string_view token);
// n random bytes as 2n hex digits (file names).
std::string rastgeleHex(size_t n);

}  // namespace demo::guvenlik
