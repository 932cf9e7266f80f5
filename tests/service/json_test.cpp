/*
 * Checks the json:: readers used on service answers and the till's own parser json::cozumle. The
 * readers are strict about types. An integer id throws KayitHatasi on 5.0 or "5". A one-check
 * accepts 1 and 1.0 but not "1" or true. Missing or null keys fall back to empty values instead of
 * throwing. cozumle is compared with Json::parse on the same texts, including texts both refuse,
 * and is then held to a nesting limit and to reading very wide objects quickly.
 */
#include "service/json.h"
#include "service/servis_hatasi.h"

#include <gtest/gtest.h>

TEST(JsonOkuyucu, YokEksikVeNullDemek) {
    // "b" is 0 and "c" is the empty string, so yok counts only a missing key or null as absent,
    // not falsy values.
    const Json o = Json::parse(R"({"a":null,"b":0,"c":""})");
    EXPECT_TRUE(json::yok(o, "a"));
    EXPECT_TRUE(json::yok(o, "x"));
    EXPECT_FALSE(json::yok(o, "b"));
    EXPECT_FALSE(json::yok(o, "c"));
    // A non-object such as an array has no keys, so any lookup on it reads as absent instead of
    // throwing.
    EXPECT_TRUE(json::yok(Json::array(), "a"));
}

TEST(JsonOkuyucu, KarsilastirmalarKesin) {
    const Json o = Json::parse(R"({"t":true,"one":1,"onef":1.0,"s":"1","d":"dolu","D":"Dolu"})");
    EXPECT_TRUE(json::dogruMu(o, "t"));
    // dogruMu is true only for the boolean true; the number 1 does not count.
    EXPECT_FALSE(json::dogruMu(o, "one"));
    EXPECT_TRUE(json::birMi(o, "one"));
    // 1.0 counts as one while the string "1" and the boolean true do not, so birMi compares
    // against numbers only.
    EXPECT_TRUE(json::birMi(o, "onef"));
    EXPECT_FALSE(json::birMi(o, "s"));
    EXPECT_FALSE(json::birMi(o, "t"));
    EXPECT_TRUE(json::metinEsit(o, "d", "dolu"));
    // metinEsit is case-sensitive: "Dolu" does not equal "dolu".
    EXPECT_FALSE(json::metinEsit(o, "D", "dolu"));
}

TEST(JsonOkuyucu, TamsayiKesirliSayiyiKabulEtmez) {
    const Json o = Json::parse(R"({"a":5,"b":5.0,"c":"5","d":5.5})");
    EXPECT_EQ(json::id(o, "a"), 5);
    // id accepts only integer-typed values, so 5.0 is refused though its value is whole; a missing
    // key throws too.
    EXPECT_THROW(json::id(o, "b"), KayitHatasi);
    EXPECT_THROW(json::id(o, "c"), KayitHatasi);
    EXPECT_THROW(json::id(o, "d"), KayitHatasi);
    EXPECT_THROW(json::id(o, "yok"), KayitHatasi);
}

TEST(JsonOkuyucu, MetinBicimi) {
    const Json o = Json::parse(R"({"s":"Ayran","i":2,"f":2.0,"h":1.5,"b":true,"n":null})");
    EXPECT_EQ(json::metinBicimi(o, "s"), "Ayran");
    EXPECT_EQ(json::metinBicimi(o, "i"), "2");
    // A float keeps its decimal point ("2.0") while the integer 2 prints as "2"; null becomes the
    // empty string.
    EXPECT_EQ(json::metinBicimi(o, "f"), "2.0");
    EXPECT_EQ(json::metinBicimi(o, "h"), "1.5");
    EXPECT_EQ(json::metinBicimi(o, "b"), "true");
    EXPECT_EQ(json::metinBicimi(o, "n"), "");
    // Unlike metinBicimi, metin gives the fallback when the value is not a string, here the
    // integer 2.
    EXPECT_EQ(json::metin(o, "i", "yedek"), "yedek");
}

TEST(JsonOkuyucu, DiziVeNesneYedekleri) {
    const Json o = Json::parse(R"({"a":[1,2],"b":{"x":1},"c":"metin"})");
    EXPECT_EQ(json::dizi(o, "a").size(), 2u);
    // A non-array value gives an empty array rather than an error; nesne likewise gives an empty
    // object for the array at "a".
    EXPECT_TRUE(json::dizi(o, "c").is_array());
    EXPECT_TRUE(json::dizi(o, "c").empty());
    EXPECT_TRUE(json::nesne(o, "b").contains("x"));
    EXPECT_TRUE(json::nesne(o, "a").is_object());
    // Taken out of an answer done with: the same array, or the same empty fallback.
    for (const char* anahtar : {"a", "b", "c", "n", "yok"}) {
        Json kopya = Json::parse(R"({"a":[1,2],"b":{"x":1},"c":"metin","n":null})");
        // The rvalue overload must agree with the const-reference one for a present array, an
        // object, a string, null and a missing key.
        EXPECT_EQ(json::dizi(std::move(kopya), anahtar), json::dizi(o, anahtar)) << anahtar;
    }
    // On a top-level array dizi yields the empty-array fallback.
    EXPECT_EQ(json::dizi(Json::parse("[1]"), "a"), Json::array());
}

TEST(Json, RedMetni) {
    struct D {
        const char* cevap;
        const char* metin;
    };
    const D durumlar[] = {
        {R"({"ok":false,"hata":"Yetkiniz yok"})", "Yetkiniz yok"},
        {R"({"ok":false})", "Hata"},
        {R"({"ok":false,"hata":null})", "Hata"},
        {R"({"ok":false,"hata":42})", "42"},
        {R"({"ok":false,"hata":""})", ""},
    };
    // hata falls back to "Hata" when the key is missing or null, prints a number as text ("42"),
    // and keeps an empty string as it is.
    for (const D& d : durumlar) EXPECT_EQ(json::hata(Json::parse(d.cevap)), d.metin) << d.cevap;
}

// ---- parsing answers -------------------------------------------------------------------------

// The till's parser reads every text as Json::parse does, types, order and repeated keys included.
TEST(JsonCozumle, JsonParseIleAyni) {
    std::string buyuk = "{";
    // Keys k0 to k39, then k3 and k39 repeated, so the last value must replace the earlier one at
    // its first position.
    for (int i = 0; i < 40; ++i) buyuk += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    buyuk += R"("k3":"son","k39":[1],"yeni":null})";
    const std::string metinler[] = {
        R"({"ok":true,"a":[1,2.0,-3,"x",null,false,{"b":{}}],"c":18446744073709551615})",
        R"({"b":1,"a":2,"b":3})",
        R"({"a":{"x":1},"a":[2]})",
        buyuk,
        R"( [ "\u00fc\ud83d\ude00", 1e3, -0.0 ] )",
        "5",
        "\"metin\"",
        "",
        "{",
        R"({"a":1,})",
        "[1] [2]",
        "{\"a\":1}//",
        "1e400",
        "\xff",
        "[\"\\ud800\"]",
    };
    for (const std::string& m : metinler) {
        // Passing false makes Json::parse return a discarded value instead of throwing, so both
        // parsers' refusals can be compared.
        const Json beklenen = Json::parse(m, nullptr, false);
        const Json j = json::cozumle(m);
        EXPECT_EQ(j.is_discarded(), beklenen.is_discarded()) << m;
        if (beklenen.is_discarded()) continue;
        // dump() also compares the serialised form, so key order and how numbers print must match,
        // not only the values.
        EXPECT_EQ(j.dump(), beklenen.dump()) << m;
        EXPECT_EQ(j, beklenen) << m;
    }
}

TEST(JsonCozumle, DerinlikSiniri) {
    auto diziler = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    auto nesneler = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "{\"a\":";
        return s + "1" + std::string(n, '}');
    };
    // The default limit is 64 levels: 64 nested brackets parse and 65 are refused, for arrays and
    // objects alike.
    EXPECT_EQ(json::derinlikSiniri, 64u);
    EXPECT_FALSE(json::cozumle(diziler(64)).is_discarded());
    EXPECT_TRUE(json::cozumle(diziler(65)).is_discarded());
    EXPECT_FALSE(json::cozumle(nesneler(64)).is_discarded());
    EXPECT_TRUE(json::cozumle(nesneler(65)).is_discarded());
    // Input 100,000 levels deep is refused rather than descended into.
    EXPECT_TRUE(json::cozumle(diziler(100000)).is_discarded());
    EXPECT_TRUE(json::cozumle(nesneler(100000)).is_discarded());
    // Wide is fine, however wide.
    std::string genis = "[";
    for (int i = 0; i < 100000; ++i) genis += "[1],";
    genis += "[]]";
    // 100,000 "[1]" elements plus the final "[]" give 100,001 items, all at depth two.
    EXPECT_EQ(json::cozumle(genis).size(), 100001u);
    // The second argument sets the limit: with 1, "[[1]]" at depth two is refused.
    EXPECT_TRUE(json::cozumle("[[1]]", 1).is_discarded());
}

// An object of many keys is read in linear time (the ordered map's own insertion searches every
// earlier key: 100,000 keys would take minutes), and a repeated key is still found.
TEST(JsonCozumle, CokAnahtarliNesne) {
    std::string m = "{";
    for (int i = 0; i < 100000; ++i) m += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    m += R"("k5":"tekrar","k99999":"son"})";
    const Json j = json::cozumle(m);
    ASSERT_TRUE(j.is_object());
    // 100,000 distinct keys; the repeated k5 and k99999 replace values without adding entries.
    EXPECT_EQ(j.size(), 100000u);
    EXPECT_EQ(j.begin().key(), "k0");
    EXPECT_EQ(j["k5"], "tekrar");
    EXPECT_EQ(std::next(j.begin(), 5).key(), "k5");  // first place, last value
    EXPECT_EQ(j["k99999"], "son");
    EXPECT_EQ(j["k1234"], 1234);
}
