/*
 * Helpers for the menu screen that work directly on the service's JSON. They split categories into
 * main and sub levels by `ust_kategori_id`, build the subtitle texts of product rows, hold the
 * product dialog's fixed drop-down choices, and turn the dialog's input into request bodies. The
 * category lists return pointers into the array they are given. Those pointers stay valid only
 * while that array is neither changed nor destroyed.
 */
#include "management/menu_kurallari.h"

#include "service/bicim.h"

namespace menu {

bool anaMi(const Json& kategori) {
    return json::yok(kategori, "ust_kategori_id");
}

std::vector<const Json*> anaKategoriler(const Json& kategoriler) {
    std::vector<const Json*> sonuc;
    // Anything other than an array yields no categories rather than failing.
    if (!kategoriler.is_array()) return sonuc;
    for (const Json& k : kategoriler)
        if (anaMi(k)) sonuc.push_back(&k);
    return sonuc;
}

std::vector<const Json*> altKategoriler(const Json& kategoriler, const Json& ust) {
    std::vector<const Json*> sonuc;
    const Json* id = json::al(ust, "id");
    // A parent without an `id` has no children, and a list that is not an array yields none.
    if (!kategoriler.is_array() || !id) return sonuc;
    for (const Json& k : kategoriler) {
        const Json* ustId = json::al(k, "ust_kategori_id");
        // Matching uses JSON equality, so a string id never matches a numeric one. Each call scans
        // the whole list once.
        if (ustId && *ustId == *id) sonuc.push_back(&k);
    }
    return sonuc;
}

bool aktifMi(const Json& urun) {
    return json::birMi(urun, "aktif");
}

// Prices in the amount form of every figure of the till ("45.50 TL"), whatever form the service
// wrote them in.
QString anaUrunAltYazisi(const Json& urun) {
    // A product without `fiyat` is shown at 0.0. The preparation place follows a bullet separator.
    return bicim::tl(json::sayi(urun, "fiyat", 0.0)) + QStringLiteral(" \u2022 ") +
           json::metinBicimi(urun, "mutfak_yazici");
}

QString altUrunAltYazisi(const Json& urun) {
    return bicim::tl(json::sayi(urun, "fiyat", 0.0));
}

const std::vector<Secenek>& hazirlamaYerleri() {
    // Built once on first use and returned by reference, so entries keep their addresses. The
    // label is shown; the value is what `mutfak_yazici` holds.
    static const std::vector<Secenek> s{{"Mutfak", "mutfak"}, {"Bar", "bar"}, {"Yok (direkt servis)", "yok"}};
    return s;
}

const std::vector<Secenek>& kdvOranlari() {
    // Values are doubles, matching the real `kdv_orani` that both bodies send.
    static const std::vector<Secenek> s{{"%1", 1.0}, {"%10", 10.0}, {"%20", 20.0}};
    return s;
}

std::optional<size_t> secenekSirasi(const std::vector<Secenek>& secenekler, const Json& deger) {
    for (size_t i = 0; i < secenekler.size(); ++i)
        if (secenekler[i].deger == deger) return i;
    return std::nullopt;
}

UrunGirdisi baslangic(const Json* urun) {
    UrunGirdisi g;
    g.yer = "mutfak";
    g.oran = 10.0;
    // A new product starts at `mutfak` and 10; a loaded product missing either field keeps that
    // default too.
    if (!urun) return g;
    g.ad = json::metin(*urun, "ad");
    g.aciklama = json::metin(*urun, "aciklama");
    // The price as it came: 45 as "45", 45.5 as "45.5".
    g.fiyatMetni = json::metinBicimi(*urun, "fiyat");
    if (const Json* yer = json::al(*urun, "mutfak_yazici")) g.yer = *yer;
    // This `sayi` overload yields nothing when the rate is absent or unreadable, leaving 10.0 in
    // place.
    if (const auto oran = json::sayi(*urun, "kdv_orani")) g.oran = *oran;
    return g;
}

std::optional<double> fiyat(const UrunGirdisi& g) {
    return bicim::sayiGirdisi(g.fiyatMetni);
}

Eksik eksik(const UrunGirdisi& g) {
    // A name of spaces counts as missing. The name is checked before the price, so a dialog
    // lacking both reports `Ad`.
    if (g.ad.trimmed().isEmpty()) return Eksik::Ad;
    if (!fiyat(g)) return Eksik::Fiyat;
    return Eksik::Yok;
}

Json urunEkleGovdesi(const Json& kategoriId, const UrunGirdisi& g) {
    Json b = Json::object();
    b["kategori_id"] = kategoriId;
    b["ad"] = g.ad.trimmed().toStdString();
    b["aciklama"] = g.aciklama.trimmed().toStdString();
    // The 0.0 is reached only when the caller skipped `eksik()`.
    b["fiyat"] = fiyat(g).value_or(0.0);
    b["mutfak_yazici"] = g.yer;
    // An `oran` that is not a JSON number is sent as 10.0.
    b["kdv_orani"] = g.oran.is_number() ? g.oran.get<double>() : 10.0;
    return b;
}

Json urunDuzenleGovdesi(const Json& urun, const UrunGirdisi& g) {
    Json b = Json::object();
    // The id is copied as loaded, whatever its JSON type.
    b["id"] = json::deger(urun, "id");
    b["ad"] = g.ad.trimmed().toStdString();
    b["aciklama"] = g.aciklama.trimmed().toStdString();
    b["fiyat"] = fiyat(g).value_or(0.0);
    b["mutfak_yazici"] = g.yer;
    const Json* aktif = json::al(urun, "aktif");
    // The product's `aktif` value goes back untouched, or null when it had none, so editing never
    // changes whether it is on sale.
    b["aktif"] = aktif ? *aktif : Json(nullptr);
    b["kdv_orani"] = g.oran.is_number() ? g.oran.get<double>() : 10.0;
    return b;
}

}  // namespace menu
