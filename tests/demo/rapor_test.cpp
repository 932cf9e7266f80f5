// Sales reports and the Z report: a day of orders and payments of every kind, its figures worked out
// here from the same sales, a day that closes exactly once, and months of sales whose every report and
// Z answers what the stored rows add up to.
#include "demo_ortami.h"
#include "satis_satirlari.h"

#include "demo/veritabani.h"
#include "demo/zaman.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace demo::test {
namespace {

std::string tarih(int gunOnce = 0) {
    const std::time_t an = std::time(nullptr) - static_cast<std::time_t>(gunOnce) * 24 * 3600;
    const std::tm gun = zaman::yerel(an);
    char metin[16];
    std::strftime(metin, sizeof metin, "%Y-%m-%d", &gun);
    return metin;
}

int64_t kurus(const Json& lira) {
    return std::llround(lira.get<double>() * 100);
}

class Rapor : public DemoOrtami {
protected:
    // What the sales below must add up to, kept in kurus as they are made.
    struct Beklenen {
        int64_t ciro = 0;
        int64_t islem = 0;
        int64_t iskonto = 0;
        int64_t ikram = 0;
        std::map<std::string, int64_t> tipler;
        std::map<int64_t, std::pair<int64_t, int64_t>> kdv;       // rate -> line amounts, VAT in them
        std::map<std::string, std::pair<int64_t, int64_t>> urun;  // name -> quantity, amount
    } m_beklenen;

    void odendi(const std::string& tip, int64_t tutar) {
        m_beklenen.ciro += tutar;
        m_beklenen.tipler[tip] += tutar;
        ++m_beklenen.islem;
    }
    // A line settled and sold (not complimentary): its VAT as the payment dialog works it out.
    void satildi(const Json& kalem) {
        const int64_t g = kalem["adet"].get<int64_t>() * kurus(kalem["fiyat"]);
        const int64_t oran = kalem["kdv_orani"];
        m_beklenen.kdv[oran].first += g;
        m_beklenen.kdv[oran].second += std::llround(static_cast<double>(g) * oran / (100.0 + oran));
        m_beklenen.urun[kalem["urun"]].first += kalem["adet"].get<int64_t>();
        m_beklenen.urun[kalem["urun"]].second += g;
    }

    // The whole open part of a table's bill; the discount and the points are worked out here too.
    void ode(int64_t masa, const std::string& tip, const std::string& iskontoTip = "yok", double iskontoDeger = 0,
             const std::vector<std::string>& ikramlar = {}, int64_t puan = 0) {
        const Json a = adisyon(masa);
        Json ikramIdler = Json::array();
        int64_t araToplam = 0;
        for (const Json& k : a["kalemler"]) {
            if (k["odendi"] == 1) continue;
            if (std::find(ikramlar.begin(), ikramlar.end(), k["urun"]) != ikramlar.end()) {
                ikramIdler.push_back(k["id"]);
                m_beklenen.ikram += k["adet"].get<int64_t>() * kurus(k["fiyat"]);
                continue;
            }
            araToplam += k["adet"].get<int64_t>() * kurus(k["fiyat"]);
            satildi(k);
        }
        const int64_t iskonto = iskontoTip == "yuzde"   ? std::llround(araToplam * iskontoDeger / 100)
                                : iskontoTip == "tutar" ? std::llround(iskontoDeger * 100)
                                                        : 0;
        const int64_t puanDegeri = puan * 10;  // a point is worth 0.10 in the seed
        const int64_t musteri =
            puan == 0 ? 0
                      : post("/api/v1/musteri_bul.php", {{"telefon", "05321234567"}, {"ad", ""}}, token("sahip"))
                            .govde["musteri"]["id"]
                            .get<int64_t>();
        const Json c = sahipPost("/api/v1/odeme.php", {{"adisyon_id", a["adisyon_id"]},
                                                       {"tip", tip},
                                                       {"iskonto_tip", iskontoTip},
                                                       {"iskonto_deger", iskontoDeger},
                                                       {"ikram_idler", ikramIdler},
                                                       {"musteri_id", musteri},
                                                       {"kullan_puan", puan}});
        EXPECT_EQ(kurus(c["net"]), araToplam - iskonto - puanDegeri) << c.dump();
        m_beklenen.iskonto += iskonto + puanDegeri;
        odendi(tip, araToplam - iskonto - puanDegeri);
    }

    // The day: cash, card with a discount, a complimentary line, points, a split by items and an equal
    // split in three. Masa 3 stays open and counts nowhere.
    void gun() {
        siparisVer(masaId("Masa 1"), Json::array({satir("Adana Kebap", "Normal"), satir("Kola")}));
        ode(masaId("Masa 1"), "nakit");

        siparisVer(masaId("Masa 2"), Json::array({satir("Iskender", "Normal"), satir("Ayran", "Normal")}));
        ode(masaId("Masa 2"), "kart", "yuzde", 10.0);

        siparisVer(masaId("Masa 4"), Json::array({satir("Kunefe"), satir("Cay")}));
        ode(masaId("Masa 4"), "nakit", "yok", 0, {"Cay"});

        siparisVer(masaId("Masa 5"), Json::array({satir("Lahmacun", "", {}, 2), satir("Sira")}));
        ode(masaId("Masa 5"), "yemek_karti", "yok", 0, {}, 150);

        // By items: the tea first (always "nakit" from the till), the rest by card.
        const Json b = siparisVer(masaId("Masa 6"), Json::array({satir("Cay"), satir("Sutlac"), satir("Kola")}));
        const Json cay = b["kalemler"][0];
        const Json k = sahipPost("/api/v1/kismi_odeme.php", {{"adisyon_id", b["adisyon_id"]},
                                                             {"tutar", 20.0},
                                                             {"tip", "nakit"},
                                                             {"kalem_idler", Json::array({cay["id"]})}});
        EXPECT_EQ(kurus(k["odenen"]), kurus(cay["fiyat"]));
        satildi(cay);
        odendi("nakit", kurus(cay["fiyat"]));
        ode(masaId("Masa 6"), "kart");

        // Three equal shares of 205.00, sent as the till sends them (205 / 3); the records add up.
        const Json e = siparisVer(masaId("Masa 7"), Json::array({satir("Baklava", "4 Dilim"), satir("Ekmek")}));
        const int64_t toplam = kurus(e["toplam"]);
        for (int pay = 1; pay <= 3; ++pay) {
            const Json p = sahipPost("/api/v1/kismi_odeme.php", {{"adisyon_id", e["adisyon_id"]},
                                                                 {"tutar", e["toplam"].get<double>() / 3},
                                                                 {"tip", "nakit"},
                                                                 {"kalem_idler", Json::array()}});
            const int64_t beklenen = std::llround(toplam * pay / 3.0) - std::llround(toplam * (pay - 1) / 3.0);
            EXPECT_EQ(kurus(p["odenen"]), beklenen) << pay;
            odendi("nakit", beklenen);
            EXPECT_EQ(p["kapandi"], pay == 3);
        }
        for (const Json& kalem : e["kalemler"]) satildi(kalem);
    }

    Json zOnizle() { return sahipGet("/api/v1/z_rapor.php?islem=onizle")["rapor"]; }
    Json rapor(const std::string& bas, const std::string& bit) {
        return sahipGet("/api/v1/yonetim_rapor.php?bas=" + bas + "&bit=" + bit);
    }

    void zBeklenenle(const Json& z) {
        EXPECT_EQ(kurus(z["ciro"]), m_beklenen.ciro);
        EXPECT_EQ(z["islem"], m_beklenen.islem);
        for (const char* tip : {"nakit", "kart", "yemek_karti", "diger"}) {
            EXPECT_TRUE(z[tip].is_number_float()) << tip;
            EXPECT_EQ(kurus(z[tip]), m_beklenen.tipler[tip]) << tip;
        }
        ASSERT_EQ(z["kdv"].size(), m_beklenen.kdv.size()) << z["kdv"].dump();
        for (const auto& [oran, tutarlar] : m_beklenen.kdv) {
            const Json& satir = z["kdv"][std::to_string(oran)];
            EXPECT_EQ(kurus(satir["kdv"]), tutarlar.second) << oran;
            EXPECT_EQ(kurus(satir["matrah"]), tutarlar.first - tutarlar.second) << oran;
        }
        EXPECT_EQ(kurus(z["iskonto"]), m_beklenen.iskonto);
        EXPECT_EQ(kurus(z["ikram"]), m_beklenen.ikram);
        EXPECT_EQ(z["iptal"], 0);
    }
};

TEST_F(Rapor, GununRaporuVeZOnizlemesiSatislardanHesaplanir) {
    gun();
    // The day as worked out above: 9 payments, 1414.00 in all.
    ASSERT_EQ(m_beklenen.islem, 9);
    ASSERT_EQ(m_beklenen.ciro, 141400);
    zBeklenenle(zOnizle());

    const Json r = rapor(tarih(), tarih());
    EXPECT_EQ(kurus(r["ciro"]), m_beklenen.ciro);
    EXPECT_EQ(r["islem"], m_beklenen.islem);
    EXPECT_TRUE(tutarEsit(r["gider"], 0.0));
    EXPECT_EQ(kurus(r["net_kar"]), m_beklenen.ciro);
    std::vector<std::string> tipler;
    for (const auto& [tip, tutar] : r["tipler"].items()) {
        tipler.push_back(tip);
        EXPECT_EQ(kurus(tutar), m_beklenen.tipler[tip]) << tip;
    }
    EXPECT_EQ(tipler, (std::vector<std::string>{"nakit", "kart", "yemek_karti", "diger"}));

    // Best sellers: by quantity, then amount; complimentary lines are not sales.
    std::vector<std::tuple<int64_t, int64_t, std::string>> sira;
    for (const auto& [ad, ab] : m_beklenen.urun) sira.emplace_back(-ab.first, -ab.second, ad);
    std::sort(sira.begin(), sira.end());
    sira.resize(std::min<size_t>(sira.size(), 10));
    ASSERT_EQ(r["en_cok_satan"].size(), sira.size()) << r["en_cok_satan"].dump();
    for (size_t i = 0; i < sira.size(); ++i) {
        const Json& u = r["en_cok_satan"][i];
        EXPECT_EQ(u["urun_ad"], std::get<2>(sira[i])) << i;
        EXPECT_EQ(u["adet"], -std::get<0>(sira[i])) << i;
        EXPECT_EQ(kurus(u["tutar"]), -std::get<1>(sira[i])) << i;
    }
    EXPECT_EQ(r["en_cok_satan"][0]["urun_ad"], "Lahmacun");
}

TEST_F(Rapor, ZBirKezAlinirSonrakiDonemBosBaslar) {
    gun();
    const Json onizleme = zOnizle();
    const Json z = sahipPost("/api/v1/z_rapor.php?islem=al", Json::object());
    EXPECT_EQ(z["z_no"], 1);
    EXPECT_EQ(z["rapor"], onizleme);

    const std::string once = dokum();
    const Cevap ikinci = post("/api/v1/z_rapor.php?islem=al", Json::object(), token("sahip"));
    EXPECT_FALSE(ikinci.ok());
    EXPECT_EQ(ikinci.hata(), "Son Z raporundan bu yana satis yok");
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM z_raporlari"), 1);

    const Json bos = zOnizle();
    EXPECT_TRUE(tutarEsit(bos["ciro"], 0.0));
    EXPECT_EQ(bos["islem"], 0);
    for (const char* anahtar : {"nakit", "kart", "yemek_karti", "diger", "iskonto", "ikram"})
        EXPECT_TRUE(tutarEsit(bos[anahtar], 0.0)) << anahtar;
    EXPECT_TRUE(bos["kdv"].empty());

    // The next sale opens the next period, and the day's report still has everything.
    m_beklenen = {};
    siparisVer(masaId("Masa 8"), Json::array({satir("Cay", "", {}, 3)}));
    ode(masaId("Masa 8"), "kart");
    zBeklenenle(zOnizle());
    EXPECT_EQ(sahipPost("/api/v1/z_rapor.php?islem=al", Json::object())["z_no"], 2);
    EXPECT_EQ(kurus(rapor(tarih(), tarih())["ciro"]), 141400 + 6000);
    // A stored Z is never changed nor removed, not even from inside the database.
    EXPECT_THROW(sqlCalistir("UPDATE z_raporlari SET rapor = '{}'"), std::runtime_error);
    EXPECT_THROW(sqlCalistir("DELETE FROM z_raporlari"), std::runtime_error);
}

// Months of sales written straight into the database, the day's sales of the till moved to either side
// of midnights, Z reports in between, and rows changed by hand: at every step each report, in several
// time zones, and the Z preview answer, byte for byte, what the stored rows add up to.
TEST_F(Rapor, RaporlarVeZHerAdimdaSatirlarinToplaminiVerir) {
    constexpr int64_t kAdim = 3593;  // a little under an hour: payments fall at every time of day
    const int64_t bas = zaman::gunBasi("2026-01-26").value() + 17;
    const auto yaz = [&](int64_t ilkId, int64_t adet) {
        Veritabani db(veritabaniAdresi());
        satislarYaz(db, ilkId, adet, bas + (ilkId - 1) * kAdim, kAdim);
    };
    const auto denetle = [&](const std::string& adim) {
        const SatisSatirlari satirlar(veritabaniAdresi());
        EXPECT_EQ(sahipGet("/api/v1/z_rapor.php?islem=onizle").dump(), satirlar.zOnizleme().dump()) << adim;
        for (const char* dilim : kSaatDilimleri) {
            const SaatDilimi d(dilim);
            for (const auto& [ilk, son] : kRaporAraliklari)
                EXPECT_EQ(rapor(ilk, son).dump(), satirlar.rapor(ilk, son).dump())
                    << adim << ", " << dilim << ": " << ilk << " - " << son;
        }
    };
    // A Z answers what its preview showed; the next preview starts empty.
    const auto zAl = [&](const std::string& adim) {
        const Json beklenen = SatisSatirlari(veritabaniAdresi()).zOnizleme();
        EXPECT_EQ(sahipPost("/api/v1/z_rapor.php?islem=al", Json::object())["rapor"].dump(), beklenen["rapor"].dump())
            << adim;
        denetle(adim);
    };

    denetle("no sales");
    yaz(1, 700);
    denetle("700 payments");
    zAl("the first Z");
    // Past two blocks of payment ids, so that a Z covers whole blocks and parts of blocks.
    yaz(701, 1900);
    denetle("2600 payments");

    gun();
    // The day's payments just before and at the midnights of each zone, and at the end of a short day.
    std::vector<int64_t> anlar;
    for (const char* dilim : {"UTC0", "TRT-3", "NPT-5:45", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        const SaatDilimi d(dilim);
        anlar.push_back(zaman::gunBasi("2026-03-29").value() - 1);
        anlar.push_back(zaman::gunBasi("2026-03-29").value());
    }
    {
        const SaatDilimi d("CET-1CEST,M3.5.0,M10.5.0/3");
        anlar.push_back(zaman::gunBasi("2026-03-30").value() - 1);
    }
    {
        Veritabani db(veritabaniAdresi());
        std::vector<int64_t> idler;
        auto s = db.sorgu("SELECT id FROM odemeler WHERE id > 2600 ORDER BY id");
        while (s.satir()) idler.push_back(s.tamsayi(0));
        ASSERT_EQ(idler.size(), anlar.size());
        for (size_t i = 0; i < idler.size(); ++i)
            db.degistir("UPDATE odemeler SET zaman = ? WHERE id = ?", anlar[i], idler[i]);
    }
    denetle("the day's sales at midnights");
    // Nothing in the service changes a payment or a settled line, but whatever does keeps the figures:
    // lines moved to a payment of another block and day, made complimentary, given another rate and
    // product, payments moved across days and changed, a line and a payment removed.
    for (const char* sql :
         {"UPDATE adisyon_kalemleri SET odeme_id = 1500 WHERE id = (SELECT MIN(id) FROM"
          " adisyon_kalemleri WHERE odeme_id = 300)",
          "UPDATE adisyon_kalemleri SET ikram = 1 - ikram, fiyat = fiyat + 1 WHERE odeme_id = 2000",
          "UPDATE adisyon_kalemleri SET kdv_orani = 8, urun_id = 1 WHERE odeme_id = 2047",
          "UPDATE odemeler SET tip = 'kart', zaman = zaman + 3 * 86400 WHERE id = 1023",
          "UPDATE odemeler SET tutar = tutar + 1, iskonto = iskonto + 1 WHERE id = 2048",
          "DELETE FROM adisyon_kalemleri WHERE odeme_id = 2100", "DELETE FROM odemeler WHERE id = 2100"}) {
        sqlCalistir(sql);
        denetle(sql);
    }
    zAl("the second Z");

    // After the Z: a discount by amount, and a split by items settled with a complimentary line.
    siparisVer(masaId("Masa 1"), Json::array({satir("Kola", "", {}, 3), satir("Ekmek")}));
    ode(masaId("Masa 1"), "kart", "tutar", 5.0);
    const Json b = siparisVer(masaId("Masa 2"), Json::array({satir("Cay", "", {}, 2), satir("Sutlac"), satir("Kola")}));
    sahipPost("/api/v1/kismi_odeme.php", {{"adisyon_id", b["adisyon_id"]},
                                          {"tutar", 40.0},
                                          {"tip", "nakit"},
                                          {"kalem_idler", Json::array({b["kalemler"][0]["id"]})}});
    ode(masaId("Masa 2"), "yemek_karti", "yok", 0, {"Sutlac"});
    denetle("sales after the second Z");
}

TEST_F(Rapor, TarihAraligiGunleriKapsar) {
    siparisVer(masaId("Masa 1"), Json::array({satir("Kola")}));
    ode(masaId("Masa 1"), "nakit");
    EXPECT_TRUE(tutarEsit(rapor(tarih(1), tarih())["ciro"], 60.0));
    for (const auto& [bas, bit] : {std::pair{tarih(2), tarih(1)}, std::pair{tarih(), tarih(1)}}) {
        const Json r = rapor(bas, bit);
        EXPECT_TRUE(tutarEsit(r["ciro"], 0.0)) << bas << " " << bit;
        EXPECT_EQ(r["islem"], 0);
        EXPECT_TRUE(r["en_cok_satan"].empty());
        EXPECT_TRUE(tutarEsit(r["tipler"]["nakit"], 0.0));
    }
    for (const char* sorgu :
         {"bas=2025-13-01&bit=2025-13-01", "bas=2025-02-30&bit=2025-03-01", "bas=25-01-01&bit=2025-01-01",
          "bas=2025-1-01&bit=2025-01-01", "bas=2025-01-01", "bas=2025-01-01&bit=bugun"}) {
        const Cevap c = get(std::string("/api/v1/yonetim_rapor.php?") + sorgu, token("sahip"));
        EXPECT_FALSE(c.ok()) << sorgu;
        EXPECT_EQ(c.hata().rfind("Gecersiz istek (b", 0), 0u) << sorgu << ": " << c.hata();
    }
}

TEST_F(Rapor, YetkilerRaporGorVeGunSonu) {
    const std::string once = dokum();
    EXPECT_EQ(get("/api/v1/yonetim_rapor.php?bas=" + tarih() + "&bit=" + tarih(), token("kasiyer")).hata(),
              "Yetkiniz yok");
    EXPECT_EQ(get("/api/v1/z_rapor.php?islem=onizle", token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(post("/api/v1/z_rapor.php?islem=al", Json::object(), token("garson")).hata(), "Yetkiniz yok");
    EXPECT_EQ(post("/api/v1/z_rapor.php?islem=onizle", Json::object(), token("sahip")).hata(), "Bilinmeyen islem");
    EXPECT_EQ(dokum(), once);
    // A cashier closes the day.
    EXPECT_TRUE(get("/api/v1/z_rapor.php?islem=onizle", token("kasiyer")).ok());
}

}  // namespace
}  // namespace demo::test
