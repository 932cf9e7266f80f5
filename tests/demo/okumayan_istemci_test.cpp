// Clients that ask for a big picture and do not read the answer hold no worker: what the socket does
// not take at once waits on the connection, written as the client reads, within the write deadline and
// a bound on what all such answers hold together.
#include "demo_ortami.h"

#include "demo/baglantilar.h"

#include <fstream>
#include <thread>

namespace demo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr size_t kBesMb = 5 * 1024 * 1024;
// Small enough that the client's kernel takes almost nothing of an answer it does not read.
constexpr int kKucukTampon = 4096;
// No answer is dropped for its slowness while a test runs.
constexpr int kUzunYazmaSuresiMs = 10 * 60 * 1000;

// A picture's bytes: a JPEG's start, then a pattern that shows a lost or repeated piece.
std::string resimBaytlari(size_t boyut) {
    std::string s(boyut, '\0');
    for (size_t i = 0; i < boyut; ++i) s[i] = static_cast<char>((i * 31 + i / 4096) % 251);
    s.replace(0, 4, "\xFF\xD8\xFF\xE0", 4);
    return s;
}

std::string resimIstegi(const std::string& yol) {
    return "GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class OkumayanIstemci : public DemoOrtami {
protected:
    int port() const { return m_servis->port(); }
    void uzunYazmaSuresiyle(int64_t bekleyenSiniri = Secenekler{}.enCokBekleyenYanit) {
        Secenekler s = varsayilanSecenekler();
        s.yazmaSuresiMs = kUzunYazmaSuresiMs;
        s.enCokBekleyenYanit = bekleyenSiniri;
        yenidenBaslat(s);
    }
    // A picture put into the uploads folder under a name of the upload's form; answers its path.
    std::string resimKoy(const std::string& icerik) {
        const std::string ad = "urun_0123456789abcdef0123456789abcdef.jpg";
        std::ofstream(yuklemeYolu() / ad, std::ios::binary) << icerik;
        return "/yuklemeler/" + ad;
    }
    ::testing::AssertionResult siparisVerilir(int64_t masa, int64_t urun) {
        const Json kalem = {{"urun_id", urun}, {"adet", 1}, {"not", ""}, {"varyasyon_id", 0}, {"ekstra_ids", Json::array()}};
        const Json govde = {{"masa_id", masa}, {"kalemler", Json::array({kalem})}};
        const Cevap c = post("/api/v1/siparis.php", govde, token("kasiyer"));
        if (!c.ok()) return ::testing::AssertionFailure() << c.durum << " " << c.ham;
        return ::testing::AssertionSuccess();
    }
};

class OkumayanlarYaninda : public OkumayanIstemci, public ::testing::WithParamInterface<int> {};

TEST_P(OkumayanlarYaninda, KasaninSiparisleriCevaplanirOkumayanlarAcikKalir) {
    // As many non-readers as the service has workers, too: parked answers of the upload bound each,
    // whatever the bound on them.
    uzunYazmaSuresiyle(int64_t{GetParam()} * static_cast<int64_t>(kBesMb) + (int64_t{1} << 20));
    const std::string resim = resimBaytlari(kBesMb);
    const std::string yol = resimKoy(resim);
    const int64_t masa = masaId("Masa 1");
    const int64_t urun = urunId("Ayran");

    std::vector<std::unique_ptr<HamBaglanti>> okumayanlar;
    for (int i = 0; i < GetParam(); ++i) {
        okumayanlar.push_back(std::make_unique<HamBaglanti>(port(), kKucukTampon));
        ASSERT_TRUE(okumayanlar.back()->bagli());
        ASSERT_TRUE(okumayanlar.back()->gonder(resimIstegi(yol)));
    }
    // Every picture has been made and begun to go out.
    for (auto& o : okumayanlar) ASSERT_TRUE(o->veriGelir(60s));

    for (int i = 0; i < 10; ++i) ASSERT_TRUE(siparisVerilir(masa, urun)) << i;
    EXPECT_TRUE(kasaCevapAlir());

    // Only now do they read: every one was still connected, its whole answer kept for it.
    for (auto& o : okumayanlar) {
        const auto cevaplar = HamBaglanti::cevaplar(o->oku(1, 120s));
        ASSERT_EQ(cevaplar.size(), 1u);
        EXPECT_EQ(cevaplar[0].durum, 200);
        EXPECT_TRUE(cevaplar[0].ham == resim);
    }
    EXPECT_EQ(adisyon(masa)["kalemler"].size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Sayilar, OkumayanlarYaninda, ::testing::Values(16, 64),
                         [](const auto& bilgi) { return std::to_string(bilgi.param); });

TEST_F(OkumayanIstemci, GecOkuyanaCevabiTamUlasirBaglantiSurer) {
    uzunYazmaSuresiyle();
    const std::string resim = resimBaytlari(kBesMb);
    const std::string yol = resimKoy(resim);
    HamBaglanti b(port(), kKucukTampon);
    ASSERT_TRUE(b.bagli());
    const std::string surum = "GET /api/v1/surum.php?platform=a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // A request sent behind the picture's waits until the picture has gone out.
    ASSERT_TRUE(b.gonder(resimIstegi(yol) + surum));
    ASSERT_TRUE(b.veriGelir(60s));
    EXPECT_TRUE(kasaCevapAlir());

    auto cevaplar = HamBaglanti::cevaplar(b.oku(2, 120s));
    ASSERT_EQ(cevaplar.size(), 2u);
    EXPECT_EQ(cevaplar[0].durum, 200);
    EXPECT_EQ(cevaplar[0].tur, "image/jpeg");
    EXPECT_TRUE(cevaplar[0].ham == resim);
    EXPECT_TRUE(cevaplar[1].ok()) << cevaplar[1].ham;
    // The connection is kept and answers the next request.
    ASSERT_TRUE(b.gonder(surum));
    cevaplar = HamBaglanti::cevaplar(b.oku(3, 30s));
    ASSERT_EQ(cevaplar.size(), 3u);
    EXPECT_TRUE(cevaplar[2].ok()) << cevaplar[2].ham;
}

TEST_F(OkumayanIstemci, YazmaSuresiGecinceBaglantiSifirlanir) {
    Secenekler s = varsayilanSecenekler();
    s.yazmaSuresiMs = 200;
    yenidenBaslat(s);
    const std::string yol = resimKoy(resimBaytlari(kBesMb));
    HamBaglanti b(port(), kKucukTampon);
    ASSERT_TRUE(b.bagli());
    ASSERT_TRUE(b.gonder(resimIstegi(yol)));
    ASSERT_TRUE(b.veriGelir(60s));
    EXPECT_TRUE(b.sifirlanir(30s));
    EXPECT_EQ(HamBaglanti::cevapSayisi(b.oku(1, 1s)), 0u);
    EXPECT_TRUE(kasaCevapAlir());
}

// Baglantilar alone behind a listening socket of the test: every request is answered with `boyut` bytes.
class BuyukCevaplar {
public:
    BuyukCevaplar(BaglantiAyari ayar, size_t boyut) {
        m_baglantilar = std::make_unique<Baglantilar>(ayar, nullptr, [boyut](httplib::Stream& akis, bool, bool&) {
            const std::string bas = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(boyut) + "\r\n\r\n";
            const std::string govde(boyut, 'x');
            return akis.write(bas.data(), bas.size()) > 0 && akis.write(govde.data(), govde.size()) > 0;
        });
        m_kabul = std::thread([this] {
            for (ham::Soket s; (s = m_dinleyen.kabul()) != ham::kGecersiz;) m_baglantilar->ekle(s);
        });
    }
    ~BuyukCevaplar() {
        m_dinleyen.durdur();
        m_kabul.join();
        m_baglantilar->durdur();
    }
    int port() const { return m_dinleyen.port(); }

private:
    ham::Dinleyici m_dinleyen;
    std::unique_ptr<Baglantilar> m_baglantilar;
    std::thread m_kabul;
};

TEST(BekleyenYanitSiniri, AsilincaEnUzunSuredirBekleyenSifirlanir) {
    // Each answer is larger than any socket takes at once, and two do not fit the bound together. One
    // worker: the first is parked before the second is made.
    constexpr size_t kBoyut = 32 * 1024 * 1024;
    BaglantiAyari ayar;
    ayar.yazmaSuresi = std::chrono::milliseconds(kUzunYazmaSuresiMs);
    ayar.isciSayisi = 1;
    ayar.enCokBekleyen = 40 * 1024 * 1024;
    BuyukCevaplar servis(ayar, kBoyut);
    const std::string istek = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    HamBaglanti ilk(servis.port(), kKucukTampon);
    ASSERT_TRUE(ilk.gonder(istek));
    ASSERT_TRUE(ilk.veriGelir(60s));
    HamBaglanti ikinci(servis.port(), kKucukTampon);
    ASSERT_TRUE(ikinci.gonder(istek));
    EXPECT_TRUE(ilk.sifirlanir(60s));

    const auto cevaplar = HamBaglanti::cevaplar(ikinci.oku(1, 120s));
    ASSERT_EQ(cevaplar.size(), 1u);
    EXPECT_EQ(cevaplar[0].ham.size(), kBoyut);
}

}  // namespace
}  // namespace demo::test
