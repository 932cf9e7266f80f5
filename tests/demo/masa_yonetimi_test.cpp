// Regions and tables: new ones reach the floor, occupied ones cannot be deleted, free ones go with their
// calls while their paid bills stay in the books.
#include "demo_ortami.h"

namespace demo::test {
namespace {

// Tests the region and table management endpoint, which takes a POST with an islem field and a GET
// with ?islem=liste, against the seeded three regions and 22 tables. The MasaYonetimi fixture
// wraps it in helpers. bolgeler and bolge read the list, islem merges the operation name into a
// body, kat flattens the floor into region/table strings, and ode pays a table's bill in cash.
// Refused operations, whether by rule or by role, compare a full dokum before and after, so
// nothing may change.
const char* const kMasa = "/api/v1/yonetim_masa.php";

class MasaYonetimi : public DemoOrtami {
protected:
    Json bolgeler() { return sahipGet(std::string(kMasa) + "?islem=liste")["bolgeler"]; }
    // Returns a null Json when no region has this name, which is why callers test is_null or
    // is_object.
    Json bolge(const std::string& ad) {
        for (const Json& b : bolgeler()) {
            if (b["ad"] == ad) return b;
        }
        return nullptr;
    }
    Cevap islem(const std::string& ad, Json govde, const std::string& kullanici = "sahip") {
        Json g = {{"islem", ad}};
        // update replaces matching keys, so an islem key inside govde would override the operation
        // name.
        g.update(govde);
        return post(kMasa, g, token(kullanici));
    }
    // Table names on the floor, region by region.
    std::vector<std::string> kat() {
        std::vector<std::string> adlar;
        const Json liste = sahipGet("/api/v1/masalar.php");
        for (const Json& m : liste["masalar"])
            adlar.push_back(m["bolge"].get<std::string>() + "/" + m["ad"].get<std::string>());
        return adlar;
    }
    // Pays the table's open bill in cash with no discount, no complimentary lines, no customer and
    // no points; the deletion test needs the bill paid first.
    void ode(int64_t masa) {
        sahipPost("/api/v1/odeme.php", {{"adisyon_id", adisyon(masa)["adisyon_id"]},
                                        {"tip", "nakit"},
                                        {"iskonto_tip", "yok"},
                                        {"iskonto_deger", 0.0},
                                        {"ikram_idler", Json::array()},
                                        {"musteri_id", 0},
                                        {"kullan_puan", 0}});
    }
};

TEST_F(MasaYonetimi, ListeBolgeleriMasalariVeDurumlariniVerir) {
    const Json b = bolgeler();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]["ad"], "Salon");
    EXPECT_EQ(b[1]["ad"], "Bahce");
    EXPECT_EQ(b[2]["ad"], "Teras");
    ASSERT_EQ(b[0]["masalar"].size(), 10u);
    // Masa 3 is the third Salon table, index 2.
    EXPECT_EQ(b[0]["masalar"][2]["ad"], "Masa 3");
    EXPECT_EQ(b[0]["masalar"][2]["durum"], "dolu");
    EXPECT_EQ(b[0]["masalar"][3]["durum"], "bos");
    EXPECT_TRUE(b[0]["id"].is_number_integer());
    EXPECT_TRUE(b[0]["masalar"][0]["id"].is_number_integer());
}

TEST_F(MasaYonetimi, EklenenBolgeVeMasaKattaGorunur) {
    const Cevap bo = islem("bolge_ekle", {{"ad", "Kat 2"}});
    ASSERT_TRUE(bo.ok()) << bo.ham;
    for (const char* ad : {"Kat 2 - A", "Kat 2 - B"}) {
        const Cevap m = islem("masa_ekle", {{"bolge_id", bo.govde["id"]}, {"ad", ad}});
        ASSERT_TRUE(m.ok()) << m.ham;
    }
    const Json yeni = bolge("Kat 2");
    ASSERT_TRUE(yeni.is_object());
    EXPECT_EQ(yeni["masalar"].size(), 2u);
    const auto adlar = kat();
    // The 22 seeded tables plus the two new ones, with the new region listed last.
    ASSERT_EQ(adlar.size(), 24u);
    EXPECT_EQ(adlar[22], "Kat 2/Kat 2 - A");
    EXPECT_EQ(adlar[23], "Kat 2/Kat 2 - B");
    // An order can be taken at once.
    const Json a = siparisVer(masaId("Kat 2 - B"), Json::array({satir("Cay")}));
    // One Cay makes a 20 bill on the new table.
    EXPECT_TRUE(tutarEsit(a["toplam"], 20.0));
    EXPECT_EQ(bolge("Kat 2")["masalar"][1]["durum"], "dolu");
}

TEST_F(MasaYonetimi, AcikAdisyonluMasaVeBolgesiSilinmez) {
    const int64_t masa3 = masaId("Masa 3");
    const std::string once = dokum();
    Cevap c = islem("masa_sil", {{"id", masa3}});
    EXPECT_EQ(c.hata(), "Masada acik adisyon var, once hesabi kapatin");
    c = islem("bolge_sil", {{"id", bolge("Salon")["id"]}});
    EXPECT_EQ(c.hata(), "Bolgede acik adisyonu olan masa var");
    EXPECT_EQ(dokum(), once);
}

// A free table whose bills were all paid goes; the payment stays in the books, the calls go with it.
TEST_F(MasaYonetimi, HesabiOdenmisMasaSilinir) {
    const int64_t bahce2 = masaId("Bahce 2");
    const Json a = siparisVer(bahce2, Json::array({satir("Kola")}));
    ode(bahce2);
    ASSERT_TRUE(islem("masa_sil", {{"id", bahce2}}).ok());
    const auto adlar = kat();
    EXPECT_EQ(std::count(adlar.begin(), adlar.end(), "Bahce/Bahce 2"), 0);
    // One fewer than the 22 seeded tables.
    EXPECT_EQ(adlar.size(), 21u);
    // The seeded waiter call of Bahce 2 went with it; the bill and its payment stay.
    const Json cagrilar = sahipGet("/api/v1/cagri_liste.php")["cagrilar"];
    for (const Json& c : cagrilar) EXPECT_NE(c["masa"], "Bahce 2");
    // 6000 is the one-Kola bill of 60, stored in hundredths.
    EXPECT_EQ(sayi("SELECT tutar FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()), 6000);
    // The bill is kept but no longer points to a table.
    EXPECT_EQ(sayi("SELECT masa_id IS NULL FROM adisyonlar WHERE id = " + a["adisyon_id"].dump()), 1);
    EXPECT_EQ(get("/api/v1/adisyon.php?masa=" + std::to_string(bahce2), token("sahip")).hata(), "Masa bulunamadi");
}

TEST_F(MasaYonetimi, BosBolgeMasalariylaSilinir) {
    // Teras has no open bill in the seed, so it can be deleted.
    const int64_t teras = bolge("Teras")["id"];
    ASSERT_TRUE(islem("bolge_sil", {{"id", teras}}).ok());
    EXPECT_TRUE(bolge("Teras").is_null());
    const auto adlar = kat();
    // 22 tables minus Teras's 4.
    EXPECT_EQ(adlar.size(), 18u);
    for (const auto& ad : adlar) EXPECT_EQ(ad.rfind("Teras/", 0), std::string::npos) << ad;
    // Proves the tables are gone from the database, not only hidden from the floor.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM masalar WHERE ad LIKE 'Teras%'"), 0);
}

struct MasaReddi {
    const char* ad;
    const char* islem;
    Json govde;  // "{SALON}" as bolge_id: the Salon region's id
    const char* hata;
};

void PrintTo(const MasaReddi& d, std::ostream* os) {
    *os << d.ad;
}

class MasaReddedilir : public MasaYonetimi, public ::testing::WithParamInterface<MasaReddi> {};

TEST_P(MasaReddedilir, HicbirSeyDegismez) {
    const MasaReddi& d = GetParam();
    Json govde = d.govde;
    // The Salon id is only known at run time, so the placeholder is replaced here.
    if (govde.value("bolge_id", Json()) == "{SALON}") govde["bolge_id"] = bolge("Salon")["id"];
    const std::string once = dokum();
    const Cevap c = islem(d.islem, govde);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), d.hata);
    EXPECT_EQ(dokum(), once);
}

// Cases: "Teras 1" already exists in another region yet is refused in Salon; a numeric id sent as
// the string "3" is refused; a 51-character table name is refused.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, MasaReddedilir,
    ::testing::Values(
        MasaReddi{"AyniAdliBolge", "bolge_ekle", {{"ad", "Bahce"}}, "Bu adla bir bolge zaten var"},
        MasaReddi{"BosBolgeAdi", "bolge_ekle", {{"ad", "  "}}, "Gecersiz istek (ad)"},
        MasaReddi{
            "AyniAdliMasa", "masa_ekle", {{"bolge_id", "{SALON}"}, {"ad", "Teras 1"}}, "Bu adla bir masa zaten var"},
        MasaReddi{"BilinmeyenBolge", "masa_ekle", {{"bolge_id", 99999}, {"ad", "Masa 99"}}, "Bolge bulunamadi"},
        MasaReddi{"BolgeIdMetin", "masa_ekle", {{"bolge_id", "3"}, {"ad", "Masa 99"}}, "Gecersiz istek (bolge_id)"},
        MasaReddi{"MasaAdiCokUzun",
                  "masa_ekle",
                  {{"bolge_id", "{SALON}"}, {"ad", std::string(51, 'x')}},
                  "Gecersiz istek (ad)"},
        MasaReddi{"BilinmeyenMasa", "masa_sil", {{"id", 99999}}, "Masa bulunamadi"},
        MasaReddi{"BilinmeyenBolgeSil", "bolge_sil", {{"id", 99999}}, "Bolge bulunamadi"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST_F(MasaYonetimi, MasaYonetYetkisiIster) {
    const std::string once = dokum();
    // A mutfak token can neither list nor delete, and the dump shows the delete had no effect.
    EXPECT_EQ(get(std::string(kMasa) + "?islem=liste", token("mutfak")).hata(), "Yetkiniz yok");
    EXPECT_EQ(islem("masa_sil", {{"id", masaId("Masa 9")}}, "mutfak").hata(), "Yetkiniz yok");
    EXPECT_EQ(dokum(), once);
}

}  // namespace
}  // namespace demo::test
