/*
 * Table-driven checks of the call-row and update rules: each case parses a JSON string and
 * compares what cagri and guncelleme derive from it against the expected texts, icon, flag and
 * address.
 */
#include "front/cagri_kurallari.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CagriKurallari, SatirMetinleri) {
    struct D {
        const char* cagri;
        const char* baslik;
        const char* altYazi;
        const char* ikon;
    };
    // Only the lowercase "hesap" picks the bill texts and icon, so "Hesap" and a missing tip both
    // fall to the waiter row. A missing or null masa gives the plain title "Masa".
    const D durumlar[] = {
        {R"({"tip":"hesap","masa":"Masa 3","saat":"14:05"})", "Masa 3", "Hesap istiyor - 14:05", "receipt"},
        {R"({"tip":"garson","masa":"Bahce 2","saat":"14:07"})", "Bahce 2", "Garson cagiriyor - 14:07", "room_service"},
        {R"({"tip":"Hesap","saat":"09:00"})", "Masa", "Garson cagiriyor - 09:00", "room_service"},
        {R"({"masa":null,"saat":"10:10"})", "Masa", "Garson cagiriyor - 10:10", "room_service"},
    };
    for (const D& d : durumlar) {
        const Json c = Json::parse(d.cagri);
        EXPECT_EQ(cagri::baslik(c), d.baslik) << d.cagri;
        EXPECT_EQ(cagri::altYazi(c), d.altYazi) << d.cagri;
        EXPECT_STREQ(cagri::ikon(c), d.ikon) << d.cagri;
    }
    EXPECT_EQ(cagri::rozet(2), "2 Cagri");
}

TEST(GuncellemeKurallari, ZorunlulukVeAdres) {
    struct D {
        const char* cevap;
        bool zorunlu;
        const char* adres;
    };
    // Only the JSON number 1 counts as mandatory, whether written 1 or 1.0; true, the string "1"
    // and a missing key do not. A null or missing indirme_url gives the origin plus "/indir".
    const D durumlar[] = {
        {R"({"zorunlu":1,"indirme_url":"/indir/kasa-2.exe"})", true, "https://s.example/indir/kasa-2.exe"},
        {R"({"zorunlu":1.0})", true, "https://s.example/indir"},
        {R"({"zorunlu":true})", false, "https://s.example/indir"},
        {R"({"zorunlu":"1","indirme_url":null})", false, "https://s.example/indir"},
        {R"({})", false, "https://s.example/indir"},
    };
    for (const D& d : durumlar) {
        const Json c = Json::parse(d.cevap);
        EXPECT_EQ(guncelleme::zorunluMu(c), d.zorunlu) << d.cevap;
        EXPECT_EQ(guncelleme::indirmeAdresi(c, "https://s.example"), d.adres) << d.cevap;
    }
}
