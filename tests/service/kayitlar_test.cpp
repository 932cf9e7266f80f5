/*
 * Checks the kayit:: helpers that read bill lines and table records: the paid flag, line totals
 * and VAT rate, line labels, filtering unpaid lines, the ticked-id list and the bill id a till
 * reports as seen on a table. Each case feeds parsed JSON and compares the result, so the readers'
 * type strictness shows here too.
 */
#include "service/kayitlar.h"

#include <gtest/gtest.h>

TEST(Kayitlar, OdendiIsaretiYalniz1VeyaTrue) {
    struct D {
        const char* kalem;
        bool odendi;
    };
    const D durumlar[] = {{R"({"odendi":1})", true},     {R"({"odendi":1.0})", true},
                          {R"({"odendi":true})", true},  {R"({"odendi":"1"})", false},
                          {R"({"odendi":0})", false},    {R"({"odendi":false})", false},
                          {R"({"odendi":null})", false}, {R"({})", false},
                          {R"({"odendi":2})", false}};
    // Only the number 1 (1.0 included) or true mark a line paid; "1", 2, 0, false, null and a
    // missing key all read as unpaid.
    for (const D& d : durumlar) EXPECT_EQ(kayit::odendiMi(Json::parse(d.kalem)), d.odendi) << d.kalem;
}

TEST(Kayitlar, TutarVeKdv) {
    EXPECT_DOUBLE_EQ(kayit::tutar(Json::parse(R"({"adet":3,"fiyat":12.5})")), 37.5);
    // tutar is adet times fiyat with fractional quantities allowed: 1.5 × 10 = 15.
    EXPECT_DOUBLE_EQ(kayit::tutar(Json::parse(R"({"adet":1.5,"fiyat":10})")), 15.0);
    EXPECT_DOUBLE_EQ(kayit::kdvOrani(Json::parse(R"({})")), 10.0);
    // A missing or null kdv_orani falls back to 10; any number given, even 1, is used as it is.
    EXPECT_DOUBLE_EQ(kayit::kdvOrani(Json::parse(R"({"kdv_orani":null})")), 10.0);
    EXPECT_DOUBLE_EQ(kayit::kdvOrani(Json::parse(R"({"kdv_orani":20})")), 20.0);
    EXPECT_DOUBLE_EQ(kayit::kdvOrani(Json::parse(R"({"kdv_orani":1})")), 1.0);
}

TEST(Kayitlar, SatirMetni) {
    struct D {
        const char* kalem;
        const char* metin;
    };
    const D durumlar[] = {
        {R"({"adet":2,"urun":"Ayran","varyasyon":"Buyuk"})", "2x Ayran (Buyuk)"},
        {R"({"adet":2,"urun":"Ayran","varyasyon":""})", "2x Ayran"},
        {R"({"adet":1,"urun":"Cay","varyasyon":null})", "1x Cay"},
        {R"({"adet":1.5,"urun":"Kofte"})", "1.5x Kofte"},
        {R"({"adet":2.0,"urun":"Kofte"})", "2.0x Kofte"},
    };
    for (const D& d : durumlar) EXPECT_EQ(kayit::satirMetni(Json::parse(d.kalem)), d.metin) << d.kalem;
    // kisaMetin leaves out the variation.
    EXPECT_EQ(kayit::kisaMetin(Json::parse(R"({"adet":2,"urun":"Ayran","varyasyon":"Buyuk"})")), "2x Ayran");
}

TEST(Kayitlar, OdenmemislerSirayiKorur) {
    const Json k = Json::parse(R"([{"id":1,"odendi":1},{"id":2,"odendi":0},{"id":3},{"id":4,"odendi":true}])");
    EXPECT_EQ(kayit::odenmemisler(k), Json::parse(R"([{"id":2,"odendi":0},{"id":3}])"));
}

TEST(Kayitlar, IsaretlemeSirasi) {
    std::vector<qint64> idler;
    kayit::isaretle(idler, 7, true);
    kayit::isaretle(idler, 3, true);
    kayit::isaretle(idler, 7, true);  // ticked twice: once in the list, moved last
    EXPECT_EQ(idler, (std::vector<qint64>{3, 7}));
    kayit::isaretle(idler, 3, false);
    kayit::isaretle(idler, 9, false);  // unticking what isn't there changes nothing
    EXPECT_EQ(idler, (std::vector<qint64>{7}));
    kayit::isaretle(idler, 3, true);
    // Re-ticking 3 after unticking it appends it after 7, so the vector keeps tick order.
    EXPECT_EQ(idler, (std::vector<qint64>{7, 3}));
    EXPECT_TRUE(kayit::isaretliMi(idler, 3));
    EXPECT_FALSE(kayit::isaretliMi(idler, 9));
    // An empty optional id never counts as ticked.
    EXPECT_FALSE(kayit::isaretliMi(idler, std::nullopt));
}

// What a till names back as the bill it showed on a table: only what the record says.
TEST(Kayitlar, GorulenAdisyonMasaKaydindan) {
    struct D {
        const char* masa;
        const char* gorulen;  // nullptr: not named at all
    };
    const D durumlar[] = {
        {R"({"durum":"bos","adisyon_id":null})", "null"},
        {R"({"durum":"bos"})", "null"},
        // Free is every state but "dolu", whatever else the record carries.
        {R"({"durum":"Dolu","adisyon_id":7})", "null"},
        {R"({"durum":"dolu","adisyon_id":43})", "43"},
        // Occupied, but which bill it holds is not said (or not as an integer): nothing to name.
        {R"({"durum":"dolu"})", nullptr},
        {R"({"durum":"dolu","adisyon_id":null})", nullptr},
        {R"({"durum":"dolu","adisyon_id":"43"})", nullptr},
        {R"({"durum":"dolu","adisyon_id":43.5})", nullptr},
    };
    for (const D& d : durumlar) {
        // An empty optional means an occupied table whose bill id is unknown, and a Json null
        // means a free table; the dump() comparison tells both apart from an integer id.
        const std::optional<Json> g = kayit::gorulenAdisyon(Json::parse(d.masa));
        if (!d.gorulen)
            EXPECT_FALSE(g.has_value()) << d.masa;
        else
            EXPECT_EQ(g.value_or(Json("yok")).dump(), d.gorulen) << d.masa;
    }
}
