// Where a request ends in what a connection received: whole requests go to a worker, slow ones wait.
#include "demo/istek_cercevesi.h"

#include <gtest/gtest.h>

#include <string>

namespace demo::test {
namespace {

using Durum = IstekCercevesi::Durum;

// Checks the request framer against a table of received byte strings, each fed to IstekCercevesi
// in two ways. One pass gives all the bytes in a single ilerle call; the other gives growing
// prefixes. Both must give the same Durum, and for Tamam the same uzunluk, while the
// expect-continue and close flags are also compared. The framer is built with header limit kBas
// and body limit kGovde, and several cases sit exactly at or one past these limits. The last test
// shows the call order for two requests on one connection: ilerle, erase uzunluk bytes, sifirla,
// then ilerle again.
constexpr size_t kBas = 256;
// Body limit; GovdeSinirdanBuyuk declares 101 bytes, one more than this.
constexpr size_t kGovde = 100;

// One table row; ad names the generated test case, and PrintTo prints only it so failure output
// stays short.
struct Cerceve {
    const char* ad;
    std::string alinan;
    Durum durum;
    size_t uzunluk = 0;  // Tamam only
    // devam is compared with devamIster and kapat with kapatmali, for every result, not only
    // Tamam.
    bool devam = false;
    bool kapat = false;
};

void PrintTo(const Cerceve& c, std::ostream* os) {
    *os << c.ad;
}

const std::string kGet = "GET /api/v1/surum.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string kPost = "POST /api/v1/login.php HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\n";
const std::string kParcali = "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";

class IstekCercevesiTest : public ::testing::TestWithParam<Cerceve> {};

// The same answer whether the bytes come at once or one by one (each call sees one byte more).
TEST_P(IstekCercevesiTest, BirdenVeBaytBaytAyniSonuc) {
    const Cerceve& c = GetParam();
    IstekCercevesi birden(kBas, kGovde);
    const Durum d = birden.ilerle(c.alinan);
    EXPECT_EQ(d, c.durum);
    if (d == Durum::Tamam) {
        EXPECT_EQ(birden.uzunluk(), c.uzunluk);
    }
    EXPECT_EQ(birden.devamIster(), c.devam);
    EXPECT_EQ(birden.kapatmali(), c.kapat);

    IstekCercevesi tek(kBas, kGovde);
    // Starts as Eksik so the loop runs; it stops at the first answer other than Eksik, or once
    // every byte has been offered.
    Durum sonuncu = Durum::Eksik;
    size_t i = 0;
    // Each call re-offers the whole prefix of length i+1, bytes already seen included, so the
    // framer must not count them twice.
    while (i < c.alinan.size() && sonuncu == Durum::Eksik)
        sonuncu = tek.ilerle(std::string_view(c.alinan).substr(0, ++i));
    EXPECT_EQ(sonuncu, c.durum);
    if (sonuncu == Durum::Tamam) {
        EXPECT_EQ(tek.uzunluk(), c.uzunluk);
        // Known as soon as its last byte is there.
        EXPECT_EQ(i, c.uzunluk);
    }
}

// A whole request, maybe followed by bytes of the next one.
Cerceve tamam(const char* ad, const std::string& istek, const std::string& ardindan = "", bool devam = false) {
    // uzunluk is only the request's own size, so bytes in ardindan must be left over;
    // ArkasindanIkincisi gives kGet plus the start of a second GET and expects kGet.size().
    return Cerceve{ad, istek + ardindan, Durum::Tamam, istek.size(), devam};
}

Cerceve eksik(const char* ad, const std::string& alinan, bool devam = false) {
    return Cerceve{ad, alinan, Durum::Eksik, 0, devam};
}

Cerceve bozuk(const char* ad, const std::string& alinan) {
    return Cerceve{ad, alinan, Durum::Bozuk};
}

// In GovdeSinirdanBuyuk, 40 is the header length (17 + 21 + 2 bytes up to the blank line), so the
// request ends there with kapat set. EkSatiriSinirda has a trailer line of exactly kBas
// characters, which is accepted, while kBas+1 is refused. ParcalarSinirdanBuyuk declares two hex
// 40 (64-byte) chunks, 128 in total, over kGovde. In ParcaliUzunluguGecer the chunked body wins
// over Content-Length 90. Each case is named by ad.
INSTANTIATE_TEST_SUITE_P(
    Istekler, IstekCercevesiTest,
    ::testing::Values(
        tamam("GovdesizGet", kGet), tamam("ArkasindanIkincisi", kGet, "GET /b HTTP/1.1\r\n"),
        eksik("BasiEksik", "GET / HTTP/1.1\r\nHost: a\r\n"), tamam("UzunlukluGovde", kPost + "hello"),
        eksik("GovdeEksik", kPost + "hel"), tamam("GovdeFazlasi", kPost + "hello", "GET"),
        tamam("KucukHarfVeBosluklar", "POST / HTTP/1.1\r\ncontent-LENGTH: \t3 \r\n\r\nabc"),
        tamam("IkiAyniUzunluk", "POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nab"),
        bozuk("IkiFarkliUzunluk", "POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc"),
        bozuk("UzunlukSayiDegil", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n"),
        bozuk("UzunlukEksi", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n"),
        bozuk("UzunlukArti", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\n"),
        bozuk("UzunlukBos", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\n"),
        bozuk("UzunlukCokBasamakli", "POST / HTTP/1.1\r\nContent-Length: 1234567890123456789\r\n\r\n"),
        // Answered at once as too large; the body that may follow makes the connection unusable.
        Cerceve{"GovdeSinirdanBuyuk", "POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", Durum::Tamam, 40, false, true},
        tamam("IkiNoktasizSatir", "GET / HTTP/1.1\r\nbozuk satir\r\n\r\n"),
        bozuk("BasSinirdanBuyuk", "GET /" + std::string(kBas, 'a') + " HTTP/1.1\r\n\r\n"),
        eksik("BitmeyenBasSinirda", std::string(kBas, 'a')),
        bozuk("BitmeyenBasSinirdanBuyuk", std::string(kBas + 1, 'a')),
        eksik("DevamIsteyen", "POST / HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 4\r\n\r\nab", true),
        tamam("DevamIsteyenTamam", "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nab", "", true),
        tamam("Parcali", kParcali + "5\r\nhello\r\n0\r\n\r\n"),
        tamam("ParcaliBuyukHarfVeEk", kParcali + "A;ad=x\r\n0123456789\r\n0\r\n\r\n", "GET"),
        tamam("ParcaliEkSatirlari", kParcali + "1\r\na\r\n0\r\nX-Son: 1\r\n\r\n"),
        // Lines just at their limits: their CR arriving before the LF does not make them too long.
        tamam("EkSatiriSinirda", kParcali + "0\r\nX: " + std::string(kBas - 3, 'e') + "\r\n\r\n"),
        bozuk("EkSatiriSinirdanUzun", kParcali + "0\r\nX: " + std::string(kBas - 2, 'e') + "\r\n\r\n"),
        tamam("ParcaSatiriSinirda", kParcali + "1;" + std::string(1022, 'e') + "\r\na\r\n0\r\n\r\n"),
        eksik("ParcaliEksik", kParcali + "5\r\nhel"), eksik("ParcaliSonuEksik", kParcali + "5\r\nhello\r\n0\r\n"),
        bozuk("ParcaSonundaSatirSonuYok", kParcali + "5\r\nhelloXX"), bozuk("ParcaBoyuBozuk", kParcali + "zz\r\n"),
        bozuk("ParcaBoyuCokUzun", kParcali + "1000000000000000\r\n"),
        bozuk("ParcalarSinirdanBuyuk", kParcali + "40\r\n" + std::string(64, 'a') + "\r\n40\r\n"),
        tamam("ParcaliUzunluguGecer",
              "POST / HTTP/1.1\r\nContent-Length: 90\r\nTransfer-Encoding: Chunked\r\n\r\n0\r\n\r\n"),
        bozuk("BilinmeyenKodlama", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n")),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Two requests back to back in one buffer, the second with a 2-byte body.
TEST(IstekCercevesi, SifirlanincaSiradakiniOkur) {
    const std::string ikinci = "POST /b HTTP/1.1\r\nContent-Length: 2\r\n\r\nok";
    std::string alinan = kGet + ikinci;
    IstekCercevesi c(kBas, kGovde);
    ASSERT_EQ(c.ilerle(alinan), Durum::Tamam);
    // uzunluk is read before sifirla, and only the first request's bytes are erased, so the next
    // ilerle starts exactly at the POST.
    alinan.erase(0, c.uzunluk());
    c.sifirla();
    ASSERT_EQ(c.ilerle(alinan), Durum::Tamam);
    EXPECT_EQ(c.uzunluk(), ikinci.size());
}

}  // namespace
}  // namespace demo::test
