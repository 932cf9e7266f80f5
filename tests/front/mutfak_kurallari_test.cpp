#include "front/mutfak_kurallari.h"
#include "kit/renk.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
const std::optional<QString> yok = std::nullopt;
}

TEST(MutfakKurallari, KartMetinleriVeRenkleri) {
    struct D {
        const char* kalem;
        bool gec;
        quint32 bant;
        const char* baslik;
        const char* cip;
        quint32 cipArka, cipYazi;
        const char* ana;
        std::optional<QString> ekstra, not_;
        bool basla;
    };
    const quint32 griArka = mutfak::cipArkaNormal, griYazi = mutfak::cipYaziNormal;
    const D durumlar[] = {
        // 14 minutes: the state's colour and a grey chip; 15: red band and chip.
        {R"({"durum":"bekliyor","dk":14,"masa":"Masa 3","adet":2,"urun":"Adana","varyasyon":"Aci"})", false,
         renk::birincil, "Masa 3", "14 dk", griArka, griYazi, "2x Adana (Aci)", yok, yok, true},
        {R"({"durum":"bekliyor","dk":15,"masa":"Masa 3","adet":1,"urun":"Ayran"})", true, renk::kirmizi, "Masa 3",
         "15 dk", renk::kirmizi, renk::beyaz, "1x Ayran", yok, yok, true},
        {R"({"durum":"hazirlaniyor","dk":14,"masa":"Bahce 1","adet":1,"urun":"Pide"})", false, renk::amber, "Bahce 1",
         "14 dk", griArka, griYazi, "1x Pide", yok, yok, false},
        // Late wins over the state.
        {R"({"durum":"hazirlaniyor","dk":40,"masa":"Bahce 1","adet":1,"urun":"Pide"})", true, renk::kirmizi, "Bahce 1",
         "40 dk", renk::kirmizi, renk::beyaz, "1x Pide", yok, yok, false},
        // No dk: 0 minutes, not late; no masa (missing or null): a takeaway order.
        {R"({"durum":"bekliyor","adet":3,"urun":"Lahmacun"})", false, renk::birincil, "Paket", "0 dk", griArka, griYazi,
         "3x Lahmacun", yok, yok, true},
        {R"({"durum":"bekliyor","dk":null,"masa":null,"adet":1,"urun":"Su"})", false, renk::birincil, "Paket", "0 dk",
         griArka, griYazi, "1x Su", yok, yok, true},
        // Extras and note when present and not empty; empty ones show nothing.
        {R"({"durum":"bekliyor","dk":2,"masa":"Masa 1","adet":1,"urun":"Doner","varyasyon":"Buyuk",
             "ekstralar":"Sogan, Biber","not":"Acisiz olsun"})",
         false, renk::birincil, "Masa 1", "2 dk", griArka, griYazi, "1x Doner (Buyuk)", QString("+ Sogan, Biber"),
         QString("NOT: Acisiz olsun"), true},
        {R"({"durum":"bekliyor","dk":2,"masa":"Masa 1","adet":1,"urun":"Doner","varyasyon":"","ekstralar":"",
             "not":""})",
         false, renk::birincil, "Masa 1", "2 dk", griArka, griYazi, "1x Doner", yok, yok, true},
        // Minutes as the service wrote them; 14.5 is not late, 15.0 is.
        {R"({"durum":"bekliyor","dk":14.5,"masa":"M","adet":1,"urun":"U"})", false, renk::birincil, "M", "14.5 dk",
         griArka, griYazi, "1x U", yok, yok, true},
        {R"({"durum":"bekliyor","dk":15.0,"masa":"M","adet":1,"urun":"U"})", true, renk::kirmizi, "M", "15.0 dk",
         renk::kirmizi, renk::beyaz, "1x U", yok, yok, true},
        // Only the exact state text means "in preparation".
        {R"({"durum":"Hazirlaniyor","dk":1,"masa":"M","adet":1,"urun":"U"})", false, renk::birincil, "M", "1 dk",
         griArka, griYazi, "1x U", yok, yok, true},
    };
    for (const D& d : durumlar) {
        const mutfak::Kart k = mutfak::kart(Json::parse(d.kalem));
        EXPECT_EQ(k.gec, d.gec) << d.kalem;
        EXPECT_EQ(k.bant, d.bant) << d.kalem;
        EXPECT_EQ(k.baslik, d.baslik) << d.kalem;
        EXPECT_EQ(k.cip, d.cip) << d.kalem;
        EXPECT_EQ(k.cipArka, d.cipArka) << d.kalem;
        EXPECT_EQ(k.cipYazi, d.cipYazi) << d.kalem;
        EXPECT_EQ(k.ana, d.ana) << d.kalem;
        EXPECT_EQ(k.ekstraMetni, d.ekstra) << d.kalem;
        EXPECT_EQ(k.notMetni, d.not_) << d.kalem;
        EXPECT_EQ(k.basla, d.basla) << d.kalem;
    }
}

TEST(MutfakKurallari, GecikmeSiniri) {
    struct D {
        const char* kalem;
        double dk;
        bool gec;
    };
    const D durumlar[] = {
        {R"({"dk":0})", 0, false},    {R"({"dk":14})", 14, false},  {R"({"dk":14.99})", 14.99, false},
        {R"({"dk":15})", 15, true},   {R"({"dk":16})", 16, true},   {R"({})", 0, false},
        {R"({"dk":null})", 0, false}, {R"({"dk":"20"})", 0, false},  // a text is not a number of minutes
    };
    for (const D& d : durumlar) {
        EXPECT_DOUBLE_EQ(mutfak::dakika(Json::parse(d.kalem)), d.dk) << d.kalem;
        EXPECT_EQ(mutfak::gecikti(Json::parse(d.kalem)), d.gec) << d.kalem;
    }
}

TEST(MutfakKurallari, DurumRengi) {
    EXPECT_EQ(mutfak::durumRengi("hazirlaniyor"), renk::amber);
    for (const char* durum : {"", "bekliyor", "hazir", "HAZIRLANIYOR", "hazirlaniyor "})
        EXPECT_EQ(mutfak::durumRengi(durum), renk::birincil) << durum;
}

TEST(MutfakKurallari, KartKimligi) {
    EXPECT_EQ(mutfak::kart(Json::parse(R"({"id":42})")).id, 42);
    EXPECT_EQ(mutfak::kart(Json::parse(R"({"id":4.5})")).id, std::nullopt);
    EXPECT_EQ(mutfak::kart(Json::parse(R"({"id":"42"})")).id, std::nullopt);
    EXPECT_EQ(mutfak::kart(Json::parse(R"({})")).id, std::nullopt);
}

TEST(MutfakKurallari, IzgaraDortSutunVeOran) {
    for (int alan : {1920, 1366, 1024, 700}) {
        const QSize k = mutfak::izgara.hucre(alan);
        // Four cards and five gaps of 14 fill the width, to the pixel left over by rounding down.
        EXPECT_LE(4 * k.width() + 5 * 14, alan) << alan;
        EXPECT_GT(4 * (k.width() + 1) + 5 * 14, alan) << alan;
        EXPECT_NEAR(double(k.width()) / k.height(), 0.85, 0.002) << alan;

        EXPECT_EQ(mutfak::izgara.yer(alan, 0), QRect(QPoint(14, 14), k)) << alan;
        EXPECT_EQ(mutfak::izgara.yer(alan, 3).topLeft(), QPoint(14 + 3 * (k.width() + 14), 14)) << alan;
        EXPECT_EQ(mutfak::izgara.yer(alan, 5).topLeft(), QPoint(14 + k.width() + 14, 14 + k.height() + 14)) << alan;

        EXPECT_EQ(mutfak::izgara.yukseklik(alan, 0), 0);
        EXPECT_EQ(mutfak::izgara.yukseklik(alan, 1), 14 + k.height() + 14);
        EXPECT_EQ(mutfak::izgara.yukseklik(alan, 4), 14 + k.height() + 14);
        EXPECT_EQ(mutfak::izgara.yukseklik(alan, 5), 14 + 2 * (k.height() + 14));
    }
    EXPECT_EQ(mutfak::izgara.hucre(1920), QSize(462, 544));
}

TEST(MutfakKurallari, GorunenKartlarBirSatirPayla) {
    // At 1366 wide a card is 324 x 381: a row takes 395 pixels with its gap.
    ASSERT_EQ(mutfak::izgara.hucre(1366), QSize(324, 381));
    struct D {
        int adet, ust, yukseklik, ilk, son;
    };
    const D durumlar[] = {
        {40, 0, 764, 0, 12},      // rows 0 and 1 in view, row 2 ready below
        {40, 800, 764, 0, 20},    // rows 2 to 3 in view (and 1, 4 around them)
        {40, 3200, 764, 28, 40},  // scrolled to the end: the last rows; nothing past them
        {5, 0, 764, 0, 5},        // fewer cards than a screen
        {0, 0, 764, 0, 0},       {40, 0, 0, 0, 8},
    };
    for (const D& d : durumlar) {
        const mutfak::Aralik a = mutfak::gorunenKartlar(1366, d.adet, d.ust, d.yukseklik);
        EXPECT_EQ(a.ilk, d.ilk) << d.adet << " " << d.ust;
        EXPECT_EQ(a.son, d.son) << d.adet << " " << d.ust;
    }
}

TEST(MutfakKurallari, OlculerKartlaBuyur) {
    const mutfak::Olculer t = mutfak::temelOlculer;
    const mutfak::Olculer tam = mutfak::olculer(462);  // a 1920-wide screen
    EXPECT_EQ(tam.ana, t.ana);
    EXPECT_EQ(tam.dugmeYuksekligi, t.dugmeYuksekligi);
    const mutfak::Olculer kucuk = mutfak::olculer(324);  // the till's window
    EXPECT_EQ(kucuk.ana, 27);                            // 38 x 324 / 462
    EXPECT_EQ(kucuk.baslik, 18);
    // Never below 0.7 or above 1.3 times.
    EXPECT_EQ(mutfak::olculer(100).ana, 27);
    EXPECT_EQ(mutfak::olculer(2000).ana, 49);
    EXPECT_EQ(mutfak::olculer(2000).dugmeYuksekligi, 83);
}
