/*
 * Checks the bicim helpers that turn numbers into text and typed text into numbers. Fixed decimals
 * round halves away from zero, but only when the stored binary value is an exact tie. Lira amounts
 * come with two decimals or whole, doubles print in their shortest round-trip form, and JSON
 * numbers keep the form they were written in. Typed input accepts a comma or a dot as the decimal
 * separator.
 */
#include "service/bicim.h"

#include <gtest/gtest.h>

struct SabitDurum {
    double deger;
    int ondalik;
    const char* beklenen;
};

void PrintTo(const SabitDurum& d, std::ostream* os) {
    *os << d.deger << " @" << d.ondalik;
}

class SabitTest : public testing::TestWithParam<SabitDurum> {};

// Example: 2.675 is stored just below the half, so it becomes "2.67", while 0.125 is an exact tie
// and goes away from zero to "0.13".
TEST_P(SabitTest, YaziBicimi) {
    const auto& d = GetParam();
    EXPECT_EQ(bicim::sabit(d.deger, d.ondalik).toStdString(), d.beklenen);
}

// Note 999.995 at 2 decimals: rounding carries into a new digit and gives "1000.00".
INSTANTIATE_TEST_SUITE_P(
    Tablo, SabitTest,
    testing::Values(SabitDurum{37.5, 2, "37.50"}, SabitDurum{0, 2, "0.00"}, SabitDurum{12.5 * 3, 2, "37.50"},
                    // exact binary ties round away from zero
                    SabitDurum{0.125, 2, "0.13"}, SabitDurum{-0.125, 2, "-0.13"}, SabitDurum{2.5, 0, "3"},
                    SabitDurum{245.5, 0, "246"}, SabitDurum{-2.5, 0, "-3"}, SabitDurum{0.5, 0, "1"},
                    // not a tie in binary: 2.675 is 2.67499999...
                    SabitDurum{2.675, 2, "2.67"}, SabitDurum{1.005, 2, "1.00"}, SabitDurum{100.0 / 3, 2, "33.33"},
                    SabitDurum{-5, 2, "-5.00"}, SabitDurum{1234567.891, 2, "1234567.89"}, SabitDurum{20.0, 0, "20"},
                    SabitDurum{0.005, 2, "0.01"}, SabitDurum{999.995, 2, "1000.00"}));

// Amounts in two decimals and in whole lira, side by side: whole lira rounds halves away from
// zero and never shows a negative zero; two decimals keep the cents.
TEST(Bicim, TlVeTamTl) {
    struct D {
        double deger;
        const char* tl;
        const char* tamTl;
    };
    // Whole lira never shows a negative zero: -0.4 gives "0 TL". The same value can round
    // differently in the two forms: 2.675 gives "2.67 TL" but "3 TL".
    const D durumlar[] = {
        {180, "180.00 TL", "180 TL"},      {0, "0.00 TL", "0 TL"},
        {1234.5, "1234.50 TL", "1235 TL"}, {-1234.5, "-1234.50 TL", "-1235 TL"},
        {245.49, "245.49 TL", "245 TL"},   {245.5, "245.50 TL", "246 TL"},
        {0.5, "0.50 TL", "1 TL"},          {-0.4, "-0.40 TL", "0 TL"},
        {-0.5, "-0.50 TL", "-1 TL"},       {2.675, "2.67 TL", "3 TL"},
        {99.995, "100.00 TL", "100 TL"},   {1e6 + 0.5, "1000000.50 TL", "1000001 TL"},
    };
    for (const D& d : durumlar) {
        EXPECT_EQ(bicim::tl(d.deger).toStdString(), d.tl) << d.deger;
        EXPECT_EQ(bicim::tamTl(d.deger).toStdString(), d.tamTl) << d.deger;
    }
}

// kisa prints the shortest round-trip form and always shows a decimal part: 150 becomes "150.0",
// and 0.1 + 0.2 shows its full stored value.
TEST(Bicim, KisaGosterimOndalikKismiyla) {
    EXPECT_EQ(bicim::kisa(150).toStdString(), "150.0");
    EXPECT_EQ(bicim::kisa(100.0 / 3).toStdString(), "33.333333333333336");
    EXPECT_EQ(bicim::kisa(40.5).toStdString(), "40.5");
    EXPECT_EQ(bicim::kisa(0.1 + 0.2).toStdString(), "0.30000000000000004");
}

// sade keeps the kind of the JSON number: the integer 2 prints "2", while the double 2.0, whether
// built or parsed, prints "2.0".
TEST(Bicim, SadeSayiOlduguGibi) {
    EXPECT_EQ(bicim::sade(Json(2)).toStdString(), "2");
    EXPECT_EQ(bicim::sade(Json(1.5)).toStdString(), "1.5");
    EXPECT_EQ(bicim::sade(Json(2.0)).toStdString(), "2.0");
    EXPECT_EQ(bicim::sade(Json(-5)).toStdString(), "-5");
    EXPECT_EQ(bicim::sade(Json::parse("2.0")).toStdString(), "2.0");
}

// A single comma or dot is the decimal separator, and surrounding spaces are trimmed. Grouped
// thousands, more than one separator, inf, nan and values beyond double range (1e400) are all
// refused.
TEST(Bicim, SayiGirdisiVirgulVeNokta) {
    struct D {
        const char* metin;
        std::optional<double> sayi;
    };
    const D durumlar[] = {
        {"12,50", 12.5},
        {"12.5", 12.5},
        {" 7,5 ", 7.5},
        {"-3", -3.0},
        {"0", 0.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const D& d : durumlar) EXPECT_EQ(bicim::sayiGirdisi(QString::fromUtf8(d.metin)), d.sayi) << d.metin;
}

// Only whole numbers are accepted: "12.0" and "1,5" are refused even though they are numeric.
TEST(Bicim, TamSayiGirdisi) {
    struct D {
        const char* metin;
        std::optional<qint64> sayi;
    };
    const D durumlar[] = {
        {"12", 12},         {" 7 ", 7},          {"-3", -3}, {"12.0", std::nullopt}, {"1,5", std::nullopt},
        {"", std::nullopt}, {"on", std::nullopt}};
    for (const D& d : durumlar) EXPECT_EQ(bicim::tamSayiGirdisi(QString::fromUtf8(d.metin)), d.sayi) << d.metin;
}
