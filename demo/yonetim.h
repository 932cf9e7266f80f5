#pragma once
// Pieces shared by the management actions: which action a request names, number forms and the
// reading of spreadsheet cells.
#include "demo/baglam.h"
#include "demo/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace demo::yonetim {

// The action a request names: the query's `islem` for a GET, the body's `islem` for a POST.
// Refuses ("Gecersiz istek (islem)") when it is missing or not a text.
std::string islemAdi(const Baglam& b);
[[noreturn]] void bilinmeyenIslem();

// Whole numbers as JSON integers (5, not 5.0), others as reals: quantities and settings read back
// as they were typed.
Json sayiDegeri(double d);

// Blanks and tabs around a text removed.
std::string kirp(std::string_view metin);

// A number as a spreadsheet cell holds it: digits with at most one "." or "," as the decimal mark,
// blanks around allowed. Nothing for anything else (empty, a sign, letters, an exponent, thousands
// separators), so a negative number is never read.
std::optional<double> hucreSayisi(std::string_view metin);

// A cell as a clean text: no control characters, at most enUzun bytes; nothing otherwise.
std::optional<std::string> hucreMetni(const Json& hucre, size_t enUzun);

}  // namespace demo::yonetim
