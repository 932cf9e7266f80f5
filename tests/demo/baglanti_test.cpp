// Connections that misbehave (send slowly, stay idle, come all at once, never finish) cost the tills
// nothing: their requests are answered at once beside them.
#include "demo_ortami.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace demo::test {
namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

class BaglantiTest : public DemoOrtami {
protected:
    int port() const { return m_servis->port(); }
    std::string istek(const std::string& yol, const std::string& ek = "") {
        return "GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token("kasiyer") + "\r\n" +
               ek + "\r\n";
    }
};

TEST_F(BaglantiTest, YarimIstekGonderenlerKasayiBekletmez) {
    // Twice as many as httplib had workers: each stops in the middle of its headers.
    std::vector<std::unique_ptr<HamBaglanti>> yavaslar;
    for (int i = 0; i < 16; ++i) {
        yavaslar.push_back(std::make_unique<HamBaglanti>(port()));
        ASSERT_TRUE(yavaslar.back()->bagli());
        ASSERT_TRUE(yavaslar.back()->gonder("GET /api/v1/masalar.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthoriz"));
    }
    EXPECT_TRUE(kasaCevapAlir());
    // Finishing its request late still gets an answer.
    ASSERT_TRUE(yavaslar.front()->gonder("ation: Bearer " + token("kasiyer") + "\r\n\r\n"));
    EXPECT_EQ(HamBaglanti::cevapSayisi(yavaslar.front()->oku(1, 5s)), 1u);
}

TEST_F(BaglantiTest, BostaBekleyenBaglantilarKasayiBekletmez) {
    // Clients that keep their connection after an answer and send nothing more: all of them are
    // answered at once, and so is a till after them.
    const auto bas = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<HamBaglanti>> bostakiler;
    for (int i = 0; i < 32; ++i) {
        bostakiler.push_back(std::make_unique<HamBaglanti>(port()));
        ASSERT_TRUE(bostakiler.back()->bagli());
        ASSERT_TRUE(bostakiler.back()->gonder(istek("/api/v1/surum.php?platform=a")));
    }
    for (auto& b : bostakiler) EXPECT_EQ(HamBaglanti::cevapSayisi(b->oku(1, 2s)), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, 2s);
    EXPECT_TRUE(kasaCevapAlir());
}

TEST_F(BaglantiTest, AniBaglantiYiginiHemenKabulEdilir) {
    // 64 new connections at the same moment from eight threads: every handshake completes at once (a
    // full listen queue drops the connection request, and the client tries again only a second later).
    constexpr int kIplik = 8;
    constexpr int kSayi = 64;
    std::vector<ham::Soket> soketler(kSayi, ham::kGecersiz);
    const int p = port();
    std::atomic<int> hazir{0};
    std::atomic<int> hatali{0};
    std::vector<std::thread> iplikler;
    const auto bas = Saat::now();
    for (int t = 0; t < kIplik; ++t) {
        iplikler.emplace_back([&, t] {
            ++hazir;
            while (hazir < kIplik) std::this_thread::yield();
            for (int i = t; i < kSayi; i += kIplik) {
                const ham::Soket s = ham::tcp(true);
                soketler[static_cast<size_t>(i)] = s;
                if (s == ham::kGecersiz || !ham::baglan(s, p)) ++hatali;
            }
        });
    }
    for (auto& t : iplikler) t.join();
    ASSERT_EQ(hatali, 0);
    std::vector<ham::Bekleyen> bekleyen;
    for (ham::Soket s : soketler) bekleyen.push_back({s, POLLOUT, 0});
    size_t kurulan = 0;
    while (kurulan < bekleyen.size() && Saat::now() - bas < 5s) {
        ASSERT_GE(ham::bekle(bekleyen.data(), bekleyen.size(), 100), 0);
        kurulan = 0;
        for (auto& p : bekleyen) {
            if (p.revents & POLLOUT) p.events = 0;
            if (p.events == 0) ++kurulan;
        }
    }
    const auto sure = Saat::now() - bas;
    EXPECT_EQ(kurulan, bekleyen.size());
    EXPECT_LT(sure, 900ms) << std::chrono::duration_cast<std::chrono::milliseconds>(sure).count() << " ms";

    // And each is answered.
    const std::string surum = "GET /api/v1/surum.php?platform=windows HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (ham::Soket s : soketler) {
        ASSERT_TRUE(ham::engelleyen(s));
        ASSERT_TRUE(ham::gonder(s, surum));
    }
    int cevaplanan = 0;
    for (ham::Soket s : soketler) {
        std::string alinan;
        const auto son = Saat::now() + 10s;
        ham::Bekleyen b{s, POLLIN, 0};
        while (HamBaglanti::cevapSayisi(alinan) == 0 && Saat::now() < son && ham::bekle(&b, 1, 100) >= 0) {
            if (!(b.revents & POLLIN)) continue;
            char parca[4096];
            const std::ptrdiff_t k = ham::al(s, parca, sizeof parca);
            if (k <= 0) break;
            alinan.append(parca, static_cast<size_t>(k));
        }
        if (alinan.rfind("HTTP/1.1 200", 0) == 0) ++cevaplanan;
        ham::kapat(s);
    }
    EXPECT_EQ(cevaplanan, kSayi);
}

TEST_F(BaglantiTest, ArkaArkayaGelenIsteklerSirayla) {
    // Requests sent together, one asking for "100 Continue", one in chunks, on one kept connection.
    HamBaglanti b(port());
    ASSERT_TRUE(b.bagli());
    const std::string giris = R"({"kullanici_adi":"garson","sifre":"garson123"})";
    ASSERT_TRUE(b.gonder(istek("/api/v1/surum.php?platform=a") + istek("/api/v1/masalar.php") +
                         "POST /api/v1/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                         "Expect: 100-continue\r\nContent-Length: " +
                         std::to_string(giris.size()) + "\r\n\r\n"));
    std::string alinan = b.oku(2, 10s);
    ASSERT_EQ(HamBaglanti::cevapSayisi(alinan), 2u) << alinan;
    EXPECT_NE(alinan.find("\"surum_kodu\""), std::string::npos);
    EXPECT_NE(alinan.find("\"masalar\""), std::string::npos);
    // The body follows only after the go-ahead.
    ASSERT_TRUE(b.bekle("HTTP/1.1 100 Continue\r\n\r\n", 5s)) << alinan;
    ASSERT_TRUE(b.gonder(giris));
    char boyut[16];
    std::snprintf(boyut, sizeof boyut, "%zx", giris.size() - 5);
    ASSERT_TRUE(
        b.gonder("POST /api/v1/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" +
                 giris.substr(0, 5) + "\r\n" + boyut + "\r\n" + giris.substr(5) + "\r\n0\r\n\r\n"));
    alinan = b.oku(4, 20s);
    ASSERT_EQ(HamBaglanti::cevapSayisi(alinan), 4u) << alinan;
    // One go-ahead only, and both logins answered with a token.
    EXPECT_EQ(alinan.find("100 Continue"), alinan.rfind("100 Continue"));
    const size_t ilk = alinan.find("\"token\"");
    ASSERT_NE(ilk, std::string::npos) << alinan;
    EXPECT_NE(alinan.find("\"token\"", ilk + 1), std::string::npos) << alinan;
}

class BaglantiSureleri : public BaglantiTest {
protected:
    void SetUp() override {
        BaglantiTest::SetUp();
        Secenekler s = varsayilanSecenekler();
        s.istekSuresiMs = 300;
        s.bosBaglantiSuresiMs = 200;
        yenidenBaslat(s);
    }
};

TEST_F(BaglantiSureleri, IstegiBitirmeyenKapatilirDamlatsaBile) {
    // One byte every 50 ms never lets a wait for the next byte run out; the request's own time does.
    HamBaglanti damlatan(port());
    ASSERT_TRUE(damlatan.bagli());
    const std::string baslik = "GET /api/v1/surum.php HTTP/1.1\r\nX-Dolgu: " + std::string(1000, 'a');
    bool kapandi = false;
    const auto son = Saat::now() + 5s;
    for (size_t i = 0; i < baslik.size() && !kapandi && Saat::now() < son; ++i)
        kapandi = !damlatan.gonder(baslik.substr(i, 1)) || damlatan.kapanir(50ms);
    EXPECT_TRUE(kapandi);
    EXPECT_EQ(HamBaglanti::cevapSayisi(damlatan.oku(1, 10ms)), 0u);

    // Connecting and sending nothing, likewise.
    HamBaglanti sessiz(port());
    ASSERT_TRUE(sessiz.bagli());
    EXPECT_TRUE(sessiz.kapanir(5s));
}

TEST_F(BaglantiSureleri, BostaKalanBaglantiKapatilir) {
    HamBaglanti b(port());
    ASSERT_TRUE(b.bagli());
    ASSERT_TRUE(b.gonder(istek("/api/v1/surum.php?platform=a")));
    EXPECT_EQ(HamBaglanti::cevapSayisi(b.oku(1, 5s)), 1u);
    EXPECT_TRUE(b.kapanir(5s));
}

TEST_F(BaglantiTest, BaglantiSiniriDolunceEnEskiYarimIstekGider) {
    Secenekler s = varsayilanSecenekler();
    s.enCokBaglanti = 8;
    yenidenBaslat(s);
    std::vector<std::unique_ptr<HamBaglanti>> yavaslar;
    for (int i = 0; i < 8; ++i) {
        yavaslar.push_back(std::make_unique<HamBaglanti>(port()));
        ASSERT_TRUE(yavaslar.back()->bagli());
        ASSERT_TRUE(yavaslar.back()->gonder("GET /api/v1/surum.php HTTP/1.1\r\n"));
    }
    EXPECT_TRUE(kasaCevapAlir());
    EXPECT_TRUE(yavaslar.front()->kapanir(5s));
}

}  // namespace
}  // namespace demo::test

namespace demo::test {
namespace {

// Past loopback only with HTTPS: a service told to listen on the network without it does not start.
TEST(DinlemeAdresi, DisAdresteDuzHttpIleBaslamaz) {
    GeciciDizin dizin;
    Secenekler s;
    s.veritabani = (dizin.yol() / "demo.db").string();
    s.adres = "0.0.0.0";
    DemoServis servis(s);
    try {
        servis.baslat();
        ADD_FAILURE() << "started on port " << servis.port();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("yalnizca HTTPS"), std::string::npos) << e.what();
    }
    EXPECT_EQ(servis.port(), 0);
    EXPECT_FALSE(std::filesystem::exists(dizin.yol() / "demo.db"));
}

}  // namespace
}  // namespace demo::test
