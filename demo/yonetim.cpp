#include "demo/yonetim.h"

#include "demo/girdi.h"
#include "demo/red.h"

#include <httplib.h>

#include <charconv>
#include <cmath>

namespace demo::yonetim {

std::string islemAdi(const Baglam& b) {
    if (b.istek.method == "GET") {
        const auto islem = b.sorguMetni("islem");
        if (!islem) Girdi::gecersiz("islem");
        return *islem;
    }
    return Girdi(b.govde).metin("islem", 50);
}

void bilinmeyenIslem() {
    throw Red("Bilinmeyen islem");
}

Json sayiDegeri(double d) {
    if (std::floor(d) == d && std::fabs(d) < 1e15) return Json(static_cast<int64_t>(d));
    return Json(d);
}

std::string kirp(std::string_view metin) {
    const auto bas = metin.find_first_not_of(" \t");
    if (bas == std::string_view::npos) return {};
    const auto son = metin.find_last_not_of(" \t");
    return std::string(metin.substr(bas, son - bas + 1));
}

std::optional<double> hucreSayisi(std::string_view metin) {
    std::string s = kirp(metin);
    if (s.empty() || s.size() > 20) return std::nullopt;
    bool ayracVar = false;
    size_t rakamlar = 0;
    for (char& c : s) {
        if (c >= '0' && c <= '9') {
            ++rakamlar;
        } else if ((c == '.' || c == ',') && !ayracVar) {
            ayracVar = true;
            c = '.';
        } else {
            return std::nullopt;
        }
    }
    if (rakamlar == 0 || s.front() == '.' || s.back() == '.') return std::nullopt;
    // from_chars, not strtod: inside the till the process locale may use a decimal comma.
    double deger = 0;
    std::from_chars(s.data(), s.data() + s.size(), deger);
    return deger;
}

std::optional<std::string> hucreMetni(const Json& hucre, size_t enUzun) {
    if (!hucre.is_string()) return std::nullopt;
    const auto& s = hucre.get_ref<const std::string&>();
    if (s.size() > enUzun) return std::nullopt;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    }
    return kirp(s);
}

}  // namespace demo::yonetim
