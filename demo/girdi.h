#pragma once
// Typed reading of a JSON request body. Every reader refuses (Red, "Gecersiz istek (key)") a missing
// value, a value of the wrong JSON type or one outside its range, so an action sees only clean values.
// Ids must be JSON integers: a text or a number with a fraction is refused.
#include "demo/json.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

class Girdi {
public:
    // Parses a body; refuses anything that is not one JSON object.
    static Json cozumle(const std::string& govde);
    explicit Girdi(const Json& nesne);

    // Missing or null.
    bool yok(std::string_view ad) const;

    int64_t kimlik(std::string_view ad) const;  // an integer >= 1
    int64_t tamsayi(std::string_view ad, int64_t enAz, int64_t enCok) const;
    int64_t tamsayi(std::string_view ad, int64_t enAz, int64_t enCok, int64_t varsayilan) const;
    // Any finite JSON number (integer or real).
    double sayi(std::string_view ad, double enAz, double enCok) const;
    double sayi(std::string_view ad, double enAz, double enCok, double varsayilan) const;
    // A text of at most enUzun bytes without control characters, surrounding blanks removed.
    std::string metin(std::string_view ad, size_t enUzun) const;
    std::string metin(std::string_view ad, size_t enUzun, const std::string& varsayilan) const;
    // Like metin, but line breaks are allowed (an address of two lines): CR LF and CR become LF, and
    // blank lines around the text are removed with the blanks.
    std::string satirliMetin(std::string_view ad, size_t enUzun, const std::string& varsayilan) const;
    // A text exactly as sent (passwords): no trimming, any characters, at most enUzun bytes.
    std::string hamMetin(std::string_view ad, size_t enUzun) const;
    // One of the given words.
    std::string secim(std::string_view ad, std::initializer_list<std::string_view> secenekler) const;
    // An array of distinct ids; missing counts as empty.
    std::vector<int64_t> kimlikler(std::string_view ad, size_t enCok) const;
    // An array of at most enCok elements (contents checked by the caller).
    const Json& dizi(std::string_view ad, size_t enCok) const;

    [[noreturn]] static void gecersiz(std::string_view ad);

private:
    const Json& gerekli(std::string_view ad) const;
    const Json& m_nesne;
};

// Reads one JSON value as an id (integer >= 1) or refuses naming the key.
int64_t kimlikDegeri(const Json& deger, std::string_view ad);

}  // namespace demo
