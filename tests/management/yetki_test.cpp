// The permission rule over the session user record, as the floor and the hub ask it, and the
// role vocabulary the staff screen shows and presets.
#include "service/yetki.h"
#include "management/yonetim_kutulari.h"
#include "service/api.h"
#include "tests/management/ortak.h"
#include "tests/support/kasa_test.h"

#include <QStringList>

namespace {

// Every key the till tests, and one it only sends.
const QStringList anahtarlar{"menu_duzenle", "personel_yonet", "masa_yonet", "rapor_gor", "sadakat_yonet",
                             "gun_sonu",     "mutfak_ekran",   "odeme_al",   "sahip",     ""};

}  // namespace

using yonetim_testi::basliklar;

class YetkiTest : public KasaTest {};

TEST_F(YetkiTest, OturumKaydinaGore) {
    const QStringList dokuz{"Menu Yonetimi", "Personel ve Yetki", "Masa ve Bolge", "Raporlar", "Sadakat Programi",
                            "Z Raporu",      "Stok Yonetimi",     "Menu Ayarlari", "Magaza"};
    struct D {
        const char* kayit;
        const char* rol;
        QStringList yetkiler;
        QStringList verilen;  // the keys granted; "*" for every key
        QStringList kutular;
    };
    const D durumlar[] = {
        // The owner holds everything, with or without a list.
        {R"({"rol":"sahip"})", "sahip", {}, {"*"}, dokuz},
        {R"({"rol":"sahip","yetkiler":[]})", "sahip", {}, {"*"}, dokuz},
        {R"({"rol":"garson","yetkiler":["menu_duzenle"]})",
         "garson",
         {"menu_duzenle"},
         {"menu_duzenle"},
         {"Menu Yonetimi", "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        // The order of the tiles is the table's, not the list's.
        {R"({"rol":"kasiyer","yetkiler":["gun_sonu","masa_yonet"]})",
         "kasiyer",
         {"gun_sonu", "masa_yonet"},
         {"gun_sonu", "masa_yonet"},
         {"Masa ve Bolge", "Z Raporu"}},
        // Exact and case-sensitive: "Sahip" and "sahip " are not the owner.
        {R"({"rol":"Sahip","yetkiler":["rapor_gor"]})", "Sahip", {"rapor_gor"}, {"rapor_gor"}, {"Raporlar"}},
        {R"({"rol":"sahip ","yetkiler":[]})", "sahip ", {}, {}, {}},
        {R"({"rol":"sef","yetkiler":["Menu_Duzenle","mutfak_ekran"]})",
         "sef",
         {"Menu_Duzenle", "mutfak_ekran"},
         {"mutfak_ekran"},
         {}},
        // Keys the hub doesn't test open nothing there.
        {R"({"rol":"kasiyer","yetkiler":["odeme_al","kasa_kullan"]})",
         "kasiyer",
         {"odeme_al", "kasa_kullan"},
         {"odeme_al"},
         {}},
        // Missing or malformed parts count as none.
        {R"({"yetkiler":["gun_sonu"]})", "", {"gun_sonu"}, {"gun_sonu"}, {"Z Raporu"}},
        {R"({"rol":null,"yetkiler":null})", "", {}, {}, {}},
        {R"({"rol":"garson","yetkiler":"menu_duzenle"})", "garson", {}, {}, {}},
        {R"({"rol":"garson","yetkiler":[7,"masa_yonet",null]})",
         "garson",
         {"masa_yonet"},
         {"masa_yonet"},
         {"Masa ve Bolge"}},
        {R"(null)", "", {}, {}, {}},
    };
    for (const D& d : durumlar) {
        girisYap(Json::parse(d.kayit));
        EXPECT_EQ(Api::rol(), d.rol) << d.kayit;
        EXPECT_EQ(Api::yetkiler(), d.yetkiler) << d.kayit;
        for (const QString& a : anahtarlar) {
            const bool beklenen = d.verilen.contains("*") || d.verilen.contains(a);
            EXPECT_EQ(Api::yetki(a), beklenen) << d.kayit << " " << a.toStdString();
        }
        EXPECT_EQ(basliklar(yonetim::gorunenler()), d.kutular) << d.kayit;
    }
}

TEST_F(YetkiTest, CikistanSonraHicbirYetkiYok) {
    girisYap(Json{{"rol", "sahip"}, {"yetkiler", {"menu_duzenle"}}});
    ASSERT_TRUE(Api::yetki("menu_duzenle"));
    test::calistir(Api::cikis());
    EXPECT_FALSE(Api::kullanici().has_value());
    EXPECT_EQ(Api::rol(), "");
    EXPECT_TRUE(Api::yetkiler().isEmpty());
    for (const QString& a : anahtarlar) EXPECT_FALSE(Api::yetki(a)) << a.toStdString();
    EXPECT_TRUE(yonetim::gorunenler().empty());
}

TEST_F(YetkiTest, RolEtiketleriVeHazirYetkiler) {
    struct D {
        const char* rol;
        const char* etiket;
        QStringList hazir;
    };
    const D durumlar[] = {
        // The owner holds everything and has no preset.
        {"sahip", "Sahip", {}},
        {"yonetici",
         "Yonetici",
         {"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap", "masa_yonet", "menu_duzenle", "personel_yonet",
          "rapor_gor", "gun_sonu", "mutfak_ekran"}},
        {"sef", "Sef", {"mutfak_ekran", "menu_duzenle"}},
        {"kasiyer", "Kasiyer", {"kasa_kullan", "odeme_al", "iskonto_yap", "ikram_yap", "masa_yonet", "gun_sonu"}},
        {"garson", "Garson", {"kasa_kullan", "masa_yonet"}},
        {"mutfak", "Mutfak", {"mutfak_ekran"}},
        // An unknown key is shown as itself and has no preset; keys are exact.
        {"barmen", "barmen", {}},
        {"GARSON", "GARSON", {}},
        {"", "", {}},
    };
    for (const D& d : durumlar) {
        EXPECT_EQ(yetki::rolEtiketi(d.rol), d.etiket) << d.rol;
        EXPECT_EQ(yetki::hazirYetkiler(d.rol), d.hazir) << d.rol;
    }
    // The loyalty permission is in no preset.
    for (const yetki::Rol& r : yetki::roller) EXPECT_FALSE(yetki::hazirYetkiler(r.anahtar).contains("sadakat_yonet"));
}

// Whether the till must show an account no tables: only when its record lists what it may do and
// the till's own permission is not there (the kitchen's account).
TEST(Yetki, KasaYetkisiAcikcaYok) {
    struct D {
        const char* kayit;
        bool yok;
    };
    const D durumlar[] = {
        {R"({"rol":"mutfak","yetkiler":["mutfak_ekran"]})", true},
        {R"({"rol":"garson","yetkiler":[]})", true},
        {R"({"rol":"kasiyer","yetkiler":["kasa_kullan","odeme_al"]})", false},
        {R"({"rol":"sahip","yetkiler":[]})", false},
        // A record that says nothing of its permissions keeps the floor as it was.
        {R"({"rol":"kasiyer"})", false},
        {R"({"rol":"kasiyer","yetkiler":null})", false},
        {R"({"rol":"kasiyer","yetkiler":"kasa_kullan"})", false},
    };
    for (const D& d : durumlar) {
        const Json kayit = Json::parse(d.kayit);
        EXPECT_EQ(yetki::acikcaYok(&kayit, "kasa_kullan"), d.yok) << d.kayit;
    }
    EXPECT_FALSE(yetki::acikcaYok(nullptr, "kasa_kullan"));
}
