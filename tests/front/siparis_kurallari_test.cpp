/*
 * Checks the order rules that price a product with its chosen variation and extras, write the
 * price-difference labels, name the choices, and turn a cart into the order items and the kitchen
 * items. Every test calls free functions in siparis against the constant fixtures below: a product
 * at 50, three variations with differences -5, 0 and 12.5, and three extras, one of them without a
 * name.
 */
#include "front/siparis_kurallari.h"
#include "service/bicim.h"

#include <gtest/gtest.h>

using siparis::SepetSatiri;

namespace {
// Every SecenekFiyati case starts from this fiyat of 50.
const Json urun = Json::parse(R"({"id":7,"ad":"Pizza","fiyat":50})");
const Json varyasyonlar = Json::parse(R"([{"id":1,"ad":"Kucuk","fark":-5},{"id":2,"ad":"Orta","fark":0},
                                          {"id":3,"ad":"Buyuk","fark":12.5}])");
// The third extra has an empty name, so it still adds to a price but never appears in a names
// text.
const Json ekstralar = Json::parse(R"([{"id":10,"ad":"Sucuk","fiyat":3},{"id":11,"ad":"Mantar","fiyat":4},
                                       {"id":12,"ad":"","fiyat":1.5}])");
}  // namespace

TEST(SiparisKurallari, SecenekFiyati) {
    struct D {
        std::optional<qint64> varyasyon;
        std::vector<qint64> ekstralar;
        double fiyat;
    };
    // Worked cases: {3,{}} is 50 + 12.5 = 62.5, {2,{11}} is 50 + 0 + 4 = 54, and {1,{12,10}} is 50
    // - 5 + 1.5 + 3 = 49.5, so an extra with an empty name is still priced.
    const D durumlar[] = {
        {1, {10, 11}, 52.0},                                                         // base 50, -5, extras 3 and 4
        {std::nullopt, {}, 50.0}, {3, {}, 62.5}, {2, {11}, 54.0}, {99, {98}, 50.0},  // ids not found add nothing
        {1, {12, 10}, 49.5},
    };
    for (const D& d : durumlar)
        EXPECT_DOUBLE_EQ(siparis::secenekFiyati(urun, varyasyonlar, ekstralar, d.varyasyon, d.ekstralar), d.fiyat);
    // bicim::tl writes the price with two decimals and " TL".
    EXPECT_EQ(bicim::tl(siparis::secenekFiyati(urun, varyasyonlar, ekstralar, 1, {10, 11})), "52.00 TL");
}

TEST(SiparisKurallari, Etiketler) {
    // A label keeps the number as the JSON holds it and puts a plus sign on anything not negative:
    // 0 gives "+0", and 5.0 keeps its ".0" on the line below.
    EXPECT_EQ(siparis::farkEtiketi(varyasyonlar[0]), "-5 TL");
    EXPECT_EQ(siparis::farkEtiketi(varyasyonlar[1]), "+0 TL");
    EXPECT_EQ(siparis::farkEtiketi(varyasyonlar[2]), "+12.5 TL");
    EXPECT_EQ(siparis::farkEtiketi(Json::parse(R"({"fark":5.0})")), "+5.0 TL");
    EXPECT_EQ(siparis::ekstraEtiketi(ekstralar[0]), "+3 TL");
    EXPECT_EQ(siparis::ekstraEtiketi(ekstralar[2]), "+1.5 TL");
}

TEST(SiparisKurallari, AdlarTiklamaSirasinda) {
    EXPECT_EQ(siparis::varyasyonAdi(varyasyonlar, 3), "Buyuk");
    EXPECT_FALSE(siparis::varyasyonAdi(varyasyonlar, std::nullopt));
    // Names follow the order of the ids given, 11 then 10, not the fixture's order, and are joined
    // with ", ".
    EXPECT_EQ(siparis::ekstraMetni(ekstralar, {11, 10}), "Mantar, Sucuk");
    EXPECT_EQ(siparis::ekstraMetni(ekstralar, {12, 10, 77}), "Sucuk");  // empty and unknown names drop out
    // When no name is left, the result is empty rather than an empty string.
    EXPECT_FALSE(siparis::ekstraMetni(ekstralar, {12}));
    EXPECT_FALSE(siparis::ekstraMetni(ekstralar, {}));
}

TEST(SiparisKurallari, SepettenGidenKalemler) {
    // The second line sets no variation and no extras.
    std::vector<SepetSatiri> sepet(2);
    sepet[0].urunId = 7;
    sepet[0].ad = "Pizza";
    sepet[0].fiyat = 52;
    sepet[0].varyasyonAd = "Kucuk";
    sepet[0].varyasyonId = 1;
    sepet[0].ekstraAd = "Mantar, Sucuk";
    sepet[0].ekstraIds = {11, 10};
    sepet[1].urunId = 3;
    sepet[1].ad = "Ayran";
    sepet[1].fiyat = 15.5;
    // 52 + 15.5 = 67.5, and an empty cart totals 0.
    EXPECT_DOUBLE_EQ(siparis::sepetTutar(sepet), 67.5);
    EXPECT_DOUBLE_EQ(siparis::sepetTutar({}), 0.0);
    // Each order item has adet 1 and an empty not. A missing variation goes as id 0 and missing
    // extras as an empty array.
    EXPECT_EQ(siparis::siparisKalemleri(sepet).dump(),
              R"([{"urun_id":7,"adet":1,"not":"","varyasyon_id":1,"ekstra_ids":[11,10]},)"
              R"({"urun_id":3,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}])");
    // Kitchen items carry names rather than ids, and a missing variation or extras text is sent as
    // null.
    EXPECT_EQ(siparis::mutfakKalemleri(sepet).dump(),
              R"([{"adet":1,"urun":"Pizza","varyasyon":"Kucuk","ekstralar":"Mantar, Sucuk","not":""},)"
              R"({"adet":1,"urun":"Ayran","varyasyon":null,"ekstralar":null,"not":""}])");
}
