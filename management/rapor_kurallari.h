#pragma once

// What the sales report and the Z report show, as texts: the date text both screens use, the
// report's figure cards and rows, and the Z preview's sections. The screens only lay them out.
#include "service/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace rapor {

// "2025-03-07": the year as its plain number, month and day with two digits.
QString tarihMetni(const QDate& tarih);
// The earliest day the report's date picker offers.
QDate enErkenTarih();

// The figures are shown only when the answer's `ok` is exactly true.
bool gosterilir(const Json& cevap);

struct Kart {
    QString baslik;
    QString deger;
    quint32 renk;
};
// "Ciro", "Islem", "Gider", "Net Kar" in this order: the amounts in whole lira, the count as sent.
std::array<Kart, 4> kartlar(const Json& cevap);

// A value turned into text and read as a real: 150 and "150" are 150; a text that is not a
// finite number (and null, a truth value, an object) is 0.
double metinSayisi(const Json& deger);

struct TipSatiri {
    QString tip;
    QString tutar;  // two decimals + " TL"
};
// A payment type by the till's label (Nakit, Kart, Yemek Karti, Diger); another key as it is.
QString odemeTipiEtiketi(const QString& tip);
// "Odeme Tipleri": one row per entry of `tipler`, in the order received, by label.
QList<TipSatiri> odemeTipleri(const Json& cevap);

struct UrunSatiri {
    QString ad;
    QString adet;   // `adet` + " adet"
    QString tutar;  // whole lira
};
// One entry of `en_cok_satan` as its row shows it.
UrunSatiri urunSatiri(const Json& urun);
// "En Cok Satan Urunler": one row per entry of `en_cok_satan`, in the order received.
QList<UrunSatiri> enCokSatan(const Json& cevap);

}  // namespace rapor

namespace zrapor {

struct Satir {
    QString etiket;
    QString deger;
    bool buyuk = false;

    bool operator==(const Satir&) const = default;
};
struct Bolum {
    QString baslik;
    QList<Satir> satirlar;
};
// The preview's four sections: "CIRO", "ODEME TIPLERI", "KDV DAGILIMI", "DIGER". Amounts with two
// decimals and " TL", counts as the service sends them.
QList<Bolum> bolumler(const Json& rapor);
// The VAT rows: rates "1", "10", "20" in this order, each only when its `kdv` is above 0 (a missing
// object, entry or amount counts as 0); other rates are never shown.
QList<Satir> kdvSatirlari(const Json& rapor);

// The message after a Z report was taken, with the service's number as it came.
QString basariMetni(const Json& cevap);

inline constexpr const char* onayBasligi = "Z Raporu Al";
inline constexpr const char* onayMetni = "Gun sonu Z raporu alinacak ve kalici kaydedilecek. Devam edilsin mi?";

}  // namespace zrapor
