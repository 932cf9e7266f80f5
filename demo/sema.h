#pragma once
// The database layout. A new (empty) file gets the tables and the seed restaurant in one transaction;
// a file of another layout version is refused rather than guessed at.
#include <string>

namespace demo {

class Veritabani;

// Creates and seeds the tables when the file is new, and brings a file of an earlier layout up to date.
// Throws std::runtime_error for a foreign file.
void semaHazirla(Veritabani& db, const std::string& sahipSifresi);

// The tables of the first layout (user_version 1): tests make such a file to check the upgrade.
const char* ilkSurumTablolari();

}  // namespace demo
