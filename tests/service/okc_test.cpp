// The fiscal hand-off: when a payment is handed over, and the one line it writes.
#include "service/okc.h"
#include "service/api.h"
#include "tests/support/kasa_test.h"

#include "tests/support/stdout_yakala.h"

using test::calistir;

TEST(Okc, KararTablosu) {
    struct D {
        const char* kullanici;
        const char* tip;
        bool teslim;
    };
    const D durumlar[] = {
        {R"({})", "kart", false},
        {R"({"okc":{"aktif":0,"fis_modu":"hepsi"}})", "kart", false},
        {R"({"okc":{"aktif":"1","fis_modu":"hepsi"}})", "kart", false},
        {R"({"okc":{"aktif":1}})", "kart", true},  // sadece_kart by default
        {R"({"okc":{"aktif":1}})", "yemek_karti", true},
        {R"({"okc":{"aktif":1}})", "nakit", false},
        {R"({"okc":{"aktif":1}})", "diger", false},
        {R"({"okc":{"aktif":1.0,"fis_modu":"kapali"}})", "kart", false},
        {R"({"okc":{"aktif":1,"fis_modu":"hepsi"}})", "nakit", true},
        {R"({"okc":{"aktif":1,"fis_modu":"her_odeme"}})", "diger", true},
    };
    for (const D& d : durumlar) {
        const Json k = Json::parse(d.kullanici);
        EXPECT_EQ(okc::maliFisGerekir(okc::ayarlar(&k), d.tip), d.teslim) << d.kullanici << " " << d.tip;
    }
    // With no user record there are no settings, so nothing is handed over and the mode reads as
    // "sadece_kart".
    EXPECT_FALSE(okc::maliFisGerekir(okc::ayarlar(nullptr), "kart"));
    EXPECT_EQ(okc::fisModu(nullptr), "sadece_kart");
}

TEST(Okc, GunlukSatiri) {
    const Json ayar = Json::parse(R"({"aktif":1,"ip":"192.168.1.50","port":9100})");
    EXPECT_EQ(okc::satir(&ayar, "kart", 150),
              "[OKC] Mali fis hazir (protokol bekliyor): tip=kart tutar=150.0 ip=192.168.1.50 port=9100");
    const Json metinPort = Json::parse(R"({"aktif":1,"port":"9100"})");
    EXPECT_EQ(okc::satir(&metinPort, "nakit", 40.5),
              "[OKC] Mali fis hazir (protokol bekliyor): tip=nakit tutar=40.5 ip=null port=9100");
}

class OkcTeslimTest : public KasaTest {
protected:
    // Runs the hand-off and gives what it wrote on standard output.
    std::pair<bool, std::string> teslim(const QString& tip, double tutar) {
        // The capture must stay alive while the call runs, so that the line written to standard
        // output is caught.
        StdoutYakala cikti;
        const bool sonuc = calistir(Api::okcMaliFis(tip, tutar));
        return {sonuc, cikti.metin()};
    }
};

TEST_F(OkcTeslimTest, YalnizTeslimdeTekSatir) {
    EXPECT_EQ(teslim("kart", 150), (std::pair<bool, std::string>{false, ""}));  // no user record
    girisYap(Json::parse(R"({"rol":"kasiyer","okc":{"aktif":1,"ip":"10.0.0.9","port":"5000"}})"));
    // A cash payment under the default mode writes nothing and returns false.
    EXPECT_EQ(teslim("nakit", 100), (std::pair<bool, std::string>{false, ""}));
    // 100/3 prints at full double precision, 33.333333333333336, and the written line ends with a
    // newline.
    EXPECT_EQ(teslim("kart", 100.0 / 3),
              (std::pair<bool, std::string>{
                  true,
                  "[OKC] Mali fis hazir (protokol bekliyor): tip=kart tutar=33.333333333333336 ip=10.0.0.9 "
                  "port=5000\n"}));
}
