// Permissions are checked by the service for every action, whatever the till shows.
#include "demo_ortami.h"

namespace demo::test {
namespace {

struct YetkisizIstek {
    const char* ad;
    const char* kullanici;
    const char* yontem;
    const char* yol;
    const char* govde;  // {ADISYON} and {MASA}: the seeded occupied table
};

void PrintTo(const YetkisizIstek& d, std::ostream* os) {
    *os << d.ad;
}

class Yetkisiz : public DemoOrtami, public ::testing::WithParamInterface<YetkisizIstek> {};

TEST_P(Yetkisiz, YetkinizYokDenirHicbirSeyDegismez) {
    const YetkisizIstek& y = GetParam();
    const Json a = adisyon(masaId("Masa 3"));
    std::string govde = y.govde;
    for (const auto& [yer, deger] :
         {std::pair<std::string, std::string>{"{ADISYON}", a["adisyon_id"].dump()}, {"{MASA}", a["masa_id"].dump()}}) {
        for (auto p = govde.find(yer); p != std::string::npos; p = govde.find(yer)) govde.replace(p, yer.size(), deger);
    }
    const std::string t = token(y.kullanici);
    const std::string once = dokum();
    const Cevap c = std::string(y.yontem) == "GET" ? get(y.yol, t) : postHam(y.yol, govde, t);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), "Yetkiniz yok");
    EXPECT_EQ(c.durum, 403);
    EXPECT_EQ(dokum(), once);
}

const char* const kOdeme =
    R"({"adisyon_id":{ADISYON},"tip":"nakit","iskonto_tip":"yok","iskonto_deger":0.0,"ikram_idler":[],"musteri_id":0,"kullan_puan":0})";

INSTANTIATE_TEST_SUITE_P(
    Roller, Yetkisiz,
    ::testing::Values(
        YetkisizIstek{"MutfakOdemeAlamaz", "mutfak", "POST", "/api/v1/odeme.php", kOdeme},
        YetkisizIstek{"MutfakKismiOdemeAlamaz", "mutfak", "POST", "/api/v1/kismi_odeme.php",
                      R"({"adisyon_id":{ADISYON},"tutar":10.0,"tip":"nakit","kalem_idler":[]})"},
        YetkisizIstek{"MutfakMasalariGoremez", "mutfak", "GET", "/api/v1/masalar.php", ""},
        YetkisizIstek{
            "MutfakSiparisVeremez", "mutfak", "POST", "/api/v1/siparis.php",
            R"({"masa_id":{MASA},"kalemler":[{"urun_id":1,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})"},
        YetkisizIstek{"MutfakCagriGoremez", "mutfak", "GET", "/api/v1/cagri_liste.php", ""},
        YetkisizIstek{"GarsonMutfagiGoremez", "garson", "GET", "/api/v1/mutfak.php", ""},
        YetkisizIstek{"GarsonMutfakDurumuDegistiremez", "garson", "POST", "/api/v1/mutfak_durum.php",
                      R"({"kalem_id":1,"durum":"hazir"})"},
        YetkisizIstek{"GarsonOdemeAlamaz", "garson", "POST", "/api/v1/odeme.php", kOdeme},
        YetkisizIstek{"GarsonMusteriAramaz", "garson", "POST", "/api/v1/musteri_bul.php",
                      R"({"telefon":"05321234567","ad":""})"},
        YetkisizIstek{"GarsonSadakatAyariniOkuyamaz", "garson", "GET", "/api/v1/sadakat_ayar.php", ""},
        YetkisizIstek{"KasiyerSadakatAyariniDegistiremez", "kasiyer", "POST", "/api/v1/sadakat_ayar.php",
                      R"({"puan_aktif":0})"},
        YetkisizIstek{"MutfakMasaTasiyamaz", "mutfak", "POST", "/api/v1/masa_islem.php",
                      R"({"islem":"tasi","kaynak_masa":{MASA},"hedef_masa":9})"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

class AyrintiliYetki : public DemoOrtami {};

// A cashier whose discount and complimentary permissions were taken away can still take plain payments.
TEST_F(AyrintiliYetki, IskontoVeIkramAyriYetkiIster) {
    sqlCalistir(R"(UPDATE kullanicilar SET yetkiler = '["kasa_kullan","odeme_al"]' WHERE kullanici_adi = 'kasiyer')");
    const Json a = adisyon(masaId("Masa 3"));
    const std::string t = token("kasiyer");
    auto govde = [&](const char* iskontoTip, double deger, const Json& ikram) {
        return Json{
            {"adisyon_id", a["adisyon_id"]}, {"tip", "nakit"},  {"iskonto_tip", iskontoTip}, {"iskonto_deger", deger},
            {"ikram_idler", ikram},          {"musteri_id", 0}, {"kullan_puan", 0}};
    };
    const std::string once = dokum();
    for (const Json& g : {govde("yuzde", 10.0, Json::array()), govde("tutar", 5.0, Json::array()),
                          govde("yok", 0.0, Json::array({a["kalemler"][0]["id"]}))}) {
        const Cevap c = post("/api/v1/odeme.php", g, t);
        EXPECT_FALSE(c.ok()) << g.dump();
        EXPECT_EQ(c.hata(), "Yetkiniz yok");
    }
    EXPECT_EQ(dokum(), once);
    // A zero discount needs no permission.
    const Cevap c = post("/api/v1/odeme.php", govde("yuzde", 0.0, Json::array()), t);
    EXPECT_TRUE(c.ok()) << c.ham;
    EXPECT_TRUE(tutarEsit(c.govde["net"], 750.0));
}

TEST_F(AyrintiliYetki, SahipListesiBosOlsaBileHerSeyiYapar) {
    sqlCalistir("UPDATE kullanicilar SET yetkiler = '[]' WHERE kullanici_adi = 'sahip'");
    EXPECT_TRUE(get("/api/v1/mutfak.php", token("sahip")).ok());
    EXPECT_TRUE(get("/api/v1/masalar.php", token("sahip")).ok());
    EXPECT_TRUE(post("/api/v1/sadakat_ayar.php", {{"puan_aktif", 1}}, token("sahip")).ok());
}

}  // namespace
}  // namespace demo::test
