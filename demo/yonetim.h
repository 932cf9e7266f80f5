#pragma once
// Pieces shared by the management actions: which action a request names, number forms and the
// reading of spreadsheet cells.
#include "demo/baglam.h"
#include "demo/json.h"

#include <chrono>
#include <cstdint>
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

// A bulk import's tally of its rows, and its turns with the tills: the import commits in batches of
// about Secenekler::aktarimPartisiMs of work and lets the changes waiting for the writer go in between, so an order sent
// during an import waits for one batch at most. Each row keeps its rule (earlier rows, of earlier
// batches too, count as existing). When the service stops, the import ends at its next break with
// "Servis kapaniyor" (503) and the tally of the rows done, which are committed.
class TopluAktarim {
public:
    explicit TopluAktarim(Baglam& b);
    void eklendi();
    // Row `sira` (from 1, its place in `satirlar`) is skipped, and why.
    void atlandi(int64_t sira, std::string neden);
    // After each row.
    void satirBitti();
    // eklenen, atlanan and atlananlar, beside ok.
    Json cevap() const;

private:
    Json sayim() const;

    Baglam& m_b;
    std::chrono::milliseconds m_parti;
    std::chrono::steady_clock::time_point m_partiBasi;
    int64_t m_eklenen = 0;
    int64_t m_atlanan = 0;
    Json m_atlananlar = Json::array();
};

}  // namespace demo::yonetim
