// Login, bearer tokens, the version check and the envelope of every answer.
#include "demo_ortami.h"

#include "demo/sorgu.h"
#include "demo/veritabani.h"

#include <algorithm>
#include <regex>

namespace demo::test {
namespace {

// One seeded account and what its login must return. yetkiler is compared with vector equality, so
// the order of the permissions matters as well.
struct GirisDurumu {
    const char* kullanici;
    const char* rol;
    std::vector<std::string> yetkiler;
};

// gtest prints the case by the user name instead of as raw struct bytes.
void PrintTo(const GirisDurumu& d, std::ostream* os) {
    *os << d.kullanici;
}

class GirisBasarili : public DemoOrtami, public ::testing::WithParamInterface<GirisDurumu> {};

// Logs each seeded account in and checks the token format and the user record. It then checks that
// the token opens the tables list exactly when kasa_kullan is held, and the kitchen list exactly
// when mutfak_ekran is held.
TEST_P(GirisBasarili, TokenVeKullaniciKaydiGelir) {
    const GirisDurumu& d = GetParam();
    const Cevap c = post("/api/v1/login.php",
                         {{"kullanici_adi", d.kullanici}, {"sifre", sifre(d.kullanici)}, {"cihaz", "windows-kasa"}});
    ASSERT_TRUE(c.ok()) << c.ham;
    // regex_match must match the whole string, so the token is exactly 64 lowercase hex
    // characters.
    EXPECT_TRUE(std::regex_match(c.govde["token"].get<std::string>(), std::regex("[0-9a-f]{64}")));
    const Json& k = c.govde["kullanici"];
    EXPECT_EQ(k["rol"], d.rol);
    EXPECT_EQ(k["yetkiler"].get<std::vector<std::string>>(), d.yetkiler);
    EXPECT_EQ(k["isletme_ad"], "Tormelan Demo Lokanta");
    EXPECT_EQ(k["okc"]["aktif"], 1);
    // nlohmann compares integer and floating numbers by value, so EXPECT_EQ would also accept 1.0.
    // This check pins the value to an integer.
    EXPECT_TRUE(k["okc"]["aktif"].is_number_integer());
    EXPECT_EQ(k["okc"]["fis_modu"], "sadece_kart");
    EXPECT_TRUE(k["okc"]["ip"].is_string());
    EXPECT_TRUE(k["okc"]["port"].is_number_integer());
    // The token opens what the permissions allow.
    const std::string t = c.govde["token"];
    // Takes both expected answers from the permission list, so one test body covers every role.
    const bool kasa = std::find(d.yetkiler.begin(), d.yetkiler.end(), "kasa_kullan") != d.yetkiler.end();
    const bool mutfak = std::find(d.yetkiler.begin(), d.yetkiler.end(), "mutfak_ekran") != d.yetkiler.end();
    EXPECT_EQ(get("/api/v1/masalar.php", t).ok(), kasa);
    EXPECT_EQ(get("/api/v1/mutfak.php", t).ok(), mutfak);
}

// The owner holds all eleven permissions listed, and the kitchen account holds only mutfak_ekran.
INSTANTIATE_TEST_SUITE_P(
    Personel, GirisBasarili,
    ::testing::Values(GirisDurumu{"sahip",
                                  "sahip",
                                  {"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap", "masa_yonet", "menu_duzenle",
                                   "personel_yonet", "rapor_gor", "sadakat_yonet", "gun_sonu", "mutfak_ekran"}},
                      GirisDurumu{"kasiyer",
                                  "kasiyer",
                                  {"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap", "masa_yonet", "gun_sonu"}},
                      GirisDurumu{"garson", "garson", {"kasa_kullan", "masa_yonet"}},
                      GirisDurumu{"mutfak", "mutfak", {"mutfak_ekran"}}),
    [](const auto& bilgi) { return std::string(bilgi.param.kullanici); });

struct GirisReddi {
    const char* ad;
    const char* govde;
};

void PrintTo(const GirisReddi& d, std::ostream* os) {
    *os << d.ad;
}

class GirisReddedilir : public DemoOrtami, public ::testing::WithParamInterface<GirisReddi> {};

// A refused login must not return a token, must not add a row to oturumlar and must leave the rest
// of the database unchanged. The body goes out raw, so broken JSON reaches the server exactly as
// written.
TEST_P(GirisReddedilir, TokenVerilmezVeOturumAcilmaz) {
    const std::string once = dokum();
    const int64_t oturumlar = sayi("SELECT COUNT(*) FROM oturumlar");
    const Cevap c = postHam("/api/v1/login.php", GetParam().govde);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_FALSE(c.hata().empty());
    // A refusal body may not be an object at all, so the check tests for an object before looking
    // for the key.
    EXPECT_FALSE(c.govde.is_object() && c.govde.contains("token"));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM oturumlar"), oturumlar);
    EXPECT_EQ(dokum(), once);
}

// Covers a wrong or space-padded password, an unknown or SQL-looking name, empty and wrongly typed
// fields, a missing password, broken JSON and an array body.
INSTANTIATE_TEST_SUITE_P(
    Hatalar, GirisReddedilir,
    ::testing::Values(GirisReddi{"YanlisSifre", R"({"kullanici_adi":"kasiyer","sifre":"kasiyer124","cihaz":"x"})"},
                      // Passwords are compared exactly as typed.
                      GirisReddi{"SifreSonundaBosluk", R"({"kullanici_adi":"kasiyer","sifre":"kasiyer123 "})"},
                      GirisReddi{"BilinmeyenKullanici", R"({"kullanici_adi":"patron","sifre":"sahip123"})"},
                      GirisReddi{"SqlBenzeriAd", R"({"kullanici_adi":"' OR '1'='1' --","sifre":"' OR '1'='1"})"},
                      GirisReddi{"BosAlanlar", R"({"kullanici_adi":"","sifre":"","cihaz":"windows-kasa"})"},
                      GirisReddi{"SayiOlarakAd", R"({"kullanici_adi":5,"sifre":"sahip123"})"},
                      GirisReddi{"SifreYok", R"({"kullanici_adi":"sahip"})"},
                      GirisReddi{"BozukJson", R"({"kullanici_adi":"sahip","sifre":)"},
                      GirisReddi{"DiziGovde", R"(["sahip","sahip123"])"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

class Oturum : public DemoOrtami {};

// Turning an account passive in the database stops its existing token at once and blocks a new
// login with the right password.
TEST_F(Oturum, PasifHesapGirisYapamazVeTokeniGecersizOlur) {
    const std::string t = token("kasiyer");
    ASSERT_TRUE(get("/api/v1/masalar.php", t).ok());
    // The change is written straight to the database, so no API request touches the session first.
    sqlCalistir("UPDATE kullanicilar SET durum = 'pasif' WHERE kullanici_adi = 'kasiyer'");
    EXPECT_FALSE(get("/api/v1/masalar.php", t).ok());
    EXPECT_FALSE(post("/api/v1/login.php", {{"kullanici_adi", "kasiyer"}, {"sifre", "kasiyer123"}}).ok());
}

// Every stored password must be an argon2id hash that does not contain the plain password. Every
// stored token digest must be 64 characters and differ from each raw token issued.
TEST_F(Oturum, SifrelerVeTokenlarAcikMetinOlarakSaklanmaz) {
    const Cevap giris = post("/api/v1/login.php", {{"kullanici_adi", "garson"}, {"sifre", "garson123"}});
    ASSERT_TRUE(giris.ok()) << giris.ham;
    const std::string yeni = giris.govde["token"];
    Veritabani db(veritabaniAdresi());
    auto s = db.sorgu("SELECT kullanici_adi, sifre_ozeti FROM kullanicilar");
    int hesap = 0;
    while (s.satir()) {
        ++hesap;
        // rfind with position 0 only matches at the start, so this is a prefix test.
        EXPECT_EQ(s.metin(1).rfind("$argon2id$", 0), 0u) << s.metin(0);
        EXPECT_EQ(s.metin(1).find(sifre(s.metin(0))), std::string::npos);
    }
    // This count shows that the loop above really ran over the seeded accounts, so an empty table
    // can't pass.
    EXPECT_EQ(hesap, 4);
    auto o = db.sorgu("SELECT token_ozeti FROM oturumlar");
    int oturum = 0;
    while (o.satir()) {
        ++oturum;
        EXPECT_EQ(o.metin(0).size(), 64u);
        for (const std::string& t : {yeni, token("sahip"), token("kasiyer"), token("garson"), token("mutfak")}) {
            EXPECT_NE(o.metin(0), t);
        }
    }
    // The same guard for the sessions loop.
    EXPECT_EQ(oturum, 5);
    // Each login gets a token of its own.
    EXPECT_NE(yeni, token("garson"));
}

// The database is emptied before the restart. The two logins afterwards show the default owner
// password refused and the password from the options accepted.
TEST_F(Oturum, SahipSifresiSeceneklerleBelirlenir) {
    veritabaniniBosalt();
    Secenekler s = varsayilanSecenekler();
    s.sahipSifresi = "Gizli-Parola-42";
    yenidenBaslat(s);
    EXPECT_FALSE(post("/api/v1/login.php", {{"kullanici_adi", "sahip"}, {"sifre", "sahip123"}}).ok());
    EXPECT_TRUE(post("/api/v1/login.php", {{"kullanici_adi", "sahip"}, {"sifre", "Gizli-Parola-42"}}).ok());
}

// One protected request. govde is ignored for GET.
struct Istek {
    const char* yontem;
    const char* yol;
    const char* govde;
};

void PrintTo(const Istek& d, std::ostream* os) {
    *os << d.yol;
}

class TokenGerekli : public DemoOrtami, public ::testing::WithParamInterface<Istek> {};

// Sends six bad Authorization headers to each protected endpoint. Every one must get 401, a Bearer
// challenge and "Oturum gecersiz", and none may change the database.
TEST_P(TokenGerekli, TokensizVeYanlisTokenliIstekReddedilir) {
    const Istek& i = GetParam();
    const std::string once = dokum();
    // Goes straight to the http client so the Authorization header is exactly what is given. An
    // empty header text sends no header at all. If no response arrives, the default Cevap comes
    // back.
    auto gonder = [&](const std::string& baslik) {
        httplib::Headers h;
        if (!baslik.empty()) h.emplace("Authorization", baslik);
        const auto r = std::string(i.yontem) == "GET" ? m_istemci->Get(i.yol, h)
                                                      : m_istemci->Post(i.yol, h, i.govde, "application/json");
        Cevap c;
        if (!r) return c;
        c.durum = r->status;
        c.basliklar = r->headers;
        c.govde = Json::parse(r->body, nullptr, false);
        return c;
    };
    // The headers are: none, a well-formed but unknown token, a short token, a double space, the
    // wrong scheme, and the real token with its first character dropped and "g" appended. That
    // last one keeps 64 characters but is not hex.
    for (const std::string& baslik :
         {std::string(), "Bearer " + std::string(64, '0'), std::string("Bearer abc"), "Bearer  " + token("sahip"),
          "Basic " + token("sahip"), "Bearer " + token("sahip").substr(1) + "g"}) {
        const Cevap c = gonder(baslik);
        EXPECT_FALSE(c.ok()) << i.yol << " [" << baslik << "]";
        EXPECT_EQ(c.durum, 401) << i.yol << " [" << baslik << "]";
        const auto sema = c.basliklar.find("WWW-Authenticate");
        ASSERT_NE(sema, c.basliklar.end());
        // A prefix test: the challenge must start with "Bearer".
        EXPECT_EQ(sema->second.rfind("Bearer", 0), 0u);
        EXPECT_EQ(c.hata(), "Oturum gecersiz");
    }
    EXPECT_EQ(dokum(), once);
    // The same request with the owner's token gets past the check.
    EXPECT_NE(gonder("Bearer " + token("sahip")).durum, 401);
}

// Lists every endpoint that must demand a token. The upload endpoint is posted with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Islemler, TokenGerekli,
    ::testing::Values(
        Istek{"GET", "/api/v1/masalar.php", ""}, Istek{"GET", "/api/v1/adisyon.php?masa=3", ""},
        Istek{"GET", "/api/v1/menu.php", ""}, Istek{"GET", "/api/v1/urun_secenek.php?urun=1", ""},
        Istek{"GET", "/api/v1/cagri_liste.php", ""}, Istek{"GET", "/api/v1/mutfak.php", ""},
        Istek{"GET", "/api/v1/sadakat_ayar.php", ""}, Istek{"POST", "/api/v1/cagri_gordum.php", R"({"id":1})"},
        Istek{"POST", "/api/v1/siparis.php",
              R"({"masa_id":1,"kalemler":[{"urun_id":1,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})"},
        Istek{"POST", "/api/v1/mutfak_durum.php", R"({"kalem_id":1,"durum":"hazir"})"},
        Istek{
            "POST", "/api/v1/odeme.php",
            R"({"adisyon_id":1,"tip":"nakit","iskonto_tip":"yok","iskonto_deger":0.0,"ikram_idler":[],"musteri_id":0,"kullan_puan":0})"},
        Istek{"POST", "/api/v1/kismi_odeme.php", R"({"adisyon_id":1,"tutar":10.0,"tip":"nakit","kalem_idler":[]})"},
        Istek{"POST", "/api/v1/musteri_bul.php", R"({"telefon":"05321234567","ad":""})"},
        Istek{"POST", "/api/v1/sadakat_ayar.php", R"({"puan_aktif":0})"},
        Istek{"POST", "/api/v1/masa_islem.php", R"({"islem":"tasi","kaynak_masa":3,"hedef_masa":4})"},
        Istek{"POST", "/api/v1/resim_yukle.php?tip=logo", ""}),
    [](const auto& bilgi) {
        // gtest names allow only letters, digits and underscores. For example, "GET" + "_" +
        // "/api/v1/masalar.php" becomes "GET__api_v1_masalar_php".
        std::string ad = std::string(bilgi.param.yontem) + "_" + bilgi.param.yol;
        for (char& c : ad) {
            // The cast to unsigned char keeps isalnum defined for bytes above 0x7F.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return ad;
    });

class Zarf : public DemoOrtami {};

// Takes five responses: an allowed one, one without a token, an unknown table, an unknown path and
// broken JSON. Each must declare JSON in UTF-8 and carry a boolean "ok". Each refusal must also
// carry a non-empty message in ASCII only.
TEST_F(Zarf, HerCevapJsonVeUtf8Bildirir) {
    for (const Cevap& c : {get("/api/v1/masalar.php", token("sahip")), get("/api/v1/masalar.php"),
                           get("/api/v1/adisyon.php?masa=99999", token("sahip")), get("/api/v1/yok.php"),
                           postHam("/api/v1/siparis.php", "{", token("sahip"))}) {
        EXPECT_EQ(c.tur, "application/json; charset=utf-8") << c.ham;
        ASSERT_TRUE(c.govde.is_object()) << c.ham;
        ASSERT_TRUE(c.govde["ok"].is_boolean()) << c.ham;
        if (!c.ok()) {
            EXPECT_FALSE(c.hata().empty());
            // Refusal texts are plain ASCII Turkish.
            for (unsigned char ch : c.hata()) EXPECT_LT(ch, 0x80) << c.hata();
        }
    }
}

// An unknown path and an unknown islem value both give "Bilinmeyen islem". The admin menu path
// without any islem is expected to give "Gecersiz istek (islem)" instead.
TEST_F(Zarf, BilinmeyenYolVeIslemReddedilir) {
    for (const char* yol : {"/api/v1/yok.php", "/api/v1/yonetim_menu.php?islem=sil", "/api/v1/yonetim_menu.php"}) {
        const Cevap c = get(yol, token("sahip"));
        EXPECT_FALSE(c.ok()) << yol;
        EXPECT_EQ(c.hata(),
                  yol == std::string("/api/v1/yonetim_menu.php") ? "Gecersiz istek (islem)" : "Bilinmeyen islem")
            << yol;
    }
    const Cevap c = post("/api/v1/yonetim_menu.php", {{"islem", "hepsini_sil"}}, token("sahip"));
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.hata(), "Bilinmeyen islem");
}

class Surum : public DemoOrtami {};

// With default options the version check answers without a token and reports integer version code
// 1.
TEST_F(Surum, VarsayilanGuncellemeDuyurmaz) {
    const Cevap c = get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_EQ(c.govde["surum_kodu"], 1);
    EXPECT_TRUE(c.govde["surum_kodu"].is_number_integer());
}

// The version options are returned as given. zorunlu=true must come back as the integer 1, not as
// a boolean, and the download link is the relative path "/indir".
TEST_F(Surum, SeceneklerYeniSurumuDuyurur) {
    Secenekler s = varsayilanSecenekler();
    s.surumKodu = 3;
    s.zorunlu = true;
    s.surum = "1.2.0";
    s.notlar = "Yeni fis duzeni";
    yenidenBaslat(s);
    const Cevap c = get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_EQ(c.govde["surum_kodu"], 3);
    EXPECT_EQ(c.govde["surum"], "1.2.0");
    EXPECT_EQ(c.govde["notlar"], "Yeni fis duzeni");
    EXPECT_EQ(c.govde["zorunlu"], 1);
    EXPECT_TRUE(c.govde["zorunlu"].is_number_integer());
    EXPECT_EQ(c.govde["indirme_url"], "/indir");
}

}  // namespace
}  // namespace demo::test
