#include "service/json.h"
#include "service/servis_hatasi.h"

#include <gtest/gtest.h>

TEST(JsonOkuyucu, YokEksikVeNullDemek) {
    const Json o = Json::parse(R"({"a":null,"b":0,"c":""})");
    EXPECT_TRUE(json::yok(o, "a"));
    EXPECT_TRUE(json::yok(o, "x"));
    EXPECT_FALSE(json::yok(o, "b"));
    EXPECT_FALSE(json::yok(o, "c"));
    EXPECT_TRUE(json::yok(Json::array(), "a"));
}

TEST(JsonOkuyucu, KarsilastirmalarKesin) {
    const Json o = Json::parse(R"({"t":true,"one":1,"onef":1.0,"s":"1","d":"dolu","D":"Dolu"})");
    EXPECT_TRUE(json::dogruMu(o, "t"));
    EXPECT_FALSE(json::dogruMu(o, "one"));
    EXPECT_TRUE(json::birMi(o, "one"));
    EXPECT_TRUE(json::birMi(o, "onef"));
    EXPECT_FALSE(json::birMi(o, "s"));
    EXPECT_FALSE(json::birMi(o, "t"));
    EXPECT_TRUE(json::metinEsit(o, "d", "dolu"));
    EXPECT_FALSE(json::metinEsit(o, "D", "dolu"));
}

TEST(JsonOkuyucu, TamsayiKesirliSayiyiKabulEtmez) {
    const Json o = Json::parse(R"({"a":5,"b":5.0,"c":"5","d":5.5})");
    EXPECT_EQ(json::id(o, "a"), 5);
    EXPECT_THROW(json::id(o, "b"), KayitHatasi);
    EXPECT_THROW(json::id(o, "c"), KayitHatasi);
    EXPECT_THROW(json::id(o, "d"), KayitHatasi);
    EXPECT_THROW(json::id(o, "yok"), KayitHatasi);
}

TEST(JsonOkuyucu, MetinBicimi) {
    const Json o = Json::parse(R"({"s":"Ayran","i":2,"f":2.0,"h":1.5,"b":true,"n":null})");
    EXPECT_EQ(json::metinBicimi(o, "s"), "Ayran");
    EXPECT_EQ(json::metinBicimi(o, "i"), "2");
    EXPECT_EQ(json::metinBicimi(o, "f"), "2.0");
    EXPECT_EQ(json::metinBicimi(o, "h"), "1.5");
    EXPECT_EQ(json::metinBicimi(o, "b"), "true");
    EXPECT_EQ(json::metinBicimi(o, "n"), "");
    EXPECT_EQ(json::metin(o, "i", "yedek"), "yedek");
}

TEST(JsonOkuyucu, DiziVeNesneYedekleri) {
    const Json o = Json::parse(R"({"a":[1,2],"b":{"x":1},"c":"metin"})");
    EXPECT_EQ(json::dizi(o, "a").size(), 2u);
    EXPECT_TRUE(json::dizi(o, "c").is_array());
    EXPECT_TRUE(json::dizi(o, "c").empty());
    EXPECT_TRUE(json::nesne(o, "b").contains("x"));
    EXPECT_TRUE(json::nesne(o, "a").is_object());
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
    for (const D& d : durumlar) EXPECT_EQ(json::hata(Json::parse(d.cevap)), d.metin) << d.cevap;
}
