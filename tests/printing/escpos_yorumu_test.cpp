// The ESC/POS interpreter behind the on-screen printer: which rows a printer prints from a stream,
// where, in which size and font; feeds, wrapping, cuts, the drawer and the code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/escpos_yorumu.h"
#include "printing/fis.h"
#include "tests/printing/bayt_yardim.h"

namespace {

// A fixed time, so the date row of the built receipts is a known text with a known width.
const QString YORUM_SAATI = QStringLiteral("03.03.2027 09:05");

// "y+height: x[text] flags, ..." with flags k (bold), B (font B), 2w / 2h (multipliers).
std::string ozet(const yorum::Satir& s) {
    std::string r = std::to_string(s.y) + "+" + std::to_string(s.yukseklik) + ":";
    for (const yorum::Parca& p : s.parcalar) {
        r += " " + std::to_string(p.x) + "[" + p.metin.toStdString() + "]";
        if (p.kalin) r += " k";
        if (p.yaziB) r += " B";
        if (p.en > 1) r += " " + std::to_string(p.en) + "w";
        if (p.yukseklik > 1) r += " " + std::to_string(p.yukseklik) + "h";
    }
    return r;
}

// One summary per printed row, in order down the paper.
std::vector<std::string> satirlar(const yorum::Kagit& k) {
    std::vector<std::string> sonuc;
    for (const yorum::Satir& s : k.satirlar) sonuc.push_back(ozet(s));
    return sonuc;
}

// Dash strings for the rule rows: 48 or 32 in font A, 64 in font B.
std::string tireler(int n) {
    return std::string(n, '-');
}

// kagit is the paper width in mm, satirlar the expected summaries and uzunluk the paper length in
// dots; kesimler holds the dot positions of the cuts and cekmece becomes 1 after one drawer pulse,
// and both stay empty or zero unless a case sets them.
struct YorumDurumu {
    const char* ad;
    int kagit;
    QByteArray baytlar;
    std::vector<std::string> satirlar;
    int uzunluk;
    std::vector<int> kesimler = {};
    int cekmece = 0;
};
void PrintTo(const YorumDurumu& d, std::ostream* os) {
    *os << d.ad;
}

// ESC $ 40 02 is dot 576, one past the last dot of an 80 mm line, so it is skipped and A stays at
// 0; at the start of a line, right alignment ends text at dot 576, so three characters start at
// 576 - 36 = 540.
class YorumTest : public testing::TestWithParam<YorumDurumu> {};

// Besides rows, length, cuts and drawer, the dot width must be 384 for 58 mm and 576 for any other
// width.
TEST_P(YorumTest, RowsAsThePrinterPrintsThem) {
    const auto& d = GetParam();
    // In the cut case, A ends at 30, the cut's feed of 10 (16 dots) puts the first cut at 46, and
    // B, still waiting at the second cut, is printed first and cut below it at 76.
    const yorum::Kagit k = yorum::yorumla(d.baytlar, d.kagit);
    EXPECT_EQ(satirlar(k), d.satirlar) << d.ad;
    EXPECT_EQ(k.uzunluk, d.uzunluk) << d.ad;
    EXPECT_EQ(k.kesimler, d.kesimler) << d.ad;
    EXPECT_EQ(k.cekmece, d.cekmece) << d.ad;
    EXPECT_EQ(k.nokta, d.kagit == 58 ? 384 : 576);
}

// Two items, 2 x 12.50 and 150 at 10% VAT, which together make the 175 passed to musteriFisi
// below.
const Json YORUM_KALEMLERI = Json::parse(R"([
    {"id": 1, "adet": 2, "urun": "Ayran", "fiyat": 12.5, "odendi": 0},
    {"id": 2, "adet": 1, "urun": "Kofte", "varyasyon": "Buyuk", "fiyat": 150, "kdv_orani": 10}
])");

const Json MUTFAK = Json::parse(R"([
    {"adet": 2, "urun": "Lahmacun", "ekstralar": "Acili, Limon", "not": "Sogansiz"},
    {"adet": 1, "urun": "Ayran", "varyasyon": "Buyuk"}
])");

// Lengths add the end of the last row, the feed and the cut: on the receipt 456 + 30 = 486, then
// two 30-dot lines and five more, with the cut at 696; the kitchen ticket ends at 342 and cuts at
// 552 the same way. A 70-character centred line on 58 mm wraps into 32, 32 and 6, and the last
// piece starts at (384 - 6 x 12) / 2 = 156.
INSTANTIATE_TEST_SUITE_P(
    Akislar, YorumTest,
    testing::Values(
        // The layouts' own bytes: ESC a centres a line of text, ESC $ places the amounts, ESC a 2 in
        // the middle of a row changes nothing, font B narrows the characters to 9 dots.
        YorumDurumu{"whole customer receipt on 80 mm",
                    80,
                    *fis::musteriFisi(80, "Lokanta", YORUM_KALEMLERI, "Masa 5", "nakit", 175, 175, 0, YORUM_SAATI),
                    {"0+48: 246[Lokanta] k 2h", "48+30: 252[Masa 5]", "78+30: 192[03.03.2027 09:05]",
                     "108+30: 0[" + tireler(48) + "]", "138+30: 0[2x Ayran] 510[25.00]",
                     "168+30: 0[1x Kofte (Buyuk)] 498[150.00]", "198+30: 0[" + tireler(48) + "]",
                     "228+30: 0[Ara Toplam] 498[175.00]", "258+48: 0[TOPLAM] k 2h 462[175.00 TL] k 2h",
                     "306+30: 0[" + tireler(48) + "]", "336+30: 0[KDV %10 (Matrah 159.09)] B 525[15.91] B",
                     "366+30: 0[" + tireler(64) + "] B", "396+30: 234[Odeme: nakit] B",
                     // after a feed of one line; 135 dots centred: 220.5 down to 220
                     "456+30: 220[Tesekkur ederiz] k B"},
                    // feed 2 and the cut's five line feeds
                    486 + 60 + 150,
                    {696}},
        YorumDurumu{
            "whole kitchen ticket on 58 mm",
            58,
            *fis::mutfakFisi(58, MUTFAK, "Masa 5", YORUM_SAATI),
            {"0+48: 120[MUTFAK] k 2w 2h", "48+48: 156[Masa 5] k 2h", "96+30: 96[03.03.2027 09:05]",
             "126+30: 0[" + tireler(32) + "]", "156+48: 0[2x Lahmacun] k 2h", "204+30: 0[  + Acili, Limon]",
             "234+30: 0[  NOT: Sogansiz] k", "264+48: 0[1x Ayran (Buyuk)] k 2h", "312+30: 0[" + tireler(32) + "]"},
            342 + 60 + 150,
            {552}},
        YorumDurumu{
            "a line of text longer than the line wraps, every row centred",
            58,
            hex("1B 24 00 00 1B 61 31 1C 2E") + QByteArray(70, 'x') + hex("0A"),
            {"0+30: 0[" + std::string(32, 'x') + "]", "30+30: 0[" + std::string(32, 'x') + "]", "60+30: 156[xxxxxx]"},
            90},
        YorumDurumu{"double width wraps after 16 characters on 58 mm",
                    58,
                    hex("1D 21 10") + QByteArray(17, 'w') + hex("0A"),
                    {"0+30: 0[" + std::string(16, 'w') + "] 2w", "30+30: 0[w] 2w"},
                    60},
        YorumDurumu{
            "font B holds 64 characters on 80 mm, font A 48",
            80,
            hex("1B 4D 01") + QByteArray(64, 'b') + hex("0A 1B 4D 00") + QByteArray(49, 'a') + hex("0A"),
            {"0+30: 0[" + std::string(64, 'b') + "] B", "30+30: 0[" + std::string(48, 'a') + "]", "60+30: 0[a]"},
            90},
        YorumDurumu{
            "right alignment at the start of a line", 80, hex("1B 61 32") + "ABC" + hex("0A"), {"0+30: 540[ABC]"}, 30},
        YorumDurumu{"alignment in the middle of a line is ignored, also for the next line",
                    80,
                    "A" + hex("1B 61 32") + "B" + hex("0A") + "C" + hex("0A"),
                    {"0+30: 0[AB]", "30+30: 0[C]"},
                    60},
        YorumDurumu{"a position off the line is ignored",
                    80,
                    hex("1B 24 40 02") + "A" + hex("1B 24 3F 02") + "B" + hex("0A"),
                    // the second position is the last dot: B no longer fits and starts the next row
                    {"0+30: 0[A]", "30+30: 0[B]"},
                    60},
        YorumDurumu{"mixed sizes share the baseline and the taller height",
                    80,
                    "A" + hex("1D 21 01") + "B" + hex("1D 21 00") + "C" + hex("0A"),
                    {"0+48: 0[A] 12[B] 2h 24[C]"},
                    48},
        YorumDurumu{"ESC ! sets font, bold and both sizes at once",
                    80,
                    hex("1B 21 39") + "AB" + hex("0A"),
                    {"0+34: 0[AB] k B 2w 2h"},
                    34},
        YorumDurumu{"ESC @ drops the line buffer and every mode",
                    80,
                    hex("1B 45 01 1B 4D 01 1D 21 11 1B 61 31") + "X" + hex("1B 40") + "Y" + hex("0A"),
                    {"0+30: 0[Y]"},
                    30},
        YorumDurumu{"feeds: ESC d on an empty buffer, ESC 3 line spacing, ESC J dots",
                    80,
                    hex("1B 64 02") + "A" + hex("1B 33 40 0A") + "B" + hex("1B 4A 05 1B 32") + "C" + hex("0A"),
                    {"60+64: 0[A]", "124+24: 0[B]", "148+30: 0[C]"},
                    178},
        YorumDurumu{"data never ended by a line feed is not printed", 80, "A" + hex("0A") + "B", {"0+30: 0[A]"}, 30},
        YorumDurumu{"the settings' test receipt",
                    80,
                    hex("1B 40") + "TORMELAN KASA\nTest Fisi\n2026-03-07 14:05:00.000\n\n\n" + hex("1D 56 00"),
                    {"0+30: 0[TORMELAN KASA]", "30+30: 0[Test Fisi]", "60+30: 0[2026-03-07 14:05:00.000]"},
                    150,
                    {150}},
        YorumDurumu{"a cut with a feed, a cut with data still waiting",
                    80,
                    "A" + hex("0A 1D 56 41 10") + "B" + hex("1D 56 31"),
                    {"0+30: 0[A]", "46+30: 0[B]"},
                    76,
                    {46, 76}},
        // The pulse's parameters (FA is a printable byte) never print.
        YorumDurumu{"drawer pulse prints nothing", 80, hex("1B 70 00 19 FA"), {}, 0, {}, 1},
        YorumDurumu{"skipped commands keep their parameters off the paper",
                    80,
                    hex("1B 2D 41 1D 42 42 1D 4C 41 41 1C 2E") + "A" + hex("0A"),
                    {"0+30: 0[A]"},
                    30},
        YorumDurumu{"Latin-1 table by default", 80, hex("E7 F6 FC C7 D6 DC 0A"), {"0+30: 0[çöüÇÖÜ]"}, 30},
        YorumDurumu{"ESC t 13 selects PC857",
                    80,
                    hex("1B 74 0D 80 61 79 20 9E 69 9F 20 49 A7 64 8D 72 0A"),
                    {"0+30: 0[Çay Şiş Iğdır]"},
                    30},
        // A7 is ğ in PC857 and § in Latin-1.
        YorumDurumu{"ESC @ goes back to the first table",
                    80,
                    hex("1B 74 0D A7 0A 1B 40 A7 0A"),
                    {"0+30: 0[ğ]", "30+30: 0[§]"},
                    60}));

// a is 24 dots tall, B at double size is 48 tall and 24 wide, and c in font B is 17 tall; the
// baseline is that of the tallest, 48, and c starts at 12 + 24 = 36.
TEST(Yorum, CharactersStandOnTheBaselineOfTheTallest) {
    const yorum::Kagit k = yorum::yorumla("a" + hex("1D 21 11") + "B" + hex("1D 21 00 1B 4D 01") + "c" + hex("0A"), 80);
    ASSERT_EQ(k.satirlar.size(), 1u);
    const yorum::Satir& s = k.satirlar[0];
    EXPECT_EQ(s.taban, 48);
    ASSERT_EQ(s.parcalar.size(), 3u);
    EXPECT_EQ(s.parcalar[0].karakterBoyu(), 24);
    EXPECT_EQ(s.parcalar[1].karakterBoyu(), 48);
    EXPECT_EQ(s.parcalar[1].karakterEni(), 24);
    EXPECT_EQ(s.parcalar[2].karakterBoyu(), 17);
    EXPECT_EQ(s.parcalar[2].x, 36);
    // metin() joins the pieces of a row with one space between each.
    EXPECT_EQ(k.metin(), QStringList{"a B c"});
}

// 58 mm font B: the builder places with 384/42-dot characters, the printer prints 9-dot ones, so
// the right-aligned amount starts where the builder said and ends a few dots short of the edge.
TEST(Yorum, FontBOn58mmAtTheBuildersPosition) {
    // One item of 11 at 10% VAT, whose VAT is 1.00, a four-character amount.
    const Json kalem = Json::parse(R"([{"adet": 1, "urun": "A", "fiyat": 11, "kdv_orani": 10}])");
    const yorum::Kagit k = yorum::yorumla(*fis::musteriFisi(58, "L", kalem, "M", "kart", 11, 11, 0, YORUM_SAATI), 58);
    const auto kdv = std::find_if(k.satirlar.begin(), k.satirlar.end(),
                                  [](const yorum::Satir& s) { return s.metin().startsWith("KDV %10"); });
    ASSERT_NE(kdv, k.satirlar.end());
    ASSERT_EQ(kdv->parcalar.size(), 2u);
    EXPECT_EQ(kdv->parcalar[1].metin, "1.00");
    EXPECT_EQ(kdv->parcalar[1].x, 341);  // 378 - 4 x 384/42 = 341.4
    // Four 9-dot characters starting at 341 end at 377, inside the 379 this check allows.
    EXPECT_LE(kdv->parcalar[1].x + kdv->parcalar[1].genislik(), 384 - 5);
}

}  // namespace
