// The cashier's day at protocol level: floor, orders, kitchen, calls, moving and merging tables.
#include "demo_ortami.h"

#include <regex>

namespace demo::test {
namespace {

// Drives the cashier-side HTTP API end to end through the DemoOrtami fixture, starting from a
// seeded restaurant. In the seed, Masa 3 is the one occupied table, with a 750 bill and a bill
// request, and Bahce 2 has a second call that is not a bill request. Each fixture class covers one
// area: the floor and its calls, orders and their prices, the kitchen status flow, and moving or
// merging tables. A table of refused table operations must leave the database dump unchanged.
// Results are read back through the same endpoints (masalar, adisyon, cagri_liste, mutfak), not
// only taken from return values.
class Salon : public DemoOrtami {};

TEST_F(Salon, TohumRestoraniBolgelerMasalarVeCagrilarlaAcilir) {
    const Json masalar = sahipGet("/api/v1/masalar.php")["masalar"];
    ASSERT_GE(masalar.size(), 20u);
    std::vector<std::string> bolgeler;
    for (const Json& m : masalar) {
        // A region name is added only when it differs from the last one, so the check below proves
        // the tables come grouped by region in Salon, Bahce, Teras order.
        if (bolgeler.empty() || bolgeler.back() != m["bolge"]) bolgeler.push_back(m["bolge"]);
        EXPECT_TRUE(m["id"].is_number_integer());
        const bool masa3 = m["ad"] == "Masa 3";
        EXPECT_EQ(m["durum"], masa3 ? "dolu" : "bos") << m.dump();
        EXPECT_TRUE(tutarEsit(m["toplam"], masa3 ? 750.0 : 0.0)) << m.dump();
        // Money must be a JSON float even when it is zero; tutarEsit alone would accept an integer
        // 0.
        EXPECT_TRUE(m["toplam"].is_number_float());
        EXPECT_EQ(m["hesap_istendi"], masa3) << m.dump();
    }
    EXPECT_EQ(bolgeler, (std::vector<std::string>{"Salon", "Bahce", "Teras"}));

    const Json cagrilar = sahipGet("/api/v1/cagri_liste.php")["cagrilar"];
    // The bill call of Masa 3 comes first, ahead of Bahce 2's other call.
    ASSERT_EQ(cagrilar.size(), 2u);
    EXPECT_EQ(cagrilar[0]["tip"], "hesap");
    EXPECT_EQ(cagrilar[0]["masa"], "Masa 3");
    EXPECT_NE(cagrilar[1]["tip"], "hesap");
    EXPECT_EQ(cagrilar[1]["masa"], "Bahce 2");
    for (const Json& c : cagrilar) {
        EXPECT_TRUE(c["id"].is_number_integer());
        // The pattern only bounds the digits, so it accepts any HH:MM form and checks no real
        // clock range.
        EXPECT_TRUE(std::regex_match(c["saat"].get<std::string>(), std::regex("[0-2][0-9]:[0-5][0-9]")));
    }
}

TEST_F(Salon, BosMasaninAdisyonuBosBilinmeyenMasaReddedilir) {
    const Json a = adisyon(masaId("Teras 2"));
    EXPECT_TRUE(a["kalemler"].is_array());
    EXPECT_TRUE(a["kalemler"].empty());
    EXPECT_TRUE(tutarEsit(a["toplam"], 0.0));
    EXPECT_TRUE(a["toplam"].is_number_float());
    // A free table may either omit adisyon_id or send null; both mean no open bill.
    EXPECT_TRUE(!a.contains("adisyon_id") || a["adisyon_id"].is_null());

    const Cevap c = get("/api/v1/adisyon.php?masa=99999", token("sahip"));
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.hata(), "Masa bulunamadi");
}

TEST_F(Salon, GorulenCagriListedenCikarHesapIsaretiKalkar) {
    const Json cagrilar = sahipGet("/api/v1/cagri_liste.php")["cagrilar"];
    ASSERT_EQ(cagrilar[0]["tip"], "hesap");
    // Marking the bill call as seen removes it from the list and clears Masa 3's hesap_istendi,
    // while the table stays occupied.
    sahipPost("/api/v1/cagri_gordum.php", {{"id", cagrilar[0]["id"]}});
    const Json kalan = sahipGet("/api/v1/cagri_liste.php")["cagrilar"];
    ASSERT_EQ(kalan.size(), 1u);
    EXPECT_EQ(kalan[0]["id"], cagrilar[1]["id"]);
    EXPECT_EQ(masa(masaId("Masa 3"))["hesap_istendi"], false);
    EXPECT_EQ(masa(masaId("Masa 3"))["durum"], "dolu");
}

class Siparis : public DemoOrtami {};

TEST_F(Siparis, VaryasyonVeEkstralarFiyataVeAdisyonaYazilir) {
    const int64_t m = masaId("Masa 5");
    // Extras in the order they were ticked, not the menu's order.
    const Json a = siparisVer(m, Json::array({satir("Kasarli Pide", "Buyuk", {"Yumurta", "Sucuk"}, 1, "Az pismis"),
                                              satir("Ayran", "Kucuk", {}, 2), satir("Ekmek")}));
    ASSERT_TRUE(a["adisyon_id"].is_number_integer());
    const Json& k = a["kalemler"];
    ASSERT_EQ(k.size(), 3u);
    struct Beklenen {
        const char* urun;
        const char* varyasyon;
        const char* ekstralar;
        const char* notu;
        int adet;
        double fiyat;
        int kdv;
    };
    // fiyat is the unit price with its variation and extras, and the total is adet times fiyat:
    // 270 + 2*30 + 5 = 335.
    const Beklenen beklenen[] = {{"Kasarli Pide", "Buyuk", "Yumurta, Sucuk", "Az pismis", 1, 270.0, 10},
                                 {"Ayran", "Kucuk", "", "", 2, 30.0, 10},
                                 {"Ekmek", "", "", "", 1, 5.0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(k[i].dump());
        EXPECT_TRUE(k[i]["id"].is_number_integer());
        EXPECT_EQ(k[i]["urun"], beklenen[i].urun);
        EXPECT_EQ(k[i]["varyasyon"], beklenen[i].varyasyon);
        EXPECT_EQ(k[i]["ekstralar"], beklenen[i].ekstralar);
        EXPECT_EQ(k[i]["not"], beklenen[i].notu);
        EXPECT_EQ(k[i]["adet"], beklenen[i].adet);
        EXPECT_TRUE(k[i]["adet"].is_number_integer());
        EXPECT_TRUE(tutarEsit(k[i]["fiyat"], beklenen[i].fiyat));
        EXPECT_TRUE(k[i]["fiyat"].is_number_float());
        EXPECT_EQ(k[i]["odendi"], 0);
        EXPECT_EQ(k[i]["kdv_orani"], beklenen[i].kdv);
    }
    EXPECT_TRUE(tutarEsit(a["toplam"], 335.0));
    EXPECT_EQ(masa(m)["durum"], "dolu");
    EXPECT_TRUE(tutarEsit(masa(m)["toplam"], 335.0));

    // A second order goes onto the same bill.
    const Json b = siparisVer(m, Json::array({satir("Kola")}));
    // The Kola line raises the total from 335 to 395, so it is priced 60 here.
    EXPECT_EQ(b["adisyon_id"], a["adisyon_id"]);
    EXPECT_EQ(b["kalemler"].size(), 4u);
    EXPECT_TRUE(tutarEsit(b["toplam"], 395.0));
}

TEST_F(Siparis, NegatifFarkliVaryasyonFiyatiDusurur) {
    const Json a =
        siparisVer(masaId("Masa 6"), Json::array({satir("Adana Kebap", "Yarim Porsiyon", {"Ekstra Lavas"})}));
    ASSERT_EQ(a["kalemler"].size(), 1u);
    // Base 280, a variation that subtracts 90, and a 10 extra give 200.
    EXPECT_TRUE(tutarEsit(a["kalemler"][0]["fiyat"], 280.0 - 90.0 + 10.0));
}

TEST_F(Siparis, SqlBenzeriNotAynenSaklanir) {
    // SQL-looking text must come back unchanged, and the masalar list must still hold its tables
    // afterwards.
    const std::string not_ = "'); DROP TABLE masalar; --";
    const Json a = siparisVer(masaId("Masa 7"), Json::array({satir("Cay", "", {}, 1, not_)}));
    ASSERT_EQ(a["kalemler"].size(), 1u);
    EXPECT_EQ(a["kalemler"][0]["not"], not_);
    EXPECT_GE(sahipGet("/api/v1/masalar.php")["masalar"].size(), 20u);
}

class Mutfak : public DemoOrtami {};

TEST_F(Mutfak, KalemBekliyorHazirlaniyorHazirSirasiylaIlerler) {
    const int64_t m = masaId("Masa 6");
    const Json a =
        siparisVer(m, Json::array({satir("Iskender", "Normal", {"Ekstra Yogurt"}, 2, "Sogansiz"), satir("Kola")}));
    const std::string mutfak = token("mutfak");
    // Errors are reported but the body is still returned, so a failed call shows up in the size
    // checks that follow.
    auto liste = [&] {
        const Cevap c = get("/api/v1/mutfak.php", mutfak);
        EXPECT_TRUE(c.ok()) << c.ham;
        return c.govde["kalemler"];
    };
    auto durum = [&](const Json& id, const char* yeni) {
        return post("/api/v1/mutfak_durum.php", {{"kalem_id", id}, {"durum", yeni}}, mutfak);
    };

    // The seeded table's lines were served long ago; only the new order waits.
    Json l = liste();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["masa"], "Masa 6");
    EXPECT_EQ(l[0]["durum"], "bekliyor");
    EXPECT_EQ(l[0]["dk"], 0);
    EXPECT_TRUE(l[0]["dk"].is_number_integer());
    // The Iskender line comes first, as in the order, and keeps its quantity, variation, extra and
    // note for the kitchen.
    EXPECT_EQ(l[0]["adet"], 2);
    EXPECT_EQ(l[0]["urun"], "Iskender");
    EXPECT_EQ(l[0]["varyasyon"], "Normal");
    EXPECT_EQ(l[0]["ekstralar"], "Ekstra Yogurt");
    EXPECT_EQ(l[0]["not"], "Sogansiz");
    const Json iskender = l[0]["id"];
    const Json kola = l[1]["id"];

    ASSERT_TRUE(durum(iskender, "hazirlaniyor").ok());
    l = liste();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["durum"], "hazirlaniyor");
    // Setting the state a line already has is refused.
    EXPECT_FALSE(durum(iskender, "hazirlaniyor").ok());

    ASSERT_TRUE(durum(iskender, "hazir").ok());
    // A waiting line may be marked ready at once.
    ASSERT_TRUE(durum(kola, "hazir").ok());
    // Lines marked hazir leave the kitchen list, which is then empty.
    EXPECT_TRUE(liste().empty());

    // A line that is already ready cannot be marked ready again, and the refusal carries an error
    // text.
    const Cevap tekrar = durum(iskender, "hazir");
    EXPECT_FALSE(tekrar.ok());
    EXPECT_FALSE(tekrar.hata().empty());
    // The bill is not touched by the kitchen.
    EXPECT_EQ(adisyon(m)["kalemler"].size(), a["kalemler"].size());
}

class MasaIslem : public DemoOrtami {};

TEST_F(MasaIslem, TasimaAdisyonuVeBekleyenCagriyiBosMasayaGoturur) {
    const int64_t kaynak = masaId("Masa 3");
    const int64_t hedef = masaId("Masa 9");
    // Taken before the move so that the same bill id and the same lines can be checked on Masa 9.
    const Json once = adisyon(kaynak);
    sahipPost("/api/v1/masa_islem.php", {{"islem", "tasi"}, {"kaynak_masa", kaynak}, {"hedef_masa", hedef}});
    EXPECT_EQ(masa(kaynak)["durum"], "bos");
    EXPECT_EQ(masa(kaynak)["hesap_istendi"], false);
    EXPECT_EQ(masa(hedef)["durum"], "dolu");
    // The pending bill request moves with the bill.
    EXPECT_EQ(masa(hedef)["hesap_istendi"], true);
    EXPECT_TRUE(tutarEsit(masa(hedef)["toplam"], 750.0));
    const Json sonra = adisyon(hedef);
    EXPECT_EQ(sonra["adisyon_id"], once["adisyon_id"]);
    EXPECT_EQ(sonra["kalemler"], once["kalemler"]);
    EXPECT_TRUE(adisyon(kaynak)["kalemler"].empty());
}

TEST_F(MasaIslem, BirlestirmeKalemleriDoluMasaninAdisyonunaToplar) {
    const int64_t kaynak = masaId("Masa 5");
    const int64_t hedef = masaId("Masa 3");
    // Three Cay add 60 to the merged bill, making 750 + 60.
    siparisVer(kaynak, Json::array({satir("Cay", "", {}, 3)}));
    const Json hedefOnce = adisyon(hedef);
    sahipPost("/api/v1/masa_islem.php", {{"islem", "birlestir"}, {"kaynak_masa", kaynak}, {"hedef_masa", hedef}});

    EXPECT_EQ(masa(kaynak)["durum"], "bos");
    const Json sonra = adisyon(hedef);
    EXPECT_EQ(sonra["adisyon_id"], hedefOnce["adisyon_id"]);
    // The three seeded lines of Masa 3 plus the merged Cay line, which comes last.
    ASSERT_EQ(sonra["kalemler"].size(), 4u);
    EXPECT_EQ(sonra["kalemler"][3]["urun"], "Cay");
    EXPECT_TRUE(tutarEsit(sonra["toplam"], 750.0 + 60.0));
    // The kitchen sees the line under its new table.
    const Cevap m = get("/api/v1/mutfak.php", token("mutfak"));
    // Only the Cay line waits in the kitchen, and it is listed under Masa 3 after the merge.
    ASSERT_EQ(m.govde["kalemler"].size(), 1u);
    EXPECT_EQ(m.govde["kalemler"][0]["masa"], "Masa 3");
}

struct MasaIslemReddi {
    const char* ad;
    const char* islem;
    const char* kaynak;
    const char* hedef;
    const char* hata;
};

void PrintTo(const MasaIslemReddi& d, std::ostream* os) {
    *os << d.ad;
}

class MasaIslemReddedilir : public DemoOrtami, public ::testing::WithParamInterface<MasaIslemReddi> {};

TEST_P(MasaIslemReddedilir, HicbirSeyDegismez) {
    const MasaIslemReddi& r = GetParam();
    // Masa 4 gets an order first so that it is occupied, which the TasimaDoluMasaya case needs.
    siparisVer(masaId("Masa 4"), Json::array({satir("Kola")}));
    // "yok" stands for an unknown table and becomes id 99999.
    auto id = [&](const char* ad) { return std::string(ad) == "yok" ? int64_t{99999} : masaId(ad); };
    const Json govde = {{"islem", r.islem}, {"kaynak_masa", id(r.kaynak)}, {"hedef_masa", id(r.hedef)}};
    // The full dump is compared after the refused call, so even a partial change fails the test.
    const std::string once = dokum();
    const Cevap c = post("/api/v1/masa_islem.php", govde, token("kasiyer"));
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), r.hata);
    EXPECT_EQ(dokum(), once);
}

// Masa 5 has no open bill in the seed, so it serves both as an empty target and as a source
// without a bill; the checks for a full target, an empty target and a missing bill each report
// their own text.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, MasaIslemReddedilir,
    ::testing::Values(MasaIslemReddi{"TasimaDoluMasaya", "tasi", "Masa 3", "Masa 4", "Hedef masa dolu"},
                      MasaIslemReddi{"BirlestirmeBosMasaya", "birlestir", "Masa 3", "Masa 5", "Hedef masa bos"},
                      MasaIslemReddi{"TasimaAdisyonsuzKaynak", "tasi", "Masa 5", "Masa 6",
                                     "Kaynak masada acik adisyon yok"},
                      MasaIslemReddi{"BirlestirmeAdisyonsuzKaynak", "birlestir", "Masa 5", "Masa 3",
                                     "Kaynak masada acik adisyon yok"},
                      MasaIslemReddi{"AyniMasa", "birlestir", "Masa 3", "Masa 3", "Kaynak ve hedef masa ayni"},
                      MasaIslemReddi{"BilinmeyenHedef", "tasi", "Masa 3", "yok", "Masa bulunamadi"},
                      MasaIslemReddi{"BilinmeyenIslem", "sil", "Masa 3", "Masa 5", "Gecersiz istek (islem)"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

}  // namespace
}  // namespace demo::test
