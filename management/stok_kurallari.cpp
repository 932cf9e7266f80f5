/*
 * The stock screen's rules: fixed option lists for units and movement kinds, display texts built
 * from a raw material record, and the request bodies for adding, editing and moving stock. Typed
 * numbers go through bicim::sayiGirdisi. sayi turns a failure into 0, while okunamayan reports a
 * filled but unreadable field so it can be refused instead.
 */
#include "management/stok_kurallari.h"

#include "service/bicim.h"

namespace stok {

namespace {
// A record's value exactly as the service sent it (null when absent).
Json aynen(const Json& kayit, std::string_view anahtar) {
    // The value is copied whole and keeps its JSON type, so a numeric id stays a number and a
    // string stays a string.
    const Json* d = json::al(kayit, anahtar);
    return d ? *d : Json(nullptr);
}
}  // namespace

const std::vector<Secenek>& birimler() {
    // A function-local static, built once on first call and returned by reference, so callers can
    // keep the reference.
    static const std::vector<Secenek> s{
        {"adet", "Adet"}, {"gram", "Gram"}, {"kg", "Kg"}, {"ml", "ml"}, {"lt", "Litre"}};
    return s;
}

const std::vector<Secenek>& hareketTipleri() {
    static const std::vector<Secenek> s{
        {"giris", "Giris (Alim)"}, {"cikis", "Cikis"}, {"fire", "Fire (Zayi)"}, {"sayim", "Sayim (Mevcudu Duzelt)"}};
    return s;
}

std::optional<size_t> sira(const std::vector<Secenek>& secenekler, const Json& anahtar) {
    // A key that is not a string has no entry, just like an unknown string. That includes null,
    // which an edited record without a unit yields.
    if (!anahtar.is_string()) return std::nullopt;
    for (size_t i = 0; i < secenekler.size(); ++i)
        if (anahtar.get_ref<const std::string&>() == secenekler[i].anahtar) return i;
    return std::nullopt;
}

double sayi(const QString& metin) {
    return bicim::sayiGirdisi(metin).value_or(0.0);
}

int dusukSayisi(const Json& hammaddeler) {
    int adet = 0;
    if (!hammaddeler.is_array()) return 0;
    // dogruMu's bool adds as 0 or 1, so each record counts at most once.
    for (const Json& h : hammaddeler) adet += json::dogruMu(h, "dusuk");
    return adet;
}

QString bantMetni(int dusuk) {
    return QString::number(dusuk) + QStringLiteral(" hammadde dusuk stokta!");
}

QString altYazi(const Json& h) {
    const QString birim = json::metinBicimi(h, "birim");
    return QStringLiteral("Stok: ") + json::metinBicimi(h, "stok") + QLatin1Char(' ') + birim +
           QStringLiteral(" \u2022 Min: ") + json::metinBicimi(h, "min_stok") + QStringLiteral(" \u2022 Maliyet: ") +
           json::metinBicimi(h, "birim_maliyet") + QStringLiteral(" TL/") + birim;
}

QString mevcutMetni(const Json& h) {
    return QStringLiteral("Mevcut: ") + json::metinBicimi(h, "stok") + QLatin1Char(' ') + json::metinBicimi(h, "birim");
}

QString miktarEtiketi(const QString& tip) {
    return tip == QLatin1String("sayim") ? QStringLiteral("Sayilan miktar") : QStringLiteral("Miktar");
}

HammaddeGirdisi baslangic(const Json* h) {
    HammaddeGirdisi g;
    g.birim = "adet";
    g.stokMetni = QStringLiteral("0");
    g.minMetni = QStringLiteral("0");
    g.maliyetMetni = QStringLiteral("0");
    if (!h) return g;
    g.ad = json::metin(*h, "ad");
    g.birim = aynen(*h, "birim");
    // Absent figures keep their "0" text. The stock text stays "0" for an edit, which is harmless
    // because hammaddeGovdesi never sends a stock with a record.
    if (!json::yok(*h, "min_stok")) g.minMetni = json::metinBicimi(*h, "min_stok");
    if (!json::yok(*h, "birim_maliyet")) g.maliyetMetni = json::metinBicimi(*h, "birim_maliyet");
    return g;
}

std::optional<Json> hammaddeGovdesi(const Json* h, const HammaddeGirdisi& g) {
    const QString ad = g.ad.trimmed();
    if (ad.isEmpty()) return std::nullopt;
    Json b = Json::object();
    b["ad"] = ad.toStdString();
    b["birim"] = g.birim;
    b["min_stok"] = sayi(g.minMetni);
    b["birim_maliyet"] = sayi(g.maliyetMetni);
    if (h) {
        b["id"] = aynen(*h, "id");
    } else if (const auto s = bicim::sayiGirdisi(g.stokMetni)) {
        b["stok"] = *s;
    } else {
        b["stok"] = 0;
    }
    return b;
}

std::optional<QString> okunamayan(const HammaddeGirdisi& g) {
    // Fields are checked in the dialog's order, so the message names the first unreadable one. A
    // blank or whitespace-only field passes.
    const struct {
        const QString* metin;
        const char16_t* ad;
    } alanlar[] = {{&g.stokMetni, u"Baslangic stok"}, {&g.minMetni, u"Min stok"}, {&g.maliyetMetni, u"Birim maliyet"}};
    for (const auto& a : alanlar)
        if (!a.metin->trimmed().isEmpty() && !bicim::sayiGirdisi(*a.metin)) return bicim::okunamadi(QString::fromUtf16(a.ad));
    return std::nullopt;
}

std::optional<Json> hareketGovdesi(const Json& h, const QString& tip, const QString& miktarMetni) {
    const std::optional<double> miktar = bicim::sayiGirdisi(miktarMetni);
    const bool sayim = tip == QLatin1String("sayim");
    // Example: "5" as cikis gives a body, "0" gives one only as sayim, and "-3" never does.
    if (!miktar || *miktar < 0.0 || (*miktar == 0.0 && !sayim)) return std::nullopt;
    Json b = Json::object();
    b["hammadde_id"] = aynen(h, "id");
    b["tip"] = tip.toStdString();
    b["miktar"] = *miktar == 0.0 ? 0.0 : *miktar;  // never -0.0
    return b;
}

QString topluSonucMetni(const Json& c) {
    return json::metinBicimi(c, "eklenen") + QStringLiteral(" hammadde eklendi, ") + json::metinBicimi(c, "atlanan") +
           QStringLiteral(" atlandi");
}

}  // namespace stok
