#pragma once

// Number forms shared by screens and receipts.
#include <QString>

#include <optional>

#include "service/json.h"

namespace bicim {

// Fixed point with the given decimals, point separator, "-" for negatives, no grouping;
// an exact tie of the binary value rounds away from zero (0.125 -> "0.13").
QString sabit(double deger, int ondalik);
// Two decimals: "37.50".
inline QString iki(double deger) {
    return sabit(deger, 2);
}
// Two decimals and the currency: "37.50 TL".
inline QString tl(double deger) {
    return sabit(deger, 2) + QStringLiteral(" TL");
}
// A whole number, halves away from zero ("1235" for 1234.5); a zero carries no sign ("0" for -0.4).
QString tam(double deger);
// Whole lira: "246 TL" for 245.5.
inline QString tamTl(double deger) {
    return tam(deger) + QStringLiteral(" TL");
}
// Shortest decimal form that reads back as the same real, always with a decimal
// part: 150 -> "150.0", 100.0/3 -> "33.333333333333336".
QString kisa(double deger);
// A number as a person types it: "," or "." as the decimal mark, blanks around it allowed;
// nothing when the text is not a finite number ("abc", "", "1.234,5", "inf").
std::optional<double> sayiGirdisi(const QString& metin);
// A whole number as typed (digits with an optional sign, blanks around); nothing otherwise
// ("12.0" and "1,5" are not whole numbers).
std::optional<qint64> tamSayiGirdisi(const QString& metin);
// What a field says when its text is not a number: "<alan> okunamadi: bir sayi girin (orn: 12,50)".
QString okunamadi(const QString& alan);

// Money in whole kurus, as the service keeps and charges it: the nearest kurus of an amount in lira,
// halves away from zero (12.345 -> 1235: the product with 100 is taken as a real first, so an amount
// that is written with three decimals rounds as written). Every figure of a sum is taken to the kurus
// before the next figure is taken from it, so the screen, the charge and the receipt agree.
qint64 kurus(double lira);
// The nearest whole number, halves away from zero (a figure in kurus already).
qint64 yuvarla(double deger);
inline double lira(qint64 kurus) {
    return static_cast<double>(kurus) / 100.0;
}

// A number as it is: an integer without a point ("2"), a real in its shortest form
// with at least one decimal ("1.5", "2.0").
QString sade(const Json& sayi);

}  // namespace bicim
