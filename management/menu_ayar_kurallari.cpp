/*
 * Converts the service's settings answer into a `menuayar::Ayar`, lists the themes offered, maps a
 * theme key to its swatch pair, and builds the save body. Reading and saving use the same JSON
 * keys for the texts and the theme. The logo and cover paths are only read, never written. Texts
 * are trimmed only on the way out, so a loaded value keeps its spaces until it is saved.
 */
#include "management/menu_ayar_kurallari.h"

#include <array>

namespace menuayar {

namespace {

// An empty string is treated the same as an absent key, so an `Ayar` never holds an empty path.
std::optional<QString> yol(const Json& ayar, std::string_view anahtar) {
    const QString y = json::metin(ayar, anahtar);
    if (y.isEmpty()) return std::nullopt;
    return y;
}

// Trims both ends before conversion: `"  Cafe "` is saved as `"Cafe"`.
std::string kirp(const QString& metin) {
    return metin.trimmed().toStdString();
}

}  // namespace

Ayar oku(const Json& cevap) {
    const Json& ayar = json::nesne(cevap, "ayar");
    Ayar a;
    a.logo = yol(ayar, "logo");
    a.kapak = yol(ayar, "kapak");
    // An empty key would mark no tile and be refused on saving: the default stands in for it.
    const QString tema = json::metin(ayar, "qr_tema");
    if (!tema.isEmpty()) a.tema = tema;
    a.baslik = json::metinBicimi(ayar, "qr_baslik");
    a.aciklama = json::metinBicimi(ayar, "qr_aciklama");
    a.adres = json::metinBicimi(ayar, "adres");
    a.telefon = json::metinBicimi(ayar, "telefon");
    a.instagram = json::metinBicimi(ayar, "instagram");
    a.harita = json::metinBicimi(ayar, "google_harita");
    return a;
}

std::vector<Tema> temalar(const Json& cevap) {
    std::vector<Tema> liste;
    const Json& t = json::nesne(cevap, "temalar");
    // Each key of the `temalar` object becomes a theme's `anahtar`, and its value, formatted as
    // text, becomes the name.
    for (auto it = t.begin(); it != t.end(); ++it)
        liste.push_back({QString::fromStdString(it.key()), json::metinBicimi(it.value())});
    return liste;
}

Renkler renkler(const QString& anahtar) {
    struct Satir {
        const char* anahtar;
        Renkler renkler;
    };
    static constexpr std::array<Satir, 5> tablo{{
        {"premium", {0xFF0F0F12, 0xFFD4AF37}},
        {"klasik", {0xFFF5F3EF, 0xFF8B5A2B}},
        {"modern", {0xFFF7F9F8, 0xFF16A34A}},
        {"sicak", {0xFFFFF8F3, 0xFFEA580C}},
        {"minimal", {0xFFFFFFFF, 0xFF1A1A1A}},
    }};
    // Linear search of five entries; the match is exact and case-sensitive, so `"Premium"` falls
    // through to the fallback pair.
    for (const Satir& s : tablo)
        if (anahtar == QLatin1String(s.anahtar)) return s.renkler;
    return {0xFF9E9E9E, 0xFF000000};
}

Json kaydetGovdesi(const Ayar& a) {
    Json b = Json::object();
    b["qr_baslik"] = kirp(a.baslik);
    b["qr_aciklama"] = kirp(a.aciklama);
    // Unlike the texts, the theme key is sent untrimmed, exactly as held.
    b["qr_tema"] = a.tema.toStdString();
    b["adres"] = kirp(a.adres);
    b["telefon"] = kirp(a.telefon);
    b["instagram"] = kirp(a.instagram);
    b["google_harita"] = kirp(a.harita);
    return b;
}

}  // namespace menuayar
