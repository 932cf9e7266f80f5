/*
 * Checks the hub's tile table and its helpers without a window: each entry's name, key, colour,
 * page and icon in table order; that yonetim::suz asks its predicate once per tile, in order,
 * repeating shared keys; that yonetim::gorunenler filters the table by a user record or by a null
 * pointer; and the grid maths of yonetim::izgara at several widths. The shared helper basliklar
 * turns a tile list into its titles for comparison.
 */
#include "management/yonetim_kutulari.h"
#include "kit/ikon.h"
#include "tests/management/ortak.h"

#include <gtest/gtest.h>

#include <QStringList>

using yonetim_testi::basliklar;

// Four rows share the menu_duzenle key, so one grant opens four tiles.
TEST(YonetimKutulari, TabloSirasiVeAlanlari) {
    struct D {
        const char* ad;
        const char* anahtar;
        quint32 renk;
        yonetim::Sayfa sayfa;
    };
    using S = yonetim::Sayfa;
    const D beklenen[] = {
        {"Menu Yonetimi", "menu_duzenle", 0xFF1E3A5F, S::MenuYonetim},
        {"Personel ve Yetki", "personel_yonet", 0xFF7C3AED, S::PersonelYonetim},
        {"Masa ve Bolge", "masa_yonet", 0xFF16A34A, S::MasaYonetim},
        {"Raporlar", "rapor_gor", 0xFFF59E0B, S::RaporEkran},
        {"Sadakat Programi", "sadakat_yonet", 0xFFDC2626, S::SadakatYonetim},
        {"Z Raporu", "gun_sonu", 0xFF1E3A5F, S::ZRaporEkran},
        {"Stok Yonetimi", "menu_duzenle", 0xFF16A34A, S::StokYonetim},
        {"Menu Ayarlari", "menu_duzenle", 0xFFF59E0B, S::MenuAyarEkran},
        {"Magaza", "menu_duzenle", 0xFF7C3AED, S::MagazaYonetim},
    };
    // The sizes are compared first so that beklenen[i] stays in range in the loop.
    ASSERT_EQ(yonetim::kutular.size(), std::size(beklenen));
    for (size_t i = 0; i < yonetim::kutular.size(); ++i) {
        const yonetim::Kutu& k = yonetim::kutular[i];
        EXPECT_STREQ(k.ad, beklenen[i].ad);
        EXPECT_STREQ(k.anahtar, beklenen[i].anahtar) << k.ad;
        EXPECT_EQ(k.renk, beklenen[i].renk) << k.ad;
        EXPECT_EQ(k.sayfa, beklenen[i].sayfa) << k.ad;
        // A misspelt icon name would draw an empty tile.
        EXPECT_FALSE(ikon::glif(k.ikon).isEmpty()) << k.ikon;
    }
}

TEST(YonetimKutulari, HerKutuIcinAyriSorulur) {
    QStringList sorulan;
    // The predicate records every key it is given and grants only menu_duzenle; nine calls for
    // nine tiles show that a repeated key is asked again, not cached.
    const auto kutular = yonetim::suz([&](const QString& anahtar) {
        sorulan << anahtar;
        return anahtar == "menu_duzenle";
    });
    EXPECT_EQ(sorulan, (QStringList{"menu_duzenle", "personel_yonet", "masa_yonet", "rapor_gor", "sadakat_yonet",
                                    "gun_sonu", "menu_duzenle", "menu_duzenle", "menu_duzenle"}));
    EXPECT_EQ(basliklar(kutular), (QStringList{"Menu Yonetimi", "Stok Yonetimi", "Menu Ayarlari", "Magaza"}));
}

TEST(YonetimKutulari, KullaniciKaydinaGore) {
    struct D {
        const char* kayit;  // nullptr: nobody logged in
        QStringList kutular;
    };
    // The owner gets every tile with or without a list, while "Sahip" gets only its listed keys;
    // an empty record and nullptr get none.
    const D durumlar[] = {
        {R"({"rol":"sahip","yetkiler":[]})",
         {"Menu Yonetimi", "Personel ve Yetki", "Masa ve Bolge", "Raporlar", "Sadakat Programi", "Z Raporu",
          "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        {R"({"rol":"garson","yetkiler":["menu_duzenle"]})",
         {"Menu Yonetimi", "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        {R"({"rol":"kasiyer","yetkiler":["gun_sonu","masa_yonet"]})", {"Masa ve Bolge", "Z Raporu"}},
        {R"({"rol":"Sahip","yetkiler":["sadakat_yonet","personel_yonet"]})", {"Personel ve Yetki", "Sadakat Programi"}},
        {R"({"rol":"kasiyer","yetkiler":["odeme_al","kasa_kullan","mutfak_ekran"]})", {}},
        {R"({"rol":"sahip"})",
         {"Menu Yonetimi", "Personel ve Yetki", "Masa ve Bolge", "Raporlar", "Sadakat Programi", "Z Raporu",
          "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        {R"({})", {}},
        {nullptr, {}},
    };
    for (const D& d : durumlar) {
        // For the nullptr case a null pointer is passed, not the empty Json.
        const Json kayit = d.kayit ? Json::parse(d.kayit) : Json();
        EXPECT_EQ(basliklar(yonetim::gorunenler(d.kayit ? &kayit : nullptr)), d.kutular) << (d.kayit ? d.kayit : "-");
    }
}

TEST(YonetimKutulari, IzgaraUcSutunVeOran) {
    for (int alan : {1366, 1024, 1920, 700}) {
        const QRect ilk = yonetim::izgara.yer(alan, 0);
        EXPECT_NEAR(double(ilk.width()) / ilk.height(), 1.3, 0.005) << alan;
        EXPECT_EQ(ilk.top(), 32) << alan;
        // Three to a row, 20 apart, the row centred in the area.
        const QRect ucuncu = yonetim::izgara.yer(alan, 2);
        EXPECT_EQ(ucuncu.top(), ilk.top()) << alan;
        // The gap between the first and third tiles is two tile widths plus two 20 px gaps.
        EXPECT_EQ(ucuncu.left() - ilk.left(), 2 * (ilk.width() + 20)) << alan;
        // right() is inclusive, so the right margin is alan - 1 - right; being centred means it
        // matches the left margin to within 1 px.
        EXPECT_NEAR(ilk.left(), alan - 1 - ucuncu.right(), 1) << alan;
        EXPECT_EQ(yonetim::izgara.yer(alan, 3).topLeft(), QPoint(ilk.left(), ilk.top() + ilk.height() + 20)) << alan;
        // The row is at most min(alan - 64, 900) wide: 636 for 700 and 900 for 1920.
        EXPECT_LE(ucuncu.right() - ilk.left() + 1, std::min(alan - 64, 900)) << alan;
        // The height is 0 with no tiles; three tiles give one row with 32 above and below, and
        // four give two rows with a 20 px gap.
        EXPECT_EQ(yonetim::izgara.yukseklik(alan, 0), 0);
        EXPECT_EQ(yonetim::izgara.yukseklik(alan, 3), 32 + ilk.height() + 32);
        EXPECT_EQ(yonetim::izgara.yukseklik(alan, 4), 32 + 2 * ilk.height() + 20 + 32);
    }
}
