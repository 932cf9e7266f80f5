#pragma once

// The payment preview: the sums the payment dialog shows, recomputed on every change.
// What the service stores and the receipt prints are the service's own figures.
#include "service/json.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace odeme {

struct Girdi {
    const Json* odenmemisler = nullptr;  // the unpaid lines, in bill order
    std::vector<qint64> ikramlar;        // complimentary line ids, in tick order
    QString iskontoTip = QStringLiteral("yok");
    QString iskontoMetni;  // the discount value as typed
    qint64 kullanPuan = 0;
    const Json* musteriAyar = nullptr;  // the customer lookup's loyalty settings
    // Taken by amount before (equal shares), which the service deducts from what is owed.
    double oncedenOdenen = 0;
};

// Each figure is a whole number of kurus, worked out as the service works it out: the discount and
// the points' value are rounded to the kurus before the net is taken from them.
struct Ozet {
    double araToplam = 0;
    double iskontoDegeri = 0;  // the typed number, sent as iskonto_deger
    double iskonto = 0;
    double oncedenOdenen = 0;
    double puanDegeri = 0;  // only what the points can still take off
    double net = 0;
    // Included VAT per rate, ascending by rate.
    std::vector<std::pair<double, double>> kdv;
};

// A number the service sent as text, read with a decimal point only ("10.5"); a comma, an
// empty text or anything else that isn't a finite number is 0. (The discount the cashier
// types is read by bicim::sayiGirdisi, which also takes a decimal comma.)
double sayiOku(const QString& metin);
Ozet hesapla(const Girdi& g);
// "  Dahil KDV %20"
QString kdvEtiketi(double oran);
// The customer's name, or the phone number when the name is absent or empty.
QString musteriAdi(const Json& musteri);
// "150 puani kullan (-15 TL)": the points' value rounded to whole lira.
QString puanMetni(const Json& musteri, const Json& ayar);
// The lines that go on the receipt: the unpaid ones without the complimentary ones.
Json fisKalemleri(const Json& odenmemisler, const std::vector<qint64>& ikramlar);
// The table a payment's receipt names: the answer's `masa`, where the service says where the bill
// stands now (another till may have moved it since this till showed it), else the table shown.
QString fisMasaAdi(const Json& cevap, const QString& gosterilen);
// The `id` of every line, in order, as a list to name them back to the service.
Json kalemIdleri(const Json& kalemler);

}  // namespace odeme
