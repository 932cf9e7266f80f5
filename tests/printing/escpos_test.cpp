// The ESC/POS builder: geometry, style commands, positions, rows and encoding.
#include <gtest/gtest.h>

#include <vector>

#include "printing/escpos.h"
#include "tests/printing/bayt_yardim.h"

namespace {

using Hiza = EscPos::Hiza;
using Stil = EscPos::Stil;
using Yazi = EscPos::Yazi;

// Default style; the "plain on a fresh builder" case shows it needs no style command, so it
// matches the builder's starting state.
const Stil DUZ;
const Stil SAG = Stil(Hiza::Sag);
// Constructor arguments in order: alignment, bold, height multiplier, width multiplier, font, as
// the cases below use them.
const Stil FONT_B = Stil(Hiza::Sol, false, 1, 1, Yazi::B);

// Every ESC $ position of a stream, in order.
std::vector<int> konumlar(const QByteArray& b) {
    // ESC $ takes two parameter bytes, low then high, so the position is low plus 256 times high:
    // 3E 01 gives 62 + 256 = 318. The loop stops three bytes before the end so both parameters
    // exist, and it skips them once read so a parameter byte equal to 1B is not taken as a new
    // command.
    std::vector<int> sonuc;
    for (qsizetype i = 0; i + 3 < b.size(); ++i)
        if (b[i] == 0x1B && b[i + 1] == '$') {
            sonuc.push_back(quint8(b[i + 2]) + 256 * quint8(b[i + 3]));
            i += 3;
        }
    return sonuc;
}

// kagit is the paper width in mm, onceFontB prints a font B line first, and tire is the expected
// number of dashes.
struct CizgiDurumu {
    int kagit;
    bool onceFontB;
    int tire;
};
// Names each case in the gtest output by paper width and font.
void PrintTo(const CizgiDurumu& d, std::ostream* os) {
    *os << d.kagit << " mm" << (d.onceFontB ? " after font B" : "");
}

class CizgiTest : public testing::TestWithParam<CizgiDurumu> {};

// The rule follows the font last used: 32 and 48 dashes are 384 and 576 dots at 12 dots per
// character, and 42 and 64 are the font B counts; any width other than 58, including 0, behaves as
// 80 mm.
TEST_P(CizgiTest, RuleIsAsLongAsTheLineInTheCurrentFont) {
    const auto& d = GetParam();
    EscPos b(d.kagit);
    if (d.onceFontB) b.satir(QStringLiteral("x"), FONT_B);
    // Only the bytes added by cizgi are compared; the font B line before them is cut off.
    const qsizetype once = b.baytlar().size();
    b.cizgi();
    // No font command is expected even after font B: the rule keeps the font already in effect and
    // counts its dashes in that font.
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + tire(d.tire) + hex("0A");
    EXPECT_EQ(goster(b.baytlar().mid(once)), goster(beklenen));
}

INSTANTIATE_TEST_SUITE_P(Genislikler, CizgiTest,
                         testing::Values(CizgiDurumu{58, false, 32}, CizgiDurumu{80, false, 48},
                                         CizgiDurumu{76, false, 48}, CizgiDurumu{0, false, 48},
                                         CizgiDurumu{58, true, 42}, CizgiDurumu{80, true, 64}));

// once lists the styles printed before the tested line, so each case checks what the builder sends
// relative to the printer state it has already set.
struct StilDurumu {
    const char* ad;
    std::vector<Stil> once;  // pieces printed before, to set the printer state
    Stil stil;
    const char* komutlar;  // what comes between ESC $ and the text
};
void PrintTo(const StilDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class StilTest : public testing::TestWithParam<StilDurumu> {};

// Every line starts at position 0 and has the same two bytes just before its text; between them
// only the settings that differ from the previous line are sent, in the order alignment, bold,
// font, size.
TEST_P(StilTest, OnlyTheDifferencesAreSentInTheFixedOrder) {
    const auto& d = GetParam();
    EscPos b(80);
    for (const Stil& s : d.once) b.satir(QStringLiteral("o"), s);
    const qsizetype once = b.baytlar().size();
    b.satir(QStringLiteral("T"), d.stil);
    EXPECT_EQ(goster(b.baytlar().mid(once)), goster(hex("1B 24 00 00") + hex(d.komutlar) + "T" + hex("0A"))) << d.ad;
}

// Both multipliers share one command, 1D 21 11 for 2x2, so going from 2x2 to 2x1 resends it whole;
// a style that names no font leaves font B in place, while naming font A sends it back.
INSTANTIATE_TEST_SUITE_P(
    Farklar, StilTest,
    testing::Values(
        StilDurumu{"plain on a fresh builder", {}, DUZ, "1C 2E"},
        StilDurumu{
            "all four at once", {}, Stil(Hiza::Orta, true, 2, 2, Yazi::B), "1B 61 31 1B 45 01 1B 4D 01 1D 21 11 1C 2E"},
        StilDurumu{"right", {}, SAG, "1B 61 32 1C 2E"}, StilDurumu{"back to left", {SAG}, DUZ, "1B 61 30 1C 2E"},
        StilDurumu{"bold off", {Stil(Hiza::Sol, true)}, DUZ, "1B 45 00 1C 2E"},
        StilDurumu{"double height", {}, Stil(Hiza::Sol, false, 2), "1D 21 01 1C 2E"},
        StilDurumu{"double width only", {}, Stil(Hiza::Sol, false, 1, 2), "1D 21 10 1C 2E"},
        StilDurumu{"2x2 to 2x1", {Stil(Hiza::Orta, true, 2, 2)}, Stil(Hiza::Orta, true, 2), "1D 21 01 1C 2E"},
        StilDurumu{"same style again", {Stil(Hiza::Orta, true, 2)}, Stil(Hiza::Orta, true, 2), "1C 2E"},
        StilDurumu{"unset font keeps font B", {FONT_B}, DUZ, "1C 2E"},
        StilDurumu{"font B again", {FONT_B}, FONT_B, "1C 2E"},
        StilDurumu{"font A named after B", {FONT_B}, Stil(Hiza::Sol, false, 1, 1, Yazi::A), "1B 4D 00 1C 2E"},
        StilDurumu{
            "alignment before bold before size", {}, Stil(Hiza::Sag, true, 2), "1B 61 32 1B 45 01 1D 21 01 1C 2E"}));

// sutunlar holds each column's width in twelfths, its text and its style; beklenen holds the ESC $
// positions in dots, one per column.
struct KonumDurumu {
    const char* ad;
    int kagit;
    std::vector<Stil> once;
    std::vector<EscPos::Sutun> sutunlar;
    std::vector<int> beklenen;
};
void PrintTo(const KonumDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class KonumTest : public testing::TestWithParam<KonumDurumu> {};

// Only positions are compared; the styles and texts between them are ignored here.
TEST_P(KonumTest, PositionOfEachColumn) {
    const auto& d = GetParam();
    EscPos b(d.kagit);
    for (const Stil& s : d.once) b.satir(QStringLiteral("o"), s);
    const qsizetype once = b.baytlar().size();
    b.sutunlar(d.sutunlar);
    EXPECT_EQ(konumlar(b.baytlar().mid(once)), d.beklenen) << d.ad;
}

// A five-character amount shared by the position, continuation and PC857 cases.
const QString BES = QStringLiteral("12.50");

// Right-aligned text ends at dot 570 on 80 mm and 378 on 58 mm: 570 - 5 x 12 = 510, 378 - 5 x 12 =
// 318 and 570 - 9 x 12 = 462; with 9-dot font B characters, 570 - 45 = 525; double width gives 570
// - 3 x 24 = 498, double height keeps 12 and gives 534, and an empty column sits at 570 itself.
INSTANTIATE_TEST_SUITE_P(
    Satirlar, KonumTest,
    testing::Values(
        KonumDurumu{"80 mm, five characters right in 4/12", 80, {}, {{8, "a", DUZ}, {4, BES, SAG}}, {0, 510}},
        KonumDurumu{"58 mm, five characters right in 4/12", 58, {}, {{8, "a", DUZ}, {4, BES, SAG}}, {0, 318}},
        KonumDurumu{"80 mm, nine characters right in 5/12", 80, {}, {{7, "a", DUZ}, {5, "175.00 TL", SAG}}, {0, 462}},
        KonumDurumu{"80 mm font B: 9-dot characters", 80, {}, {{8, "a", FONT_B}, {4, BES, SAG}}, {0, 525}},
        // 378 - 5 x 384/42 = 332.29
        KonumDurumu{"58 mm font B: fractional width", 58, {}, {{8, "a", FONT_B}, {4, BES, SAG}}, {0, 332}},
        KonumDurumu{"font B left by an earlier line", 58, {FONT_B}, {{8, "a", DUZ}, {4, BES, SAG}}, {0, 332}},
        KonumDurumu{
            "double width counts twice", 80, {}, {{8, "a", DUZ}, {4, "ABC", Stil(Hiza::Sag, false, 1, 2)}}, {0, 498}},
        KonumDurumu{"double height does not", 80, {}, {{8, "a", DUZ}, {4, "ABC", Stil(Hiza::Sag, false, 2)}}, {0, 534}},
        // 191 + 187/2 - 12/2 = 278.5 -> 279, half away from zero
        KonumDurumu{
            "centered, half a dot", 80, {}, {{4, "", DUZ}, {4, "X", Stil(Hiza::Orta)}, {4, "", DUZ}}, {0, 279, 383}},
        KonumDurumu{
            "centered from the left edge", 58, {}, {{6, "AB", Stil(Hiza::Orta, false, 1, 2)}, {6, "", DUZ}}, {69, 191}},
        // 127 + 123/2 - 9 x 384/84 = 147.36
        KonumDurumu{"centered, font B on 58 mm",
                    58,
                    {},
                    {{4, "", DUZ}, {4, "123456789", Stil(Hiza::Orta, false, 1, 1, Yazi::B)}, {4, "", DUZ}},
                    {0, 147, 255}},
        KonumDurumu{"empty right column", 80, {}, {{8, "a", DUZ}, {4, "", SAG}}, {0, 570}},
        KonumDurumu{"left columns start at their boundary", 80, {}, {{3, "a", DUZ}, {9, "b", DUZ}}, {0, 143}}));

// sol and sag are the two column widths in twelfths; the capacities are how many characters of
// each fit on the first row.
struct KapasiteDurumu {
    int kagit;
    Yazi yazi;
    int sol, sag;  // widths in twelfths
    int solKapasite, sagKapasite;
};
void PrintTo(const KapasiteDurumu& d, std::ostream* os) {
    *os << d.kagit << " mm font " << (d.yazi == Yazi::B ? "B " : "A ") << d.sol << " and " << d.sag;
}

class KapasiteTest : public testing::TestWithParam<KapasiteDurumu> {};

TEST_P(KapasiteTest, FirstRowHoldsTheCapacity) {
    const auto& d = GetParam();
    EscPos b(d.kagit);
    const Stil s = Stil(Hiza::Sol, false, 1, 1, d.yazi);
    // Each column gets 100 characters, more than any row holds, so the first row is filled to
    // capacity and the rest goes to continuation rows.
    b.sutunlar({{d.sol, QString(100, QLatin1Char('a')), s}, {d.sag, QString(100, QLatin1Char('b')), s}});
    // The first row only: everything before the first line feed.
    const QByteArray ilkSatir = b.baytlar().left(b.baytlar().indexOf('\n'));
    EXPECT_EQ(ilkSatir.count('a'), d.solKapasite);
    EXPECT_EQ(ilkSatir.count('b'), d.sagKapasite);
}

// The same capacities drive the continuation tests below: 20 per row on 58 mm font A 8/4, and 27
// and 19 on 80 mm font A 7/5.
INSTANTIATE_TEST_SUITE_P(
    Tablo, KapasiteTest,
    testing::Values(KapasiteDurumu{58, Yazi::A, 8, 4, 20, 10}, KapasiteDurumu{58, Yazi::B, 8, 4, 27, 13},
                    KapasiteDurumu{80, Yazi::A, 8, 4, 31, 15}, KapasiteDurumu{80, Yazi::B, 8, 4, 42, 20},
                    KapasiteDurumu{58, Yazi::A, 7, 5, 18, 12}, KapasiteDurumu{58, Yazi::B, 7, 5, 23, 16},
                    KapasiteDurumu{80, Yazi::A, 7, 5, 27, 19}, KapasiteDurumu{80, Yazi::B, 7, 5, 36, 26}));

// 41 characters in a 20-character column make three rows of 20, 20 and 1; the amount is printed
// only on the first row.
TEST(EscPosSatir, TextThatDoesNotFitGoesToContinuationRows) {
    EscPos b(58);
    const QString urun = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcde");  // 41 characters
    b.sutunlar({{8, urun, DUZ}, {4, BES, SAG}});
    // Continuation rows still place the empty right column at 378 (7A 01 = 122 + 256), and each of
    // them resends left alignment because the piece before it was right aligned.
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + "ABCDEFGHIJKLMNOPQRST" + hex("1B 24 3E 01 1B 61 32 1C 2E") +
                                "12.50" + hex("0A") +                                         //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + "UVWXYZ0123456789abcd" +  //
                                hex("1B 24 7A 01 1B 61 32 1C 2E 0A") +                        //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + "e" + hex("1B 24 7A 01 1B 61 32 1C 2E 0A");
    EXPECT_EQ(goster(b.baytlar()), goster(beklenen));
}

// The second row's right column holds two characters, so it starts at 570 - 2 x 12 = 546, sent as
// 22 02 (34 + 512).
TEST(EscPosSatir, BothColumnsCanCarry) {
    EscPos b(80);
    b.sutunlar({{7, QString(30, QLatin1Char('a')), DUZ}, {5, QString(21, QLatin1Char('b')), SAG}});
    // 27 + 19 in the first row, 3 + 2 in the second.
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + QByteArray(27, 'a') + hex("1B 24 56 01 1B 61 32 1C 2E") +
                                QByteArray(19, 'b') + hex("0A 1B 24 00 00 1B 61 30 1C 2E") + "aaa" +
                                hex("1B 24 22 02 1B 61 32 1C 2E") + "bb" + hex("0A");
    EXPECT_EQ(goster(b.baytlar()), goster(beklenen));
}

// The builder does not break a plain line; the interpreter tests show the printer wrapping it
// instead.
TEST(EscPosSatir, LineOfTextLongerThanTheLineIsSentWhole) {
    EscPos b(58);
    const QString uzun(70, QLatin1Char('x'));
    b.satir(uzun, Stil(Hiza::Orta));
    EXPECT_EQ(goster(b.baytlar()), goster(hex("1B 24 00 00 1B 61 31 1C 2E") + QByteArray(70, 'x') + hex("0A")));
}

// Each besle call adds its own feed command, and kes adds five line feeds before the cut command.
TEST(EscPosSatir, FeedAndCut) {
    EscPos b(80);
    b.besle(1);
    b.besle(2);
    b.kes();
    EXPECT_EQ(goster(b.baytlar()), goster(hex("1B 64 01 1B 64 02 0A 0A 0A 0A 0A 1D 56 30")));
}

// metin is the text to encode and bayt the bytes kodla is expected to return.
struct KodDurumu {
    const char* ad;
    QString metin;
    QByteArray bayt;
};
void PrintTo(const KodDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class KodlamaTest : public testing::TestWithParam<KodDurumu> {};

// Without a code page argument kodla encodes to Latin-1: Turkish letters Latin-1 lacks fall back
// to their base letters, some typographic marks to ASCII lookalikes, and anything else to '?', one
// per character even when the character takes two UTF-16 units.
TEST_P(KodlamaTest, Latin1AfterTheReplacements) {
    EXPECT_EQ(goster(EscPos::kodla(GetParam().metin)), goster(GetParam().bayt)) << GetParam().ad;
}

INSTANTIATE_TEST_SUITE_P(
    Harfler, KodlamaTest,
    testing::Values(KodDurumu{"ASCII", QStringLiteral("Ayran 2x"), "Ayran 2x"},
                    KodDurumu{"Turkish letters inside Latin-1", QStringLiteral("çöüÇÖÜ"), hex("E7 F6 FC C7 D6 DC")},
                    KodDurumu{"Turkish letters outside Latin-1", QStringLiteral("ğĞıİşŞ"), "gGiIsS"},
                    KodDurumu{"typographic marks", QStringLiteral("a’b´c»d•e"), "a'b'c\"d.e"},
                    KodDurumu{"other Latin-1 stays", QStringLiteral("«ÿé"), hex("AB FF E9")},
                    KodDurumu{"outside Latin-1 becomes ?", QStringLiteral("5€ ‘x“"), "5? ?x?"},
                    KodDurumu{"a character beyond the BMP is one ?",
                              QString::fromUtf8("a\xF0\x9F\x8D\x95"
                                                "b"),
                              "a?b"},
                    KodDurumu{"control bytes pass", QString(QChar(0)) + QChar(0x1B), hex("00 1B")}));

// The same kinds of cases in the PC857 page, which holds all twelve Turkish letters as single
// bytes; typographic marks are replaced before encoding, and characters the page lacks become '?'.
class Pc857Test : public testing::TestWithParam<KodDurumu> {};

TEST_P(Pc857Test, OneBytePerCharacterInTheTurkishPage) {
    EXPECT_EQ(goster(EscPos::kodla(GetParam().metin, EscPos::Kodlama::Pc857)), goster(GetParam().bayt))
        << GetParam().ad;
}

INSTANTIATE_TEST_SUITE_P(
    Harfler, Pc857Test,
    testing::Values(KodDurumu{"ASCII", QStringLiteral("Ayran 2x"), "Ayran 2x"},
                    KodDurumu{"all twelve Turkish letters", QStringLiteral("çğıöşüÇĞİÖŞÜ"),
                              hex("87 A7 8D 94 9F 81 80 A6 98 99 9E 9A")},
                    KodDurumu{
                        "as written", QStringLiteral("Çay Şiş Iğdır"),
                        hex("80") + "ay " + hex("9E") + "i" + hex("9F") + " I" + hex("A7") + "d" + hex("8D") + "r"},
                    KodDurumu{"other letters of the page", QStringLiteral("éñßÿ£"), hex("82 A4 E1 ED 9C")},
                    KodDurumu{"typographic marks replaced first", QStringLiteral("a’b´c»d•e"), "a'b'c\"d.e"},
                    KodDurumu{"what the page lacks becomes ?", QStringLiteral("5€ ýþ‘"), "5? ???"},
                    KodDurumu{"a character beyond the BMP is one ?",
                              QString::fromUtf8("a\xF0\x9F\x8D\x95"
                                                "b"),
                              "a?b"},
                    KodDurumu{"control bytes pass", QString(QChar(0)) + QChar(0x1B), hex("00 1B")}));

// pc857Sec puts the code page command at the very start and every later text is encoded in PC857;
// the rule after the row resends left alignment because the amount before it was right aligned.
TEST(EscPosPc857, SelectedFirstThenEveryTextInIt) {
    EscPos b(58);
    b.pc857Sec();
    b.sutunlar({{8, QStringLiteral("1x Şiş"), DUZ}, {4, BES, SAG}});
    b.cizgi();
    // Same positions as in Latin-1: still one byte per character.
    const QByteArray beklenen = hex("1B 74 0D 1B 24 00 00 1C 2E") + "1x " + hex("9E") + "i" + hex("9F") +
                                hex("1B 24 3E 01 1B 61 32 1C 2E") + "12.50" + hex("0A") +
                                hex("1B 24 00 00 1B 61 30 1C 2E") + tire(32) + hex("0A");
    EXPECT_EQ(goster(b.baytlar()), goster(beklenen));
}

// cekmeceAc appends exactly the bytes cekmeceDarbesi returns, so both ways of opening the drawer
// send the same pulse.
TEST(EscPosCekmece, PulseOnPinTwoFiftyOnFiveHundredOff) {
    EscPos b(80);
    b.cekmeceAc();
    EXPECT_EQ(goster(b.baytlar()), goster(hex("1B 70 00 19 FA")));
    EXPECT_EQ(EscPos::cekmeceDarbesi(), hex("1B 70 00 19 FA"));
}

}  // namespace
