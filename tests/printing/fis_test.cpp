// Receipt layouts byte for byte, number forms, field kinds and the time stamp.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "printing/fis.h"
#include "printing/yazici.h"
#include "tests/printing/bayt_yardim.h"

namespace {

// A fixed time stamp keeps every stream byte-exact, since the receipt prints whatever time text it
// is given.
const QString SAAT = QStringLiteral("03.03.2027 09:05");

// Builds a customer receipt for "Lokanta" at "Masa 5", paid in cash unless told otherwise;
// subtotal, total and discount go in exactly as given.
QByteArray musteri(int genislik, const Json& kalemler, double araToplam, double toplam, double iskonto = 0,
                   const QString& odeme = QStringLiteral("nakit")) {
    auto akis = fis::musteriFisi(genislik, QStringLiteral("Lokanta"), kalemler, QStringLiteral("Masa 5"), odeme,
                                 araToplam, toplam, iskonto, SAAT);
    // EXPECT rather than ASSERT, because fatal gtest assertions can only be used in functions
    // returning void; a missing stream becomes an empty array, and the caller's comparison then
    // fails as well.
    EXPECT_TRUE(akis.has_value());
    return akis.value_or(QByteArray());
}

// The part of a stream after its first rule line.
QByteArray ilkCizgidenSonra(const QByteArray& akis, int tireSayisi) {
    // The rule is searched together with its line feed so that only a whole rule of that width
    // counts, not the start of a longer run of dashes.
    const QByteArray cizgi = tire(tireSayisi) + '\n';
    const qsizetype i = akis.indexOf(cizgi);
    // An empty array when there is no rule, so the caller's prefix comparison fails instead of
    // reading from a wrong offset.
    return i < 0 ? QByteArray() : akis.mid(i + cizgi.size());
}

// Ayran has no kdv_orani and falls under the default 10 percent with Kofte, so one VAT row covers
// 175: 175 / 1.1 gives a base of 159.09 and VAT of 15.91.
TEST(MusteriFisi, WholeReceiptOn80mm) {
    const Json kalemler = Json::parse(R"([
        {"id": 1, "adet": 2, "urun": "Ayran", "fiyat": 12.5, "odendi": 0},
        {"id": 2, "adet": 1, "urun": "Kofte", "varyasyon": "Buyuk", "fiyat": 150, "kdv_orani": 10}
    ])");
    // Each amount's position is 570 less 12 dots per character, written low byte first: "25.00"
    // gives 570 - 60 = 510, bytes FE 01; "175.00 TL" gives 462, bytes CE 01, because double height
    // does not widen a character.
    const QByteArray beklenen =
        // font A first, whatever the printer was left in
        hex("1B 4D 00") +
        // business name, table, time stamp, rule
        hex("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E") + "Lokanta" + hex("0A") +  //
        hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "Masa 5" + hex("0A") +            //
        hex("1B 24 00 00 1C 2E") + "03.03.2027 09:05" + hex("0A") +                    //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(48) + hex("0A") +
        // item rows: amounts right-aligned in the last four twelfths
        hex("1B 24 00 00 1C 2E") + "2x Ayran" + hex("1B 24 FE 01 1B 61 32 1C 2E") + "25.00" + hex("0A") +
        hex("1B 24 00 00 1B 61 30 1C 2E") + "1x Kofte (Buyuk)" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "150.00" +
        hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(48) + hex("0A") +
        // subtotal at 570 - 12 x 6, total at 462
        hex("1B 24 00 00 1C 2E") + "Ara Toplam" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "175.00" + hex("0A") +
        hex("1B 24 00 00 1B 61 30 1B 45 01 1D 21 01 1C 2E") + "TOPLAM" + hex("1B 24 CE 01 1B 61 32 1C 2E") +
        "175.00 TL" + hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 1C 2E") + tire(48) + hex("0A") +
        // VAT in font B, which stays for the rest of the receipt
        hex("1B 24 00 00 1B 4D 01 1C 2E") + "KDV %10 (Matrah 159.09)" + hex("1B 24 0D 02 1B 61 32 1C 2E") + "15.91" +
        hex("0A") +                                                       //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(64) + hex("0A") +        //
        hex("1B 24 00 00 1B 61 31 1C 2E") + "Odeme: nakit" + hex("0A") +  //
        hex("1B 64 01") +                                                 //
        hex("1B 24 00 00 1B 45 01 1C 2E") + "Tesekkur ederiz" + hex("0A") + hex("1B 64 02 0A 0A 0A 0A 0A 1D 56 30");
    // The whole stream is compared, so any extra or reordered command fails the test.
    EXPECT_EQ(goster(musteri(80, kalemler, 175, 175)), goster(beklenen));
}

// The kitchen ticket has no prices, VAT or payment line; Ayran's empty extras and null note print
// no sub-rows at all.
TEST(MutfakFisi, WholeTicketOn58mm) {
    const Json kalemler = Json::parse(R"([
        {"adet": 2, "urun": "Lahmacun", "ekstralar": "Acili, Limon", "not": "Sogansiz"},
        {"adet": 1, "urun": "Ayran", "varyasyon": "Buyuk", "ekstralar": "", "not": null}
    ])");
    // A style command appears only when the style changes: the note row sets bold alone, since its
    // size is already normal, and the next item sets only double height, since bold is still on.
    const QByteArray beklenen = hex("1B 4D 00") +                                                            //
                                hex("1B 24 00 00 1B 61 31 1B 45 01 1D 21 11 1C 2E") + "MUTFAK" + hex("0A") +   //
                                hex("1B 24 00 00 1D 21 01 1C 2E") + "Masa 5" + hex("0A") +                     //
                                hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "03.03.2027 09:05" + hex("0A") +  //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + tire(32) + hex("0A") +                     //
                                hex("1B 24 00 00 1B 45 01 1D 21 01 1C 2E") + "2x Lahmacun" + hex("0A") +       //
                                hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "  + Acili, Limon" + hex("0A") +  //
                                hex("1B 24 00 00 1B 45 01 1C 2E") + "  NOT: Sogansiz" + hex("0A") +            //
                                hex("1B 24 00 00 1D 21 01 1C 2E") + "1x Ayran (Buyuk)" + hex("0A") +           //
                                hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + tire(32) + hex("0A") +            //
                                hex("1B 64 02 0A 0A 0A 0A 0A 1D 56 30");
    // No options are passed, so no code page command follows the font command.
    const auto akis = fis::mutfakFisi(58, kalemler, QStringLiteral("Masa 5"), SAAT);
    ASSERT_TRUE(akis.has_value());
    EXPECT_EQ(goster(*akis), goster(beklenen));
}

TEST(MutfakFisi, FontAOnlyAtTheStartNoPriceAnd48DashesOn80mm) {
    // The price and rate are present but must not reach the ticket; the quantity 1.5 must keep its
    // decimals.
    const Json kalemler = Json::parse(R"([{"adet": 1.5, "urun": "Kofte", "fiyat": 150, "kdv_orani": 20}])");
    const auto akis = fis::mutfakFisi(80, kalemler, QStringLiteral("Bahce 2"), SAAT);
    ASSERT_TRUE(akis.has_value());
    EXPECT_TRUE(akis->startsWith(hex("1B 4D 00 1B 24 00 00")));
    // The kitchen ticket names a font only once, at the start: its extras rows stay in font A,
    // unlike the customer receipt's.
    EXPECT_EQ(akis->count(hex("1B 4D")), 1);
    EXPECT_FALSE(akis->contains("150"));
    EXPECT_TRUE(akis->contains(hex("1C 2E") + "1.5x Kofte" + hex("0A")));
    EXPECT_EQ(akis->count(tire(48) + hex("0A")), 2);
    // A 49-dash run would mean a rule wider than the 48 that fit at 80 mm.
    EXPECT_FALSE(akis->contains(tire(49)));
}

// At 58 mm the item text wraps every 20 characters, and each continuation row ends with an empty
// right-aligned amount.
TEST(MusteriFisi, ContinuationRowOn58mm) {
    const Json kalemler =
        Json::array({{{"adet", 1},
                      {"urun", "Kiymali Pide Ozel Tereyagli Bol Kasarli"},  // 42 with "1x ": 20 + 20 + 2
                      {"fiyat", 12.5}}});
    const QByteArray sonra = ilkCizgidenSonra(musteri(58, kalemler, 12.5, 12.5), 32);
    // "12.50" sits at 378 - 5 x 12 = 318, bytes 3E 01; continuation rows place their empty amount
    // at 378 (7A 01), the line's right edge.
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + "1x Kiymali Pide Ozel" + hex("1B 24 3E 01 1B 61 32 1C 2E") +
                                "12.50" + hex("0A") +                                                              //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + " Tereyagli Bol Kasar" +                       //
                                hex("1B 24 7A 01 1B 61 32 1C 2E 0A") +                                             //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + "li" + hex("1B 24 7A 01 1B 61 32 1C 2E 0A") +  //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + tire(32) + hex("0A");
    // Only the prefix up to the closing rule is compared; the totals that follow are covered by
    // other tests.
    EXPECT_EQ(goster(sonra.left(beklenen.size())), goster(beklenen));
}

TEST(MusteriFisi, FortyCharactersFillExactlyTwoRows) {
    // "1x " plus 37 letters is 40 characters, exactly two 20-character rows; the test checks that
    // no empty third row follows before the rule.
    const Json kalemler = Json::array({{{"adet", 1}, {"urun", std::string(37, 'u')}, {"fiyat", 1}}});
    const QByteArray sonra = ilkCizgidenSonra(musteri(58, kalemler, 1, 1), 32);
    // "1.00" is four characters, so it sits at 378 - 48 = 330, bytes 4A 01.
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + "1x " + QByteArray(17, 'u') +
                                hex("1B 24 4A 01 1B 61 32 1C 2E") + "1.00" + hex("0A") +  //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + QByteArray(20, 'u') +
                                hex("1B 24 7A 01 1B 61 32 1C 2E 0A") +  //
                                hex("1B 24 00 00 1B 61 30 1C 2E") + tire(32);
    EXPECT_EQ(goster(sonra.left(beklenen.size())), goster(beklenen));
}

struct KdvDurumu {
    const char* ad;
    const char* kalemler;
    QByteArray satirlar;  // the bytes between the rule after the total and the next rule
};
// gtest prints this name instead of the raw bytes of the parameter when a case fails.
void PrintTo(const KdvDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class KdvTest : public testing::TestWithParam<KdvDurumu> {};

// The VAT rows use font B's 9-dot characters: "10.00" sits at 570 - 45 = 525, bytes 0D 02, and
// "1.00" at 534, bytes 16 02.
TEST_P(KdvTest, OneRowPerRateInAscendingOrder) {
    const auto& d = GetParam();
    // Subtotal and total are zero here because the VAT rows are computed from the items alone.
    const QByteArray akis = musteri(80, Json::parse(d.kalemler), 0, 0);
    // Only the rule after the total also turns bold off and sets normal size, which sets it apart
    // from the other 48-dash rules.
    const QByteArray toplamCizgisi = hex("1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 1C 2E") + tire(48) + hex("0A");
    const qsizetype bas = akis.indexOf(toplamCizgisi);
    ASSERT_GE(bas, 0) << d.ad;
    const QByteArray sonra = akis.mid(bas + toplamCizgisi.size());
    // The section ends at the 64-dash rule, which is printed in font B once the VAT rows have
    // switched to it.
    EXPECT_EQ(goster(sonra.left(sonra.indexOf(hex("1B 24 00 00 1B 61 30 1C 2E") + tire(64)))), goster(d.satirlar))
        << d.ad;
}

// Worked cases: 2 x 60 at 20 percent is a base of 100 with 20 VAT, and 110 with no rate is 100
// with 10; a null rate counts as the default, so 11 gives 10 and 1; rates sort by number, so 8
// comes before 18.
INSTANTIATE_TEST_SUITE_P(
    Oranlar, KdvTest,
    testing::Values(
        KdvDurumu{"20 percent and the default 10",
                  R"([{"adet": 2, "urun": "A", "fiyat": 60, "kdv_orani": 20}, {"adet": 1, "urun": "B", "fiyat": 110}])",
                  hex("1B 24 00 00 1B 4D 01 1C 2E") + "KDV %10 (Matrah 100.00)" + hex("1B 24 0D 02 1B 61 32 1C 2E") +
                      "10.00" + hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + "KDV %20 (Matrah 100.00)" +
                      hex("1B 24 0D 02 1B 61 32 1C 2E") + "20.00" + hex("0A")},
        KdvDurumu{"20 and 20.0 are one rate, null counts as absent",
                  R"([{"adet": 1, "urun": "A", "fiyat": 120, "kdv_orani": 20},
                      {"adet": 1, "urun": "B", "fiyat": 120, "kdv_orani": 20.0},
                      {"adet": 1, "urun": "C", "fiyat": 11, "kdv_orani": null}])",
                  hex("1B 24 00 00 1B 4D 01 1C 2E") + "KDV %10 (Matrah 10.00)" + hex("1B 24 16 02 1B 61 32 1C 2E") +
                      "1.00" + hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + "KDV %20 (Matrah 200.00)" +
                      hex("1B 24 0D 02 1B 61 32 1C 2E") + "40.00" + hex("0A")},
        KdvDurumu{
            "rates by value, not by list order or text",
            R"([{"adet": 1, "urun": "A", "fiyat": 118, "kdv_orani": 18}, {"adet": 1, "urun": "B", "fiyat": 108, "kdv_orani": 8}])",
            hex("1B 24 00 00 1B 4D 01 1C 2E") + "KDV %8 (Matrah 100.00)" + hex("1B 24 16 02 1B 61 32 1C 2E") + "8.00" +
                hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + "KDV %18 (Matrah 100.00)" +
                hex("1B 24 0D 02 1B 61 32 1C 2E") + "18.00" + hex("0A")}));

// With no items there are also no VAT rows, so font B is never named and the rule before the
// payment line stays 48 dashes in font A, right after the rule under the total.
TEST(MusteriFisi, NoLinesMeansTwoRulesInARow) {
    const QByteArray akis = musteri(80, Json::array(), 0, 0, 0, QStringLiteral("BEKLEMEDE"));
    EXPECT_TRUE(akis.contains(hex("1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 1C 2E") + tire(48) +
                              hex("0A 1B 24 00 00 1C 2E") + tire(48) + hex("0A 1B 24 00 00 1B 61 31 1C 2E") +
                              "Odeme: BEKLEMEDE"))
        << goster(akis);
}

// The extras line is small (font B); the item after it names font A again, so it prints in the
// font its columns are placed for and as large as the items before it.
TEST(MusteriFisi, ItemAfterAnExtrasLineBackInFontA) {
    const Json kalemler = Json::parse(R"([
        {"adet": 1, "urun": "Kofte", "ekstralar": "Sogan", "fiyat": 150},
        {"adet": 1, "urun": "Ayran", "fiyat": 25}
    ])");
    // Prefix comparison from the first rule through the rule after the total.
    const QByteArray sonra = ilkCizgidenSonra(musteri(80, kalemler, 175, 175), 48);
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + "1x Kofte" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "150.00" +
                                hex("0A") +
                                // the extras line names font B
                                hex("1B 24 00 00 1B 61 30 1B 4D 01 1C 2E") + "  + Sogan" + hex("0A") +
                                // the next item names font A: 12-dot characters, 570 - 5 x 12 = 510
                                hex("1B 24 00 00 1B 4D 00 1C 2E") + "1x Ayran" + hex("1B 24 FE 01 1B 61 32 1C 2E") +
                                "25.00" + hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + tire(48) + hex("0A") +
                                // 570 - 6 x 12 = 498, 570 - 9 x 12 = 462
                                hex("1B 24 00 00 1C 2E") + "Ara Toplam" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "175.00" +
                                hex("0A") + hex("1B 24 00 00 1B 61 30 1B 45 01 1D 21 01 1C 2E") + "TOPLAM" +
                                hex("1B 24 CE 01 1B 61 32 1C 2E") + "175.00 TL" + hex("0A") +  //
                                hex("1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 1C 2E") + tire(48) + hex("0A");
    EXPECT_EQ(goster(sonra.left(beklenen.size())), goster(beklenen));
}

// When the last item has extras, what follows stays in font B, placed for font B.
TEST(MusteriFisi, FontBAfterTheLastItemsExtrasLine) {
    const Json kalemler = Json::parse(R"([{"adet": 1, "urun": "Kofte", "ekstralar": "Sogan", "fiyat": 150}])");
    // The font stays B after the last extras row, so the rule that closes the items is 64 dashes
    // wide and the subtotal's position is counted in 9-dot characters.
    const QByteArray sonra = ilkCizgidenSonra(musteri(80, kalemler, 150, 150), 48);
    const QByteArray beklenen = hex("1B 24 00 00 1C 2E") + "1x Kofte" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "150.00" +
                                hex("0A") + hex("1B 24 00 00 1B 61 30 1B 4D 01 1C 2E") + "  + Sogan" + hex("0A") +
                                hex("1B 24 00 00 1C 2E") + tire(64) + hex("0A") +
                                // 570 - 6 x 9 = 516
                                hex("1B 24 00 00 1C 2E") + "Ara Toplam" + hex("1B 24 04 02 1B 61 32 1C 2E") + "150.00" +
                                hex("0A");
    EXPECT_EQ(goster(sonra.left(beklenen.size())), goster(beklenen));
}

struct IskontoDurumu {
    double iskonto;
    bool satirVar;
};
void PrintTo(const IskontoDurumu& d, std::ostream* os) {
    *os << "discount " << d.iskonto;
}

class IskontoTest : public testing::TestWithParam<IskontoDurumu> {};

// Total is 150 less the discount; only the case with 5 has a matching "-5.00" row, at 570 - 60 =
// 510.
TEST_P(IskontoTest, DiscountRowOnlyWhenPositive) {
    const Json kalemler = Json::parse(R"([{"adet": 1, "urun": "Kofte", "fiyat": 150}])");
    const QByteArray akis = musteri(80, kalemler, 150, 150 - GetParam().iskonto, GetParam().iskonto);
    // The row is matched together with its neighbours, so it must sit between the subtotal and the
    // TOPLAM row.
    const QByteArray satir = hex("0A 1B 24 00 00 1B 61 30 1C 2E") + "Iskonto" + hex("1B 24 FE 01 1B 61 32 1C 2E") +
                             "-5.00" + hex("0A 1B 24 00 00 1B 61 30 1B 45 01 1D 21 01 1C 2E") + "TOPLAM";
    EXPECT_EQ(akis.contains(satir), GetParam().satirVar) << goster(akis);
    // Zero and negative discounts leave no trace of the word at all, not just no row in that
    // place.
    EXPECT_EQ(akis.contains("Iskonto"), GetParam().satirVar);
}

INSTANTIATE_TEST_SUITE_P(Tutarlar, IskontoTest,
                         testing::Values(IskontoDurumu{0, false}, IskontoDurumu{5, true}, IskontoDurumu{-5, false}));

struct KalemMetniDurumu {
    const char* ad;
    const char* kalem;
    QByteArray musteriSatiri;  // bytes of the customer item row up to the amount's position
    bool ekstraSatiri;
};
void PrintTo(const KalemMetniDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class KalemMetniTest : public testing::TestWithParam<KalemMetniDurumu> {};

TEST_P(KalemMetniTest, ItemTextAndOptionalParts) {
    const auto& d = GetParam();
    const Json kalem = Json::parse(d.kalem);
    const QByteArray akis = musteri(80, Json::array({kalem}), 0, 0);
    // The item text must run right up to the amount's position command, so nothing is appended
    // when the variation is empty or null.
    EXPECT_TRUE(ilkCizgidenSonra(akis, 48).startsWith(hex("1B 24 00 00 1C 2E") + d.musteriSatiri + hex("1B 24")))
        << d.ad << ": " << goster(akis);
    // The extras row is the only text that starts with "  + ", so its presence tells whether the
    // row was printed.
    EXPECT_EQ(akis.contains("  + "), d.ekstraSatiri) << d.ad;
    // An extras row is always printed in font B.
    EXPECT_EQ(akis.contains(hex("1B 4D 01 1C 2E") + "  + "), d.ekstraSatiri) << d.ad;
}

// A quantity written as 2.0 in JSON prints as "2.0", so its form follows the JSON number's kind,
// not its value. Without PC857, letters in Latin-1 keep their byte (FC, FF) and the others fall
// back to plain letters, as with ş.
INSTANTIATE_TEST_SUITE_P(
    Alanlar, KalemMetniTest,
    testing::Values(
        KalemMetniDurumu{"integer quantity", R"({"adet": 2, "urun": "Ayran", "fiyat": 1})", "2x Ayran", false},
        KalemMetniDurumu{"real quantity", R"({"adet": 1.5, "urun": "Ayran", "fiyat": 1})", "1.5x Ayran", false},
        KalemMetniDurumu{"whole real quantity", R"({"adet": 2.0, "urun": "Ayran", "fiyat": 1})", "2.0x Ayran", false},
        KalemMetniDurumu{"empty variation and extras",
                         R"({"adet": 1, "urun": "Ayran", "varyasyon": "", "ekstralar": "", "fiyat": 1})", "1x Ayran",
                         false},
        KalemMetniDurumu{"null variation and extras",
                         R"({"adet": 1, "urun": "Ayran", "varyasyon": null, "ekstralar": null, "fiyat": 1})",
                         "1x Ayran", false},
        KalemMetniDurumu{"variation and extras",
                         R"({"adet": 1, "urun": "Ayran", "varyasyon": "Buyuk", "ekstralar": "Buz", "fiyat": 1})",
                         "1x Ayran (Buyuk)", true},
        KalemMetniDurumu{"letters u-umlaut FC, s-cedilla s, y-umlaut FF",
                         R"({"adet": 1, "urun": "Süt Şişe ÿ", "fiyat": 1})", "1x S" + hex("FC") + "t Sise " + hex("FF"),
                         false}));

struct TutarDurumu {
    double adet;
    double fiyat;
    const char* yazi;
};
void PrintTo(const TutarDurumu& d, std::ostream* os) {
    *os << d.yazi;
}

class TutarTest : public testing::TestWithParam<TutarDurumu> {};

// The amount is quantity times price at 80 mm, so its position is 570 - 12 per character: "37.50"
// sits at 510.
TEST_P(TutarTest, AmountWithTwoDecimalsTieAwayFromZero) {
    const auto& d = GetParam();
    const Json kalemler = Json::array({{{"adet", d.adet}, {"urun", "U"}, {"fiyat", d.fiyat}}});
    const QByteArray sonra = ilkCizgidenSonra(musteri(80, kalemler, 0, 0), 48);
    const QByteArray yazi(d.yazi);
    const int p = 570 - 12 * int(yazi.size());
    // The position is split low byte first, as in the expected streams: 510 gives FE then 01.
    EXPECT_TRUE(sonra.contains(hex("1B 24") + char(p % 256) + char(p / 256) + hex("1B 61 32 1C 2E") + yazi + "\n"))
        << goster(sonra);
}

// 0.125 is exact in binary and its tie rounds away from zero to 0.13 or -0.13; 2.675 and 1.005 are
// stored just below the tie and so round down; large amounts get no thousands separators.
INSTANTIATE_TEST_SUITE_P(Bicimler, TutarTest,
                         testing::Values(TutarDurumu{3, 12.5, "37.50"}, TutarDurumu{1, 0.125, "0.13"},
                                         TutarDurumu{-1, 0.125, "-0.13"}, TutarDurumu{1, 2.675, "2.67"},
                                         TutarDurumu{1, 1.005, "1.00"}, TutarDurumu{1.5, 3, "4.50"},
                                         TutarDurumu{1000, 1234.5, "1234500.00"}));

// The item is 150, but the subtotal prints 2.675 as 2.67 at 570 - 48 = 522 (0A 02) and the total
// prints 0.125 as 0.13: nothing is recomputed from the items.
TEST(MusteriFisi, SubtotalAndTotalArePrintedAsGivenNotAdded) {
    const Json kalemler = Json::parse(R"([{"adet": 1, "urun": "Kofte", "fiyat": 150}])");
    const QByteArray akis = musteri(80, kalemler, 2.675, 0.125);
    EXPECT_TRUE(akis.contains(QByteArray("Ara Toplam") + hex("1B 24 0A 02 1B 61 32 1C 2E") + "2.67\n"));
    EXPECT_TRUE(akis.contains(hex("1B 61 32 1C 2E") + "0.13 TL\n"));
    EXPECT_FALSE(akis.contains("150.00 TL"));
}

struct YanlisDurumu {
    const char* ad;
    const char* kalemler;
};
void PrintTo(const YanlisDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class YanlisAlanTest : public testing::TestWithParam<YanlisDurumu> {};

// Any field of the wrong kind in any line means no stream at all, not a partial receipt.
TEST_P(YanlisAlanTest, CustomerReceiptIsNotBuilt) {
    const auto akis = fis::musteriFisi(80, QStringLiteral("L"), Json::parse(GetParam().kalemler), QStringLiteral("M"),
                                       QStringLiteral("nakit"), 1, 1, 0, SAAT);
    EXPECT_FALSE(akis.has_value()) << GetParam().ad;
}

// A null kdv_orani is accepted elsewhere as the default rate, but a rate given as text is refused.
INSTANTIATE_TEST_SUITE_P(
    Turler, YanlisAlanTest,
    testing::Values(YanlisDurumu{"adet as text", R"([{"adet": "2", "urun": "A", "fiyat": 1}])"},
                    YanlisDurumu{"adet missing", R"([{"urun": "A", "fiyat": 1}])"},
                    YanlisDurumu{"adet boolean", R"([{"adet": true, "urun": "A", "fiyat": 1}])"},
                    YanlisDurumu{"fiyat as text", R"([{"adet": 1, "urun": "A", "fiyat": "12.5"}])"},
                    YanlisDurumu{"fiyat null", R"([{"adet": 1, "urun": "A", "fiyat": null}])"},
                    YanlisDurumu{"kdv_orani as text", R"([{"adet": 1, "urun": "A", "fiyat": 1, "kdv_orani": "10"}])"},
                    YanlisDurumu{"second line wrong",
                                 R"([{"adet": 1, "urun": "A", "fiyat": 1}, {"adet": 1, "urun": "B"}])"},
                    YanlisDurumu{"a line that is not an object", R"([{"adet": 1, "urun": "A", "fiyat": 1}, 5])"},
                    YanlisDurumu{"lines not a list", R"({"adet": 1, "urun": "A", "fiyat": 1})"}));

TEST(MutfakFisi, NotBuiltFromSomethingElseThanAListOfLines) {
    // A default-constructed Json is not a list of lines; a line that is not an object also refuses
    // the whole ticket.
    EXPECT_FALSE(fis::mutfakFisi(80, Json(), QStringLiteral("M"), SAAT).has_value());
    EXPECT_FALSE(
        fis::mutfakFisi(80, Json::parse(R"([{"adet": 1, "urun": "A"}, "B"])"), QStringLiteral("M"), SAAT).has_value());
    // The kitchen reads neither the price nor the rate, so their kinds don't matter there.
    EXPECT_TRUE(fis::mutfakFisi(80, Json::parse(R"([{"adet": 1, "urun": "A", "fiyat": "x", "kdv_orani": "y"}])"),
                                QStringLiteral("M"), SAAT)
                    .has_value());
}

// Turkish letters and the drawer together, a whole receipt: ESC t 13 first, every text in PC857 at
// the positions Latin-1 gives (one byte per character), the pulse between the last feed and the cut.
TEST(MusteriFisi, WholeReceiptWithPc857AndTheDrawerOn80mm) {
    const Json kalemler = Json::parse(R"([
        {"adet": 2, "urun": "Çay", "fiyat": 12.5},
        {"adet": 1, "urun": "Şiş", "varyasyon": "Büyük", "fiyat": 150, "kdv_orani": 20}
    ])");
    // Discount 5 and total 170 are passed in as they should print; both options are on.
    const auto akis = fis::musteriFisi(80, QStringLiteral("Iğdır Sofrası"), kalemler, QStringLiteral("Masa 5"),
                                       QStringLiteral("nakit"), 175, 170, 5, SAAT, {.pc857 = true, .cekmece = true});
    ASSERT_TRUE(akis.has_value());
    // VAT bases come from the item amounts before the discount: 25 at 10 percent gives 22.73 and
    // 2.27, 150 at 20 percent gives 125.00 and 25.00, although the total is 170. The drawer pulse
    // sits after the last feed and before the line feeds and the cut.
    const QByteArray beklenen =
        hex("1B 4D 00 1B 74 0D") +  //
        hex("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E") + "I" + hex("A7") + "d" + hex("8D") + "r Sofras" +
        hex("8D 0A") +                                                       //
        hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "Masa 5" + hex("0A") +  //
        hex("1B 24 00 00 1C 2E") + "03.03.2027 09:05" + hex("0A") +          //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(48) + hex("0A") +           //
        hex("1B 24 00 00 1C 2E") + "2x " + hex("80") + "ay" + hex("1B 24 FE 01 1B 61 32 1C 2E") + "25.00" +
        hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1C 2E") + "1x " + hex("9E") + "i" + hex("9F") + " (B" + hex("81") + "y" + hex("81") +
        "k)" + hex("1B 24 F2 01 1B 61 32 1C 2E") + "150.00" + hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(48) + hex("0A") + hex("1B 24 00 00 1C 2E") + "Ara Toplam" +
        hex("1B 24 F2 01 1B 61 32 1C 2E") + "175.00" + hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + "Iskonto" +
        hex("1B 24 FE 01 1B 61 32 1C 2E") + "-5.00" + hex("0A") + hex("1B 24 00 00 1B 61 30 1B 45 01 1D 21 01 1C 2E") +
        "TOPLAM" + hex("1B 24 CE 01 1B 61 32 1C 2E") + "170.00 TL" + hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 1C 2E") + tire(48) + hex("0A") + hex("1B 24 00 00 1B 4D 01 1C 2E") +
        "KDV %10 (Matrah 22.73)" + hex("1B 24 16 02 1B 61 32 1C 2E") + "2.27" + hex("0A") +  //
        hex("1B 24 00 00 1B 61 30 1C 2E") + "KDV %20 (Matrah 125.00)" + hex("1B 24 0D 02 1B 61 32 1C 2E") + "25.00" +
        hex("0A") +                                                       //
        hex("1B 24 00 00 1B 61 30 1C 2E") + tire(64) + hex("0A") +        //
        hex("1B 24 00 00 1B 61 31 1C 2E") + "Odeme: nakit" + hex("0A") +  //
        hex("1B 64 01") +                                                 //
        hex("1B 24 00 00 1B 45 01 1C 2E") + "Tesekkur ederiz" + hex("0A") + hex("1B 64 02") + hex("1B 70 00 19 FA") +
        hex("0A 0A 0A 0A 0A 1D 56 30");
    EXPECT_EQ(goster(*akis), goster(beklenen));
}

TEST(MutfakFisi, Pc857On58mm) {
    const Json kalemler = Json::parse(R"([{"adet": 2, "urun": "Şiş", "ekstralar": "Acılı", "not": "Soğansız"}])");
    // The last argument turns on PC857 for the kitchen ticket, which adds the code page command
    // right after the font command.
    const auto akis = fis::mutfakFisi(58, kalemler, QStringLiteral("Bahçe 1"), SAAT, true);
    ASSERT_TRUE(akis.has_value());
    // The title is printed at double width and height, the table at double height; the closing
    // rule resets only bold, since the extras row has already set normal size.
    const QByteArray beklenen =
        hex("1B 4D 00 1B 74 0D") +  //
        hex("1B 24 00 00 1B 61 31 1B 45 01 1D 21 11 1C 2E") + "MUTFAK" + hex("0A") + hex("1B 24 00 00 1D 21 01 1C 2E") +
        "Bah" + hex("87") + "e 1" + hex("0A") + hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "03.03.2027 09:05" +
        hex("0A") + hex("1B 24 00 00 1B 61 30 1C 2E") + tire(32) + hex("0A") +
        hex("1B 24 00 00 1B 45 01 1D 21 01 1C 2E") + "2x " + hex("9E") + "i" + hex("9F") + hex("0A") +       //
        hex("1B 24 00 00 1B 45 00 1D 21 00 1C 2E") + "  + Ac" + hex("8D") + "l" + hex("8D") + hex("0A") +    //
        hex("1B 24 00 00 1B 45 01 1C 2E") + "  NOT: So" + hex("A7") + "ans" + hex("8D") + "z" + hex("0A") +  //
        hex("1B 24 00 00 1B 45 00 1C 2E") + tire(32) + hex("0A") + hex("1B 64 02 0A 0A 0A 0A 0A 1D 56 30");
    EXPECT_EQ(goster(*akis), goster(beklenen));
}

// Each setting adds exactly its own bytes to the receipt of the defaults, and nothing else moves.
struct SecenekDurumu {
    const char* ad;
    fis::Secenekler secenekler;
    QByteArray basa;          // right after the font command that starts every stream
    QByteArray kesimdenOnce;  // between the last feed and the cut's five line feeds
};
void PrintTo(const SecenekDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class SecenekTest : public testing::TestWithParam<SecenekDurumu> {};

TEST_P(SecenekTest, OnlyItsOwnBytes) {
    const auto& d = GetParam();
    const Json kalemler = Json::parse(R"([{"adet": 1, "urun": "Kofte", "ekstralar": "Sogan", "fiyat": 150}])");
    // The default receipt is the reference; each option must differ from it only by its own bytes.
    const QByteArray varsayilan = musteri(58, kalemler, 150, 150);
    const auto akis = fis::musteriFisi(58, QStringLiteral("Lokanta"), kalemler, QStringLiteral("Masa 5"),
                                       QStringLiteral("nakit"), 150, 150, 0, SAAT, d.secenekler);
    ASSERT_TRUE(akis.has_value());
    const QByteArray kesim = hex("0A 0A 0A 0A 0A 1D 56 30");
    const QByteArray yaziA = hex("1B 4D 00");
    ASSERT_TRUE(varsayilan.startsWith(yaziA));
    // This anchors the drawer pulse: it must fall between the final feed and the five line feeds
    // before the cut.
    ASSERT_TRUE(varsayilan.endsWith(hex("1B 64 02") + kesim));
    // The default stream is split after its leading font command and before the cut, and the
    // option bytes are put into those two gaps.
    const QByteArray beklenen =
        yaziA + d.basa + varsayilan.mid(yaziA.size()).chopped(kesim.size()) + d.kesimdenOnce + kesim;
    EXPECT_EQ(goster(*akis), goster(beklenen)) << d.ad;
}

INSTANTIATE_TEST_SUITE_P(
    Ayarlar, SecenekTest,
    testing::Values(SecenekDurumu{"defaults", {}, {}, {}}, SecenekDurumu{"PC857", {.pc857 = true}, hex("1B 74 0D"), {}},
                    SecenekDurumu{"drawer", {.cekmece = true}, {}, hex("1B 70 00 19 FA")},
                    SecenekDurumu{"both", {.pc857 = true, .cekmece = true}, hex("1B 74 0D"), hex("1B 70 00 19 FA")}));

TEST(Cekmece, ThePulseAlone) {
    // Alone, the pulse has no font command, feed or cut: the same five bytes the drawer option
    // puts into a receipt.
    EXPECT_EQ(goster(fis::cekmece()), goster(hex("1B 70 00 19 FA")));
}

struct SaatDurumu {
    QDateTime an;
    const char* yazi;
};
void PrintTo(const SaatDurumu& d, std::ostream* os) {
    *os << d.yazi;
}

class SaatTest : public testing::TestWithParam<SaatDurumu> {};

TEST_P(SaatTest, DayMonthYearHoursMinutes) {
    // fis::saat formats a moment as day.month.year hours:minutes.
    EXPECT_EQ(fis::saat(GetParam().an).toStdString(), GetParam().yazi);
}

// Seconds and milliseconds are dropped, not rounded, so 23:59:59.999 prints 23:59; the year 987 is
// not padded to four digits.
INSTANTIATE_TEST_SUITE_P(Anlar, SaatTest,
                         testing::Values(SaatDurumu{QDateTime(QDate(2027, 3, 3), QTime(9, 5)), "03.03.2027 09:05"},
                                         SaatDurumu{QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59, 999)),
                                                    "31.12.2027 23:59"},
                                         SaatDurumu{QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "01.01.2000 00:00"},
                                         SaatDurumu{QDateTime(QDate(987, 6, 7), QTime(12, 30)), "07.06.987 12:30"}));

TEST(Saat, LocalClockNow) {
    // Readings before and after the call bracket the clock, since a minute may turn over between
    // them.
    const QString once = fis::saat(QDateTime::currentDateTime());
    const QString saat = Yazici::_saat();
    const QString sonra = fis::saat(QDateTime::currentDateTime());
    // Yazici::_saat must match one of the two readings, which ties it to the local clock in
    // fis::saat's format.
    EXPECT_TRUE(saat == once || saat == sonra) << saat.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(saat).hasMatch());
}

}  // namespace
