// Taking money: payment with discount, complimentary lines and points; partial payments by lines and
// by equal shares; loyalty customers and settings.
#include "demo_ortami.h"
#include "tests/support/para_durumlari.h"

#include <cmath>

namespace demo::test {
namespace {

// Full body for odeme.php; a musteri of 0 means no loyalty customer, and ikramlar lists the ids of
// the bill lines that are on the house.
Json odemeGovdesi(const Json& adisyonId, const std::string& tip, const std::string& iskontoTip, double iskontoDeger,
                  const Json& ikramlar, int64_t musteri, int64_t puan) {
    Json g = Json::object();
    g["adisyon_id"] = adisyonId;
    g["tip"] = tip;
    g["iskonto_tip"] = iskontoTip;
    g["iskonto_deger"] = iskontoDeger;
    g["ikram_idler"] = ikramlar;
    g["musteri_id"] = musteri;
    g["kullan_puan"] = puan;
    return g;
}

// Body for kismi_odeme.php, always in cash; an empty line list pays an amount against the bill,
// while listed lines are marked paid.
Json kismiGovdesi(const Json& adisyonId, double tutar, const Json& kalemler) {
    Json g = Json::object();
    g["adisyon_id"] = adisyonId;
    g["tutar"] = tutar;
    g["tip"] = "nakit";
    g["kalem_idler"] = kalemler;
    return g;
}

// One payment case: its inputs, and the expected subtotal, discount and net in TL, with points
// counted inside the discount.
struct OdemeDurumu {
    const char* ad;
    const char* tip;
    const char* iskontoTip;
    double iskontoDeger;
    bool kolaIkram;
    bool musteri;
    int64_t kullanPuan;
    double araToplam;
    double iskonto;
    double net;
    int64_t puanSonra;  // the customer's balance afterwards (150 before)
};

void PrintTo(const OdemeDurumu& d, std::ostream* os) {
    *os << d.ad;
}

// Payment fixture; the seeded loyalty customer is looked up by phone only when a case needs a
// customer.
class Odeme : public DemoOrtami, public ::testing::WithParamInterface<OdemeDurumu> {
protected:
    // The cashier's lookup returns the customer's id; a failed lookup is recorded, and no id can
    // be read from the answer.
    int64_t musteriId() {
        const Cevap c = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("kasiyer"));
        EXPECT_TRUE(c.ok()) << c.ham;
        return c.govde["musteri"]["id"].get<int64_t>();
    }
};

// Bill of 380.00: Iskender 320.00 and Kola 60.00. Points are worth 0.10 each, 5 are earned per 100 TL.
TEST_P(Odeme, TutarlarHesaplanirAdisyonKapanirPuanIslenir) {
    const OdemeDurumu& d = GetParam();
    const int64_t m = masaId("Masa 8");
    const Json a = siparisVer(m, Json::array({satir("Iskender", "Normal"), satir("Kola")}));
    Json ikramlar = Json::array();
    // Kola is the second line because the order lists Iskender first.
    if (d.kolaIkram) ikramlar.push_back(a["kalemler"][1]["id"]);
    // Cases without a customer send 0, so no points are used or earned.
    const int64_t musteri = d.musteri ? musteriId() : 0;

    const Cevap c =
        post("/api/v1/odeme.php",
             odemeGovdesi(a["adisyon_id"], d.tip, d.iskontoTip, d.iskontoDeger, ikramlar, musteri, d.kullanPuan),
             token("kasiyer"));
    ASSERT_TRUE(c.ok()) << c.ham;
    EXPECT_TRUE(tutarEsit(c.govde["ara_toplam"], d.araToplam));
    EXPECT_TRUE(tutarEsit(c.govde["iskonto"], d.iskonto));
    EXPECT_TRUE(tutarEsit(c.govde["net"], d.net));
    // The net is a float even when whole, as in 380.0.
    EXPECT_TRUE(c.govde["net"].is_number_float());
    // What the receipt prints adds up: the points are inside iskonto.
    EXPECT_TRUE(tutarEsit(c.govde["net"], c.govde["ara_toplam"].get<double>() - c.govde["iskonto"].get<double>()));

    // Full payment closes the bill: the table is empty and it has no open lines.
    EXPECT_EQ(masa(m)["durum"], "bos");
    EXPECT_TRUE(adisyon(m)["kalemler"].empty());
    EXPECT_EQ(
        sayi("SELECT COUNT(*) FROM adisyon_kalemleri WHERE adisyon_id = " + a["adisyon_id"].dump() + " AND odendi = 0"),
        0);
    // Amounts are stored in kurus, so a net of 342.00 is stored as 34200.
    EXPECT_EQ(sayi("SELECT tutar FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()),
              std::llround(d.net * 100));
    // The comparison yields 1 only if the payment type was stored exactly as sent.
    EXPECT_EQ(
        sayi("SELECT tip = '" + std::string(d.tip) + "' FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()),
        1);
    // Discount and point reduction are stored separately, and their sum equals the answer's
    // iskonto; for PuanKullanimi that is 0 + 1500.
    EXPECT_EQ(sayi("SELECT iskonto + puan_indirimi FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()),
              std::llround(d.iskonto * 100));
    EXPECT_EQ(sayi("SELECT puan FROM musteriler WHERE telefon = '05321234567'"), d.puanSonra);
    // The seeded customer has 3 stamps, and one payment with the customer adds one.
    EXPECT_EQ(sayi("SELECT damga FROM musteriler WHERE telefon = '05321234567'"), d.musteri ? 4 : 3);
}

// IskontoYuzde takes 10 percent of 380.00, which is 38.00. A 500.00 amount discount is capped at
// 380.00, so the net is 0.00. With Kola complimentary the subtotal is 320.00, minus 20.00.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, Odeme,
    ::testing::Values(
        OdemeDurumu{"Nakit", "nakit", "yok", 0.0, false, false, 0, 380.0, 0.0, 380.0, 150},
        // The typed value travels with "yok" too and is ignored.
        OdemeDurumu{"IskontoYokDegerYoksayilir", "kart", "yok", 55.0, false, false, 0, 380.0, 0.0, 380.0, 150},
        OdemeDurumu{"IskontoYuzde", "nakit", "yuzde", 10.0, false, false, 0, 380.0, 38.0, 342.0, 150},
        OdemeDurumu{"IskontoTutarAraToplamiAsamaz", "nakit", "tutar", 500.0, false, false, 0, 380.0, 380.0, 0.0, 150},
        OdemeDurumu{"IkramVeIskontoTutar", "yemek_karti", "tutar", 20.0, true, false, 0, 320.0, 20.0, 300.0, 150},
        // 150 points = 15.00, answered inside iskonto; 365.00 earns 18 points.
        OdemeDurumu{"PuanKullanimi", "kart", "yok", 0.0, false, true, 150, 380.0, 15.0, 365.0, 18},
        OdemeDurumu{"PuanBakiyeyleSinirli", "kart", "yok", 0.0, false, true, 999, 380.0, 15.0, 365.0, 18},
        // 38.00 off and 15.00 of points: 327.00 earns 16 points.
        OdemeDurumu{"YuzdeIskontoVePuan", "nakit", "yuzde", 10.0, false, true, 150, 380.0, 53.0, 327.0, 16},
        // 5.00 left takes only 50 of the points (worth 15.00); net stays 0.00 and nothing is earned.
        OdemeDurumu{"PuanKalandanFazlasiHarcanmaz", "diger", "tutar", 375.0, false, true, 150, 380.0, 380.0, 0.0, 100},
        OdemeDurumu{"PuanKazanimi", "nakit", "yok", 0.0, false, true, 0, 380.0, 0.0, 380.0, 169}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

class Sadakat : public DemoOrtami {};

// One lookup answers with both the customer and the loyalty settings.
TEST_F(Sadakat, MusteriTelefonlaBulunurAyarlaBirlikte) {
    const Cevap c = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("kasiyer"));
    ASSERT_TRUE(c.ok()) << c.ham;
    const Json& m = c.govde["musteri"];
    EXPECT_TRUE(m["id"].is_number_integer());
    EXPECT_EQ(m["ad"], "Ayse Yilmaz");
    EXPECT_EQ(m["telefon"], "05321234567");
    EXPECT_EQ(m["puan"], 150);
    EXPECT_EQ(m["damga"], 3);
    const Json& a = c.govde["ayar"];
    EXPECT_EQ(a["puan_aktif"], 1);
    EXPECT_EQ(a["damga_aktif"], 1);
    EXPECT_TRUE(tutarEsit(a["puan_deger"], 0.1));
    EXPECT_TRUE(tutarEsit(a["puan_oran"], 5.0));
    EXPECT_EQ(a["damga_hedef"], 10);
    EXPECT_TRUE(a["damga_odul"].is_string());

    // An unknown number, a quoted SQL fragment, and a number one digit short each get the
    // not-found error.
    for (const char* telefon : {"05000000000", "' OR ''='", "0532123456"}) {
        const Cevap yok = post("/api/v1/musteri_bul.php", {{"telefon", telefon}, {"ad", ""}}, token("kasiyer"));
        EXPECT_FALSE(yok.ok()) << telefon;
        EXPECT_EQ(yok.hata(), "Musteri bulunamadi") << telefon;
    }
}

// The POST's answer and a following GET return the same settings, with the reward text trimmed of
// its surrounding spaces.
TEST_F(Sadakat, AyarKaydedilirVeOkunur) {
    const Json yeni = {{"puan_aktif", 0},  {"puan_oran", 2.5},  {"puan_deger", 1.0},
                       {"damga_aktif", 1}, {"damga_hedef", 12}, {"damga_odul", "  1 Ucretsiz Tatli  "}};
    const Json kayit = sahipPost("/api/v1/sadakat_ayar.php", yeni);
    const Json a = sahipGet("/api/v1/sadakat_ayar.php")["ayar"];
    EXPECT_EQ(a, kayit["ayar"]);
    EXPECT_EQ(a["puan_aktif"], 0);
    EXPECT_TRUE(tutarEsit(a["puan_oran"], 2.5));
    EXPECT_EQ(a["puan_deger"], 1);
    EXPECT_EQ(a["damga_aktif"], 1);
    EXPECT_EQ(a["damga_hedef"], 12);
    EXPECT_EQ(a["damga_odul"], "1 Ucretsiz Tatli");

    // With points off, spending points is refused.
    const Json b = siparisVer(masaId("Masa 2"), Json::array({satir("Cay")}));
    // The owner's token is also accepted for the customer lookup.
    const int64_t musteri = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("sahip"))
                                .govde["musteri"]["id"];
    const std::string once = dokum();
    const Cevap c =
        post("/api/v1/odeme.php", odemeGovdesi(b["adisyon_id"], "nakit", "yok", 0.0, Json::array(), musteri, 150),
             token("sahip"));
    // Spending 150 points while points are off is refused, and the snapshot shows the bill was not
    // paid.
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.hata(), "Puan sistemi kapali");
    EXPECT_EQ(dokum(), once);
}

// New settings change what the very next payment earns and what a point is worth.
TEST_F(Sadakat, YeniAyarSonrakiOdemeyeUygulanir) {
    // Only puan_oran and puan_deger are sent; points have to stay on for the payment below to
    // spend them.
    sahipPost("/api/v1/sadakat_ayar.php", {{"puan_oran", 10.0}, {"puan_deger", 0.5}});
    const Json a = siparisVer(masaId("Masa 2"), Json::array({satir("Iskender", "Normal"), satir("Kola")}));  // 380
    const int64_t musteri = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("sahip"))
                                .govde["musteri"]["id"];
    const Json c =
        sahipPost("/api/v1/odeme.php", odemeGovdesi(a["adisyon_id"], "kart", "yok", 0.0, Json::array(), musteri, 100));
    // 100 points at 0.50 = 50.00; 330.00 at 10 points per 100 TL earns 33.
    EXPECT_TRUE(tutarEsit(c["puan_indirimi"], 50.0));
    EXPECT_TRUE(tutarEsit(c["net"], 330.0));
    EXPECT_EQ(c["kazanilan_puan"], 33);
    // 150 - 100 + 33 = 83 points left.
    EXPECT_EQ(sayi("SELECT puan FROM musteriler WHERE telefon = '05321234567'"), 150 - 100 + 33);
}

// Seeding 9 stamps, one below the seeded target of 10, makes this payment the one that reaches it.
TEST_F(Sadakat, DamgaHedefeUlasincaOdulVerilirSayacBastanBaslar) {
    sqlCalistir("UPDATE musteriler SET damga = 9 WHERE telefon = '05321234567'");
    const Json a = siparisVer(masaId("Masa 2"), Json::array({satir("Turk Kahvesi", "Orta")}));
    const int64_t musteri = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("sahip"))
                                .govde["musteri"]["id"];
    const Json c =
        sahipPost("/api/v1/odeme.php", odemeGovdesi(a["adisyon_id"], "nakit", "yok", 0.0, Json::array(), musteri, 0));
    // The answer carries the seeded reward text, and the counter restarts at 0 instead of going to
    // 10.
    EXPECT_EQ(c["odul"], "1 Ucretsiz Kahve");
    EXPECT_EQ(sayi("SELECT damga FROM musteriler WHERE telefon = '05321234567'"), 0);
}

class KismiOdeme : public DemoOrtami {};

// The bill is Iskender 320.00, Kola 60.00 and two Cay at 40.00 in all, 420.00 altogether.
TEST_F(KismiOdeme, KalemlerleOdemeSecilenleriOderSonKalemleKapanir) {
    const int64_t m = masaId("Masa 7");
    const Json a = siparisVer(m, Json::array({satir("Iskender", "Normal"), satir("Kola"), satir("Cay", "", {}, 2)}));
    const Json& k = a["kalemler"];

    const Json ilk =
        sahipPost("/api/v1/kismi_odeme.php", kismiGovdesi(a["adisyon_id"], 320.0, Json::array({k[0]["id"]})));
    EXPECT_EQ(ilk["kapandi"], false);
    EXPECT_TRUE(tutarEsit(ilk["kalan"], 100.0));
    const Json ara = adisyon(m);
    ASSERT_EQ(ara["kalemler"].size(), 3u);
    EXPECT_EQ(ara["kalemler"][0]["odendi"], 1);
    EXPECT_EQ(ara["kalemler"][1]["odendi"], 0);
    EXPECT_EQ(ara["kalemler"][2]["odendi"], 0);
    // The table stays occupied while lines are unpaid.
    EXPECT_EQ(masa(m)["durum"], "dolu");

    // A paid line cannot be paid again.
    const Cevap tekrar = post("/api/v1/kismi_odeme.php",
                              kismiGovdesi(a["adisyon_id"], 320.0, Json::array({k[0]["id"]})), token("sahip"));
    // A second payment of the already paid line is refused.
    EXPECT_FALSE(tekrar.ok());

    const Json son = sahipPost("/api/v1/kismi_odeme.php",
                               kismiGovdesi(a["adisyon_id"], 100.0, Json::array({k[1]["id"], k[2]["id"]})));
    EXPECT_EQ(son["kapandi"], true);
    EXPECT_TRUE(tutarEsit(son["kalan"], 0.0));
    EXPECT_EQ(masa(m)["durum"], "bos");
    // The two payments add up to 420.00, stored as 42000 kurus.
    EXPECT_EQ(sayi("SELECT SUM(tutar) FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()), 42000);
}

// Ayran and Kola make 100.00. An amount-only partial payment of 30.00 leaves 70.00, and the
// closing payment charges only that, though its subtotal still shows 100.00.
TEST_F(KismiOdeme, TutarlaOdenenKisimOdemedeDusulur) {
    const int64_t m = masaId("Masa 7");
    const Json a = siparisVer(m, Json::array({satir("Ayran", "Normal"), satir("Kola")}));
    const Json kismi = sahipPost("/api/v1/kismi_odeme.php", kismiGovdesi(a["adisyon_id"], 30.0, Json::array()));
    EXPECT_EQ(kismi["kapandi"], false);
    EXPECT_TRUE(tutarEsit(kismi["kalan"], 70.0));
    const Json c =
        sahipPost("/api/v1/odeme.php", odemeGovdesi(a["adisyon_id"], "kart", "yok", 0.0, Json::array(), 0, 0));
    EXPECT_TRUE(tutarEsit(c["ara_toplam"], 100.0));
    EXPECT_TRUE(tutarEsit(c["net"], 70.0));
    EXPECT_EQ(masa(m)["durum"], "bos");
    EXPECT_EQ(sayi("SELECT SUM(tutar) FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()), 10000);
}

// One equal-split case: the products ordered, their expected total in TL, and the number of
// shares.
struct EsitBolme {
    const char* ad;
    std::vector<const char*> urunler;  // Normal variation where the product has one
    double toplam;
    int kisi;
};

void PrintTo(const EsitBolme& d, std::ostream* os) {
    *os << d.ad;
}

class EsitPaylar : public DemoOrtami, public ::testing::WithParamInterface<EsitBolme> {};

// Each share closes the bill only on the last payment, and the stored payments sum to the total
// exactly, whatever rounding the shares need.
TEST_P(EsitPaylar, SonPayHesabiKapatirKayitlarToplamaEsit) {
    const EsitBolme& e = GetParam();
    const int64_t m = masaId("Bahce 4");
    Json satirlar = Json::array();
    // Ayran is ordered with its Normal variation; other products are ordered without one.
    for (const char* u : e.urunler) satirlar.push_back(satir(u, std::string(u) == "Ayran" ? "Normal" : ""));
    const Json a = siparisVer(m, satirlar);
    ASSERT_TRUE(tutarEsit(a["toplam"], e.toplam));

    const double pay = e.toplam / e.kisi;  // unrounded, as the till sends it
    for (int i = 1; i <= e.kisi; ++i) {
        const Json c = sahipPost("/api/v1/kismi_odeme.php", kismiGovdesi(a["adisyon_id"], pay, Json::array()));
        const bool son = i == e.kisi;
        ASSERT_EQ(c["kapandi"], son) << "pay " << i << ": " << c.dump();
        // The expected remainder is rounded to kurus: for 100.00 in three shares it is 66.67 after
        // the first and 33.33 after the second, and the last share closes at 0.
        const double beklenenKalan = son ? 0.0 : std::round((e.toplam - pay * i) * 100.0) / 100.0;
        EXPECT_TRUE(tutarEsit(c["kalan"], beklenenKalan)) << "pay " << i;
    }
    EXPECT_EQ(masa(m)["durum"], "bos");
    // Three shares of 33.33... must be stored as exactly 10000 kurus in total, so the leftover
    // kurus has to land in one of the records.
    EXPECT_EQ(sayi("SELECT SUM(tutar) FROM odemeler WHERE adisyon_id = " + a["adisyon_id"].dump()),
              std::llround(e.toplam * 100));
    EXPECT_EQ(
        sayi("SELECT COUNT(*) FROM adisyon_kalemleri WHERE odendi = 0 AND adisyon_id = " + a["adisyon_id"].dump()), 0);
}

// Cases cover splits that divide evenly (6 shares of 100.00), splits that leave a kurus over (3, 7
// and 9 shares), and a single payer.
INSTANTIATE_TEST_SUITE_P(Paylar, EsitPaylar,
                         ::testing::Values(EsitBolme{"YuzUcKisi", {"Ayran", "Kola"}, 100.0, 3},
                                           EsitBolme{"YuzYediKisi", {"Ayran", "Kola"}, 100.0, 7},
                                           EsitBolme{"YuzAltiKisi", {"Ayran", "Kola"}, 100.0, 6},
                                           EsitBolme{"AltmisDokuzKisi", {"Kola"}, 60.0, 9},
                                           EsitBolme{"TekKisi", {"Kola"}, 60.0, 1}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The till's preview takes the same figures from the same table (the settlement tests): what the
// screen shows is what is charged and printed, to the kurus.
class OrtakParaTablosu : public DemoOrtami,
                         public ::testing::WithParamInterface<para_durumlari::Odeme> {};

// Builds a bill from a table case, optionally pays part of it and spends points, then checks every
// figure in kurus against the table's precomputed values.
TEST_P(OrtakParaTablosu, HizmetinAldigiElleHesaplananKurus) {
    const para_durumlari::Odeme& d = GetParam();
    Json satirlar = Json::array();
    for (size_t i = 0; i < d.kalemler.size(); ++i) {
        const std::string ad = "Tablo Urunu " + std::to_string(i + 1);
        // Each table line becomes a product of its own, inserted straight into the first category
        // at a 10 percent VAT rate, so its price is exactly the table's figure.
        sqlCalistir("INSERT INTO urunler (kategori_id, ad, fiyat, kdv_orani, sira) VALUES"
                    " ((SELECT MIN(id) FROM kategoriler), '" + ad + "', " + std::to_string(d.kalemler[i].fiyat) +
                    ", 10, 99)");
        satirlar.push_back(satir(ad, "", {}, d.kalemler[i].adet));
    }
    const Json a = siparisVer(masaId("Masa 5"), satirlar);
    // An earlier amount-only payment, given in kurus, is sent in TL, and the answer must report it
    // as paid.
    if (d.onceden > 0) {
        const Json kismi = sahipPost("/api/v1/kismi_odeme.php",
                                     kismiGovdesi(a["adisyon_id"], static_cast<double>(d.onceden) / 100.0, Json::array()));
        ASSERT_TRUE(tutarEsit(kismi["odenen"], static_cast<double>(d.onceden) / 100.0));
    }
    int64_t musteri = 0;
    // When a case spends points, points are switched on at the case's point value and the seeded
    // customer's balance is set to the points spent.
    if (d.puan > 0) {
        sahipPost("/api/v1/sadakat_ayar.php", {{"puan_aktif", 1}, {"puan_deger", d.puanDeger}});
        sqlCalistir("UPDATE musteriler SET puan = " + std::to_string(d.puan) + " WHERE telefon = '05321234567'");
        musteri = post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("sahip"))
                      .govde["musteri"]["id"];
    }
    const Json c = sahipPost("/api/v1/odeme.php", odemeGovdesi(a["adisyon_id"], "nakit", d.iskontoTip, d.iskontoDeger,
                                                                Json::array(), musteri, d.puan));
    // Answers are in TL and are converted back to kurus with rounding before comparison.
    EXPECT_EQ(std::llround(c["ara_toplam"].get<double>() * 100), d.araToplam);
    // The answer's iskonto holds the points' value too (the receipt prints it so).
    EXPECT_EQ(std::llround(c["iskonto"].get<double>() * 100), d.iskonto + d.puanIndirimi);
    EXPECT_EQ(std::llround(c["puan_indirimi"].get<double>() * 100), d.puanIndirimi);
    EXPECT_EQ(std::llround(c["net"].get<double>() * 100), d.net);
    // kismi = 0 leaves out the earlier partial payment, so only the closing payment's stored
    // amount is compared with the net.
    EXPECT_EQ(sayi("SELECT tutar FROM odemeler WHERE kismi = 0 AND adisyon_id = " + a["adisyon_id"].dump()), d.net);
}

INSTANTIATE_TEST_SUITE_P(Tablo, OrtakParaTablosu, ::testing::ValuesIn(para_durumlari::odemeler()),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

class OrtakEsitPaylar : public DemoOrtami, public ::testing::WithParamInterface<para_durumlari::EsitPay> {};

// A single product priced at the case's total is paid in unrounded equal shares; each answer's
// odenen must match the table's kurus figure for that share, and only the last share closes the
// bill.
TEST_P(OrtakEsitPaylar, HerPayElleHesaplananKurusla) {
    const para_durumlari::EsitPay& d = GetParam();
    sqlCalistir("INSERT INTO urunler (kategori_id, ad, fiyat, kdv_orani, sira) VALUES"
                " ((SELECT MIN(id) FROM kategoriler), 'Tablo Urunu', " + std::to_string(d.toplam) + ", 10, 99)");
    const Json a = siparisVer(masaId("Bahce 4"), Json::array({satir("Tablo Urunu")}));
    // The total is kept in kurus; it is converted to TL before dividing.
    const double pay = static_cast<double>(d.toplam) / 100.0 / d.kisi;  // unrounded, as the till sends it
    for (size_t i = 0; i < d.paylar.size(); ++i) {
        const Json c = sahipPost("/api/v1/kismi_odeme.php", kismiGovdesi(a["adisyon_id"], pay, Json::array()));
        EXPECT_EQ(std::llround(c["odenen"].get<double>() * 100), d.paylar[i]) << "pay " << i + 1;
        EXPECT_EQ(c["kapandi"], i + 1 == d.paylar.size()) << "pay " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Tablo, OrtakEsitPaylar, ::testing::ValuesIn(para_durumlari::esitPaylar()),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

}  // namespace
}  // namespace demo::test
