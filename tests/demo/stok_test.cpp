// Stock and recipes: movements of each kind, the low-stock flag, orders taking their recipe out of
// stock, the import of raw materials, recipe cost and profit, and purchases as the report's expenses.
#include "demo_ortami.h"

#include "demo/zaman.h"

#include <cmath>
#include <ctime>
#include <map>

namespace demo::test {
namespace {

// The one endpoint that every stock action and list goes through.
const char* const kStok = "/api/v1/yonetim_stok.php";

class Stok : public DemoOrtami {
protected:
    // "liste" gives every material, "dusuk" only those at or under their minimum; either way the
    // hammaddeler array is returned.
    Json liste(const std::string& islem = "liste") {
        return sahipGet(std::string(kStok) + "?islem=" + islem)["hammaddeler"];
    }
    // Searches the full list by name each time; a null Json means no such material, which the
    // deletion and import tests rely on.
    Json hammadde(const std::string& ad) {
        for (const Json& h : liste()) {
            if (h["ad"] == ad) return h;
        }
        return nullptr;
    }
    // Only for names known to exist; the seed's materials are looked up this way because their ids
    // are not fixed here.
    int64_t hammaddeId(const std::string& ad) { return hammadde(ad)["id"].get<int64_t>(); }
    // The action's name goes into the body beside the given fields, then the body is posted as the
    // given user, the owner unless told otherwise.
    Cevap islem(const std::string& ad, Json govde, const std::string& kullanici = "sahip") {
        Json g = {{"islem", ad}};
        g.update(govde);
        return post(kStok, g, token(kullanici));
    }
    // The recipe of one product, with its costs and profit, is read through the same endpoint.
    Json recete(int64_t urun) { return sahipGet(std::string(kStok) + "?islem=recete&urun=" + std::to_string(urun)); }
};

TEST_F(Stok, ListeVeDusukStok) {
    const Json l = liste();
    std::vector<std::string> adlar;
    for (const Json& h : l) adlar.push_back(h["ad"]);
    // The five seeded materials arrive in name order.
    EXPECT_EQ(adlar, (std::vector<std::string>{"Dana Kiyma", "Kahve", "Kasar Peyniri", "Lavas", "Yogurt"}));
    const Json kiyma = l[0];
    EXPECT_EQ(kiyma["birim"], "gram");
    EXPECT_EQ(kiyma["stok"], 8000);
    // A whole stock is sent as an integer, 8000 rather than 8000.0.
    EXPECT_TRUE(kiyma["stok"].is_number_integer());
    EXPECT_EQ(kiyma["min_stok"], 2000);
    EXPECT_TRUE(tutarEsit(kiyma["birim_maliyet"], 0.45));
    EXPECT_EQ(kiyma["dusuk"], false);
    EXPECT_EQ(hammadde("Lavas")["dusuk"], true);  // 40 under its 50

    // Only Lavas is at or under its minimum, so the filtered list holds just that one.
    const Json dusuk = liste("dusuk");
    ASSERT_EQ(dusuk.size(), 1u);
    EXPECT_EQ(dusuk[0]["ad"], "Lavas");
}

// One movement on Yogurt: its kind, its amount, the stock expected after it, and whether it should
// then be flagged low.
struct Hareket {
    const char* ad;
    const char* tip;
    double miktar;
    double stokSonra;  // Yogurt has 6000 gram, its minimum is 1000
    bool dusuk;
};

// Tests are printed by their names rather than by their fields.
void PrintTo(const Hareket& d, std::ostream* os) {
    *os << d.ad;
}

class StokHareketi : public Stok, public ::testing::WithParamInterface<Hareket> {};

TEST_P(StokHareketi, StokuDegistirirVeKaydedilir) {
    const Hareket& d = GetParam();
    const int64_t id = hammaddeId("Yogurt");
    const Cevap c = islem("hareket", {{"hammadde_id", id}, {"tip", d.tip}, {"miktar", d.miktar}});
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_TRUE(tutarEsit(c.govde["stok"], d.stokSonra));
    const Json h = hammadde("Yogurt");
    EXPECT_TRUE(tutarEsit(h["stok"], d.stokSonra));
    EXPECT_EQ(h["dusuk"], d.dusuk);
    // Each movement must leave exactly one row of its kind behind, besides the seed's rows.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM stok_hareketleri WHERE hammadde_id = " + std::to_string(id) + " AND tip = '" +
                   d.tip + "'"),
              std::string(d.tip) == "sayim" ? 2 : 1);  // the seed's opening count is one
}

// From 6000 with a minimum of 1000: 500 in makes 6500, 1000 out 5000, 250.5 wasted 5749.5, all
// 6000 out leaves 0 and is low, and a count sets the stock to 900 rather than adding, which is
// under 1000 and low.
INSTANTIATE_TEST_SUITE_P(Turler, StokHareketi,
                         ::testing::Values(Hareket{"GirisEkler", "giris", 500.0, 6500.0, false},
                                           Hareket{"CikisAzaltir", "cikis", 1000.0, 5000.0, false},
                                           Hareket{"FireAzaltir", "fire", 250.5, 5749.5, false},
                                           Hareket{"HepsiCikabilir", "cikis", 6000.0, 0.0, true},
                                           Hareket{"SayimBelirler", "sayim", 900.0, 900.0, true},
                                           // A count of zero says the material ran out.
                                           Hareket{"SifirSayimGecerli", "sayim", 0.0, 0.0, true}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A refused action: its name, its body and the exact error text expected.
struct StokReddi {
    const char* ad;
    const char* islem;
    Json govde;  // "{YOGURT}", "{LAVAS}" as ids
    const char* hata;
};

void PrintTo(const StokReddi& d, std::ostream* os) {
    *os << d.ad;
}

class StokReddedilir : public Stok, public ::testing::WithParamInterface<StokReddi> {};

// Placeholders become real ids before sending, and a dump taken before the call must equal the one
// after it.
TEST_P(StokReddedilir, HicbirSeyDegismez) {
    const StokReddi& d = GetParam();
    Json govde = d.govde;
    for (const char* anahtar : {"id", "hammadde_id"}) {
        if (govde.contains(anahtar) && govde[anahtar] == "{YOGURT}") govde[anahtar] = hammaddeId("Yogurt");
        if (govde.contains(anahtar) && govde[anahtar] == "{LAVAS}") govde[anahtar] = hammaddeId("Lavas");
    }
    const std::string once = dokum();
    const Cevap c = islem(d.islem, govde);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), d.hata);
    EXPECT_EQ(dokum(), once);
}

// A zero amount and a negative one get different errors; a count of zero is allowed but a count of
// -1 is not, and the number given as text "5" is refused.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, StokReddedilir,
    ::testing::Values(
        StokReddi{"StokEksiyeInmez",
                  "hareket",
                  {{"hammadde_id", "{YOGURT}"}, {"tip", "cikis"}, {"miktar", 6000.5}},
                  "Stok yetersiz (mevcut: 6000 gram)"},
        StokReddi{"FireStoktanFazla",
                  "hareket",
                  {{"hammadde_id", "{LAVAS}"}, {"tip", "fire"}, {"miktar", 41}},
                  "Stok yetersiz (mevcut: 40 adet)"},
        StokReddi{"GirisSifir",
                  "hareket",
                  {{"hammadde_id", "{YOGURT}"}, {"tip", "giris"}, {"miktar", 0.0}},
                  "Miktar sifirdan buyuk olmali"},
        StokReddi{"MiktarNegatif",
                  "hareket",
                  {{"hammadde_id", "{YOGURT}"}, {"tip", "sayim"}, {"miktar", -1.0}},
                  "Gecersiz istek (miktar)"},
        StokReddi{"MiktarMetin",
                  "hareket",
                  {{"hammadde_id", "{YOGURT}"}, {"tip", "giris"}, {"miktar", "5"}},
                  "Gecersiz istek (miktar)"},
        StokReddi{"SatisElleYapilmaz",
                  "hareket",
                  {{"hammadde_id", "{YOGURT}"}, {"tip", "satis"}, {"miktar", 5.0}},
                  "Gecersiz istek (tip)"},
        StokReddi{"BilinmeyenHammadde",
                  "hareket",
                  {{"hammadde_id", 99999}, {"tip", "giris"}, {"miktar", 5.0}},
                  "Hammadde bulunamadi"},
        StokReddi{"BilinmeyenBirim",
                  "hammadde_ekle",
                  {{"ad", "Un"}, {"birim", "paket"}},
                  "Gecersiz birim (adet, gram, kg, ml, lt)"},
        StokReddi{"AyniAd", "hammadde_ekle", {{"ad", "Lavas"}, {"birim", "adet"}}, "Bu adla bir hammadde zaten var"},
        StokReddi{"BosAd", "hammadde_ekle", {{"ad", " "}, {"birim", "adet"}}, "Gecersiz istek (ad)"},
        StokReddi{"MaliyetNegatif",
                  "hammadde_ekle",
                  {{"ad", "Un"}, {"birim", "kg"}, {"birim_maliyet", -1.0}},
                  "Gecersiz istek (birim_maliyet)"},
        StokReddi{"BaslangicStokNegatif",
                  "hammadde_ekle",
                  {{"ad", "Un"}, {"birim", "kg"}, {"stok", -1}},
                  "Gecersiz istek (stok)"},
        StokReddi{"DuzenleBirimGecersiz",
                  "hammadde_duzenle",
                  {{"id", "{YOGURT}"}, {"birim", "litre"}},
                  "Gecersiz birim (adet, gram, kg, ml, lt)"},
        // Lavas is in the recipe of Adana Kebap: it is not deleted silently.
        StokReddi{"RecetedekiSilinmez",
                  "hammadde_sil",
                  {{"id", "{LAVAS}"}},
                  "Hammadde bir urun recetesinde kullaniliyor, once receteden cikarin"},
        StokReddi{"ReceteBilinmeyenUrun",
                  "recete_ekle",
                  {{"urun_id", 99999}, {"hammadde_id", "{LAVAS}"}, {"miktar", 1}},
                  "Urun bulunamadi"},
        StokReddi{"ReceteMiktarSifir",
                  "recete_ekle",
                  {{"urun_id", 1}, {"hammadde_id", "{LAVAS}"}, {"miktar", 0.0}},
                  "Miktar sifirdan buyuk olmali"},
        StokReddi{"ReceteSatiriYok", "recete_sil", {{"id", 99999}}, "Recete satiri bulunamadi"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The flag is "at or under the minimum"; editing never changes the stock.
TEST_F(Stok, DusukIsaretiEsigiIzlerDuzenlemeStokuDegistirmez) {
    // Only the threshold changes between rounds: with 6000 in stock, 5999 is not low, while 6000,
    // being equal, and 7000 are low; the stok of 1.0 sent with each edit is ignored.
    const int64_t id = hammaddeId("Yogurt");
    for (const auto& [esik, dusuk] : {std::pair{5999.0, false}, std::pair{6000.0, true}, std::pair{7000.0, true}}) {
        const Cevap c = islem("hammadde_duzenle", {{"ad", "Yogurt"},
                                                   {"birim", "gram"},
                                                   {"min_stok", esik},
                                                   {"birim_maliyet", 0.09},
                                                   {"id", id},
                                                   {"stok", 1.0}});
        ASSERT_TRUE(c.ok()) << c.ham;
        const Json h = hammadde("Yogurt");
        EXPECT_EQ(h["dusuk"], dusuk) << esik;
        EXPECT_EQ(h["stok"], 6000);
        EXPECT_TRUE(tutarEsit(h["birim_maliyet"], 0.09));
    }
}

// Two Adana Kebap take 2 x 200 gram of mince and 2 flatbreads; with one flatbread left, the order still
// goes through and the stock stops at zero.
TEST_F(Stok, SiparisRecetesiniStoktanDuser) {
    // 2 × 200 g of mince takes 8000 down to 7600, two flatbreads take 40 down to 38, and Yogurt,
    // not in the recipe, stays as it was.
    const Json a = siparisVer(masaId("Masa 1"), Json::array({satir("Adana Kebap", "Normal", {}, 2)}));
    EXPECT_EQ(hammadde("Dana Kiyma")["stok"], 7600);
    EXPECT_EQ(hammadde("Lavas")["stok"], 38);
    EXPECT_EQ(hammadde("Yogurt")["stok"], 6000);
    const std::string kalem = a["kalemler"][0]["id"].dump();
    // The sale leaves one movement per recipe material, tied to its order line.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM stok_hareketleri WHERE tip = 'satis' AND kalem_id = " + kalem), 2);
    // Amounts are stored in thousandths: 400 g is 400000.
    EXPECT_EQ(sayi("SELECT miktar FROM stok_hareketleri WHERE tip = 'satis' AND hammadde = 'Dana Kiyma'"), 400'000);

    // With one flatbread counted, an order of two needs one more than is left.
    ASSERT_TRUE(islem("hareket", {{"hammadde_id", hammaddeId("Lavas")}, {"tip", "sayim"}, {"miktar", 1.0}}).ok());
    const Json b = siparisVer(masaId("Masa 1"), Json::array({satir("Adana Kebap", "Normal", {}, 2)}));
    // The bill now holds two lines, the earlier order's and this one's.
    EXPECT_EQ(b["kalemler"].size(), 2u);
    EXPECT_EQ(hammadde("Lavas")["stok"], 0);
    EXPECT_EQ(hammadde("Lavas")["dusuk"], true);
    // The mince drops by another 400: 7600 − 400 = 7200.
    EXPECT_EQ(hammadde("Dana Kiyma")["stok"], 7200);
}

// Cost and profit of a product with two materials, worked out here from the lists.
TEST_F(Stok, ReceteMaliyetiVeKari) {
    const int64_t urun = urunId("Lahmacun");  // 90.00 at 10 % VAT, no recipe yet
    const int64_t kiyma = hammaddeId("Dana Kiyma");
    const int64_t lavas = hammaddeId("Lavas");
    // 60.5 g and later 19.5 g of the same material merge into one line of 80 g.
    ASSERT_TRUE(islem("recete_ekle", {{"urun_id", urun}, {"hammadde_id", kiyma}, {"miktar", 60.5}}).ok());
    ASSERT_TRUE(islem("recete_ekle", {{"urun_id", urun}, {"hammadde_id", lavas}, {"miktar", 1.0}}).ok());
    // The same material again adds to its line.
    ASSERT_TRUE(islem("recete_ekle", {{"urun_id", urun}, {"hammadde_id", kiyma}, {"miktar", 19.5}}).ok());

    const Json r = recete(urun);
    ASSERT_TRUE(r["ok"] == true) << r.dump();
    ASSERT_EQ(r["recete"].size(), 2u);
    const Json& k = r["recete"][0];
    EXPECT_EQ(k["ad"], "Dana Kiyma");
    EXPECT_EQ(k["hammadde_id"], kiyma);
    EXPECT_EQ(k["miktar"], 80);
    EXPECT_EQ(k["birim"], "gram");
    // The costs are rebuilt from the list's unit prices: 80 × 0.45 = 36.00 of mince plus one
    // flatbread.
    const double kiymaMaliyet = 80 * hammadde("Dana Kiyma")["birim_maliyet"].get<double>();
    const double lavasMaliyet = 1 * hammadde("Lavas")["birim_maliyet"].get<double>();
    EXPECT_TRUE(tutarEsit(k["maliyet"], kiymaMaliyet));
    EXPECT_TRUE(tutarEsit(r["recete"][1]["maliyet"], lavasMaliyet));
    const double toplam = kiymaMaliyet + lavasMaliyet;
    // The price without 10 % VAT, rounded to cents: 90 / 1.10 = 81.818... becomes 81.82.
    const double matrah = std::round(90.0 / 1.10 * 100) / 100;
    EXPECT_TRUE(tutarEsit(r["toplam_maliyet"], toplam));
    EXPECT_TRUE(tutarEsit(r["matrah"], matrah));
    EXPECT_NEAR(r["kar"].get<double>(), matrah - toplam, 1e-9);
    // The profit as a percent of the net price, rounded to two decimals.
    EXPECT_NEAR(r["kar_yuzde"].get<double>(), std::round((matrah - toplam) / matrah * 10000) / 100, 1e-9);

    // A line goes at once; the costs follow.
    ASSERT_TRUE(islem("recete_sil", {{"id", r["recete"][1]["id"]}}).ok());
    const Json sonra = recete(urun);
    EXPECT_EQ(sonra["recete"].size(), 1u);
    EXPECT_TRUE(tutarEsit(sonra["toplam_maliyet"], kiymaMaliyet));
    // A product without a recipe costs nothing and keeps its whole price.
    const Json bos = recete(urunId("Cay"));
    EXPECT_TRUE(bos["recete"].empty());
    EXPECT_TRUE(tutarEsit(bos["toplam_maliyet"], 0.0));
    // With no cost the whole net price is profit, so the percent is 100.
    EXPECT_TRUE(tutarEsit(bos["kar_yuzde"], 100.0));
    // An unknown product gets an error rather than an empty recipe.
    EXPECT_EQ(get(std::string(kStok) + "?islem=recete&urun=99999", token("sahip")).hata(), "Urun bulunamadi");
}

// One request is held to a ceiling; so is what several leave together. A refusal changes nothing.
TEST_F(Stok, SinirSonucaDaUygulanir) {
    const int64_t kiyma = hammaddeId("Dana Kiyma");
    const int64_t urun = urunId("Lahmacun");
    struct Adim {
        const char* islem;
        Json govde;
        const char* hata;  // "" when it passes
    };
    // Stock may reach 1000000 gram: 999999 + 2 is refused, + 1 lands exactly on the ceiling, and
    // after it even + 0.001 is refused; recipe lines merge, so 60000 + 50000 = 110000 is refused
    // while 60000 + 40000 = 100000 passes.
    const Adim adimlar[] = {
        {"hareket", {{"hammadde_id", kiyma}, {"tip", "sayim"}, {"miktar", 999999}}, ""},
        {"hareket", {{"hammadde_id", kiyma}, {"tip", "giris"}, {"miktar", 2}}, "Stok en fazla 1000000 gram olabilir"},
        {"hareket", {{"hammadde_id", kiyma}, {"tip", "giris"}, {"miktar", 1}}, ""},
        {"hareket", {{"hammadde_id", kiyma}, {"tip", "giris"}, {"miktar", 0.001}}, "Stok en fazla 1000000 gram olabilir"},
        {"recete_ekle", {{"urun_id", urun}, {"hammadde_id", kiyma}, {"miktar", 60000}}, ""},
        {"recete_ekle", {{"urun_id", urun}, {"hammadde_id", kiyma}, {"miktar", 50000}}, "Recete miktari en fazla 100000 olabilir"},
        {"recete_ekle", {{"urun_id", urun}, {"hammadde_id", kiyma}, {"miktar", 40000}}, ""},
    };
    for (const Adim& a : adimlar) {
        const std::string once = dokum();
        const Cevap c = islem(a.islem, a.govde);
        // An empty expected error means the step must pass.
        if (*a.hata) {
            // Each refusal must come as a 409 and leave the dump as it was.
            EXPECT_EQ(c.durum, 409) << a.govde.dump();
            EXPECT_EQ(c.hata(), a.hata) << a.govde.dump();
            EXPECT_EQ(dokum(), once) << a.govde.dump();
        } else {
            EXPECT_TRUE(c.ok()) << a.govde.dump() << c.ham;
        }
    }
    EXPECT_EQ(hammadde("Dana Kiyma")["stok"], 1000000);
    EXPECT_EQ(recete(urun)["recete"][0]["miktar"], 100000);
}

TEST_F(Stok, KullanilmayanHammaddeSilinirHareketleriKalir) {
    const int64_t lavas = hammaddeId("Lavas");
    // Lavas is first taken out of the Adana Kebap recipe, since a material still used in a recipe
    // cannot be deleted.
    const Json r = recete(urunId("Adana Kebap"));
    for (const Json& satir : r["recete"]) {
        if (satir["hammadde_id"] == lavas) {
            ASSERT_TRUE(islem("recete_sil", {{"id", satir["id"]}}).ok());
        }
    }
    ASSERT_TRUE(islem("hareket", {{"hammadde_id", lavas}, {"tip", "giris"}, {"miktar", 10.0}}).ok());
    ASSERT_TRUE(islem("hammadde_sil", {{"id", lavas}}).ok());
    EXPECT_TRUE(hammadde("Lavas").is_null());
    // Its movement rows stay, holding the name but no longer the material's id.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM stok_hareketleri WHERE hammadde = 'Lavas' AND hammadde_id IS NULL"), 2);
    // The purchase is still an expense.
    const std::tm gun = zaman::yerel(std::time(nullptr));
    char bugun[16];
    std::strftime(bugun, sizeof bugun, "%Y-%m-%d", &gun);
    const Json rapor = sahipGet(std::string("/api/v1/yonetim_rapor.php?bas=") + bugun + "&bit=" + bugun);
    // The 10 flatbreads bought still count as 25.00 of expense after their material is gone.
    EXPECT_TRUE(tutarEsit(rapor["gider"], 25.0));
}

// Purchases are the report's expenses; counts, waste, issues, sales and opening stock are not.
TEST_F(Stok, AlimlarRapordaGiderdir) {
    const int64_t yogurt = hammaddeId("Yogurt");  // 0.08 a gram
    const int64_t kahve = hammaddeId("Kahve");    // 0.80 a gram
    // Only the two purchases ("giris") may count as expense; the waste, the count and the issue
    // must not.
    for (const auto& [id, tip, miktar] :
         {std::tuple{yogurt, "giris", 500.0}, std::tuple{kahve, "giris", 250.25}, std::tuple{yogurt, "fire", 100.0},
          std::tuple{kahve, "sayim", 1000.0}, std::tuple{yogurt, "cikis", 50.0}}) {
        ASSERT_TRUE(islem("hareket", {{"hammadde_id", id}, {"tip", tip}, {"miktar", miktar}}).ok());
    }
    // Stock given when a material is added is an opening stock and costs nothing in the report.
    ASSERT_TRUE(islem("hammadde_ekle",
                      {{"ad", "Un"}, {"birim", "kg"}, {"min_stok", 5.0}, {"birim_maliyet", 30.0}, {"stok", 20.0}})
                    .ok());
    siparisVer(masaId("Masa 2"), Json::array({satir("Ayran", "Normal")}));
    // The Ayran is paid in cash, with no discount, complimentary line, customer or points, so the
    // turnover is its full price of 40.00.
    sahipPost("/api/v1/odeme.php", {{"adisyon_id", adisyon(masaId("Masa 2"))["adisyon_id"]},
                                    {"tip", "nakit"},
                                    {"iskonto_tip", "yok"},
                                    {"iskonto_deger", 0.0},
                                    {"ikram_idler", Json::array()},
                                    {"musteri_id", 0},
                                    {"kullan_puan", 0}});
    const std::tm gun = zaman::yerel(std::time(nullptr));
    char bugun[16];
    std::strftime(bugun, sizeof bugun, "%Y-%m-%d", &gun);
    const Json rapor = sahipGet(std::string("/api/v1/yonetim_rapor.php?bas=") + bugun + "&bit=" + bugun);
    // 250.25 × 0.80 = 200.20 after rounding to cents, so the expense is 240.20 and the net profit
    // is 40.00 − 240.20 = −200.20.
    const double gider = 500 * 0.08 + std::round(250.25 * 0.80 * 100) / 100;  // 40.00 + 200.20
    EXPECT_TRUE(tutarEsit(rapor["gider"], gider));
    EXPECT_TRUE(tutarEsit(rapor["ciro"], 40.0));
    EXPECT_NEAR(rapor["net_kar"].get<double>(), 40.0 - gider, 1e-9);
    EXPECT_EQ(hammadde("Un")["stok"], 20);
}

TEST_F(Stok, TopluYuklemeEklerAtlarVeSayar) {
    // Rows are numbered from 1: Sut, Kahve Cekirdegi, Un, with "KG" in capitals and a decimal
    // comma, and Tuz are added; 5 to 12 are skipped, including Lavas, which already exists, and
    // the second Sut, which repeats an earlier row.
    const Json satirlar = Json::parse(R"([
        ["Sut", "ml", "5000", "1000", "0.05"],
        ["Kahve Cekirdegi", "gram", "2000", "500", "0.80"],
        ["Un", "KG", "10", "2", "12,5"],
        ["Tuz", "gram", "0", "0", "0"],
        ["Seker", "paket", "10", "2", "5"],
        ["Pirinc", "kg", "abc", "2", "5"],
        ["Bulgur", "kg", "-5", "2", "5"],
        ["Nohut", "kg", "", "", ""],
        ["Mercimek"],
        ["", "kg", "1", "1", "1"],
        ["Lavas", "adet", "100", "20", "2"],
        ["Sut", "lt", "5", "1", "30"]
    ])");
    const Cevap c = islem("toplu_yukle", {{"satirlar", satirlar}});
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_EQ(c.govde["eklenen"], 4);
    EXPECT_EQ(c.govde["atlanan"], 8);
    // Each skipped row by its place among the rows sent, and why.
    std::map<int, std::string> nedenler;
    for (const Json& a : c.govde["atlananlar"]) nedenler[a["sira"].get<int>()] = a["neden"].get<std::string>();
    // Row 11, the existing Lavas, is left out here; the size check below still requires it among
    // the skipped rows.
    const std::map<int, std::string> beklenen{{5, "bilinmeyen birim"}, {6, "gecersiz sayi"}, {7, "gecersiz sayi"},
                                              {8, "gecersiz sayi"},    {9, "eksik alan"},   {10, "ad bos"},
                                              {12, "ayni adli hammadde var"}};
    for (const auto& [sira, neden] : beklenen) EXPECT_EQ(nedenler[sira], neden) << sira;
    EXPECT_EQ(nedenler.size(), 8u);
    const Json sut = hammadde("Sut");
    EXPECT_EQ(sut["birim"], "ml");
    EXPECT_EQ(sut["stok"], 5000);
    EXPECT_EQ(sut["min_stok"], 1000);
    EXPECT_TRUE(tutarEsit(sut["birim_maliyet"], 0.05));
    const Json un = hammadde("Un");
    EXPECT_EQ(un["birim"], "kg");
    EXPECT_TRUE(tutarEsit(un["birim_maliyet"], 12.5));
    // Zero stock at a minimum of zero is "at or under", so Tuz is flagged low.
    EXPECT_EQ(hammadde("Tuz")["dusuk"], true);
    EXPECT_EQ(hammadde("Lavas")["stok"], 40);  // kept as it was
    for (const char* ad : {"Seker", "Pirinc", "Bulgur", "Nohut", "Mercimek"}) EXPECT_TRUE(hammadde(ad).is_null()) << ad;
    // Opening stock is a count, not a purchase.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM stok_hareketleri WHERE tip = 'giris'"), 0);

    const std::string once = dokum();
    // A row sent as one text rather than as an array refuses the whole request, and nothing is
    // written.
    EXPECT_EQ(islem("toplu_yukle", {{"satirlar", Json::array({"Sut;ml;1;1;1"})}}).hata(), "Gecersiz istek (satirlar)");
    EXPECT_EQ(dokum(), once);
}

TEST_F(Stok, MenuDuzenleYetkisiIster) {
    const std::string once = dokum();
    // The cashier and the waiter may neither read nor change stock, and their refusals change
    // nothing.
    EXPECT_EQ(get(std::string(kStok) + "?islem=liste", token("kasiyer")).hata(), "Yetkiniz yok");
    EXPECT_EQ(get(std::string(kStok) + "?islem=recete&urun=1", token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(islem("hareket", {{"hammadde_id", 1}, {"tip", "giris"}, {"miktar", 5.0}}, "kasiyer").hata(),
              "Yetkiniz yok");
    EXPECT_EQ(dokum(), once);
    // An unknown action is refused even for the owner.
    EXPECT_EQ(get(std::string(kStok) + "?islem=sayim", token("sahip")).hata(), "Bilinmeyen islem");
}

}  // namespace
}  // namespace demo::test
