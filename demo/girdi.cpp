/*
 * Validates the fields of a parsed JSON request body, turning each bad value into a Red refusal
 * that names the key. Every reader goes through gerekli, which refuses a missing or null key, and
 * then checks the JSON type and range. The overloads with a default test yok first, so an absent
 * key yields the default but a present one of the wrong type is still refused. Girdi keeps only a
 * reference to the object, which must outlive it.
 */
#include "demo/girdi.h"

#include "demo/red.h"

#include <cmath>
#include <set>

namespace demo {

namespace {

// Refuses bytes 0x00 to 0x1F (tab and line breaks included) and DEL; bytes of 0x80 and above pass,
// so UTF-8 letters are kept.
bool temizMetin(const std::string& s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Trims spaces and tabs at both ends: "  ab " gives bas 2 and son 3, hence "ab"; an all-blank text
// becomes empty.
std::string kirp(const std::string& s) {
    const auto bas = s.find_first_not_of(" \t");
    if (bas == std::string::npos) return {};
    const auto son = s.find_last_not_of(" \t");
    return s.substr(bas, son - bas + 1);
}

}  // namespace

Json Girdi::cozumle(const std::string& govde) {
    // Parsed with exceptions off: malformed text comes back as a discarded value, and an array or
    // scalar body is refused as well.
    Json j = Json::parse(govde, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw Red("Gecersiz istek");
    return j;
}

Girdi::Girdi(const Json& nesne) : m_nesne(nesne) {}

void Girdi::gecersiz(std::string_view ad) {
    throw Red("Gecersiz istek (" + std::string(ad) + ")");
}

bool Girdi::yok(std::string_view ad) const {
    const auto it = m_nesne.find(ad);
    return it == m_nesne.end() || it->is_null();
}

const Json& Girdi::gerekli(std::string_view ad) const {
    if (yok(ad)) gecersiz(ad);
    return *m_nesne.find(ad);
}

int64_t kimlikDegeri(const Json& deger, std::string_view ad) {
    // An unsigned value above INT64_MAX, zero, a negative and any real such as 3.0 all fall
    // through to gecersiz, which throws.
    if (deger.is_number_unsigned()) {
        const auto u = deger.get<uint64_t>();
        if (u >= 1 && u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
    } else if (deger.is_number_integer()) {
        const auto i = deger.get<int64_t>();
        if (i >= 1) return i;
    }
    Girdi::gecersiz(ad);
}

int64_t Girdi::kimlik(std::string_view ad) const {
    return kimlikDegeri(gerekli(ad), ad);
}

int64_t Girdi::tamsayi(std::string_view ad, int64_t enAz, int64_t enCok) const {
    const Json& d = gerekli(ad);
    int64_t deger = 0;
    if (d.is_number_unsigned()) {
        const auto u = d.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) gecersiz(ad);
        deger = static_cast<int64_t>(u);
    } else if (d.is_number_integer()) {
        deger = d.get<int64_t>();
    } else {
        gecersiz(ad);
    }
    if (deger < enAz || deger > enCok) gecersiz(ad);
    return deger;
}

int64_t Girdi::tamsayi(std::string_view ad, int64_t enAz, int64_t enCok, int64_t varsayilan) const {
    return yok(ad) ? varsayilan : tamsayi(ad, enAz, enCok);
}

double Girdi::sayi(std::string_view ad, double enAz, double enCok) const {
    const Json& d = gerekli(ad);
    if (!d.is_number()) gecersiz(ad);
    const double deger = d.get<double>();
    if (!std::isfinite(deger) || deger < enAz || deger > enCok) gecersiz(ad);
    return deger;
}

double Girdi::sayi(std::string_view ad, double enAz, double enCok, double varsayilan) const {
    return yok(ad) ? varsayilan : sayi(ad, enAz, enCok);
}

std::string Girdi::metin(std::string_view ad, size_t enUzun) const {
    const Json& d = gerekli(ad);
    if (!d.is_string()) gecersiz(ad);
    const auto& s = d.get_ref<const std::string&>();
    // The length limit applies to the raw bytes before trimming, so "  ab  " is refused with
    // enUzun 4 even though only "ab" would be returned.
    if (s.size() > enUzun || !temizMetin(s)) gecersiz(ad);
    return kirp(s);
}

std::string Girdi::metin(std::string_view ad, size_t enUzun, const std::string& varsayilan) const {
    return yok(ad) ? varsayilan : metin(ad, enUzun);
}

std::string Girdi::satirliMetin(std::string_view ad, size_t enUzun, const std::string& varsayilan) const {
    if (yok(ad)) return varsayilan;
    const Json& d = gerekli(ad);
    if (!d.is_string()) gecersiz(ad);
    const auto& s = d.get_ref<const std::string&>();
    if (s.size() > enUzun) gecersiz(ad);
    // Line ends are normalised while copying: "a\r\nb\rc" becomes "a\nb\nc"; any other control
    // byte, tab included, refuses the whole value.
    std::string sonuc;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r') {
            sonuc += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            sonuc += '\n';
        } else if (c < 0x20 || c == 0x7f) {
            gecersiz(ad);
        } else {
            sonuc += static_cast<char>(c);
        }
    }
    const auto bas = sonuc.find_first_not_of(" \t\n");
    if (bas == std::string::npos) return {};
    return sonuc.substr(bas, sonuc.find_last_not_of(" \t\n") - bas + 1);
}

std::string Girdi::hamMetin(std::string_view ad, size_t enUzun) const {
    const Json& d = gerekli(ad);
    // No control-character check and no trimming, so a password's spaces count.
    if (!d.is_string() || d.get_ref<const std::string&>().size() > enUzun) gecersiz(ad);
    return d.get<std::string>();
}

std::string Girdi::secim(std::string_view ad, std::initializer_list<std::string_view> secenekler) const {
    const Json& d = gerekli(ad);
    if (d.is_string()) {
        const auto& s = d.get_ref<const std::string&>();
        for (auto secenek : secenekler) {
            if (s == secenek) return s;
        }
    }
    gecersiz(ad);
}

std::vector<int64_t> Girdi::kimlikler(std::string_view ad, size_t enCok) const {
    std::vector<int64_t> sonuc;
    if (yok(ad)) return sonuc;
    std::set<int64_t> gorulen;
    for (const Json& e : dizi(ad, enCok)) {
        const int64_t id = kimlikDegeri(e, ad);
        // A repeated id refuses the whole array: [3, 5, 3] fails at the second 3; otherwise the
        // order sent is kept.
        if (!gorulen.insert(id).second) gecersiz(ad);
        sonuc.push_back(id);
    }
    return sonuc;
}

const Json& Girdi::dizi(std::string_view ad, size_t enCok) const {
    const Json& d = gerekli(ad);
    if (!d.is_array() || d.size() > enCok) gecersiz(ad);
    return d;
}

}  // namespace demo
