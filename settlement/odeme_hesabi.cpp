/*
 * Works out the payment preview in whole kurus. The subtotal and included VAT come from the unpaid
 * lines that aren't complimentary. The discount, the amount paid before and the points follow,
 * each rounded and clamped in turn, and only at the end are the figures turned back into lira. The
 * small helpers build the labels, the receipt's line list, the line id list and the receipt's
 * table name.
 */
#include "settlement/odeme_hesabi.h"

#include "service/bicim.h"
#include "service/kayitlar.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace odeme {
namespace {
// A line without an integer id is never complimentary.
bool ikramMi(const Json& kalem, const std::vector<qint64>& ikramlar) {
    const auto id = json::tamsayi(kalem, "id");
    return id && std::find(ikramlar.begin(), ikramlar.end(), *id) != ikramlar.end();
}
}  // namespace

double sayiOku(const QString& metin) {
    bool tamam = false;
    const double d = metin.trimmed().toDouble(&tamam);  // C locale: "1,5" is not a number
    return tamam && std::isfinite(d) ? d : 0.0;
}

Ozet hesapla(const Girdi& g) {
    Ozet o;
    std::map<double, double> kdv;
    // Summed in kurus so the lines add up exactly.
    qint64 araToplam = 0;
    if (g.odenmemisler && g.odenmemisler->is_array()) {
        for (const Json& kalem : *g.odenmemisler) {
            if (ikramMi(kalem, g.ikramlar)) continue;
            const double brut = kayit::tutar(kalem);
            araToplam += bicim::kurus(brut);
            // VAT included in the gross line amounts: the discount and points don't reduce it.
            const double oran = kayit::kdvOrani(kalem);
            // The VAT inside a gross amount: 120 at 20% holds 120 - 120 / 1.2 = 20. These sums
            // stay in unrounded lira.
            kdv[oran] += brut - brut / (1 + oran / 100);
        }
    }
    // Typed by the cashier: a decimal comma reads like everywhere else in the till.
    o.iskontoDegeri = bicim::sayiGirdisi(g.iskontoMetni).value_or(0.0);
    // The same steps as the service's, each rounded to the kurus (halves away from zero).
    qint64 iskonto = 0;
    if (g.iskontoTip == QLatin1String("yuzde"))
        iskonto = bicim::yuvarla(static_cast<double>(araToplam) * o.iskontoDegeri / 100.0);
    else if (g.iskontoTip == QLatin1String("tutar"))
        iskonto = std::min(bicim::kurus(o.iskontoDegeri), araToplam);
    const qint64 onceden = bicim::kurus(g.oncedenOdenen);
    const qint64 kalan = std::max<qint64>(0, araToplam - iskonto - onceden);
    qint64 puan = 0;
    if (g.kullanPuan >= 1 && g.musteriAyar) {
        const double puanKurus = json::sayi(*g.musteriAyar, "puan_deger", 0.0) * 100.0;
        // At 0.1 lira a point, each point is worth 10 kurus, so 150 points make 1500 kurus. That
        // is capped at what is still owed, so the net never goes below zero.
        if (puanKurus > 0) puan = std::min(kalan, bicim::yuvarla(static_cast<double>(g.kullanPuan) * puanKurus));
    }
    o.araToplam = bicim::lira(araToplam);
    o.iskonto = bicim::lira(iskonto);
    o.oncedenOdenen = bicim::lira(onceden);
    o.puanDegeri = bicim::lira(puan);
    o.net = bicim::lira(kalan - puan);
    o.kdv.assign(kdv.begin(), kdv.end());
    return o;
}

QString kdvEtiketi(double oran) {
    return QStringLiteral("  Dahil KDV %") + bicim::sabit(oran, 0);
}

QString musteriAdi(const Json& musteri) {
    return kayit::dolu(musteri, "ad") ? json::metinBicimi(musteri, "ad") : json::metinBicimi(musteri, "telefon");
}

QString puanMetni(const Json& musteri, const Json& ayar) {
    const Json* puan = json::al(musteri, "puan");
    const double deger = json::sayi(musteri, "puan", 0.0) * json::sayi(ayar, "puan_deger", 0.0);
    return (puan ? bicim::sade(*puan) : QStringLiteral("0")) + QStringLiteral(" puani kullan (-") +
           bicim::sabit(deger, 0) + QStringLiteral(" TL)");
}

Json fisKalemleri(const Json& odenmemisler, const std::vector<qint64>& ikramlar) {
    Json sonuc = Json::array();
    // Anything but an array gives an empty list.
    if (!odenmemisler.is_array()) return sonuc;
    for (const Json& k : odenmemisler)
        if (!ikramMi(k, ikramlar)) sonuc.push_back(k);
    return sonuc;
}

Json kalemIdleri(const Json& kalemler) {
    Json idler = Json::array();
    if (kalemler.is_array())
        for (const Json& k : kalemler) idler.push_back(json::deger(k, "id"));
    return idler;
}

QString fisMasaAdi(const Json& cevap, const QString& gosterilen) {
    const Json* masa = json::al(cevap, "masa");
    // A missing, non-string or empty name falls back to the table shown.
    if (!masa || !masa->is_string() || masa->get_ref<const std::string&>().empty()) return gosterilen;
    return QString::fromStdString(masa->get<std::string>());
}

}  // namespace odeme
