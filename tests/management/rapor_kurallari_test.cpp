// The sales report's and the Z report's texts: dates, figure cards, rows and VAT rows.
#include "management/rapor_kurallari.h"
#include "kit/renk.h"
#include "tests/management/ortak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using yonetim_testi::liste;
// A list as one line, so a failure reads.
}  // namespace

// tarihMetni writes a date as year-month-day with month and day padded to two digits (3 → "03", 9
// → "09"). The year-999 case shows that the year is not padded. enErkenTarih is checked as a fixed
// date.
TEST(RaporKurallari, TarihMetni) {
    struct D {
        QDate tarih;
        const char* metin;
    };
    // Each case pairs a QDate with its expected text. The text is also streamed into a failure so
    // the failing case can be told apart.
    const D durumlar[] = {
        {QDate(2025, 3, 7), "2025-03-07"},
        {QDate(2024, 1, 1), "2024-01-01"},
        {QDate(2025, 12, 31), "2025-12-31"},
        {QDate(2026, 10, 9), "2026-10-09"},
        // The year is its plain number.
        {QDate(999, 2, 3), "999-02-03"},
    };
    for (const D& d : durumlar) EXPECT_EQ(rapor::tarihMetni(d.tarih).toStdString(), d.metin) << d.metin;
    EXPECT_EQ(rapor::enErkenTarih(), QDate(2024, 1, 1));
}

// gosterilir accepts only the JSON boolean true under "ok". The number 1, the string "true",
// false, a missing key and a null document are all refused, even when figures such as ciro are
// present.
TEST(RaporKurallari, YalnizcaOkDogruykenGosterilir) {
    const char* gosterilen = R"({"ok":true})";
    for (const char* cevap : {R"({"ok":1})", R"({"ok":"true"})", R"({"ok":false,"ciro":5})", R"({"ciro":5})", "null"})
        EXPECT_FALSE(rapor::gosterilir(Json::parse(cevap))) << cevap;
    EXPECT_TRUE(rapor::gosterilir(Json::parse(gosterilen)));
}

// The cards in their order and colours; amounts in whole lira rounded halves away from zero, the
// count as it was sent.
TEST(RaporKurallari, Kartlar) {
    // A service answer paired with the four expected card values, in card order.
    struct D {
        const char* cevap;
        std::array<const char*, 4> degerler;
    };
    // Worked rounding: 1234.5 → 1235, 99.5 → 100, 250.5 → 251, -240.1 → -240 and 0.6 → 1. The
    // value -0.4 rounds to zero and shows as "0 TL", with no sign. islem sent as the string "3"
    // still shows as "3".
    const D durumlar[] = {
        {R"({"ok":true,"ciro":1234.5,"islem":12,"gider":99.5,"net_kar":1135.0})",
         {"1235 TL", "12", "100 TL", "1135 TL"}},
        {R"({"ok":true,"ciro":0,"islem":0,"gider":0,"net_kar":0})", {"0 TL", "0", "0 TL", "0 TL"}},
        {R"({"ok":true,"ciro":10.4,"islem":"3","gider":250.5,"net_kar":-240.1})", {"10 TL", "3", "251 TL", "-240 TL"}},
        {R"({"ok":true,"ciro":0.2,"islem":1,"gider":0.6,"net_kar":-0.4})", {"0 TL", "1", "1 TL", "0 TL"}},
    };
    for (const D& d : durumlar) {
        // The result is indexed 0 to 3 directly, so kartlar must give at least four cards.
        const auto kartlar = rapor::kartlar(Json::parse(d.cevap));
        // Titles and colours do not depend on the answer; only the values change between cases.
        const char* basliklar[] = {"Ciro", "Islem", "Gider", "Net Kar"};
        const quint32 renkler[] = {0xFF16A34A, 0xFF1E3A5F, 0xFFDC2626, 0xFF7C3AED};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(kartlar[i].baslik.toStdString(), basliklar[i]);
            EXPECT_EQ(kartlar[i].deger.toStdString(), d.degerler[i]) << d.cevap;
            EXPECT_EQ(kartlar[i].renk, renkler[i]);
        }
    }
}

TEST(RaporKurallari, MetinSayisi) {
    struct D {
        const char* deger;
        double sayi;
    };
    // metinSayisi reads JSON numbers and numeric strings. Blanks around the text are trimmed,
    // exponent form works ("1e3" → 1000) and a sign works ("-5"). A decimal comma, a unit suffix,
    // NaN or inf text, an empty string, null, a bool, an array or an object all give 0.
    const D durumlar[] = {
        {"150", 150},       {R"("150")", 150}, {"150.75", 150.75}, {R"(" 12.5 ")", 12.5},
        {R"("1e3")", 1000}, {R"("-5")", -5},   {R"("abc")", 0},    {R"("1,5")", 0},
        {R"("")", 0},       {"null", 0},       {"true", 0},        {R"("NaN")", 0},
        {R"("inf")", 0},    {"[1]", 0},        {R"({"a":1})", 0},  {R"("12 TL")", 0},
    };
    for (const D& d : durumlar) EXPECT_EQ(rapor::metinSayisi(Json::parse(d.deger)), d.sayi) << d.deger;
}

// Rows come out in the order the keys came, not sorted. Known keys get display names (yemek_karti
// → "Yemek Karti"), while an unknown key such as havale is shown as it stands. Amounts follow
// metinSayisi: the string "150" becomes 150.00, while "yok" and null become 0.00. Every amount has
// two decimals.
TEST(RaporKurallari, OdemeTipleriGeldigiSiradaIkiOndalikla) {
    const Json cevap = Json::parse(
        R"({"ok":true,"tipler":{"nakit":150,"kart":"150","diger":"yok","yemek_karti":12.5,"havale":null}})");
    QStringList satirlar;
    // Each row is flattened to "tip=tutar" so the whole list compares as one line.
    for (const rapor::TipSatiri& s : rapor::odemeTipleri(cevap)) satirlar << s.tip + '=' + s.tutar;
    EXPECT_EQ(liste(satirlar), liste(QStringList{"Nakit=150.00 TL", "Kart=150.00 TL", "Diger=0.00 TL",
                                                 "Yemek Karti=12.50 TL", "havale=0.00 TL"}));
    // A missing tipler, or tipler given as an array instead of an object, gives no rows at all.
    EXPECT_TRUE(rapor::odemeTipleri(Json::parse(R"({"ok":true})")).isEmpty());
    EXPECT_TRUE(rapor::odemeTipleri(Json::parse(R"({"ok":true,"tipler":[1,2]})")).isEmpty());
}

// The list order is kept as sent. Adana Kebap has the biggest amount but stays second. Counts get
// " adet", and a count sent as a string ("2") works. Amounts are in whole lira: 1234.5 → 1235 and
// 119.49 → 119.
TEST(RaporKurallari, EnCokSatanGeldigiSirada) {
    const Json cevap = Json::parse(R"({"ok":true,"en_cok_satan":[
        {"urun_ad":"Cay","adet":42,"tutar":840},
        {"urun_ad":"Adana Kebap","adet":3,"tutar":1234.5},
        {"urun_ad":"Kola","adet":"2","tutar":119.49}]})");
    QStringList satirlar;
    for (const rapor::UrunSatiri& s : rapor::enCokSatan(cevap)) satirlar << s.ad + '|' + s.adet + '|' + s.tutar;
    EXPECT_EQ(liste(satirlar),
              liste(QStringList{"Cay|42 adet|840 TL", "Adana Kebap|3 adet|1235 TL", "Kola|2 adet|119 TL"}));
    // An empty list and a missing key both give no rows.
    EXPECT_TRUE(rapor::enCokSatan(Json::parse(R"({"ok":true,"en_cok_satan":[]})")).isEmpty());
    EXPECT_TRUE(rapor::enCokSatan(Json::parse(R"({"ok":true})")).isEmpty());
}

namespace {
// Flattens each VAT row to "etiket=deger" so a case's rows compare as one line.
QStringList kdvMetinleri(const char* rapor) {
    QStringList satirlar;
    for (const zrapor::Satir& s : zrapor::kdvSatirlari(Json::parse(rapor))) satirlar << s.etiket + '=' + s.deger;
    return satirlar;
}
}  // namespace

// Only the rates 1, 10 and 20, in this order, and only with VAT above 0.
TEST(ZRaporKurallari, KdvSatirlari) {
    struct D {
        const char* rapor;
        QStringList satirlar;
    };
    // Worked row: a base of 254.55 with VAT 25.45 gives "KDV %10 (Matrah: 254.55)=25.45 TL", both
    // with two decimals. VAT sent as the string "2" shows no row, unlike metinSayisi, which would
    // read it. A kdv array or a missing kdv gives nothing.
    const D durumlar[] = {
        {R"({"kdv":{"10":{"matrah":254.55,"kdv":25.45}}})", {"KDV %10 (Matrah: 254.55)=25.45 TL"}},
        // A rate with no VAT is left out even with a base; "8" is never shown.
        {R"({"kdv":{"1":{"matrah":50,"kdv":0},"8":{"matrah":100,"kdv":8},"10":{"matrah":100,"kdv":10}}})",
         {"KDV %10 (Matrah: 100.00)=10.00 TL"}},
        // Shown in the order 1, 10, 20 whatever order they came in.
        {R"({"kdv":{"20":{"matrah":100,"kdv":20},"1":{"matrah":99,"kdv":0.99},"10":{"matrah":10,"kdv":1}}})",
         {"KDV %1 (Matrah: 99.00)=0.99 TL", "KDV %10 (Matrah: 10.00)=1.00 TL", "KDV %20 (Matrah: 100.00)=20.00 TL"}},
        // A missing base is 0; a missing or negative amount, entry or object shows no row.
        {R"({"kdv":{"20":{"kdv":3.5}}})", {"KDV %20 (Matrah: 0.00)=3.50 TL"}},
        {R"({"kdv":{"1":{"matrah":5},"10":null,"20":{"matrah":5,"kdv":-1}}})", {}},
        {R"({"kdv":{"10":{"matrah":5,"kdv":"2"}}})", {}},
        {R"({"kdv":[]})", {}},
        {R"({})", {}},
    };
    for (const D& d : durumlar) EXPECT_EQ(liste(kdvMetinleri(d.rapor)), liste(d.satirlar)) << d.rapor;
}

// The four sections come in a fixed order. Money has two decimals, while the counts islem and
// iptal are plain text; iptal sent as "2" shows as "2". A diger of 0 still gets a payment row,
// unlike a VAT rate with zero VAT. Only "Toplam Ciro" is built with its third field set to true.
TEST(ZRaporKurallari, Bolumler) {
    const Json rapor = Json::parse(R"({"ciro":1234.5,"islem":7,"nakit":1000,"kart":200.5,"yemek_karti":34,
        "diger":0,"kdv":{"10":{"matrah":100,"kdv":10}},"iskonto":12.5,"ikram":60,"iptal":"2"})");
    const QList<zrapor::Bolum> bolumler = zrapor::bolumler(rapor);
    using S = zrapor::Satir;
    // ASSERT stops the test before the indexing below if the section count differs.
    ASSERT_EQ(bolumler.size(), 4);
    EXPECT_EQ(bolumler[0].baslik, "CIRO");
    EXPECT_EQ(bolumler[0].satirlar, (QList<S>{{"Toplam Ciro", "1234.50 TL", true}, {"Islem Sayisi", "7", false}}));
    EXPECT_EQ(bolumler[1].baslik, "ODEME TIPLERI");
    EXPECT_EQ(
        bolumler[1].satirlar,
        (QList<S>{{"Nakit", "1000.00 TL"}, {"Kart", "200.50 TL"}, {"Yemek Karti", "34.00 TL"}, {"Diger", "0.00 TL"}}));
    EXPECT_EQ(bolumler[2].baslik, "KDV DAGILIMI");
    EXPECT_EQ(bolumler[2].satirlar, (QList<S>{{"KDV %10 (Matrah: 100.00)", "10.00 TL"}}));
    EXPECT_EQ(bolumler[3].baslik, "DIGER");
    EXPECT_EQ(bolumler[3].satirlar,
              (QList<S>{{"Iskonto Toplam", "12.50 TL"}, {"Ikram Toplam", "60.00 TL"}, {"Iptal Sayisi", "2"}}));
    // The VAT section keeps its title without rows.
    const QList<zrapor::Bolum> bos = zrapor::bolumler(Json::parse(R"({"ciro":0,"islem":0})"));
    // With no kdv key, the VAT section is still the third one.
    EXPECT_EQ(bos[2].baslik, "KDV DAGILIMI");
    EXPECT_TRUE(bos[2].satirlar.isEmpty());
}

// basariMetni shows z_no whether it is a number or a string, and leaves nothing after "No: " when
// z_no is missing; it does not look at "ok". json::hata returns the "hata" text, and "Hata" when
// that key is missing or null.
TEST(ZRaporKurallari, Mesajlar) {
    struct D {
        const char* cevap;
        const char* basari;
        const char* hata;
    };
    const D durumlar[] = {
        {R"({"ok":true,"z_no":7})", "Z Raporu alindi (No: 7)", "Hata"},
        {R"({"ok":true,"z_no":"Z-0042"})", "Z Raporu alindi (No: Z-0042)", "Hata"},
        {R"({"ok":false,"hata":"Son Z raporundan bu yana satis yok"})", "Z Raporu alindi (No: )",
         "Son Z raporundan bu yana satis yok"},
        {R"({"ok":false,"hata":null})", "Z Raporu alindi (No: )", "Hata"},
    };
    for (const D& d : durumlar) {
        EXPECT_EQ(zrapor::basariMetni(Json::parse(d.cevap)).toStdString(), d.basari) << d.cevap;
        EXPECT_EQ(json::hata(Json::parse(d.cevap)).toStdString(), d.hata) << d.cevap;
    }
}
