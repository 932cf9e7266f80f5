// Which payments the dialogs hand over to the fiscal device, and with what: a payment its
// type and the service's net; a part paid by items "nakit" and the chosen sum; an equal
// share nothing. The hand-off's only trace is its line on standard output.
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "settlement/urun_bol_diyalogu.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/stdout_yakala.h"

namespace {

// Three unpaid lines sum to the bill's toplam: 25 + 15.5 + 2 × 29.75 = 100. Kofte and Pilav
// together make the 40.5 that the item split hands over, and 100 − 40.5 = 59.5 is the remainder
// the service reports there.
const Json teslimAdisyonu = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":100,"kalemler":[
    {"id":21,"urun":"Kofte","adet":1,"fiyat":25,"odendi":0},
    {"id":22,"urun":"Pilav","adet":1,"fiyat":15.5,"odendi":0},
    {"id":23,"urun":"Ayran","adet":2,"fiyat":29.75,"odendi":0}]})");

// Builds the one line expected on standard output for a hand-off of the given type and amount. The
// device address and port in it are those odemeAc puts in the user's okc settings, so a match also
// shows that those settings were read. The amount is written as passed, without padding to two
// places.
std::string satir(const char* tip, const char* tutar) {
    return std::string("[OKC] Mali fis hazir (protokol bekliyor): tip=") + tip + " tutar=" + tutar +
           " ip=10.0.0.9 port=5000\n";
}

}  // namespace

class MaliTeslimTest : public KatTest {
protected:
    // Opens the floor as a cashier whose fiscal device is active, with only the receipt mode
    // changing between calls. It selects Masa 2 with teslimAdisyonu, answers the loyalty-settings
    // request with an empty settings object, taps Odeme, and returns the first dialog found, which
    // may be null.
    OdemeDiyalogu* odemeAc(const char* fisModu) {
        Json kullanici = Json::parse(R"({"rol":"kasiyer","isletme_ad":"Deniz Lokanta",
                                         "okc":{"aktif":1,"ip":"10.0.0.9","port":5000}})");
        kullanici["okc"]["fis_modu"] = fisModu;
        katiAc(kullanici);
        masaSec("Masa 2", teslimAdisyonu);
        servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}});
        bul::tikla(bul::dugme("Odeme", panel()));
        return bul::ilk<OdemeDiyalogu>();
    }
};

TEST_F(MaliTeslimTest, OdemeTipiVeServisinNetiTeslimEdilir) {
    struct D {
        const char* fisModu;
        const char* cip;
        std::string beklenen;
    };
    // sadece_kart hands over card and meal-card payments but not cash, hepsi hands over cash too,
    // and kapali hands over nothing. An empty expectation means no line was written at all.
    const D durumlar[] = {
        {"sadece_kart", "Kart", satir("kart", "90.5")},
        {"sadece_kart", "Yemek K.", satir("yemek_karti", "90.5")},
        {"sadece_kart", "Nakit", ""},
        {"hepsi", "Nakit", satir("nakit", "90.5")},
        {"kapali", "Kart", ""},
    };
    for (const D& d : durumlar) {
        OdemeDiyalogu* diyalog = odemeAc(d.fisModu);
        ASSERT_NE(diyalog, nullptr) << d.cip;
        bul::tikla(bul::dugme(d.cip, diyalog));
        // The service's net, not the dialog's preview, is what is handed over.
        servis->post("odeme.php", {{"ok", true}, {"ara_toplam", 100}, {"iskonto", 9.5}, {"net", 90.5}});
        // Capture starts only after the floor, dialog and reply are set up, so only the tap's
        // output is compared.
        StdoutYakala cikti;
        bul::tikla(bul::dugme("Tahsil Et + Fis", diyalog));
        // Waiting for the success message makes sure the reply was handled before the capture is
        // read. The message pads the net to 90.50, while the hand-off line writes 90.5.
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Odeme alindi: 90.50 TL"; })) << d.cip;
        EXPECT_EQ(cikti.metin(), d.beklenen) << d.fisModu << " " << d.cip;
        // Dropping the window lets the next case open a fresh floor with its own receipt mode.
        pencere.reset();
    }
}

// Even with hepsi, a refused payment writes nothing, because the hand-off follows only an accepted
// reply.
TEST_F(MaliTeslimTest, RedEdilenOdemeTeslimEdilmez) {
    OdemeDiyalogu* diyalog = odemeAc("hepsi");
    servis->post("odeme.php", {{"ok", false}, {"hata", "Adisyon kapali"}});
    StdoutYakala cikti;
    bul::tikla(bul::dugme("Tahsil Et + Fis", diyalog));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Adisyon kapali"; }));
    EXPECT_EQ(cikti.metin(), "");
}

TEST_F(MaliTeslimTest, UruneGoreParcaNakitVeSecilenToplamla) {
    bul::tikla(bul::dugme("Bol", odemeAc("hepsi")));
    bul::tikla(bul::dugme("Urune Gore Bol (kim ne yedi)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<UrunBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("1x Kofte", d));
    bul::tikla(bul::dugme("1x Pilav", d));
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", false}, {"kalan", 59.5}});
    StdoutYakala cikti;
    // The service answers only the remainder, so the 40.5 handed over as nakit is the dialog's own
    // sum of the ticked lines, 25 + 15.5.
    bul::tikla(bul::dugme("Tahsil Et", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Odendi. Kalan: 59.50 TL"; }));
    EXPECT_EQ(cikti.metin(), satir("nakit", "40.5"));
}

TEST_F(MaliTeslimTest, EsitPayTeslimEdilmez) {
    bul::tikla(bul::dugme("Bol", odemeAc("hepsi")));
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", true}, {"kalan", 0}});
    StdoutYakala cikti;
    // A 50.00 share that closes the bill is still not handed over, and the floor deselects the
    // table once the bill is settled.
    bul::tikla(bul::dugme("50.00 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hesap tamamen odendi"; }));
    ASSERT_TRUE(test::bekle([&] { return !kat()->secim(); }));
    EXPECT_EQ(cikti.metin(), "");
}
