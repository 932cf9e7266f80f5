// The connection state every request updates, the polling loops' pause rule, and their
// wait that ends early once the service answers again.
#include "service/baglanti.h"
#include "service/api.h"
#include "tests/support/kasa_test.h"

#include <QTimer>

using namespace std::chrono_literals;

TEST(YoklamaAraligi, KesintideKatlanirTavandaDurur) {
    struct D {
        std::chrono::milliseconds aralik;
        int kesinti;
        std::chrono::milliseconds azami;
        std::chrono::milliseconds beklenen;
    };
    const D durumlar[] = {
        {8000ms, 0, 60000ms, 8000ms},  // the service answers: the loop's own pace
        {8000ms, -1, 60000ms, 8000ms},  {8000ms, 1, 60000ms, 16000ms},  {8000ms, 2, 60000ms, 32000ms},
        {8000ms, 3, 60000ms, 60000ms},   // 64 s would pass the ceiling
        {8000ms, 40, 60000ms, 60000ms},  // and stays there
        {5000ms, 1, 60000ms, 10000ms},  {5000ms, 3, 60000ms, 40000ms},  {5000ms, 4, 60000ms, 60000ms},
        {40ms, 3, 320ms, 320ms},        {90000ms, 2, 60000ms, 90000ms},  // a loop slower than the ceiling keeps its
                                                                         // pace
    };
    for (const D& d : durumlar)
        EXPECT_EQ(baglanti::yoklamaAraligi(d.aralik, d.kesinti, d.azami), d.beklenen)
            << d.aralik.count() << " ms, " << d.kesinti;
}

class BaglantiTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        QObject::connect(&Baglanti::ornek(), &Baglanti::degisti, &m_izleyici,
                         [this](bool u) { m_bildirimler.push_back(u); });
    }
    QObject m_izleyici;
    std::vector<bool> m_bildirimler;
};

TEST_F(BaglantiTest, HerIstekDurumuGunceller) {
    EXPECT_TRUE(Baglanti::ornek().ulasilabilir());
    servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
    test::calistir(Api::masalar());
    EXPECT_TRUE(m_bildirimler.empty());  // only changes are announced

    // No connection: unreachable, announced once however many requests fail.
    servis->durdur();
    EXPECT_THROW(test::calistir(Api::masalar()), ServisHatasi);
    EXPECT_FALSE(Baglanti::ornek().ulasilabilir());
    EXPECT_THROW(test::calistir(Api::odemeAl(1, "nakit", Json::array(), "yok", 0, 0, 0)), ServisHatasi);
    EXPECT_EQ(m_bildirimler, std::vector<bool>{false});

    // Any answer means the service is there again: an HTTP error status too.
    servis->devamEt();
    SahteServis::Cevap hata;
    hata.durum = 500;
    hata.govde = R"({"ok":false,"hata":"Sunucu hatasi"})";
    servis->cevapla("GET", "adisyon.php", {hata});
    EXPECT_FALSE(json::dogruMu(test::calistir(Api::adisyon(3)), "ok"));
    EXPECT_TRUE(Baglanti::ornek().ulasilabilir());
    EXPECT_EQ(m_bildirimler, (std::vector<bool>{false, true}));

    // An answer that is not JSON fails the request, but the service did answer.
    SahteServis::Cevap html;
    html.icerikTipi = "text/html";
    html.govde = "<html>bakim</html>";
    servis->cevapla("GET", "masalar.php", {html});
    EXPECT_THROW(test::calistir(Api::masalar()), ServisHatasi);
    EXPECT_TRUE(Baglanti::ornek().ulasilabilir());

    // A connection dropped without an answer is a transport failure as well.
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("POST", "siparis.php", {kopuk});
    EXPECT_THROW(test::calistir(Api::siparisGonder(2, Json::array())), ServisHatasi);
    EXPECT_FALSE(Baglanti::ornek().ulasilabilir());
    EXPECT_EQ(m_bildirimler, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(servis->sayi("siparis.php"), 1);
}

TEST_F(BaglantiTest, UzunBeklemeServisDonunceKisalir) {
    QObject baglam;
    bool bitti = false;
    auto bekle = [](QObject* b, bool& son) -> QCoro::Task<> { son = co_await baglanti::bekle(b, 1h, 20ms); };
    // A pause of an hour: the service's return cuts it to the loop's own interval.
    auto gorev = bekle(&baglam, bitti);
    Baglanti::ornek().bildir(false);
    Baglanti::ornek().bildir(true);
    EXPECT_TRUE(test::bekle([&] { return bitti; }, 5000));
}

TEST_F(BaglantiTest, BeklemeBaglamiylaBiter) {
    auto baglam = std::make_unique<QObject>();
    std::optional<bool> sonuc;
    auto bekle = [](QObject* b, std::optional<bool>& son) -> QCoro::Task<> {
        son = co_await baglanti::bekle(b, 1h, 20ms);
    };
    auto gorev = bekle(baglam.get(), sonuc);
    baglam.reset();
    ASSERT_TRUE(test::bekle([&] { return sonuc.has_value(); }, 5000));
    EXPECT_FALSE(*sonuc);
}
