#include "front/klavye_kurallari.h"

#include <gtest/gtest.h>

using klavye::Yon;

namespace {
// Tiles of 130 x 90, 12 apart, as the floor lays them out: three in the first row, two in
// the second, then one in a lower row (another region, under its heading).
const std::vector<QRect> karolar = {
    {0, 0, 130, 90},     {142, 0, 130, 90},   {284, 0, 130, 90},  // 0 1 2
    {0, 102, 130, 90},   {142, 102, 130, 90},                     // 3 4
    {284, 240, 130, 90},                                          // 5
};
}  // namespace

TEST(Klavye, OklarKomsuKaroya) {
    struct D {
        int simdiki;
        Yon yon;
        int beklenen;
    };
    const D durumlar[] = {
        {-1, Yon::Sag, 0},                         // no cursor yet: the first tile
        {-1, Yon::Yukari, 0}, {0, Yon::Sol, 0},    // nothing before the first
        {0, Yon::Sag, 1},     {2, Yon::Sag, 3},    // across the end of a row
        {3, Yon::Sol, 2},     {5, Yon::Sag, 5},    // nothing after the last
        {0, Yon::Asagi, 3},   {2, Yon::Asagi, 4},  // the nearest tile of the row below
        {4, Yon::Asagi, 5},   {3, Yon::Asagi, 5},  // the next row down, however far apart
        {5, Yon::Yukari, 4},  {3, Yon::Yukari, 0}, {4, Yon::Yukari, 1}, {1, Yon::Yukari, 1},  // nothing above
        {5, Yon::Asagi, 5},   {9, Yon::Sol, 0},  // a cursor that no longer exists starts again at the first
    };
    for (const D& d : durumlar)
        EXPECT_EQ(klavye::komsu(karolar, d.simdiki, d.yon), d.beklenen) << d.simdiki << " " << static_cast<int>(d.yon);
    EXPECT_EQ(klavye::komsu({}, -1, Yon::Sag), -1);
    // Two tiles equally near below: the left one.
    const std::vector<QRect> esit = {{142, 0, 130, 90}, {0, 102, 130, 90}, {284, 102, 130, 90}};
    EXPECT_EQ(klavye::komsu(esit, 0, Yon::Asagi), 1);
}

TEST(Klavye, UrunAdiAramasi) {
    struct D {
        const char* ad;
        const char* aranan;
        bool bulunur;
    };
    const D durumlar[] = {
        {"Ayran", "ayr", true},
        {"Ayran", "AYR", true},
        {"Ayran", "yra", true},
        {"Ayran", "", true},  // a blank text finds everything
        {"Ayran", "   ", true},
        {"Su", "sucuk", false},
        {"Adana Kebap", "ayran", false},
        {"Adana Kebap", "ad keb", true},  // every word, anywhere, in any order
        {"Adana Kebap", "kebap adana", true},
        {"Adana Kebap", "adana urfa", false},
        {"\u00C7ay", "cay", true},  // Çay
        {"Cay", "\u00E7ay", true},
        {"K\u0131s\u0131r", "kisir", true},  // Kısır
        {"\u0130skender", "isk", true},      // İskender
        {"\u015Ealgam", "salg", true},       // Şalgam
        {"G\u00F6zleme", "GOZL", true},      // Gözleme
        {"T\u00FCrk Kahvesi", "turk kah", true},
        {"Sogan Halkasi", "so\u011Fan", true},  // ğ is g
        {"Ayran", "\u00E7", false},             // ç is c, and there is none
        {"Yogurt", "yo\u011Furt", true},
    };
    for (const D& d : durumlar) {
        EXPECT_EQ(klavye::eslesir(QString::fromUtf8(d.ad), QString::fromUtf8(d.aranan)), d.bulunur)
            << d.ad << " / " << d.aranan;
        // Prepared once for a whole menu, the search finds the same names.
        const klavye::Arama arama(QString::fromUtf8(d.aranan));
        EXPECT_EQ(arama.bulur(klavye::sade(QString::fromUtf8(d.ad))), d.bulunur) << d.ad << " / " << d.aranan;
        EXPECT_EQ(arama.bos(), QString::fromUtf8(d.aranan).trimmed().isEmpty()) << d.aranan;
    }
}
