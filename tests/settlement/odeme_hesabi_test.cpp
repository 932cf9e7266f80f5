/*
 * Checks the payment arithmetic apart from any dialog. The hesapla helper fills an odeme::Girdi
 * from the unpaid lines, discount type and text, complimentary ids, points and customer settings,
 * then reads back an odeme::Ozet. The cases cover discount parsing and capping, point value with
 * the zero floor, VAT grouped by rate from gross amounts, receipt lines and table name, and the
 * split helpers in bolme. Two tests walk the money tables in para_durumlari, so the preview rows
 * and each equal share must match the kurus those tables record.
 */
#include "settlement/odeme_hesabi.h"
#include "service/bicim.h"
#include "settlement/bolme.h"
#include "tests/support/para_durumlari.h"

#include <gtest/gtest.h>

namespace {

// Fills an odeme::Girdi, defaulting to no discount, nothing complimentary, no points and no
// customer settings. odenmemisler keeps a pointer to kalemler, which stays valid because
// odeme::hesapla runs before this function returns.
odeme::Ozet hesapla(const Json& kalemler, const QString& tip = "yok", const QString& metin = "",
                    std::vector<qint64> ikram = {}, qint64 puan = 0, const Json* ayar = nullptr) {
    odeme::Girdi g;
    g.odenmemisler = &kalemler;
    g.ikramlar = std::move(ikram);
    g.iskontoTip = tip;
    g.iskontoMetni = metin;
    g.kullanPuan = puan;
    g.musteriAyar = ayar;
    return odeme::hesapla(g);
}

// 2 × 60 at 20 % plus 80 with no rate give a subtotal of 200.
const Json ikiYuz = Json::parse(R"([{"id":1,"adet":2,"fiyat":60,"kdv_orani":20},{"id":2,"adet":1,"fiyat":80}])");

}  // namespace

TEST(OdemeHesabi, IskontoTurleri) {
    struct D {
        const char* tip;
        const char* metin;
        // gonderilen is checked against iskontoDegeri, the value that goes to the service, as
        // distinct from the discount actually taken.
        double iskonto, net, gonderilen;
    };
    // " 5 " is trimmed, and 5 % of 200 is 10. "12,5" gives 12.5 %, which is 25. Text that fails to
    // parse, "inf" included, counts as 0 and is sent as 0.
    const D durumlar[] = {
        {"yuzde", "10", 20.0, 180.0, 10.0},   // 10 % of 200
        {"tutar", "500", 200.0, 0.0, 500.0},  // capped at the subtotal; the typed value is sent
        {"tutar", "12.5", 12.5, 187.5, 12.5},
        {"yok", "50", 0.0, 200.0, 50.0},       // the typed value goes to the service
                                               // even with yok
        {"yuzde", "12,5", 25.0, 175.0, 12.5},  // a decimal comma, as Turkish users type it
        {"tutar", "7,5", 7.5, 192.5, 7.5},
        {"tutar", "1.234,5", 0.0, 200.0, 0.0},  // no grouping marks
        {"yuzde", "", 0.0, 200.0, 0.0},
        {"yuzde", "abc", 0.0, 200.0, 0.0},
        {"yuzde", " 5 ", 10.0, 190.0, 5.0},
        {"yuzde", "inf", 0.0, 200.0, 0.0},
    };
    for (const D& d : durumlar) {
        const auto o = hesapla(ikiYuz, d.tip, d.metin);
        EXPECT_DOUBLE_EQ(o.araToplam, 200.0) << d.tip << " " << d.metin;
        EXPECT_DOUBLE_EQ(o.iskonto, d.iskonto) << d.tip << " " << d.metin;
        EXPECT_DOUBLE_EQ(o.net, d.net) << d.tip << " " << d.metin;
        EXPECT_DOUBLE_EQ(o.iskontoDegeri, d.gonderilen) << d.tip << " " << d.metin;
    }
}

TEST(OdemeHesabi, PuanlarVeTaban) {
    const Json ayar = Json::parse(R"({"puan_aktif":1,"puan_deger":0.1})");
    // 150 points × 0.1 = 15 off 200.
    EXPECT_DOUBLE_EQ(hesapla(ikiYuz, "yok", "", {}, 150, &ayar).net, 185.0);
    EXPECT_DOUBLE_EQ(hesapla(ikiYuz, "yok", "", {}, 150, &ayar).puanDegeri, 15.0);
    // Without the customer's settings points are worth nothing.
    EXPECT_DOUBLE_EQ(hesapla(ikiYuz, "yok", "", {}, 150, nullptr).net, 200.0);
    // Points worth more than what is left: NET stays at 0.
    EXPECT_DOUBLE_EQ(hesapla(ikiYuz, "yuzde", "50", {}, 5000, &ayar).net, 0.0);
    // 125 × 0.1 = 12.5 is shown rounded to whole lira, 13, while 150 gives 15.
    EXPECT_EQ(odeme::puanMetni(Json::parse(R"({"puan":150})"), ayar), "150 puani kullan (-15 TL)");
    EXPECT_EQ(odeme::puanMetni(Json::parse(R"({"puan":125})"), ayar), "125 puani kullan (-13 TL)");
}

TEST(OdemeHesabi, MusteriAdi) {
    EXPECT_EQ(odeme::musteriAdi(Json::parse(R"({"ad":"Ayse","telefon":"0532"})")), "Ayse");
    // An empty or null name falls back to the phone.
    EXPECT_EQ(odeme::musteriAdi(Json::parse(R"({"ad":"","telefon":"0532"})")), "0532");
    EXPECT_EQ(odeme::musteriAdi(Json::parse(R"({"ad":null,"telefon":"0532"})")), "0532");
}

TEST(OdemeHesabi, IkramAraToplamdanVeKdvdenCikar) {
    const auto o = hesapla(ikiYuz, "yok", "", {1});
    EXPECT_DOUBLE_EQ(o.araToplam, 80.0);
    ASSERT_EQ(o.kdv.size(), 1u);
    EXPECT_DOUBLE_EQ(o.kdv[0].first, 10.0);
    // fisKalemleri drops complimentary lines, and returns the input unchanged when there are none.
    EXPECT_EQ(odeme::fisKalemleri(ikiYuz, {1}), Json::array({ikiYuz[1]}));
    EXPECT_EQ(odeme::fisKalemleri(ikiYuz, {}), ikiYuz);
}

// The receipt names the table the service says the bill stands at now; the one shown otherwise.
TEST(OdemeHesabi, FisMasaAdiCevaptanYoksaGosterilen) {
    struct D {
        const char* cevap;
        const char* masa;
    };
    const D durumlar[] = {
        {R"({"ok":true,"masa":"Masa 5"})", "Masa 5"},                                // moved by another till meanwhile
        {R"({"ok":true,"masa":"Masa 2"})", "Masa 2"}, {R"({"ok":true})", "Masa 2"},  // a service that doesn't say
        {R"({"ok":true,"masa":null})", "Masa 2"},     {R"({"ok":true,"masa":""})", "Masa 2"},
        {R"({"ok":true,"masa":5})", "Masa 2"},
    };
    // Only a non-empty string masa replaces the shown name; an absent, null, empty or numeric one
    // keeps it.
    for (const D& d : durumlar)
        EXPECT_EQ(odeme::fisMasaAdi(Json::parse(d.cevap), QStringLiteral("Masa 2")), d.masa) << d.cevap;
}

TEST(OdemeHesabi, KdvOranSirasiylaBrutTutarlardan) {
    const Json kalemler = Json::parse(R"([{"id":1,"adet":1,"fiyat":120,"kdv_orani":20},
                                          {"id":2,"adet":1,"fiyat":55,"kdv_orani":10},
                                          {"id":3,"adet":1,"fiyat":55},
                                          {"id":4,"adet":1,"fiyat":101,"kdv_orani":1}])");
    const auto o = hesapla(kalemler, "yuzde", "50");
    ASSERT_EQ(o.kdv.size(), 3u);
    EXPECT_DOUBLE_EQ(o.kdv[0].first, 1.0);
    EXPECT_DOUBLE_EQ(o.kdv[1].first, 10.0);
    EXPECT_DOUBLE_EQ(o.kdv[2].first, 20.0);
    // Discounts don't reduce the included VAT.
    EXPECT_EQ(bicim::iki(o.kdv[0].second), "1.00");
    EXPECT_EQ(bicim::iki(o.kdv[1].second), "10.00");
    EXPECT_EQ(bicim::iki(o.kdv[2].second), "20.00");
    // A whole rate prints without decimals, whether it is given as an int or a double.
    EXPECT_EQ(odeme::kdvEtiketi(20), "  Dahil KDV %20");
    EXPECT_EQ(odeme::kdvEtiketi(10.0), "  Dahil KDV %10");
}

TEST(Bolme, PayVeSecilenler) {
    // kisa prints the full double, while iki rounds it to two places.
    EXPECT_EQ(bicim::kisa(bolme::pay(100, 3)), "33.333333333333336");
    EXPECT_EQ(bicim::iki(bolme::pay(100, 3)), "33.33");
    EXPECT_DOUBLE_EQ(bolme::pay(100, 1), 100.0);
    const Json kalemler = Json::parse(R"([{"id":1,"adet":1,"fiyat":25},{"id":2,"adet":1,"fiyat":15.5},
                                          {"id":3,"adet":2,"fiyat":7,"odendi":1}])");
    // Ids in any order select the same lines, 15.5 + 25 = 40.5, and an empty set gives 0.
    EXPECT_DOUBLE_EQ(bolme::seciliToplam(kalemler, {2, 1}), 40.5);
    EXPECT_DOUBLE_EQ(bolme::seciliToplam(kalemler, {}), 0.0);
    EXPECT_TRUE(bolme::odenmemisVar(kalemler));
    // Both 1 and true count as paid.
    EXPECT_FALSE(bolme::odenmemisVar(Json::parse(R"([{"odendi":1},{"odendi":true}])")));
}

// The table the service's tests charge from: the preview shows the same kurus, and its rows add up
// to NET as the cashier reads them (Ara Toplam - Iskonto - Onceden odenen - Puan indirimi = NET).
TEST(OdemeHesabi, OrtakTablodakiKuruslar) {
    for (const para_durumlari::Odeme& d : para_durumlari::odemeler()) {
        Json kalemler = Json::array();
        qint64 id = 1;
        for (const auto& k : d.kalemler)
            kalemler.push_back({{"id", id++}, {"adet", k.adet}, {"fiyat", static_cast<double>(k.fiyat) / 100.0}});
        const Json ayar = {{"puan_aktif", 1}, {"puan_deger", d.puanDeger}};
        odeme::Girdi g;
        g.odenmemisler = &kalemler;
        g.iskontoTip = QString::fromLatin1(d.iskontoTip);
        // The discount goes in as text, the form the dialog passes it in.
        g.iskontoMetni = bicim::kisa(d.iskontoDeger);
        g.kullanPuan = d.puan;
        // Customer settings are passed only when points are used, so points never count without
        // them.
        g.musteriAyar = d.puan > 0 ? &ayar : nullptr;
        // The amount already paid is also given in kurus.
        g.oncedenOdenen = static_cast<double>(d.onceden) / 100.0;
        const odeme::Ozet o = odeme::hesapla(g);
        EXPECT_EQ(bicim::kurus(o.araToplam), d.araToplam) << d.ad;
        EXPECT_EQ(bicim::kurus(o.iskonto), d.iskonto) << d.ad;
        EXPECT_EQ(bicim::kurus(o.oncedenOdenen), d.onceden) << d.ad;
        EXPECT_EQ(bicim::kurus(o.puanDegeri), d.puanIndirimi) << d.ad;
        EXPECT_EQ(bicim::kurus(o.net), d.net) << d.ad;
        // What the rows say, read back as a person adds them up.
        const auto okunan = [](double tutar) { return bicim::sayiGirdisi(bicim::iki(tutar)).value_or(-1); };
        // The rows, read back, must add up to the table's net floored at 0.
        EXPECT_EQ(bicim::kurus(okunan(o.araToplam) - okunan(o.iskonto) - okunan(o.oncedenOdenen) -
                               okunan(o.puanDegeri)),
                  std::max<qint64>(d.net, 0))
            << d.ad;
    }
}

// Each equal share's button says the kurus the service records for it.
TEST(Bolme, SiradakiPayElleHesaplananKurus) {
    for (const para_durumlari::EsitPay& d : para_durumlari::esitPaylar()) {
        // The per-person share in lira, from the table's total in kurus.
        const double pay = bolme::pay(static_cast<double>(d.toplam) / 100.0, d.kisi);
        qint64 alinan = 0;
        // kalan stays empty for the first share, then holds the kurus still owed after each
        // recorded share.
        std::optional<qint64> kalan;
        for (size_t i = 0; i < d.paylar.size(); ++i) {
            EXPECT_EQ(bolme::siradakiPayKurus(pay, alinan, kalan), d.paylar[i]) << d.ad << " pay " << i + 1;
            // alinan adds up each share through bolme::onbinde before the next share is asked for.
            alinan += bolme::onbinde(pay);
            kalan = (kalan ? *kalan : d.toplam) - d.paylar[i];
        }
    }
}
