/*
 * Derives the display texts for the sales report and the Z report preview from the service's JSON
 * answers. The rapor functions give the date text sent to the service, the four figure cards, the
 * payment-type rows and the best-seller rows. The zrapor functions build the preview's sections
 * with their VAT rows, and the message shown once a Z report is taken. A missing field reads as 0,
 * so missing figures show as zero amounts rather than failing.
 */
#include "management/rapor_kurallari.h"

#include "kit/renk.h"
#include "service/bicim.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace rapor {

QString tarihMetni(const QDate& tarih) {
    // Month 3 and day 7 are padded to "03" and "07"; the year is not padded.
    return u"%1-%2-%3"_s.arg(tarih.year())
        .arg(tarih.month(), 2, 10, QLatin1Char('0'))
        .arg(tarih.day(), 2, 10, QLatin1Char('0'));
}

QDate enErkenTarih() {
    return QDate(2024, 1, 1);
}

bool gosterilir(const Json& cevap) {
    return json::dogruMu(cevap, "ok");
}

std::array<Kart, 4> kartlar(const Json& cevap) {
    // A missing or non-numeric amount is read as 0.0 before being formatted in whole lira.
    auto tamTl = [&](std::string_view anahtar) { return bicim::tamTl(json::sayi(cevap, anahtar, 0.0)); };
    return {{{u"Ciro"_s, tamTl("ciro"), renk::yesil},
             {u"Islem"_s, json::metinBicimi(cevap, "islem"), renk::birincil},
             {u"Gider"_s, tamTl("gider"), renk::kirmizi},
             {u"Net Kar"_s, tamTl("net_kar"), renk::mor}}};
}

double metinSayisi(const Json& deger) {
    bool tamam = false;
    // C locale, "." only, blanks around allowed; "1,5" is not a number here.
    const double d = json::metinBicimi(deger).trimmed().toDouble(&tamam);
    // A text such as "inf" or "nan" parses but is not finite, so it also becomes 0.
    return tamam && std::isfinite(d) ? d : 0.0;
}

QString odemeTipiEtiketi(const QString& tip) {
    static const std::pair<const char*, const char*> etiketler[] = {
        {"nakit", "Nakit"}, {"kart", "Kart"}, {"yemek_karti", "Yemek Karti"}, {"diger", "Diger"}};
    for (const auto& [anahtar, etiket] : etiketler)
        if (tip == QLatin1String(anahtar)) return QString::fromLatin1(etiket);
    return tip;  // a type the till doesn't know is shown as the service named it
}

QList<TipSatiri> odemeTipleri(const Json& cevap) {
    QList<TipSatiri> satirlar;
    // Each amount goes through metinSayisi, so a number 150 and a text "150" give the same row.
    for (const auto& [tip, tutar] : json::nesne(cevap, "tipler").items())
        satirlar.push_back({odemeTipiEtiketi(QString::fromStdString(tip)), bicim::tl(metinSayisi(tutar))});
    return satirlar;
}

UrunSatiri urunSatiri(const Json& u) {
    return {json::metinBicimi(u, "urun_ad"), json::metinBicimi(u, "adet") + u" adet"_s,
            bicim::tamTl(json::sayi(u, "tutar", 0.0))};
}

QList<UrunSatiri> enCokSatan(const Json& cevap) {
    QList<UrunSatiri> satirlar;
    // A missing en_cok_satan gives no rows.
    for (const Json& u : json::dizi(cevap, "en_cok_satan")) satirlar.push_back(urunSatiri(u));
    return satirlar;
}

}  // namespace rapor

namespace zrapor {

namespace {
// Money with two decimals and " TL"; a missing key shows as a zero amount.
QString tl(const Json& rapor, std::string_view anahtar) {
    return bicim::tl(json::sayi(rapor, anahtar, 0.0));
}
}  // namespace

QList<Satir> kdvSatirlari(const Json& rapor) {
    QList<Satir> satirlar;
    const Json& kdv = json::nesne(rapor, "kdv");
    // Only these three rate keys are looked up, in this order; other keys under kdv are never
    // read.
    for (const char* oran : {"1", "10", "20"}) {
        const Json& giris = json::nesne(kdv, oran);
        const double tutar = json::sayi(giris, "kdv", 0.0);
        // Written as !(tutar > 0) so a zero, a negative or a NaN amount all skip the row.
        if (!(tutar > 0)) continue;
        satirlar.push_back(
            {u"KDV %"_s + QLatin1String(oran) + u" (Matrah: "_s + bicim::iki(json::sayi(giris, "matrah", 0.0)) + u")"_s,
             bicim::tl(tutar)});
    }
    return satirlar;
}

QList<Bolum> bolumler(const Json& rapor) {
    // The payment-type rows here come from fixed top-level keys, unlike the sales report's tipler
    // object.
    return {
        {u"CIRO"_s,
         {{u"Toplam Ciro"_s, tl(rapor, "ciro"), true}, {u"Islem Sayisi"_s, json::metinBicimi(rapor, "islem")}}},
        {u"ODEME TIPLERI"_s,
         {{u"Nakit"_s, tl(rapor, "nakit")},
          {u"Kart"_s, tl(rapor, "kart")},
          {u"Yemek Karti"_s, tl(rapor, "yemek_karti")},
          {u"Diger"_s, tl(rapor, "diger")}}},
        {u"KDV DAGILIMI"_s, kdvSatirlari(rapor)},
        {u"DIGER"_s,
         {{u"Iskonto Toplam"_s, tl(rapor, "iskonto")},
          {u"Ikram Toplam"_s, tl(rapor, "ikram")},
          {u"Iptal Sayisi"_s, json::metinBicimi(rapor, "iptal")}}},
    };
}

QString basariMetni(const Json& cevap) {
    // z_no is shown as text in whatever form the service sent it.
    return u"Z Raporu alindi (No: "_s + json::metinBicimi(cevap, "z_no") + u")"_s;
}

}  // namespace zrapor
