// Rules of the stock and recipe screens: texts as the service's figures give them, typed numbers,
// and the exact bodies (reals, the integer 0, ids as received).
#include "management/stok_kurallari.h"
#include "management/recete_kurallari.h"
#include "tests/management/ortak.h"

#include <gtest/gtest.h>

namespace {

using yonetim_testi::govde;

// One raw material as the service sends it; its integer stock and real cost show in the texts as
// received, and its id 7 goes into edit and movement bodies.
const Json sut =
    Json::parse(R"({"id":7,"ad":"Sut","birim":"ml","stok":5000,"min_stok":1000,"birim_maliyet":0.05,"dusuk":false})");

}  // namespace

TEST(StokKurallari, KartVeBantMetinleri) {
    // Integers print without a decimal point and reals keep theirs, with the three parts joined by
    // bullets.
    EXPECT_EQ(stok::altYazi(sut), QString::fromUtf8("Stok: 5000 ml \u2022 Min: 1000 \u2022 Maliyet: 0.05 TL/ml"));
    // Figures as received: a real stays a real, an unknown unit is shown as it is.
    EXPECT_EQ(stok::altYazi(Json::parse(R"({"stok":2.5,"birim":"paket","min_stok":0,"birim_maliyet":12.0})")),
              QString::fromUtf8("Stok: 2.5 paket \u2022 Min: 0 \u2022 Maliyet: 12.0 TL/paket"));
    EXPECT_EQ(stok::mevcutMetni(sut), "Mevcut: 5000 ml");
    EXPECT_EQ(stok::bantMetni(2), "2 hammadde dusuk stokta!");
    // Only the boolean true counts.
    EXPECT_EQ(stok::dusukSayisi(Json::parse(R"([{"dusuk":true},{"dusuk":1},{"dusuk":"true"},{},{"dusuk":true}])")), 2);
    EXPECT_EQ(stok::dusukSayisi(Json::array()), 0);
    EXPECT_EQ(stok::miktarEtiketi("sayim"), "Sayilan miktar");
    for (const char* tip : {"giris", "cikis", "fire"}) EXPECT_EQ(stok::miktarEtiketi(tip), "Miktar") << tip;
}

TEST(StokKurallari, SecenekSiralari) {
    EXPECT_EQ(stok::sira(stok::birimler(), "adet"), 0u);
    EXPECT_EQ(stok::sira(stok::birimler(), "lt"), 4u);
    // Units match exactly, case included, so "KG" and a null give no position.
    EXPECT_EQ(stok::sira(stok::birimler(), "KG"), std::nullopt);
    EXPECT_EQ(stok::sira(stok::birimler(), Json(nullptr)), std::nullopt);
    EXPECT_EQ(stok::sira(stok::hareketTipleri(), "sayim"), 3u);
}

TEST(StokKurallari, SayiGirdisi) {
    struct D {
        const char* metin;
        double deger;
    };
    // Comma and dot decimals both parse and spaces are trimmed; letters, empty text, "1.234,5" and
    // "inf" all give 0.0, and a minus sign is kept.
    const D durumlar[] = {{"2,5", 2.5}, {"2.5", 2.5},     {" 10 ", 10.0}, {"abc", 0.0},
                          {"", 0.0},    {"1.234,5", 0.0}, {"-3", -3.0},   {"inf", 0.0}};
    for (const D& d : durumlar) EXPECT_EQ(stok::sayi(d.metin), d.deger) << d.metin;
}

TEST(StokKurallari, HammaddeGovdeleri) {
    struct D {
        const char* ad;
        bool yeni;
        stok::HammaddeGirdisi girdi;
        const char* beklenen;
    };
    const D durumlar[] = {
        {"new, numbers as reals",
         true,
         {" Un ", "kg", "2,5", "1", "0.8"},
         R"({"ad":"Un","birim":"kg","min_stok":1.0,"birim_maliyet":0.8,"stok":2.5})"},
        {"letters: stock the integer 0, the others 0.0",
         true,
         {"Tuz", "gram", "yok", "az", "x"},
         R"({"ad":"Tuz","birim":"gram","min_stok":0.0,"birim_maliyet":0.0,"stok":0})"},
        {"edit: id last, never a stock",
         false,
         {"Sut", "ml", "999", "1500", "0,06"},
         R"({"ad":"Sut","birim":"ml","min_stok":1500.0,"birim_maliyet":0.06,"id":7})"},
        {"an unknown unit goes back as it came",
         false,
         {"Sut", "paket", "", "0", "0"},
         R"({"ad":"Sut","birim":"paket","min_stok":0.0,"birim_maliyet":0.0,"id":7})"},
        {"blank name: nothing", true, {"   ", "adet", "1", "1", "1"}, "-"},
    };
    // A null pointer means a new material, which sends stok and no id; with Sut, id 7 goes last
    // and the typed stock is dropped; "-" stands for no body, as for a blank name.
    for (const D& d : durumlar)
        EXPECT_EQ(govde(stok::hammaddeGovdesi(d.yeni ? nullptr : &sut, d.girdi)), d.beklenen) << d.ad;
}

TEST(StokKurallari, DiyalogBaslangici) {
    // Without a material the dialog starts with an empty name, unit "adet" and "0" in the three
    // figure fields.
    const stok::HammaddeGirdisi yeni = stok::baslangic(nullptr);
    EXPECT_EQ(yeni.ad, "");
    EXPECT_EQ(yeni.birim, "adet");
    EXPECT_EQ(yeni.stokMetni, "0");
    EXPECT_EQ(yeni.minMetni, "0");
    EXPECT_EQ(yeni.maliyetMetni, "0");
    // From Sut the figure texts are its received values, 1000 and 0.05.
    const stok::HammaddeGirdisi eski = stok::baslangic(&sut);
    EXPECT_EQ(eski.ad, "Sut");
    EXPECT_EQ(eski.birim, "ml");
    EXPECT_EQ(eski.minMetni, "1000");
    EXPECT_EQ(eski.maliyetMetni, "0.05");
}

TEST(StokKurallari, HareketGovdeleri) {
    struct D {
        const char* tip;
        const char* miktar;
        const char* beklenen;
    };
    // Zero, letters, negatives and empty text make no body for giris, cikis and fire; sayim alone
    // accepts 0, and "0,0" and "-0" both send 0.0.
    const D durumlar[] = {
        {"giris", "2,5", R"({"hammadde_id":7,"tip":"giris","miktar":2.5})"},
        {"cikis", "100", R"({"hammadde_id":7,"tip":"cikis","miktar":100.0})"},
        {"fire", "0", "-"},
        {"giris", "abc", "-"},
        {"cikis", "-5", "-"},
        {"giris", "", "-"},
        // A count of 0 is real: the material ran out.
        {"sayim", "0", R"({"hammadde_id":7,"tip":"sayim","miktar":0.0})"},
        {"sayim", "0,0", R"({"hammadde_id":7,"tip":"sayim","miktar":0.0})"},
        {"sayim", "-0", R"({"hammadde_id":7,"tip":"sayim","miktar":0.0})"},
        {"sayim", "4200", R"({"hammadde_id":7,"tip":"sayim","miktar":4200.0})"},
        // Nothing typed, or a typo, never counts the stock down to nothing.
        {"sayim", "", "-"},
        {"sayim", "abc", "-"},
        {"sayim", "-1", "-"},
    };
    // Each body names the material by id 7 and the kind as given, with the amount as a real.
    for (const D& d : durumlar)
        EXPECT_EQ(govde(stok::hareketGovdesi(sut, d.tip, d.miktar)), d.beklenen) << d.tip << " " << d.miktar;
}

TEST(StokKurallari, TopluSonucMetni) {
    // The added and skipped counts from the answer become one sentence.
    EXPECT_EQ(stok::topluSonucMetni(Json{{"ok", true}, {"eklenen", 3}, {"atlanan", 1}}),
              "3 hammadde eklendi, 1 atlandi");
}
