// Menu management and the bulk product import: two category levels, products on and off sale, prices
// that never reach back into bills, deletion of products that bills still hold.
#include "demo_ortami.h"

#include <map>

namespace demo::test {
namespace {

// Management endpoint; every helper below posts here with the operation named in the "islem" key
// of the body.
const char* const kMenu = "/api/v1/yonetim_menu.php";
// Bulk import endpoint; the query's islem=yukle is required, since the same path without it
// answers "Bilinmeyen islem" (see TopluYuklemeBozukIstegiReddeder).
const char* const kToplu = "/api/v1/toplu_urun.php?islem=yukle";

// Fixture that reads the management list and sends management operations as the owner unless
// another user is named, on top of the demo environment's seeded menu.
class MenuYonetimi : public DemoOrtami {
protected:
    // Each call fetches a fresh list, so every lookup below sees the state left by the operations
    // before it.
    Json liste() { return sahipGet(std::string(kMenu) + "?islem=liste")["kategoriler"]; }
    // First category whose name matches; a missing name is a non-fatal failure, and the empty
    // object returned lets the test go on, with every field read from it null.
    Json kategori(const std::string& ad) {
        for (const Json& k : liste()) {
            if (k["ad"] == ad) return k;
        }
        ADD_FAILURE() << "kategori yok: " << ad;
        return Json::object();
    }
    // Reads the id of the matched category, so a missing name yields no usable id and the reported
    // failure from kategori() explains why.
    int64_t kategoriId(const std::string& ad) { return kategori(ad)["id"].get<int64_t>(); }
    // The product of this name in the management list, or null.
    Json yonetimUrunu(const std::string& ad) {
        for (const Json& k : liste()) {
            for (const Json& u : k["urunler"]) {
                if (u["ad"] == ad) return u;
            }
        }
        return nullptr;
    }
    // The product of this name in order entry's menu, with its category's name, or null.
    Json menudeki(const std::string& ad) {
        // Order entry's menu is read with the owner's token, and only products it offers are found
        // here, which is how the tests tell an off or deleted product from one on sale.
        const Json menu = sahipGet("/api/v1/menu.php");
        for (const Json& k : menu["kategoriler"]) {
            // Taken by value so the category name can be written into this copy without changing
            // the fetched menu.
            for (Json u : k["urunler"]) {
                if (u["ad"] == ad) {
                    u["kategori"] = k["ad"];
                    return u;
                }
            }
        }
        return nullptr;
    }
    // The body starts with the operation name and merges the given fields into it; a field of the
    // same name in govde replaces the one already set.
    Cevap islem(const std::string& ad, Json govde, const std::string& kullanici = "sahip") {
        Json g = {{"islem", ad}};
        g.update(govde);
        return post(kMenu, g, token(kullanici));
    }
    // Adds a product with an empty description, defaulting to the kitchen printer and a 10 percent
    // VAT rate, and returns the new id.
    int64_t urunEkle(int64_t kategori, const std::string& ad, double fiyat, const std::string& yer = "mutfak",
                     double kdv = 10.0) {
        const Cevap c = islem("urun_ekle", {{"kategori_id", kategori},
                                            {"ad", ad},
                                            {"aciklama", ""},
                                            {"fiyat", fiyat},
                                            {"mutfak_yazici", yer},
                                            {"kdv_orani", kdv}});
        EXPECT_TRUE(c.ok()) << c.ham;
        // An answer without an id gives 0, after the expectation above has already recorded the
        // failure.
        return c.govde.value("id", int64_t{0});
    }
};

// Checks the list's order, the parent links, the types of product fields and the split between the
// management list and order entry.
TEST_F(MenuYonetimi, ListeIkiDuzeyiVeUrunAlanlariniVerir) {
    const Json kategoriler = liste();
    std::vector<std::string> adlar;
    for (const Json& k : kategoriler) adlar.push_back(k["ad"]);
    // The sub-category follows its main category.
    EXPECT_EQ(adlar, (std::vector<std::string>{"Ana Yemekler", "Pideler", "Icecekler", "Taze Sikma", "Tatlilar",
                                               "Ekmek ve Yan Urunler"}));
    // Main categories carry a null parent, not 0.
    EXPECT_TRUE(kategoriler[0]["ust_kategori_id"].is_null());
    // Position 3 is "Taze Sikma" and position 2 is "Icecekler", so the sub-category points at the
    // main category listed just before it.
    EXPECT_EQ(kategoriler[3]["ust_kategori_id"], kategoriler[2]["id"]);

    const Json nar = yonetimUrunu("Nar Suyu");
    ASSERT_TRUE(nar.is_object());
    // Nar Suyu is seeded off, and it still appears in the management list.
    EXPECT_EQ(nar["aktif"], 0);
    const Json kebap = yonetimUrunu("Adana Kebap");
    ASSERT_TRUE(kebap.is_object());
    // Ids are integers, prices are floats even when whole (280.0), and the VAT rate is an integer.
    EXPECT_TRUE(kebap["id"].is_number_integer());
    EXPECT_TRUE(kebap["fiyat"].is_number_float());
    EXPECT_TRUE(tutarEsit(kebap["fiyat"], 280.0));
    EXPECT_EQ(kebap["kdv_orani"], 10);
    EXPECT_TRUE(kebap["kdv_orani"].is_number_integer());
    EXPECT_EQ(kebap["mutfak_yazici"], "mutfak");
    EXPECT_EQ(kebap["aktif"], 1);
    EXPECT_EQ(yonetimUrunu("Kola")["mutfak_yazici"], "bar");
    // An off product is listed here but not offered to order entry.
    EXPECT_TRUE(menudeki("Nar Suyu").is_null());
    // The category added by menudeki() shows which category order entry groups the product under.
    EXPECT_EQ(menudeki("Portakal Suyu")["kategori"], "Taze Sikma");
}

// One category-adding case: the new name, its intended parent, and the exact error expected, if
// any.
struct KategoriDurumu {
    const char* ad;
    const char* kategoriAdi;
    const char* ust;   // "" main, otherwise the parent's name ("?" an unknown id)
    const char* hata;  // "" when accepted
};

// Lets googletest print a case by its short name in failure messages instead of dumping the
// struct.
void PrintTo(const KategoriDurumu& d, std::ostream* os) {
    *os << d.ad;
}

// Runs the menu fixture once per KategoriDurumu value.
class KategoriEkleme : public MenuYonetimi, public ::testing::WithParamInterface<KategoriDurumu> {};

// Adds a category under the named parent and checks either the exact refusal with nothing changed,
// or the stored category.
TEST_P(KategoriEkleme, IkiDuzeyKuraliUygulanir) {
    const KategoriDurumu& d = GetParam();
    const std::string ust = d.ust;
    // An empty parent sends 0 for a main category; "?" sends 99999, which no seeded category has;
    // any other value is looked up by name.
    const int64_t ustId = ust.empty() ? 0 : ust == "?" ? 99999 : kategoriId(ust);
    // Snapshot of the stored state before the call; a refused request must leave it identical.
    const std::string once = dokum();
    const Cevap c = islem("kat_ekle", {{"ad", d.kategoriAdi}, {"ust_kategori_id", ustId}});
    // A non-empty error text marks a case that must be refused.
    if (*d.hata) {
        EXPECT_FALSE(c.ok()) << c.ham;
        EXPECT_EQ(c.hata(), d.hata);
        EXPECT_EQ(dokum(), once);
        return;
    }
    ASSERT_TRUE(c.ok()) << c.ham;
    // The new category is found by the id in the answer, not by name, because a duplicate name may
    // exist under another parent.
    Json k;
    for (const Json& e : liste()) {
        if (e["id"] == c.govde["id"]) k = e;
    }
    ASSERT_TRUE(k.is_object()) << c.ham;
    EXPECT_EQ(k["ad"], d.kategoriAdi);
    // A main category is read back with a null parent, even though 0 was sent.
    EXPECT_EQ(k["ust_kategori_id"], ustId == 0 ? Json(nullptr) : Json(ustId));
    // A new category starts with no products.
    EXPECT_TRUE(k["urunler"].empty());
}

// Each case's ad becomes the test name suffix; the same name is refused at the same level but
// allowed under another parent, and a name of only spaces counts as empty.
INSTANTIATE_TEST_SUITE_P(Durumlar, KategoriEkleme,
                         ::testing::Values(KategoriDurumu{"AnaKategori", "Corbalar", "", ""},
                                           KategoriDurumu{"AnaKategoriAltinda", "Soguk Tatlilar", "Tatlilar", ""},
                                           // "Taze Sikma" is a sub-category itself: no third level.
                                           KategoriDurumu{"AltKategoriAltinda", "Narenciye", "Taze Sikma",
                                                          "Alt kategorinin altina kategori eklenemez"},
                                           KategoriDurumu{"BilinmeyenUst", "Corbalar", "?", "Ust kategori bulunamadi"},
                                           KategoriDurumu{"AyniDuzeydeAyniAd", "Pideler", "",
                                                          "Bu adla bir kategori zaten var"},
                                           KategoriDurumu{"BaskaUstAltindaAyniAdOlur", "Pideler", "Tatlilar", ""},
                                           KategoriDurumu{"BosAd", "   ", "", "Gecersiz istek (ad)"}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A product added to a new sub-category is offered at once, prices an order, and can be taken off
// sale and put back.
TEST_F(MenuYonetimi, EklenenUrunSiparisteGorunurKapatilinceCikar) {
    // Assumes kat_ekle succeeds; the id is read straight from the answer.
    const int64_t alt = islem("kat_ekle", {{"ad", "Soguk Tatlilar"}, {"ust_kategori_id", kategoriId("Tatlilar")}})
                            .govde["id"]
                            .get<int64_t>();
    // "yok" as the preparation place and a 20 percent rate are both accepted and stored as sent.
    const int64_t id = urunEkle(alt, "Kazandibi", 95.5, "yok", 20.0);
    const Json u = yonetimUrunu("Kazandibi");
    EXPECT_EQ(u["id"], id);
    EXPECT_TRUE(tutarEsit(u["fiyat"], 95.5));
    EXPECT_EQ(u["mutfak_yazici"], "yok");
    EXPECT_EQ(u["kdv_orani"], 20);
    EXPECT_EQ(u["aktif"], 1);
    const Json menude = menudeki("Kazandibi");
    ASSERT_TRUE(menude.is_object());
    EXPECT_EQ(menude["kategori"], "Soguk Tatlilar");
    EXPECT_TRUE(tutarEsit(menude["fiyat"], 95.5));
    // Ordering one Kazandibi makes the bill total its price, and the bill line carries the
    // product's VAT rate.
    const Json a = siparisVer(masaId("Masa 2"), Json::array({satir("Kazandibi")}));
    EXPECT_TRUE(tutarEsit(a["toplam"], 95.5));
    EXPECT_EQ(a["kalemler"][0]["kdv_orani"], 20);

    // urun_aktif takes only the id and toggles the flag: this first call turns the product off,
    // and the second one below turns it back on.
    ASSERT_TRUE(islem("urun_aktif", {{"id", id}}).ok());
    EXPECT_EQ(yonetimUrunu("Kazandibi")["aktif"], 0);
    EXPECT_TRUE(menudeki("Kazandibi").is_null());
    // The order names the product by id, without the menu, so the server itself must refuse an off
    // product; it answers as if the product did not exist.
    const Cevap red =
        post("/api/v1/siparis.php",
             {{"masa_id", masaId("Masa 2")},
              {"kalemler",
               Json::array(
                   {{{"urun_id", id}, {"adet", 1}, {"not", ""}, {"varyasyon_id", 0}, {"ekstra_ids", Json::array()}}})}},
             token("garson"));
    EXPECT_EQ(red.hata(), "Urun bulunamadi");

    // The second toggle restores it to order entry.
    ASSERT_TRUE(islem("urun_aktif", {{"id", id}}).ok());
    EXPECT_TRUE(menudeki("Kazandibi").is_object());
}

// Editing a product changes what the next order charges, never the line already on the bill.
TEST_F(MenuYonetimi, FiyatDegisikligiAdisyondakiKalemiDegistirmez) {
    const int64_t m = masaId("Masa 4");
    // Two Sutlac at 90.00 make a single line of 180.00.
    siparisVer(m, Json::array({satir("Sutlac", "", {}, 2)}));
    const int64_t id = urunId("Sutlac");
    const Cevap c = islem("urun_duzenle", {{"id", id},
                                           {"ad", "Firin Sutlac"},
                                           {"aciklama", "Firinda"},
                                           {"fiyat", 110.0},
                                           {"mutfak_yazici", "mutfak"},
                                           {"aktif", 1},
                                           {"kdv_orani", 10.0}});
    ASSERT_TRUE(c.ok()) << c.ham;
    Json a = adisyon(m);
    ASSERT_EQ(a["kalemler"].size(), 1u);
    // The existing line keeps the old name and unit price after the edit.
    EXPECT_EQ(a["kalemler"][0]["urun"], "Sutlac");
    EXPECT_TRUE(tutarEsit(a["kalemler"][0]["fiyat"], 90.0));
    // The next order is priced and named as edited.
    a = siparisVer(m, Json::array({satir("Firin Sutlac")}));
    EXPECT_EQ(a["kalemler"][1]["urun"], "Firin Sutlac");
    EXPECT_TRUE(tutarEsit(a["kalemler"][1]["fiyat"], 110.0));
    // 180.00 from the old line plus 110.00 from the new one gives 290.00.
    EXPECT_TRUE(tutarEsit(a["toplam"], 290.0));
    EXPECT_EQ(yonetimUrunu("Firin Sutlac")["aciklama"], "Firinda");
}

// A key left out keeps its stored value.
TEST_F(MenuYonetimi, DuzenlemedeGonderilmeyenAlanKorunur) {
    // Nar Suyu is seeded off, on the bar printer, with an "aciklama" of "Mevsiminde", so each of
    // its fields is easy to check after a price-only edit.
    const int64_t id = yonetimUrunu("Nar Suyu")["id"];
    ASSERT_TRUE(islem("urun_duzenle", {{"id", id}, {"fiyat", 130.0}}).ok());
    const Json u = yonetimUrunu("Nar Suyu");
    EXPECT_TRUE(tutarEsit(u["fiyat"], 130.0));
    // Sending only the price must not switch the product on.
    EXPECT_EQ(u["aktif"], 0);
    EXPECT_EQ(u["mutfak_yazici"], "bar");
    EXPECT_EQ(u["aciklama"], "Mevsiminde");
    EXPECT_EQ(u["kdv_orani"], 10);
}

// A product that no bill holds is removed outright, not just hidden.
TEST_F(MenuYonetimi, AdisyondaOlmayanUrunTamamenSilinir) {
    const int64_t id = urunId("Kasarli Pide");
    ASSERT_TRUE(islem("urun_sil", {{"id", id}}).ok());
    EXPECT_TRUE(yonetimUrunu("Kasarli Pide").is_null());
    // The row is gone from the table itself, and its variations with it.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM urunler WHERE id = " + std::to_string(id)), 0);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM varyasyonlar WHERE urun_id = " + std::to_string(id)), 0);
    // The product options endpoint no longer knows the id.
    EXPECT_EQ(get("/api/v1/urun_secenek.php?urun=" + std::to_string(id), token("sahip")).hata(), "Urun bulunamadi");
}

// Masa 3's open bill holds Adana Kebap: deleting it takes it off sale, and the bill is paid as ordered.
TEST_F(MenuYonetimi, AcikAdisyondakiUrunSatistanKalkarKalemKalir) {
    const int64_t masa3 = masaId("Masa 3");
    const Json once = adisyon(masa3);
    const int64_t id = urunId("Adana Kebap");
    ASSERT_TRUE(islem("urun_sil", {{"id", id}}).ok());
    EXPECT_TRUE(yonetimUrunu("Adana Kebap").is_null());
    EXPECT_TRUE(menudeki("Adana Kebap").is_null());
    // The deleted product cannot be toggled back on, so it is really gone from the menu, not
    // merely switched off.
    EXPECT_EQ(islem("urun_aktif", {{"id", id}}).hata(), "Urun bulunamadi");
    // The open bill's lines are compared before and after the delete and must be equal, names and
    // prices included.
    EXPECT_EQ(adisyon(masa3)["kalemler"], once["kalemler"]);
    const Cevap c = post("/api/v1/odeme.php",
                         {{"adisyon_id", once["adisyon_id"]},
                          {"tip", "nakit"},
                          {"iskonto_tip", "yok"},
                          {"iskonto_deger", 0.0},
                          {"ikram_idler", Json::array()},
                          {"musteri_id", 0},
                          {"kullan_puan", 0}},
                         token("kasiyer"));
    ASSERT_TRUE(c.ok()) << c.ham;
    // 750.00 is the total of Masa 3's seeded bill, paid in cash with no discount.
    EXPECT_TRUE(tutarEsit(c.govde["net"], 750.0));
    // A new product may take the deleted one's name.
    urunEkle(kategoriId("Ana Yemekler"), "Adana Kebap", 300.0);
    // The new product is the one order entry now offers at 300.00.
    EXPECT_TRUE(tutarEsit(menudeki("Adana Kebap")["fiyat"], 300.0));
}

// One refused product operation: the operation name, a JSON body template, and the exact error
// expected.
struct UrunReddi {
    const char* ad;
    const char* islem;
    const char* govde;  // {KATEGORI}: Tatlilar, {URUN}: Sutlac (of Tatlilar)
    const char* hata;
};

void PrintTo(const UrunReddi& d, std::ostream* os) {
    *os << d.ad;
}

// Runs the menu fixture once per UrunReddi value.
class UrunReddedilir : public MenuYonetimi, public ::testing::WithParamInterface<UrunReddi> {};

// Sends each malformed or conflicting request and checks the exact error and that the stored state
// did not change.
TEST_P(UrunReddedilir, HicbirSeyDegismez) {
    const UrunReddi& d = GetParam();
    std::string govde = d.govde;
    // Each placeholder is replaced by a real id; the search restarts after every replacement until
    // none is left, and the digits put in cannot form a placeholder again.
    for (const auto& [yer, deger] :
         {std::pair<std::string, int64_t>{"{KATEGORI}", kategoriId("Tatlilar")}, {"{URUN}", urunId("Sutlac")}}) {
        for (auto p = govde.find(yer); p != std::string::npos; p = govde.find(yer))
            govde.replace(p, yer.size(), std::to_string(deger));
    }
    // The template is parsed only after substitution, and the operation name is added here, so
    // templates never carry it.
    Json g = Json::parse(govde);
    g["islem"] = d.islem;
    const std::string once = dokum();
    // Posted directly rather than through islem() because the body is already complete.
    const Cevap c = post(kMenu, g, token("sahip"));
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), d.hata);
    EXPECT_EQ(dokum(), once);
}

// A placeholder inside quotes, as in KategoriMetin, becomes a string id and is refused. Kunefe and
// Baklava already exist in Tatlilar, so adding or renaming to them clashes. An aktif of 2 and a
// fractional id are refused as invalid.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, UrunReddedilir,
    ::testing::Values(
        UrunReddi{"FiyatNegatif", "urun_ekle", R"({"kategori_id":{KATEGORI},"ad":"Tulumba","fiyat":-1.0})",
                  "Gecersiz istek (fiyat)"},
        UrunReddi{"FiyatMetin", "urun_ekle", R"({"kategori_id":{KATEGORI},"ad":"Tulumba","fiyat":"90"})",
                  "Gecersiz istek (fiyat)"},
        UrunReddi{"FiyatYok", "urun_ekle", R"({"kategori_id":{KATEGORI},"ad":"Tulumba"})", "Gecersiz istek (fiyat)"},
        UrunReddi{"AdBos", "urun_ekle", R"({"kategori_id":{KATEGORI},"ad":"  ","fiyat":90.0})", "Gecersiz istek (ad)"},
        UrunReddi{
            "AdCokUzun", "urun_ekle",
            R"({"kategori_id":{KATEGORI},"ad":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx","fiyat":90.0})",
            "Gecersiz istek (ad)"},
        UrunReddi{"BilinmeyenYer", "urun_ekle",
                  R"({"kategori_id":{KATEGORI},"ad":"Tulumba","fiyat":90.0,"mutfak_yazici":"kasa"})",
                  "Gecersiz istek (mutfak_yazici)"},
        UrunReddi{"BilinmeyenKdv", "urun_ekle",
                  R"({"kategori_id":{KATEGORI},"ad":"Tulumba","fiyat":90.0,"kdv_orani":8.0})",
                  "Gecersiz KDV orani (1, 10 veya 20)"},
        UrunReddi{"BilinmeyenKategori", "urun_ekle", R"({"kategori_id":99999,"ad":"Tulumba","fiyat":90.0})",
                  "Kategori bulunamadi"},
        UrunReddi{"KategoriMetin", "urun_ekle", R"({"kategori_id":"{KATEGORI}","ad":"Tulumba","fiyat":90.0})",
                  "Gecersiz istek (kategori_id)"},
        UrunReddi{"AyniKategorideAyniAd", "urun_ekle", R"({"kategori_id":{KATEGORI},"ad":"Kunefe","fiyat":90.0})",
                  "Bu kategoride ayni adli urun var"},
        UrunReddi{"DuzenleAyniAd", "urun_duzenle", R"({"id":{URUN},"ad":"Baklava","fiyat":90.0})",
                  "Bu kategoride ayni adli urun var"},
        UrunReddi{"DuzenleBilinmeyen", "urun_duzenle", R"({"id":99999,"ad":"Tulumba","fiyat":90.0})",
                  "Urun bulunamadi"},
        UrunReddi{"DuzenleAktifIki", "urun_duzenle", R"({"id":{URUN},"ad":"Sutlac","fiyat":90.0,"aktif":2})",
                  "Gecersiz istek (aktif)"},
        UrunReddi{"AktifBilinmeyen", "urun_aktif", R"({"id":99999})", "Urun bulunamadi"},
        UrunReddi{"SilKesirli", "urun_sil", R"({"id":1.5})", "Gecersiz istek (id)"},
        UrunReddi{"SilBilinmeyen", "urun_sil", R"({"id":99999})", "Urun bulunamadi"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Thirteen rows are posted; rows 1, 2, 4 and 5 are added and the other nine are skipped. Row 3 is
// skipped because Kunefe already exists.
TEST_F(MenuYonetimi, TopluYuklemeEklerAtlarVeSayar) {
    const Json satirlar = Json::parse(R"([
        ["Sicak Icecekler", "Turk Kahvesi", "45", "bar", "10"],
        ["Tatlilar", "Cheesecake", "90", "mutfak", "10"],
        ["Tatlilar", "Kunefe", "200", "mutfak", "10"],
        ["Tatlilar", "Profiterol", "12,50", "Mutfak", "20"],
        ["Corbalar", "Mercimek", "60"],
        ["Corbalar", "Ezogelin", "abc", "mutfak", "10"],
        ["Corbalar", "Yayla", "-5", "mutfak", "10"],
        ["Corbalar", "   ", "50", "mutfak", "10"],
        ["Corbalar", "Tavuk Suyu", "50", "kasa", "10"],
        ["Corbalar", "Iskembe", "50", "mutfak", "8"],
        ["Corbalar", "Paca"],
        ["", "Kelle", "50", "mutfak", "10"],
        ["Sicak Icecekler", "Turk Kahvesi", "50", "bar", "10"]
    ])");
    // The import answers success even though most rows fail; skipped rows are reported, not
    // treated as an error.
    const Cevap c = post(kToplu, {{"satirlar", satirlar}}, token("sahip"));
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_EQ(c.govde["eklenen"], 4);
    EXPECT_EQ(c.govde["atlanan"], 9);
    // Each skipped row by its place among the rows sent, and why.
    std::map<int, std::string> nedenler;
    // Rows are numbered from 1 in the order sent: Ezogelin, the sixth row, has "sira" 6.
    for (const Json& a : c.govde["atlananlar"]) nedenler[a["sira"].get<int>()] = a["neden"].get<std::string>();
    EXPECT_EQ(nedenler.size(), 9u);
    // Rows 6 and 7 fail on a non-numeric price and a negative one, row 8 on a blank name, row 9 on
    // an unknown place, and row 10 on a VAT rate of 8.
    EXPECT_EQ(nedenler[6], "gecersiz fiyat");
    EXPECT_EQ(nedenler[7], "gecersiz fiyat");
    EXPECT_EQ(nedenler[8], "kategori veya ad bos");
    EXPECT_EQ(nedenler[9], "bilinmeyen hazirlama yeri");
    EXPECT_EQ(nedenler[10], "gecersiz KDV orani");
    // Row 11 has only two fields and row 12 an empty category; row 13 repeats row 1, which the
    // same import has just added.
    EXPECT_EQ(nedenler[11], "eksik alan");
    EXPECT_EQ(nedenler[12], "kategori veya ad bos");
    EXPECT_EQ(nedenler[13], "ayni adli urun var");

    // The missing category was made a main category; the existing one was used.
    EXPECT_TRUE(kategori("Sicak Icecekler")["ust_kategori_id"].is_null());
    // Of the seven Corbalar rows, only Mercimek was added.
    EXPECT_EQ(kategori("Corbalar")["urunler"].size(), 1u);
    // The seeded Turk Kahvesi of Icecekler and the imported one of Sicak Icecekler are two products.
    EXPECT_EQ(kategori("Sicak Icecekler")["urunler"].size(), 1u);
    EXPECT_TRUE(tutarEsit(kategori("Sicak Icecekler")["urunler"][0]["fiyat"], 45.0));
    const Json profiterol = yonetimUrunu("Profiterol");
    // "12,50" is read with a comma as the decimal mark, giving 12.50, and "Mutfak" is accepted as
    // "mutfak".
    EXPECT_TRUE(tutarEsit(profiterol["fiyat"], 12.5));
    EXPECT_EQ(profiterol["mutfak_yazici"], "mutfak");
    EXPECT_EQ(profiterol["kdv_orani"], 20);
    // A three-field row falls back to the kitchen printer and a 10 percent VAT rate.
    const Json mercimek = yonetimUrunu("Mercimek");
    EXPECT_EQ(mercimek["mutfak_yazici"], "mutfak");
    EXPECT_EQ(mercimek["kdv_orani"], 10);
    EXPECT_TRUE(tutarEsit(yonetimUrunu("Kunefe")["fiyat"], 160.0));  // kept, not overwritten
    // Added rows are on sale at once.
    for (const char* ad : {"Cheesecake", "Mercimek", "Profiterol"}) EXPECT_TRUE(menudeki(ad).is_object()) << ad;
    for (const char* ad : {"Ezogelin", "Yayla", "Tavuk Suyu", "Iskembe", "Paca", "Kelle"})
        EXPECT_TRUE(yonetimUrunu(ad).is_null()) << ad;
}

// A malformed request is refused as a whole, and not even its valid rows are stored.
TEST_F(MenuYonetimi, TopluYuklemeBozukIstegiReddeder) {
    const std::string once = dokum();
    // A rows array with one valid row and one plain string, a string instead of an array, and a
    // body without rows each get the same error.
    for (const Json& govde : {Json{{"satirlar", Json::array({Json::array({"A", "B", "10"}), "A;B;10"})}},
                              Json{{"satirlar", "A;B;10"}}, Json::object()}) {
        const Cevap c = post(kToplu, govde, token("sahip"));
        EXPECT_EQ(c.hata(), "Gecersiz istek (satirlar)") << govde.dump();
    }
    // Without islem=yukle the path refuses the request even though its rows are valid.
    EXPECT_EQ(post("/api/v1/toplu_urun.php", {{"satirlar", Json::array()}}, token("sahip")).hata(), "Bilinmeyen islem");
    EXPECT_EQ(dokum(), once);
}

// One protected request: its HTTP method, path, and raw body, with an empty body for GET.
struct MenuYetkisi {
    const char* ad;
    const char* yontem;
    const char* yol;
    const char* govde;
};

void PrintTo(const MenuYetkisi& d, std::ostream* os) {
    *os << d.ad;
}

// Runs the menu fixture once per MenuYetkisi value.
class MenuYetkisiz : public MenuYonetimi, public ::testing::WithParamInterface<MenuYetkisi> {};

// A cashier may not touch the menu; a waiter who was given menu_duzenle may.
TEST_P(MenuYetkisiz, MenuDuzenleYetkisiIster) {
    const MenuYetkisi& d = GetParam();
    // A GET goes through get(); any other method is sent as a raw POST body.
    auto gonder = [&](const std::string& kullanici) {
        return std::string(d.yontem) == "GET" ? get(d.yol, token(kullanici))
                                              : postHam(d.yol, d.govde, token(kullanici));
    };
    const std::string once = dokum();
    // The cashier is refused with 403 and the exact message, and the snapshot shows the request
    // did nothing.
    const Cevap c = gonder("kasiyer");
    EXPECT_EQ(c.hata(), "Yetkiniz yok");
    EXPECT_EQ(c.durum, 403);
    EXPECT_EQ(dokum(), once);
    // The waiter's permissions are replaced by exactly these two, so menu access comes from
    // menu_duzenle alone.
    sqlCalistir(
        R"(UPDATE kullanicilar SET yetkiler = '["kasa_kullan","menu_duzenle"]' WHERE kullanici_adi = 'garson')");
    // The same request that the cashier was refused now succeeds for the waiter.
    EXPECT_TRUE(gonder("garson").ok());
}

// The cases cover the management list read, a category add, a product toggle, and the bulk import.
INSTANTIATE_TEST_SUITE_P(Islemler, MenuYetkisiz,
                         ::testing::Values(MenuYetkisi{"Liste", "GET", "/api/v1/yonetim_menu.php?islem=liste", ""},
                                           MenuYetkisi{"KategoriEkle", "POST", "/api/v1/yonetim_menu.php",
                                                       R"({"islem":"kat_ekle","ad":"Corbalar","ust_kategori_id":0})"},
                                           MenuYetkisi{"UrunAktif", "POST", "/api/v1/yonetim_menu.php",
                                                       R"({"islem":"urun_aktif","id":1})"},
                                           MenuYetkisi{"TopluUrun", "POST", "/api/v1/toplu_urun.php?islem=yukle",
                                                       R"({"satirlar":[["Corbalar","Mercimek","60","mutfak","10"]]})"}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

}  // namespace
}  // namespace demo::test
