/*
 * Maps role names to their preset permission lists, checks a name against the full permission
 * list, and turns permission lists into JSON array text and back.
 */
#include "demo/yetkiler.h"

#include "demo/json.h"

#include <algorithm>

namespace demo::yetki {

// An exact, case-sensitive match. "sahip" and any other text fall through to the empty list.
std::span<const std::string_view> hazirAyar(std::string_view rol) {
    if (rol == "yonetici") return yonetici;
    if (rol == "sef") return sef;
    if (rol == "kasiyer") return kasiyer;
    if (rol == "garson") return garson;
    if (rol == "mutfak") return mutfak;
    return {};
}

bool bilinir(std::string_view yetki) {
    return std::find(hepsi.begin(), hepsi.end(), yetki) != hepsi.end();
}

std::vector<std::string> listeOku(const std::string& metin) {
    std::vector<std::string> sonuc;
    // Parsing with exceptions off gives a discarded value for bad text; that value is not an
    // array, so the answer is empty.
    const Json j = Json::parse(metin, nullptr, false);
    if (!j.is_array()) return sonuc;
    for (const auto& e : j) {
        // Only string elements are kept: ["a",1,"b"] gives a and b.
        if (e.is_string()) sonuc.push_back(e.get<std::string>());
    }
    return sonuc;
}

std::string listeYaz(std::span<const std::string> liste) {
    Json dizi = Json::array();
    for (const std::string& y : liste) dizi.push_back(y);
    return dizi.dump();
}

std::string listeYaz(std::span<const std::string_view> liste) {
    Json dizi = Json::array();
    for (std::string_view y : liste) dizi.push_back(std::string(y));
    return dizi.dump();
}

}  // namespace demo::yetki
