// Several tills and kitchen screens on one service: an action on a bill another till has meanwhile
// changed is refused and leaves nothing behind; kitchen lines and calls stay shared.
#include "demo_ortami.h"

#include <string>

namespace demo::test {
namespace {

const char* const kIkiKasaSiparis = "/api/v1/siparis.php";
const char* const kIkiKasaOdeme = "/api/v1/odeme.php";
const char* const kMasaIslemYolu = "/api/v1/masa_islem.php";

// Till A is the owner's, till B the cashier's: two sessions, each on what it last loaded.
class IkiKasa : public DemoOrtami {
protected:
    const std::string& kasaA() { return token("sahip"); }
    const std::string& kasaB() { return token("kasiyer"); }

    void okPost(const std::string& yol, const Json& govde, const std::string& tok) {
        const Cevap c = post(yol, govde, tok);
        ASSERT_TRUE(c.ok()) << yol << " " << c.ham;
    }
    // A refusal for a bill the other till changed: the service's words, 409, the mark the till reloads
    // on (rather than offering the same action again), and the database as it was before (`once`).
    void eskiAdisyonReddi(const Cevap& c, const std::string& hata, const std::string& once) {
        EXPECT_FALSE(c.ok()) << c.ham;
        EXPECT_EQ(c.hata(), hata);
        EXPECT_EQ(c.durum, 409);
        EXPECT_EQ(c.govde.value("adisyon_degisti", Json()), true);
        EXPECT_EQ(dokum(), once);
    }
    Json odemeGovdesi(const Json& adisyonId) {
        return {{"adisyon_id", adisyonId}, {"tip", "nakit"},  {"iskonto_tip", "yok"}, {"iskonto_deger", 0.0},
                {"ikram_idler", Json::array()}, {"musteri_id", 0}, {"kullan_puan", 0}};
    }
    // A payment naming the unpaid lines the till showed.
    Json odemeGovdesi(const Json& adisyonId, const Json& kalemler) {
        Json g = odemeGovdesi(adisyonId);
        Json idler = Json::array();
        for (const Json& k : kalemler)
            if (k["odendi"] != 1 && k["odendi"] != true) idler.push_back(k["id"]);
        g["kalem_idler"] = idler;
        return g;
    }
    Json siparisGovdesi(int64_t masa, const Json& adisyonId) {
        return {{"masa_id", masa}, {"kalemler", Json::array({satir("Cay")})}, {"adisyon_id", adisyonId}};
    }
};

// What till B did to Masa 1's bill after till A loaded it; what till A then does on the bill and
// lines it still shows.
enum class BaskaKasada { Odedi, Tasidi, Birlestirdi, SiparisVerdi, OdeyipYeniAdisyonActi };
enum class KasaEylemi { Siparis, Odeme, Tasi };
struct KasaDurumu {
    BaskaKasada degisiklik;
    KasaEylemi eylem;
    const char* hata;  // empty: the action still fits the bill and is taken
};

class EskiAdisyon : public IkiKasa, public ::testing::WithParamInterface<KasaDurumu> {
protected:
    void degistir(BaskaKasada d, int64_t masa1, int64_t masa2, const Json& gorulen) {
        switch (d) {
        case BaskaKasada::Odedi:
            okPost(kIkiKasaOdeme, odemeGovdesi(gorulen["adisyon_id"], gorulen["kalemler"]), kasaB());
            break;
        case BaskaKasada::Tasidi:
            okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", masa1}, {"hedef_masa", masa2}}, kasaB());
            break;
        case BaskaKasada::Birlestirdi:
            siparisVer(masa2, Json::array({satir("Kola")}));
            okPost(kMasaIslemYolu, {{"islem", "birlestir"}, {"kaynak_masa", masa1}, {"hedef_masa", masa2}}, kasaB());
            break;
        case BaskaKasada::SiparisVerdi:
            okPost(kIkiKasaSiparis, siparisGovdesi(masa1, gorulen["adisyon_id"]), kasaB());
            break;
        case BaskaKasada::OdeyipYeniAdisyonActi:
            // Paid, and new guests sat down: the table has a bill again, but another one.
            okPost(kIkiKasaOdeme, odemeGovdesi(gorulen["adisyon_id"]), kasaB());
            okPost(kIkiKasaSiparis, siparisGovdesi(masa1, nullptr), kasaB());
            break;
        }
    }
};

TEST_P(EskiAdisyon, BaskaKasaDegistirdiyseReddedilirVeIzBirakmaz) {
    const KasaDurumu& d = GetParam();
    const int64_t masa1 = masaId("Masa 1");
    const int64_t masa2 = masaId("Masa 2");
    const int64_t masa4 = masaId("Masa 4");
    // Till A shows Masa 1's bill.
    const Json gorulen = siparisVer(masa1, Json::array({satir("Adana Kebap", "Normal"), satir("Ayran", "Buyuk")}));
    ASSERT_TRUE(gorulen["adisyon_id"].is_number_integer());
    degistir(d.degisiklik, masa1, masa2, gorulen);
    ASSERT_FALSE(HasFatalFailure());

    const std::string once = dokum();
    Cevap c;
    switch (d.eylem) {
    case KasaEylemi::Siparis:
        c = post(kIkiKasaSiparis, siparisGovdesi(masa1, gorulen["adisyon_id"]), kasaA());
        break;
    case KasaEylemi::Odeme:
        c = post(kIkiKasaOdeme, odemeGovdesi(gorulen["adisyon_id"], gorulen["kalemler"]), kasaA());
        break;
    case KasaEylemi::Tasi:
        c = post(kMasaIslemYolu,
                 {{"islem", "tasi"}, {"kaynak_masa", masa1}, {"hedef_masa", masa4}, {"adisyon_id", gorulen["adisyon_id"]}},
                 kasaA());
        break;
    }
    if (std::string(d.hata).empty()) {
        EXPECT_TRUE(c.ok()) << c.ham;
        return;
    }
    // Nothing taken twice, no line on another bill, no table moved.
    eskiAdisyonReddi(c, d.hata, once);
}

std::string durumAdi(const ::testing::TestParamInfo<KasaDurumu>& bilgi) {
    static const char* const degisiklik[] = {"Odedi", "Tasidi", "Birlestirdi", "SiparisVerdi", "OdeyipYeniAdisyonActi"};
    static const char* const eylem[] = {"Siparis", "Odeme", "Tasi"};
    return std::string(degisiklik[static_cast<int>(bilgi.param.degisiklik)]) + "_" +
           eylem[static_cast<int>(bilgi.param.eylem)];
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, EskiAdisyon,
    ::testing::Values(KasaDurumu{BaskaKasada::Odedi, KasaEylemi::Siparis, "Adisyon kapali"}, KasaDurumu{BaskaKasada::Odedi, KasaEylemi::Odeme, "Adisyon kapali"},
                      KasaDurumu{BaskaKasada::Odedi, KasaEylemi::Tasi, "Adisyon kapali"},
                      KasaDurumu{BaskaKasada::Tasidi, KasaEylemi::Siparis, "Adisyon baska masaya tasindi"},
                      KasaDurumu{BaskaKasada::Tasidi, KasaEylemi::Tasi, "Adisyon baska masaya tasindi"},
                      // The same guests' bill, wherever it stands now: it can still be paid.
                      KasaDurumu{BaskaKasada::Tasidi, KasaEylemi::Odeme, ""},
                      KasaDurumu{BaskaKasada::Birlestirdi, KasaEylemi::Siparis, "Adisyon baska masayla birlestirildi"},
                      KasaDurumu{BaskaKasada::Birlestirdi, KasaEylemi::Odeme, "Adisyon baska masayla birlestirildi"},
                      KasaDurumu{BaskaKasada::Birlestirdi, KasaEylemi::Tasi, "Adisyon baska masayla birlestirildi"},
                      KasaDurumu{BaskaKasada::SiparisVerdi, KasaEylemi::Odeme, "Adisyonun kalemleri degisti"},
                      KasaDurumu{BaskaKasada::SiparisVerdi, KasaEylemi::Siparis, ""}, KasaDurumu{BaskaKasada::SiparisVerdi, KasaEylemi::Tasi, ""},
                      KasaDurumu{BaskaKasada::OdeyipYeniAdisyonActi, KasaEylemi::Siparis, "Adisyon kapali"},
                      KasaDurumu{BaskaKasada::OdeyipYeniAdisyonActi, KasaEylemi::Odeme, "Adisyon kapali"},
                      KasaDurumu{BaskaKasada::OdeyipYeniAdisyonActi, KasaEylemi::Tasi, "Adisyon kapali"}),
    durumAdi);

// A till that showed the table free orders for new guests: onto no bill that another till opened or
// moved there meanwhile.
TEST_F(IkiKasa, BosGorulenMasayaBaskaKasaAdisyonAcmissaSiparisReddedilir) {
    const int64_t masa5 = masaId("Masa 5");
    const int64_t masa6 = masaId("Masa 6");
    okPost(kIkiKasaSiparis, siparisGovdesi(masa5, nullptr), kasaB());
    siparisVer(masa6, Json::array({satir("Kola")}));
    okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", masa6}, {"hedef_masa", masaId("Masa 7")}}, kasaB());
    const std::string once = dokum();
    for (const int64_t masa : {masa5, masaId("Masa 7")}) {
        const Cevap c = post(kIkiKasaSiparis, siparisGovdesi(masa, nullptr), kasaA());
        EXPECT_FALSE(c.ok()) << c.ham;
        EXPECT_EQ(c.hata(), "Masada yeni adisyon acildi");
    }
    EXPECT_EQ(dokum(), once);
    // Free as shown: a new bill. A body without the bill's id is taken as before.
    okPost(kIkiKasaSiparis, siparisGovdesi(masa6, nullptr), kasaA());
    okPost(kIkiKasaSiparis, {{"masa_id", masa5}, {"kalemler", Json::array({satir("Cay")})}}, kasaA());
    EXPECT_EQ(adisyon(masa5)["kalemler"].size(), 2u);
}

TEST_F(IkiKasa, AyniAdisyonIkiKasadanBirKezOdenir) {
    const int64_t masa1 = masaId("Masa 1");
    const Json a = siparisVer(masa1, Json::array({satir("Cay"), satir("Kola")}));
    // Both tills show the same bill and press pay: one payment, one refusal, the bill paid once.
    const Cevap birinci = post(kIkiKasaOdeme, odemeGovdesi(a["adisyon_id"], a["kalemler"]), kasaB());
    const Cevap ikinci = post(kIkiKasaOdeme, odemeGovdesi(a["adisyon_id"], a["kalemler"]), kasaA());
    ASSERT_TRUE(birinci.ok()) << birinci.ham;
    EXPECT_FALSE(ikinci.ok());
    EXPECT_EQ(ikinci.hata(), "Adisyon kapali");
    const std::string id = std::to_string(a["adisyon_id"].get<int64_t>());
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM odemeler WHERE adisyon_id = " + id), 1);
    EXPECT_EQ(sayi("SELECT SUM(tutar) FROM odemeler WHERE adisyon_id = " + id), 8000);
    // A partial payment of lines the other till already settled takes nothing either.
    const Cevap kismi = post("/api/v1/kismi_odeme.php",
                             {{"adisyon_id", a["adisyon_id"]}, {"tutar", 20.0}, {"tip", "nakit"},
                              {"kalem_idler", Json::array({a["kalemler"][0]["id"]})}},
                             kasaA());
    EXPECT_FALSE(kismi.ok());
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM odemeler WHERE adisyon_id = " + id), 1);
}

// Till A split Masa 1's bill equally on the unpaid lines it showed; what till B did meanwhile decides
// whether A's next share is still taken.
enum class PaySirasinda {
    Hicbiri,
    SiparisVerdi,
    KalemOdedi,
    PayAldi,
    Tasidi,
    BaskaAdisyonBirlesti,
    Odedi,
    Birlestirdi
};
struct PayDurumu {
    PaySirasinda degisiklik;
    const char* hata;  // empty: the share is taken
};

// Named in the test list by what the other till did, not by the struct's bytes.
const char* const kPayDegisiklikleri[] = {"Hicbiri", "SiparisVerdi",         "KalemOdedi", "PayAldi",
                                          "Tasidi",  "BaskaAdisyonBirlesti", "Odedi",      "Birlestirdi"};
void PrintTo(const PayDurumu& d, std::ostream* os) {
    *os << kPayDegisiklikleri[static_cast<int>(d.degisiklik)];
}

class EskiPay : public IkiKasa, public ::testing::WithParamInterface<PayDurumu> {};

TEST_P(EskiPay, EsitPayGorulenKalemlerleAlinir) {
    const PayDurumu& d = GetParam();
    const int64_t masa1 = masaId("Masa 1");
    const int64_t masa2 = masaId("Masa 2");
    const Json gorulen = siparisVer(masa1, Json::array({satir("Cay"), satir("Kola")}));  // 80.00
    const Json id = gorulen["adisyon_id"];
    Json idler = Json::array();
    for (const Json& k : gorulen["kalemler"]) idler.push_back(k["id"]);
    auto pay = [&](const std::string& tok) {
        return post("/api/v1/kismi_odeme.php",
                    {{"adisyon_id", id},
                     {"tutar", 20.0},
                     {"tip", "nakit"},
                     {"kalem_idler", Json::array()},
                     {"odenmemis_kalem_idler", idler}},
                    tok);
    };
    // A's own first share leaves the lines as they were: the next one still fits them.
    ASSERT_TRUE(pay(kasaA()).ok());

    switch (d.degisiklik) {
        case PaySirasinda::Hicbiri:
            break;
        case PaySirasinda::SiparisVerdi:
            okPost(kIkiKasaSiparis, siparisGovdesi(masa1, id), kasaB());
            break;
        case PaySirasinda::KalemOdedi:
            okPost("/api/v1/kismi_odeme.php",
                   {{"adisyon_id", id}, {"tutar", 20.0}, {"tip", "nakit"}, {"kalem_idler", Json::array({idler[0]})}},
                   kasaB());
            break;
        case PaySirasinda::PayAldi:
            // Another share by amount: the lines are the same, the service takes no more than is open.
            okPost("/api/v1/kismi_odeme.php", {{"adisyon_id", id}, {"tutar", 20.0}, {"tip", "nakit"}}, kasaB());
            break;
        case PaySirasinda::Tasidi:
            okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", masa1}, {"hedef_masa", masa2}}, kasaB());
            break;
        case PaySirasinda::BaskaAdisyonBirlesti:
            siparisVer(masa2, Json::array({satir("Ayran", "Buyuk")}));
            okPost(kMasaIslemYolu, {{"islem", "birlestir"}, {"kaynak_masa", masa2}, {"hedef_masa", masa1}}, kasaB());
            break;
        case PaySirasinda::Odedi:
            okPost("/api/v1/odeme.php", odemeGovdesi(id), kasaB());
            break;
        case PaySirasinda::Birlestirdi:
            siparisVer(masa2, Json::array({satir("Ayran", "Buyuk")}));
            okPost(kMasaIslemYolu, {{"islem", "birlestir"}, {"kaynak_masa", masa1}, {"hedef_masa", masa2}}, kasaB());
            break;
    }
    ASSERT_FALSE(HasFatalFailure());

    const std::string once = dokum();
    const Cevap c = pay(kasaA());
    if (std::string(d.hata).empty()) {
        EXPECT_TRUE(c.ok()) << c.ham;
        return;
    }
    eskiAdisyonReddi(c, d.hata, once);
}

std::string payDurumuAdi(const ::testing::TestParamInfo<PayDurumu>& bilgi) {
    return kPayDegisiklikleri[static_cast<int>(bilgi.param.degisiklik)];
}

INSTANTIATE_TEST_SUITE_P(Durumlar, EskiPay,
                         ::testing::Values(PayDurumu{PaySirasinda::Hicbiri, ""},
                                           PayDurumu{PaySirasinda::SiparisVerdi, "Adisyonun kalemleri degisti"},
                                           PayDurumu{PaySirasinda::KalemOdedi, "Adisyonun kalemleri degisti"},
                                           PayDurumu{PaySirasinda::PayAldi, ""}, PayDurumu{PaySirasinda::Tasidi, ""},
                                           PayDurumu{PaySirasinda::BaskaAdisyonBirlesti, "Adisyonun kalemleri degisti"},
                                           PayDurumu{PaySirasinda::Odedi, "Adisyon kapali"},
                                           PayDurumu{PaySirasinda::Birlestirdi, "Adisyon baska masayla birlestirildi"}),
                         payDurumuAdi);

// Till A chose Masa 1 as the target of Masa 3's move or merge, as its tile showed it (free, or
// holding its bill); what till B did to Masa 1 meanwhile decides whether it is still done.
enum class HedefDegisti { Hicbiri, SiparisVerdi, Odedi, OdeyipYeniAdisyonActi, Tasidi, Birlestirdi };
struct HedefDurumu {
    bool doluGorulen;  // A's tile said "Birlestir" (true) or "Tasi"
    HedefDegisti degisiklik;
    const char* hata;  // empty: done
};

std::string hedefDurumuAdi(const HedefDurumu& d) {
    static const char* const adlar[] = {"Hicbiri", "SiparisVerdi", "Odedi", "OdeyipYeniAdisyonActi",
                                        "Tasidi",  "Birlestirdi"};
    return std::string(d.doluGorulen ? "Birlestir_" : "Tasi_") + adlar[static_cast<int>(d.degisiklik)];
}
void PrintTo(const HedefDurumu& d, std::ostream* os) {
    *os << hedefDurumuAdi(d);
}

class EskiHedef : public IkiKasa, public ::testing::WithParamInterface<HedefDurumu> {};

TEST_P(EskiHedef, HedefinGorulenAdisyonuDegistiyseReddedilir) {
    const HedefDurumu& d = GetParam();
    const int64_t hedef = masaId("Masa 1");
    const int64_t kaynak = masaId("Masa 3");
    const int64_t baska = masaId("Masa 2");
    const Json kaynakAdisyon = siparisVer(kaynak, Json::array({satir("Cay")}));
    Json gorulen = nullptr;
    if (d.doluGorulen) gorulen = siparisVer(hedef, Json::array({satir("Kola")}))["adisyon_id"];
    // What the target's tile carried, as the list gave it.
    ASSERT_EQ(masa(hedef)["adisyon_id"], gorulen);

    switch (d.degisiklik) {
        case HedefDegisti::Hicbiri:
            break;
        case HedefDegisti::SiparisVerdi:
            okPost(kIkiKasaSiparis, siparisGovdesi(hedef, gorulen), kasaB());
            break;
        case HedefDegisti::Odedi:
            okPost(kIkiKasaOdeme, odemeGovdesi(gorulen), kasaB());
            break;
        case HedefDegisti::OdeyipYeniAdisyonActi:
            if (!gorulen.is_null()) okPost(kIkiKasaOdeme, odemeGovdesi(gorulen), kasaB());
            okPost(kIkiKasaSiparis, siparisGovdesi(hedef, nullptr), kasaB());
            break;
        case HedefDegisti::Tasidi:
            okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", hedef}, {"hedef_masa", masaId("Masa 4")}},
                   kasaB());
            break;
        case HedefDegisti::Birlestirdi:
            siparisVer(baska, Json::array({satir("Ayran", "Buyuk")}));
            okPost(kMasaIslemYolu, {{"islem", "birlestir"}, {"kaynak_masa", hedef}, {"hedef_masa", baska}}, kasaB());
            break;
    }
    ASSERT_FALSE(HasFatalFailure());

    const std::string once = dokum();
    const Cevap c = post(kMasaIslemYolu,
                         {{"islem", d.doluGorulen ? "birlestir" : "tasi"},
                          {"kaynak_masa", kaynak},
                          {"hedef_masa", hedef},
                          {"adisyon_id", kaynakAdisyon["adisyon_id"]},
                          {"hedef_adisyon_id", gorulen}},
                         kasaA());
    if (std::string(d.hata).empty()) {
        ASSERT_TRUE(c.ok()) << c.ham;
        // Into the bill the cashier chose, or onto the free table.
        EXPECT_EQ(c.govde.value("adisyon_id", Json()), d.doluGorulen ? gorulen : kaynakAdisyon["adisyon_id"]);
        EXPECT_EQ(masa(hedef)["adisyon_id"], c.govde.value("adisyon_id", Json()));
        return;
    }
    // The source's bill stays where it was; nothing went into another bill.
    eskiAdisyonReddi(c, d.hata, once);
}

std::string hedefTestAdi(const ::testing::TestParamInfo<HedefDurumu>& bilgi) {
    return hedefDurumuAdi(bilgi.param);
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, EskiHedef,
    ::testing::Values(HedefDurumu{true, HedefDegisti::Hicbiri, ""},
                      // More lines on the same bill: still the bill the cashier chose.
                      HedefDurumu{true, HedefDegisti::SiparisVerdi, ""},
                      HedefDurumu{true, HedefDegisti::Odedi, "Hedef masanin adisyonu kapali"},
                      // The target is occupied again, by other guests: never merged into their bill.
                      HedefDurumu{true, HedefDegisti::OdeyipYeniAdisyonActi, "Hedef masanin adisyonu kapali"},
                      HedefDurumu{true, HedefDegisti::Tasidi, "Hedef masanin adisyonu baska masaya tasindi"},
                      HedefDurumu{true, HedefDegisti::Birlestirdi,
                                  "Hedef masanin adisyonu baska masayla birlestirildi"},
                      HedefDurumu{false, HedefDegisti::Hicbiri, ""},
                      HedefDurumu{false, HedefDegisti::OdeyipYeniAdisyonActi, "Hedef masada yeni adisyon acildi"}),
    hedefTestAdi);

// Bodies that don't name the target's bill are taken as before.
TEST_F(IkiKasa, HedefAdisyonuAdlandirilmazsaEskisiGibi) {
    const int64_t kaynak = masaId("Masa 3");
    const int64_t hedef = masaId("Masa 1");
    siparisVer(kaynak, Json::array({satir("Cay")}));
    const Cevap bos =
        post(kMasaIslemYolu, {{"islem", "birlestir"}, {"kaynak_masa", kaynak}, {"hedef_masa", hedef}}, kasaA());
    EXPECT_FALSE(bos.ok());
    EXPECT_EQ(bos.hata(), "Hedef masa bos");
    EXPECT_FALSE(bos.govde.contains("adisyon_degisti"));
    okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", kaynak}, {"hedef_masa", hedef}}, kasaA());
}

// A payment names the table the bill stands at now, so the receipt does, also when another till
// moved the bill after this till loaded it.
TEST_F(IkiKasa, OdemeCevabiAdisyonunSimdikiMasasiniSoyler) {
    const int64_t masa1 = masaId("Masa 1");
    const Json a = siparisVer(masa1, Json::array({satir("Cay"), satir("Kola")}));
    const Cevap kismi = post("/api/v1/kismi_odeme.php",
                             {{"adisyon_id", a["adisyon_id"]},
                              {"tutar", 20.0},
                              {"tip", "nakit"},
                              {"kalem_idler", Json::array({a["kalemler"][0]["id"]})}},
                             kasaA());
    ASSERT_TRUE(kismi.ok()) << kismi.ham;
    EXPECT_EQ(kismi.govde.value("masa", Json()), "Masa 1");
    okPost(kMasaIslemYolu, {{"islem", "tasi"}, {"kaynak_masa", masa1}, {"hedef_masa", masaId("Masa 5")}}, kasaB());
    const Cevap pay =
        post("/api/v1/kismi_odeme.php", {{"adisyon_id", a["adisyon_id"]}, {"tutar", 10.0}, {"tip", "nakit"}}, kasaA());
    ASSERT_TRUE(pay.ok()) << pay.ham;
    EXPECT_EQ(pay.govde.value("masa", Json()), "Masa 5");
    const Cevap odeme = post(kIkiKasaOdeme, odemeGovdesi(a["adisyon_id"], a["kalemler"]), kasaA());
    // The line paid above is no longer unpaid: the till that named both is refused, one naming the
    // rest pays.
    EXPECT_EQ(odeme.hata(), "Adisyonun kalemleri degisti");
    Json kalan = a["kalemler"];
    kalan[0]["odendi"] = 1;
    const Cevap tamam = post(kIkiKasaOdeme, odemeGovdesi(a["adisyon_id"], kalan), kasaA());
    ASSERT_TRUE(tamam.ok()) << tamam.ham;
    EXPECT_EQ(tamam.govde.value("masa", Json()), "Masa 5");
}

// Two tills order, two kitchen screens work the same lines; calls are seen by every till.
TEST_F(IkiKasa, MutfakEkranlariVeCagrilarPaylasilir) {
    const int64_t masa1 = masaId("Masa 1");
    const int64_t masa2 = masaId("Masa 2");
    okPost(kIkiKasaSiparis, {{"masa_id", masa1}, {"kalemler", Json::array({satir("Cay")})}}, kasaA());
    okPost(kIkiKasaSiparis, {{"masa_id", masa2}, {"kalemler", Json::array({satir("Kola")})}}, kasaB());
    auto mutfak = [this](const std::string& tok) {
        const Cevap c = get("/api/v1/mutfak.php", tok);
        EXPECT_TRUE(c.ok()) << c.ham;
        std::vector<std::pair<int64_t, std::string>> satirlar;
        for (const Json& k : c.govde["kalemler"])
            if (k["masa"] == "Masa 1" || k["masa"] == "Masa 2")
                satirlar.emplace_back(k["id"].get<int64_t>(), k["masa"].get<std::string>() + " " + k["urun"].get<std::string>());
        return satirlar;
    };
    const std::string ekran1 = token("mutfak");
    const std::string ekran2 = token("sahip");
    const auto gorulen = mutfak(ekran1);
    ASSERT_EQ(gorulen.size(), 2u);
    EXPECT_EQ(gorulen[0].second, "Masa 1 Cay");
    EXPECT_EQ(gorulen[1].second, "Masa 2 Kola");
    EXPECT_EQ(mutfak(ekran2), gorulen);
    // Both screens mark the first line ready: the second is told so, and the line is gone for both.
    EXPECT_TRUE(post("/api/v1/mutfak_durum.php", {{"kalem_id", gorulen[0].first}, {"durum", "hazir"}}, ekran1).ok());
    const Cevap ikinci = post("/api/v1/mutfak_durum.php", {{"kalem_id", gorulen[0].first}, {"durum", "hazir"}}, ekran2);
    EXPECT_FALSE(ikinci.ok());
    EXPECT_EQ(ikinci.hata(), "Kalem zaten hazir");
    EXPECT_EQ(mutfak(ekran1), (std::vector{gorulen[1]}));
    EXPECT_EQ(mutfak(ekran2), (std::vector{gorulen[1]}));

    // A call seen at one till leaves every till's list; seeing it again elsewhere is harmless.
    const Json cagrilar = get("/api/v1/cagri_liste.php", kasaA()).govde["cagrilar"];
    ASSERT_EQ(cagrilar.size(), 2u);
    EXPECT_EQ(get("/api/v1/cagri_liste.php", kasaB()).govde["cagrilar"], cagrilar);
    okPost("/api/v1/cagri_gordum.php", {{"id", cagrilar[0]["id"]}}, kasaB());
    okPost("/api/v1/cagri_gordum.php", {{"id", cagrilar[0]["id"]}}, kasaA());
    for (const std::string& tok : {kasaA(), kasaB()}) {
        const Json kalan = get("/api/v1/cagri_liste.php", tok).govde["cagrilar"];
        ASSERT_EQ(kalan.size(), 1u);
        EXPECT_EQ(kalan[0]["id"], cagrilar[1]["id"]);
    }
}

}  // namespace
}  // namespace demo::test
