// Staff management: the catalogue and roles, new accounts with their role's preset, switching off that
// ends sessions at once, deletion, permissions, and the protections that keep the restaurant open.
#include "demo_ortami.h"

#include <set>

namespace demo::test {
namespace {

// Every helper below reaches this one endpoint; the action is picked by an "islem" field in the
// body, or by the query string for the list.
const char* const kPersonelYolu = "/api/v1/yonetim_personel.php";

// Helpers over the staff endpoint: most calls go as the owner, who holds every permission, unless
// a token is passed in.
class Personel : public DemoOrtami {
protected:
    Json liste() { return sahipGet(std::string(kPersonelYolu) + "?islem=liste"); }
    // Looks an account up by user name in a full list fetch; answers JSON null when no row
    // matches, which the deletion test checks with is_null().
    Json kayit(const std::string& kullaniciAdi) {
        const Json l = liste();
        for (const Json& p : l["personel"]) {
            if (p["kullanici_adi"] == kullaniciAdi) return p;
        }
        return nullptr;
    }
    // Expects the account to exist: it reads "id" straight from the found record.
    int64_t kimlik(const std::string& kullaniciAdi) { return kayit(kullaniciAdi)["id"].get<int64_t>(); }
    // Starts the body with the action name and merges the given fields into it with update(), so a
    // field named "islem" in govde would replace the action.
    Cevap islem(const std::string& ad, Json govde, const std::string& token) {
        Json g = {{"islem", ad}};
        g.update(govde);
        return post(kPersonelYolu, g, token);
    }
    Cevap islem(const std::string& ad, Json govde) { return islem(ad, std::move(govde), token("sahip")); }
    // A login carries no token; "cihaz" is fixed to "test" for every login here.
    Cevap giris(const std::string& ad, const std::string& sifre) {
        return post("/api/v1/login.php", {{"kullanici_adi", ad}, {"sifre", sifre}, {"cihaz", "test"}});
    }
    // A body for "ekle" with a fixed full name; the PIN is empty unless one is given.
    Json ekleGovdesi(const std::string& kullaniciAdi, const std::string& sifre, const std::string& rol,
                     const std::string& pin = "") {
        return {
            {"ad_soyad", "Ali Veli"}, {"kullanici_adi", kullaniciAdi}, {"sifre", sifre}, {"pin", pin}, {"rol", rol}};
    }
};

// The list comes in the order the demo accounts were seeded, so index 1 is the cashier; the
// catalogue and the role list are compared in full and in order.
TEST_F(Personel, ListeKatalogVeRolleriVerir) {
    const Json c = liste();
    std::vector<std::string> adlar;
    for (const Json& p : c["personel"]) adlar.push_back(p["kullanici_adi"]);
    EXPECT_EQ(adlar, (std::vector<std::string>{"sahip", "kasiyer", "garson", "mutfak"}));
    const Json kasiyer = c["personel"][1];
    EXPECT_EQ(kasiyer["ad_soyad"], "Demo Kasiyer");
    EXPECT_EQ(kasiyer["rol"], "kasiyer");
    EXPECT_EQ(kasiyer["durum"], "aktif");
    EXPECT_EQ(kasiyer["ozel"], 0);
    EXPECT_EQ(kasiyer["yetkiler"], Json::parse(R"(["kasa_kullan","odeme_al","iskonto_yap","ikram_yap","masa_yonet",
                                                    "gun_sonu"])"));
    EXPECT_EQ(c["personel"][0]["ozel"], 0);  // the owner holds everything: never "custom"

    std::vector<std::string> anahtarlar;
    for (const auto& [anahtar, etiket] : c["tum_yetkiler"].items()) {
        anahtarlar.push_back(anahtar);
        ASSERT_TRUE(etiket.is_string());
        EXPECT_FALSE(etiket.get<std::string>().empty());
        // Each byte of a label must be below 0x80, so labels hold only ASCII characters.
        for (unsigned char ch : etiket.get<std::string>()) EXPECT_LT(ch, 0x80) << etiket;
    }
    EXPECT_EQ(anahtarlar, (std::vector<std::string>{"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap", "masa_yonet",
                                                    "menu_duzenle", "personel_yonet", "rapor_gor", "sadakat_yonet",
                                                    "gun_sonu", "mutfak_ekran"}));
    EXPECT_EQ(c["roller"], Json::parse(R"(["sahip","yonetici","sef","kasiyer","garson","mutfak"])"));
}

// A role and the preset the service must give it, in the order the service lists it, since the
// test compares whole vectors.
struct YeniHesap {
    const char* rol;
    std::vector<std::string> yetkiler;
};

// Lets GoogleTest print a parameter by its role name rather than as raw bytes.
void PrintTo(const YeniHesap& d, std::ostream* os) {
    *os << d.rol;
}

class PersonelEkleme : public Personel, public ::testing::WithParamInterface<YeniHesap> {};

// A new account starts with its role's preset and logs in with its password exactly as typed.
TEST_P(PersonelEkleme, RolununHazirYetkileriyleBaslar) {
    const YeniHesap& d = GetParam();
    const std::string sifre = " ağaç ";  // four letters and two blanks: kept as sent
    const Cevap c = islem("ekle", ekleGovdesi("yeni", sifre, d.rol, "0042"));
    ASSERT_TRUE(c.ok()) << c.ham;
    const Json k = kayit("yeni");
    ASSERT_TRUE(k.is_object());
    EXPECT_EQ(k["id"], c.govde["id"]);
    EXPECT_EQ(k["rol"], d.rol);
    EXPECT_EQ(k["durum"], "aktif");
    EXPECT_EQ(k["ozel"], 0);
    EXPECT_EQ(k["yetkiler"].get<std::vector<std::string>>(), d.yetkiler);
    // LIKE yields 1 only when the stored PIN begins with the argon2id prefix, so the PIN "0042" is
    // kept hashed, never as sent.
    EXPECT_EQ(sayi("SELECT pin_ozeti LIKE '$argon2id$%' FROM kullanicilar WHERE kullanici_adi = 'yeni'"), 1);

    // The trimmed password is refused: the blanks are part of it, so nothing is trimmed on save or
    // at login.
    EXPECT_FALSE(giris("yeni", "ağaç").ok());
    const Cevap g = giris("yeni", sifre);
    ASSERT_TRUE(g.ok()) << g.ham;
    // Login hands back the same preset, in the same order, as the list does.
    EXPECT_EQ(g.govde["kullanici"]["yetkiler"].get<std::vector<std::string>>(), d.yetkiler);
}

// The yonetici preset is every catalogue key but sadakat_yonet; test names come from the role.
INSTANTIATE_TEST_SUITE_P(Roller, PersonelEkleme,
                         ::testing::Values(YeniHesap{"garson", {"kasa_kullan", "masa_yonet"}},
                                           YeniHesap{"sef", {"mutfak_ekran", "menu_duzenle"}},
                                           YeniHesap{"yonetici",
                                                     {"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap",
                                                      "masa_yonet", "menu_duzenle", "personel_yonet", "rapor_gor",
                                                      "gun_sonu", "mutfak_ekran"}}),
                         [](const auto& bilgi) { return std::string(bilgi.param.rol); });

// One refused call: ad names the test case, islem is the action sent and hata the exact error
// message expected back.
struct PersonelReddi {
    const char* ad;
    const char* islem;
    Json govde;  // "{KENDI}", "{SAHIP}", "{GARSON}" as id values are replaced
    const char* hata;
};

void PrintTo(const PersonelReddi& d, std::ostream* os) {
    *os << d.ad;
}

class PersonelReddedilir : public Personel, public ::testing::WithParamInterface<PersonelReddi> {};

// Refusals, sent by a cashier who was given personel_yonet (so that "yourself" is not the owner).
TEST_P(PersonelReddedilir, HicbirSeyDegismez) {
    const PersonelReddi& d = GetParam();
    // This replaces the cashier's whole permission list, so the cashier holds only these two while
    // sending the refused call.
    sqlCalistir(R"(UPDATE kullanicilar SET yetkiler = '["kasa_kullan","personel_yonet"]'
                   WHERE kullanici_adi = 'kasiyer')");
    Json govde = d.govde;
    // Only an id that is a string beginning with "{" is swapped for a real account id; IdMetin's
    // "7" stays a string, so the service's type check on id is what refuses it. at() throws on an
    // unknown placeholder.
    if (govde.contains("id") && govde["id"].is_string() && govde["id"].get<std::string>().starts_with("{")) {
        const std::map<std::string, std::string> kimin = {
            {"{KENDI}", "kasiyer"}, {"{SAHIP}", "sahip"}, {"{GARSON}", "garson"}};
        govde["id"] = kimlik(kimin.at(govde["id"].get<std::string>()));
    }
    // A dump of the database is taken before and compared after, so any partial write by a refused
    // call fails the test.
    const std::string once = dokum();
    const Cevap c = islem(d.islem, govde, token("kasiyer"));
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), d.hata);
    EXPECT_EQ(dokum(), once);
    // The sessions are untouched too.
    EXPECT_TRUE(get("/api/v1/masalar.php", token("garson")).ok());
}

// Every field is a string here; SifreSayi writes its body by hand because its password must be a
// JSON number.
Json ekle(const char* ad, const char* kullanici, const char* sifre, const char* pin, const char* rol) {
    return {{"ad_soyad", ad}, {"kullanici_adi", kullanici}, {"sifre", sifre}, {"pin", pin}, {"rol", rol}};
}

// Checks on fields run before any lookup, and a name of blanks alone counts as missing (BosAd);
// unknown role, permission or id type each name the offending field in the message.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, PersonelReddedilir,
    ::testing::Values(
        PersonelReddi{"AlinmisAd", "ekle", ekle("Ali", "garson", "abcd", "", "garson"), "Bu kullanici adi alinmis"},
        PersonelReddi{"KisaSifre", "ekle", ekle("Ali", "ali", "abc", "", "garson"), "Sifre en az 4 karakter olmali"},
        // Three letters in six bytes are still three.
        PersonelReddi{"KisaSifreCokBaytli", "ekle", ekle("Ali", "ali", "öğü", "", "garson"),
                      "Sifre en az 4 karakter olmali"},
        PersonelReddi{"PinHarfli", "ekle", ekle("Ali", "ali", "abcd", "12a4", "garson"),
                      "PIN yalnizca rakamlardan olusmali"},
        PersonelReddi{"BosAd", "ekle", ekle("  ", "ali", "abcd", "", "garson"), "Ad soyad gerekli"},
        PersonelReddi{"BosKullaniciAdi", "ekle", ekle("Ali", "", "abcd", "", "garson"), "Kullanici adi gerekli"},
        PersonelReddi{"SahipRoluYeniHesaba", "ekle", ekle("Ali", "ali", "abcd", "", "sahip"), "Sahip rolu verilemez"},
        PersonelReddi{"BilinmeyenRol", "ekle", ekle("Ali", "ali", "abcd", "", "patron"), "Gecersiz istek (rol)"},
        PersonelReddi{"SifreSayi",
                      "ekle",
                      {{"ad_soyad", "Ali"}, {"kullanici_adi", "ali"}, {"sifre", 1234}, {"pin", ""}, {"rol", "garson"}},
                      "Gecersiz istek (sifre)"},
        PersonelReddi{"SahibiKapatmak", "durum", {{"id", "{SAHIP}"}}, "Sahip hesabi kapatilamaz"},
        PersonelReddi{"KendiniKapatmak", "durum", {{"id", "{KENDI}"}}, "Kendi hesabinizi kapatamazsiniz"},
        PersonelReddi{"SahibiSilmek", "sil", {{"id", "{SAHIP}"}}, "Sahip hesabi silinemez"},
        PersonelReddi{"KendiniSilmek", "sil", {{"id", "{KENDI}"}}, "Kendi hesabinizi silemezsiniz"},
        PersonelReddi{"SahibinRolu",
                      "yetki",
                      {{"id", "{SAHIP}"}, {"rol", "garson"}, {"yetkiler", Json::array()}},
                      "Sahip hesabinin rolu degistirilemez"},
        PersonelReddi{"SahipRoluVermek",
                      "yetki",
                      {{"id", "{GARSON}"}, {"rol", "sahip"}, {"yetkiler", Json::array()}},
                      "Sahip rolu verilemez"},
        PersonelReddi{"BilinmeyenYetki",
                      "yetki",
                      {{"id", "{GARSON}"}, {"rol", "garson"}, {"yetkiler", Json::array({"kasa_kullan", "her_sey"})}},
                      "Gecersiz istek (yetkiler)"},
        PersonelReddi{"BilinmeyenHesap", "durum", {{"id", 99999}}, "Personel bulunamadi"},
        PersonelReddi{"IdMetin", "sil", {{"id", "7"}}, "Gecersiz istek (id)"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The same "durum" call switches an account off and then on again; the answer's "durum" tells
// which way it went.
TEST_F(Personel, KapatilanHesabinOturumuHemenBiterAcilincaDonmez) {
    const std::string eski = token("kasiyer");
    ASSERT_TRUE(get("/api/v1/masalar.php", eski).ok());
    const Cevap kapat = islem("durum", {{"id", kimlik("kasiyer")}});
    ASSERT_TRUE(kapat.ok()) << kapat.ham;
    EXPECT_EQ(kapat.govde["durum"], "pasif");
    EXPECT_EQ(kayit("kasiyer")["durum"], "pasif");
    // Switching off ends the old session at once, before its token would expire.
    EXPECT_EQ(get("/api/v1/masalar.php", eski).hata(), "Oturum gecersiz");
    EXPECT_EQ(giris("kasiyer", sifre("kasiyer")).hata(), "Hesabiniz pasif");

    const Cevap ac = islem("durum", {{"id", kimlik("kasiyer")}});
    ASSERT_TRUE(ac.ok()) << ac.ham;
    EXPECT_EQ(ac.govde["durum"], "aktif");
    // Switching back on does not revive the old token: only a fresh login gives a working session.
    EXPECT_EQ(get("/api/v1/masalar.php", eski).hata(), "Oturum gecersiz");
    const Cevap g = giris("kasiyer", sifre("kasiyer"));
    ASSERT_TRUE(g.ok()) << g.ham;
    EXPECT_TRUE(get("/api/v1/masalar.php", g.govde["token"]).ok());
}

TEST_F(Personel, SilinenHesapGirisYapamazAdiYenidenKullanilir) {
    const std::string eski = token("garson");
    siparisVer(masaId("Masa 6"), Json::array({satir("Cay")}));
    // Ties the Cay order line to the waiter's account, so the deleted account is still named by a
    // row.
    sqlCalistir(
        "UPDATE adisyon_kalemleri SET kullanici_id = (SELECT id FROM kullanicilar WHERE kullanici_adi ="
        " 'garson') WHERE urun = 'Cay'");
    const int64_t id = kimlik("garson");
    ASSERT_TRUE(islem("sil", {{"id", id}}).ok());
    EXPECT_TRUE(kayit("garson").is_null());
    EXPECT_EQ(get("/api/v1/masalar.php", eski).hata(), "Oturum gecersiz");
    // A deleted account gets the same message as a wrong password, not a message of its own.
    EXPECT_EQ(giris("garson", sifre("garson")).hata(), "Kullanici adi veya sifre hatali");
    // The freed id is unknown to every later action as well.
    EXPECT_EQ(islem("durum", {{"id", id}}).hata(), "Personel bulunamadi");
    // The order line still names who took it.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM adisyon_kalemleri WHERE kullanici_id = " + std::to_string(id)), 1);

    // The user name is free again once its account is deleted.
    ASSERT_TRUE(islem("ekle", ekleGovdesi("garson", "yeni1234", "garson")).ok());
    EXPECT_TRUE(giris("garson", "yeni1234").ok());
}

TEST_F(Personel, YetkiHemenGecerliOzelIsaretlenir) {
    const int64_t garson = kimlik("garson");
    EXPECT_EQ(get("/api/v1/yonetim_menu.php?islem=liste", token("garson")).hata(), "Yetkiniz yok");
    // menu_duzenle is sent twice and stored once; the set differs from the waiter preset, so the
    // account is marked custom.
    ASSERT_TRUE(
        islem("yetki", {{"id", garson},
                        {"rol", "garson"},
                        {"yetkiler", Json::array({"kasa_kullan", "masa_yonet", "menu_duzenle", "menu_duzenle"})}})
            .ok());
    Json k = kayit("garson");
    EXPECT_EQ(k["ozel"], 1);
    EXPECT_EQ(k["yetkiler"], Json::parse(R"(["kasa_kullan","masa_yonet","menu_duzenle"])"));
    // The service reads permissions on every request; the till's menus follow at the next login.
    EXPECT_TRUE(get("/api/v1/yonetim_menu.php?islem=liste", token("garson")).ok());
    const Cevap g = giris("garson", sifre("garson"));
    // A new login answers the stored, deduplicated list.
    EXPECT_EQ(g.govde["kullanici"]["yetkiler"], k["yetkiler"]);

    // The preset in another order is not custom; another role with its preset neither.
    ASSERT_TRUE(
        islem("yetki", {{"id", garson}, {"rol", "garson"}, {"yetkiler", Json::array({"masa_yonet", "kasa_kullan"})}})
            .ok());
    EXPECT_EQ(kayit("garson")["ozel"], 0);
    // A role change with that role's exact preset is not custom either.
    ASSERT_TRUE(islem("yetki", {{"id", garson}, {"rol", "mutfak"}, {"yetkiler", Json::array({"mutfak_ekran"})}}).ok());
    k = kayit("garson");
    EXPECT_EQ(k["rol"], "mutfak");
    EXPECT_EQ(k["ozel"], 0);
    // The old waiter token now carries only mutfak_ekran, so the table list is refused on the very
    // next request.
    EXPECT_EQ(get("/api/v1/masalar.php", token("garson")).hata(), "Yetkiniz yok");
}

// Without personel_yonet every action is refused, even reading the list, and nothing in the
// database changes.
TEST_F(Personel, PersonelYonetYetkisiIster) {
    const std::string once = dokum();
    EXPECT_EQ(get(std::string(kPersonelYolu) + "?islem=liste", token("kasiyer")).hata(), "Yetkiniz yok");
    EXPECT_EQ(islem("ekle", ekleGovdesi("ali", "abcd", "garson"), token("kasiyer")).hata(), "Yetkiniz yok");
    EXPECT_EQ(islem("durum", {{"id", kimlik("garson")}}, token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(dokum(), once);
}

}  // namespace
}  // namespace demo::test
