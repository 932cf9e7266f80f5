// QR menu settings and store products: validated texts (two-line addresses welcome, absurd lengths and
// unknown themes not), the five themes, and the store's items with their pictures.
#include "demo_ortami.h"

namespace demo::test {
namespace {

const char* const kAyar = "/api/v1/menu_ayar.php";
const char* const kMagaza = "/api/v1/yonetim_magaza.php";

class QrMenu : public DemoOrtami {
protected:
    Json magaza() { return sahipGet(std::string(kMagaza) + "?islem=liste")["urunler"]; }
    // Puts the operation name under "islem", then merges the caller's fields over it with update,
    // so a "islem" key in govde would replace the name. It posts with the owner's token and
    // returns the raw Cevap, so rejections can be checked as well as successes.
    Cevap magazaIslem(const std::string& ad, Json govde) {
        Json g = {{"islem", ad}};
        g.update(govde);
        return post(kMagaza, g, token("sahip"));
    }
};

// Seeded settings: no logo or cover, theme "premium", a two-line address that keeps its newline,
// and the other texts present as strings. The themes are collected into a list and compared whole,
// so their order counts as well as their names, and each must have a non-empty display name.
TEST_F(QrMenu, AyarVeTemalarOkunur) {
    const Json c = sahipGet(kAyar);
    const Json& a = c["ayar"];
    EXPECT_TRUE(a["logo"].is_null());
    EXPECT_TRUE(a["kapak"].is_null());
    EXPECT_EQ(a["qr_tema"], "premium");
    EXPECT_EQ(a["qr_baslik"], "Tormelan Demo Lokanta");
    EXPECT_EQ(a["adres"], "Caferaga Mah. Moda Cad. No: 12\nKadikoy / Istanbul");
    for (const char* anahtar : {"qr_aciklama", "telefon", "instagram", "google_harita"})
        EXPECT_TRUE(a[anahtar].is_string()) << anahtar;
    std::vector<std::string> temalar;
    for (const auto& [anahtar, ad] : c["temalar"].items()) {
        temalar.push_back(anahtar);
        EXPECT_TRUE(ad.is_string() && !ad.get<std::string>().empty()) << anahtar;
    }
    EXPECT_EQ(temalar, (std::vector<std::string>{"premium", "klasik", "modern", "sicak", "minimal"}));
}

// Reading back must give exactly what the save answered. The service trims the title's outer
// spaces ("  Cafe Mavi " becomes "Cafe Mavi"), turns CRLF into LF and drops the address's trailing
// line break, keeps the description's inner newline, and keeps a link of over 400 characters
// whole.
TEST_F(QrMenu, AyarKaydedilirVeAynenOkunur) {
    const Json gonderilen = {{"qr_baslik", "  Cafe Mavi "},
                             {"qr_aciklama", "Taze kahve\nve atistirmaliklar"},
                             {"qr_tema", "sicak"},
                             {"adres", "Moda Cad. 5\r\nKadikoy\r\n"},
                             {"telefon", "+90 5XX XXX XX XX"},
                             {"instagram", "https://instagram.com/cafemavi"},
                             {"google_harita", "https://maps.google.com/?q=" + std::string(400, 'a')}};
    const Json kayit = sahipPost(kAyar, gonderilen);
    const Json a = sahipGet(kAyar)["ayar"];
    EXPECT_EQ(a, kayit["ayar"]);
    EXPECT_EQ(a["qr_baslik"], "Cafe Mavi");
    EXPECT_EQ(a["qr_aciklama"], "Taze kahve\nve atistirmaliklar");
    EXPECT_EQ(a["qr_tema"], "sicak");
    EXPECT_EQ(a["adres"], "Moda Cad. 5\nKadikoy");
    EXPECT_EQ(a["telefon"], "+90 5XX XXX XX XX");
    EXPECT_EQ(a["google_harita"], gonderilen["google_harita"]);

    // A key left out keeps its value.
    sahipPost(kAyar, {{"qr_tema", "minimal"}});
    // The second save sent only qr_tema, so adres must still hold the value normalised by the
    // first save.
    const Json b = sahipGet(kAyar)["ayar"];
    EXPECT_EQ(b["qr_tema"], "minimal");
    EXPECT_EQ(b["adres"], "Moda Cad. 5\nKadikoy");
}

// One rejected settings request: ad names the gtest case, govde is posted as given, and hata is
// the exact error text expected.
struct AyarReddi {
    const char* ad;
    Json govde;
    const char* hata;
};

// gtest prints a parameter through this overload. Printing only the case name keeps failure output
// short instead of dumping bodies such as 10000 x's.
void PrintTo(const AyarReddi& d, std::ostream* os) {
    *os << d.ad;
}

class AyarReddedilir : public QrMenu, public ::testing::WithParamInterface<AyarReddi> {};

// The database dump taken before the request must equal the one after. This means a rejected save
// may not store any of its keys, not even the valid ones.
TEST_P(AyarReddedilir, HicbirSeyDegismez) {
    const std::string once = dokum();
    const Cevap c = post(kAyar, GetParam().govde, token("sahip"));
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), GetParam().hata);
    EXPECT_EQ(dokum(), once);
}

// An unknown theme has its own message, while a wrong type, a length over the limit (301
// characters for adres), a title line break or a control character give "Gecersiz istek
// (<field>)". The name generator uses ad as the test name, so each ad must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, AyarReddedilir,
    ::testing::Values(AyarReddi{"BilinmeyenTema", {{"qr_tema", "neon"}}, "Bilinmeyen tema"},
                      AyarReddi{
                          "BasligiCokUzun", {{"qr_baslik", std::string(10000, 'x')}}, "Gecersiz istek (qr_baslik)"},
                      AyarReddi{"AdresCokUzun", {{"adres", std::string(301, 'x')}}, "Gecersiz istek (adres)"},
                      AyarReddi{"BaslikIkiSatir", {{"qr_baslik", "Cafe\nMavi"}}, "Gecersiz istek (qr_baslik)"},
                      AyarReddi{"AdresteKontrolKarakteri", {{"adres", "Moda\x07"}}, "Gecersiz istek (adres)"},
                      AyarReddi{"TelefonSayi", {{"telefon", 5321234567}}, "Gecersiz istek (telefon)"},
                      AyarReddi{"TemaSayi", {{"qr_tema", 1}}, "Gecersiz istek (qr_tema)"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Starts from the two seeded products, the first with no picture. Prices are compared with
// tutarEsit because they come back as floating point. The added product is listed last (index 2),
// its name comes back trimmed, and it is then edited and deleted by the id the add returned.
TEST_F(QrMenu, MagazaUrunuEklenirDuzenlenirSilinir) {
    Json l = magaza();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["ad"], "Tormelan Bardak");
    EXPECT_TRUE(tutarEsit(l[0]["fiyat"], 149.9));
    EXPECT_EQ(l[0]["aciklama"], "Seramik, 350 ml");
    EXPECT_TRUE(l[0]["resim"].is_null());

    const Cevap ekle = magazaIslem("ekle", {{"ad", " Kavanoz Bal "}, {"aciklama", ""}, {"fiyat", 249.5}});
    ASSERT_TRUE(ekle.ok()) << ekle.ham;
    l = magaza();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2]["id"], ekle.govde["id"]);
    EXPECT_EQ(l[2]["ad"], "Kavanoz Bal");
    EXPECT_TRUE(tutarEsit(l[2]["fiyat"], 249.5));

    ASSERT_TRUE(magazaIslem("duzenle",
                            {{"ad", "Cicek Bali"}, {"aciklama", "450 g"}, {"fiyat", 260.0}, {"id", ekle.govde["id"]}})
                    .ok());
    l = magaza();
    EXPECT_EQ(l[2]["ad"], "Cicek Bali");
    EXPECT_EQ(l[2]["aciklama"], "450 g");
    EXPECT_TRUE(tutarEsit(l[2]["fiyat"], 260.0));

    ASSERT_TRUE(magazaIslem("sil", {{"id", ekle.govde["id"]}}).ok());
    EXPECT_EQ(magaza().size(), 2u);
}

// Like AyarReddi, but islem picks the store operation, which is sent through magazaIslem.
struct MagazaReddi {
    const char* ad;
    const char* islem;
    Json govde;
    const char* hata;
};

void PrintTo(const MagazaReddi& d, std::ostream* os) {
    *os << d.ad;
}

class MagazaReddedilir : public QrMenu, public ::testing::WithParamInterface<MagazaReddi> {};

TEST_P(MagazaReddedilir, HicbirSeyDegismez) {
    const std::string once = dokum();
    const Cevap c = magazaIslem(GetParam().islem, GetParam().govde);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_EQ(c.hata(), GetParam().hata);
    EXPECT_EQ(dokum(), once);
}

// A name of only spaces counts as empty, a price that is negative or missing is refused, id 99999
// is taken as unknown for edit and delete, and "satis" is not an operation.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, MagazaReddedilir,
    ::testing::Values(
        MagazaReddi{"BosAd", "ekle", {{"ad", "  "}, {"fiyat", 10.0}}, "Gecersiz istek (ad)"},
        MagazaReddi{"FiyatNegatif", "ekle", {{"ad", "Bardak"}, {"fiyat", -1.0}}, "Gecersiz istek (fiyat)"},
        MagazaReddi{"FiyatYok", "ekle", {{"ad", "Bardak"}}, "Gecersiz istek (fiyat)"},
        MagazaReddi{
            "DuzenleBilinmeyen", "duzenle", {{"ad", "Bardak"}, {"fiyat", 1.0}, {"id", 99999}}, "Urun bulunamadi"},
        MagazaReddi{"SilBilinmeyen", "sil", {{"id", 99999}}, "Urun bulunamadi"},
        MagazaReddi{"BilinmeyenIslem", "satis", {{"id", 1}}, "Bilinmeyen islem"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A cashier may neither read nor save the settings, and a waiter may neither list nor delete store
// products. The unchanged dump shows the refused POSTs wrote nothing.
TEST_F(QrMenu, MenuDuzenleYetkisiIster) {
    const std::string once = dokum();
    EXPECT_EQ(get(kAyar, token("kasiyer")).hata(), "Yetkiniz yok");
    EXPECT_EQ(post(kAyar, {{"qr_tema", "klasik"}}, token("kasiyer")).hata(), "Yetkiniz yok");
    EXPECT_EQ(get(std::string(kMagaza) + "?islem=liste", token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(post(kMagaza, {{"islem", "sil"}, {"id", 1}}, token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(dokum(), once);
}

}  // namespace
}  // namespace demo::test
