/*
 * Checks user permissions and reads query-string parameters strictly from the raw request target.
 * Parsing refuses through Red with a message naming the parameter.
 */
#include "demo/baglam.h"

#include "demo/red.h"
#include "demo/yetkiler.h"

#include <httplib.h>

#include <algorithm>

namespace demo {

bool Kullanici::yetkili(std::string_view yetki) const {
    // The owner role passes every check without consulting the list.
    if (rol == yetki::sahipRolu) return true;
    return std::find(yetkiler.begin(), yetkiler.end(), yetki) != yetkiler.end();
}

void Baglam::yetkiGerekli(std::string_view yetki) const {
    if (!kullanici.yetkili(yetki)) throw Red("Yetkiniz yok", 403);
}

namespace {

[[noreturn]] void gecersizSorgu(std::string_view ad) {
    throw Red("Gecersiz istek (" + std::string(ad) + ")");
}

int hexDegeri(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a non-hex character, so callers only need one negative test.
    return -1;
}

std::string coz(std::string_view metin, std::string_view ad) {
    std::string sonuc;
    for (size_t i = 0; i < metin.size(); ++i) {
        if (metin[i] == '+') {
            sonuc += ' ';
        } else if (metin[i] == '%') {
            // The check needs two characters after the '%'. For example, "%4" at the end refuses,
            // while "%41" decodes to a single byte.
            if (i + 2 >= metin.size()) gecersizSorgu(ad);
            const int yuksek = hexDegeri(metin[i + 1]);
            const int alcak = hexDegeri(metin[i + 2]);
            if (yuksek < 0 || alcak < 0) gecersizSorgu(ad);
            sonuc += static_cast<char>(yuksek * 16 + alcak);
            i += 2;
        } else {
            sonuc += metin[i];
        }
    }
    return sonuc;
}

}  // namespace

std::optional<std::string> Baglam::sorguMetni(std::string_view ad) const {
    const auto soru = istek.target.find('?');
    if (soru == std::string::npos) return std::nullopt;
    const std::string_view sorgu = std::string_view(istek.target).substr(soru + 1);
    std::optional<std::string> sonuc;
    size_t bas = 0;
    // The condition uses <= so the last segment after the final '&' is still read. When no '&'
    // remains, son becomes the size and bas passes it, which ends the loop.
    while (bas <= sorgu.size()) {
        const size_t son = std::min(sorgu.find('&', bas), sorgu.size());
        const std::string_view cift = sorgu.substr(bas, son - bas);
        bas = son + 1;
        // Empty segments, such as from "&&", a trailing '&' or a bare "?", are skipped.
        if (cift.empty()) continue;
        const auto esit = cift.find('=');
        // Every pair must be well-formed, even pairs for other parameters. For example, "x=1=2"
        // refuses a request that asks for "y".
        if (esit == std::string_view::npos || cift.find('=', esit + 1) != std::string_view::npos) gecersizSorgu(ad);
        // The key is decoded before it is compared, so "%61" matches "a".
        if (coz(cift.substr(0, esit), ad) != ad) continue;
        // A second occurrence of the same name refuses the request instead of picking one.
        if (sonuc) gecersizSorgu(ad);
        sonuc = coz(cift.substr(esit + 1), ad);
    }
    return sonuc;
}

int64_t Baglam::sorguKimlik(std::string_view ad) const {
    const auto deger = sorguMetni(ad);
    // At most 18 digits, so the value always fits.
    if (!deger || deger->empty() || deger->size() > 18 ||
        !std::all_of(deger->begin(), deger->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        gecersizSorgu(ad);
    }
    const int64_t id = std::stoll(*deger);
    // This rejects zero, including all-zero strings such as "000". Leading zeros before other
    // digits pass, so "007" reads as 7.
    if (id < 1) gecersizSorgu(ad);
    return id;
}

}  // namespace demo
