// Rules of the loyalty settings screen: what a stored record shows and what the fields save as.
#include "management/sadakat_kurallari.h"

#include <gtest/gtest.h>

TEST(SadakatKurallari, KayittanAlanlar) {
    struct D {
        const char* ayar;
        bool puan;
        const char* oran;
        const char* deger;
        bool damga;
        const char* hedef;
        const char* odul;
    };
    const D durumlar[] = {
        // Nothing stored: both off and the defaults.
        {R"({})", false, "1", "1", false, "10", "1 Ucretsiz Icecek"},
        {R"({"puan_aktif":null,"puan_oran":null,"damga_hedef":null,"damga_odul":null})", false, "1", "1", false, "10",
         "1 Ucretsiz Icecek"},
        // Numbers as the service sent them.
        {R"({"puan_aktif":1,"puan_oran":5,"puan_deger":0.1,"damga_aktif":1.0,"damga_hedef":12,"damga_odul":"Kahve"})",
         true, "5", "0.1", true, "12", "Kahve"},
        {R"({"puan_aktif":"1","puan_oran":2.0,"puan_deger":2.5,"damga_aktif":true,"damga_hedef":"8","damga_odul":""})",
         false, "2.0", "2.5", false, "8", ""},
        {R"({"puan_aktif":0,"damga_aktif":2})", false, "1", "1", false, "10", "1 Ucretsiz Icecek"},
    };
    for (const D& d : durumlar) {
        const sadakat::Alanlar a = sadakat::alanlar(Json::parse(d.ayar));
        EXPECT_EQ(a.puanAktif, d.puan) << d.ayar;
        EXPECT_EQ(a.puanOran, d.oran) << d.ayar;
        EXPECT_EQ(a.puanDeger, d.deger) << d.ayar;
        EXPECT_EQ(a.damgaAktif, d.damga) << d.ayar;
        EXPECT_EQ(a.damgaHedef, d.hedef) << d.ayar;
        EXPECT_EQ(a.damgaOdul, d.odul) << d.ayar;
    }
}

TEST(SadakatKurallari, KaydedilenKayit) {
    struct D {
        sadakat::Alanlar a;
        const char* kayit;
    };
    const D durumlar[] = {
        {{true, "5", "0.1", true, "10", "1 Ucretsiz Kahve"},
         R"({"puan_aktif":1,"puan_oran":5.0,"puan_deger":0.1,"damga_aktif":1,"damga_hedef":10,"damga_odul":"1 Ucretsiz Kahve"})"},
        // A decimal comma; a whole number with a point is not an integer; blanks around the reward go.
        {{false, " 2,5 ", "2,5", false, "12.0", "  Tatli  "},
         R"({"puan_aktif":0,"puan_oran":2.5,"puan_deger":2.5,"damga_aktif":0,"damga_hedef":10,"damga_odul":"Tatli"})"},
        // Unreadable numbers become the defaults; an empty reward stays empty.
        {{true, "", "bir", true, "", ""},
         R"({"puan_aktif":1,"puan_oran":1.0,"puan_deger":1.0,"damga_aktif":1,"damga_hedef":10,"damga_odul":""})"},
        {{true, "1.234,5", "-3", true, " 7 ", "x"},
         R"({"puan_aktif":1,"puan_oran":1.0,"puan_deger":-3.0,"damga_aktif":1,"damga_hedef":7,"damga_odul":"x"})"},
    };
    for (const D& d : durumlar) EXPECT_EQ(sadakat::kayit(d.a).dump(), d.kayit) << d.kayit;
}

// A filled number field that can't be read is refused with its name; an empty one keeps its default.
TEST(SadakatKurallari, OkunamayanSayiReddedilir) {
    struct D {
        const char* oran;
        const char* deger;
        const char* hedef;
        std::optional<QString> hata;
    };
    const D durumlar[] = {
        {"5", "0,1", "10", std::nullopt},
        {"", " ", "", std::nullopt},
        {"bes", "0.1", "10", QStringLiteral("Puan orani okunamadi: bir sayi girin (orn: 12,50)")},
        {"5", "1.234,5", "10", QStringLiteral("Puan degeri okunamadi: bir sayi girin (orn: 12,50)")},
        {"5", "0.1", "on", QStringLiteral("Damga hedefi okunamadi: bir tam sayi girin (orn: 10)")},
        {"5", "0.1", "12.5", QStringLiteral("Damga hedefi okunamadi: bir tam sayi girin (orn: 10)")},
    };
    for (const D& d : durumlar) {
        sadakat::Alanlar a;
        a.puanOran = QString::fromUtf8(d.oran);
        a.puanDeger = QString::fromUtf8(d.deger);
        a.damgaHedef = QString::fromUtf8(d.hedef);
        EXPECT_EQ(sadakat::okunamayan(a), d.hata) << d.oran << "|" << d.deger << "|" << d.hedef;
    }
}
