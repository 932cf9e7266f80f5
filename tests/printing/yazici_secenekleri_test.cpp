// What the device settings change in the layouts' sends, and the printer on the screen as the
// transport routes it: bytes handed over, against the PowerShell stand-in.
#include <gtest/gtest.h>

#include <QCoroTask>

#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "tests/printing/bayt_yardim.h"
#include "tests/support/yedek_powershell.h"

namespace {

// AN is the fixed clock; SECENEK_SAATI is the same moment in the day.month.year hours:minutes form
// that receipts print.
const QDateTime AN(QDate(2027, 3, 3), QTime(9, 5));
const QString SECENEK_SAATI = QStringLiteral("03.03.2027 09:05");
const Json SECENEK_KALEMLERI = Json::parse(R"([{"adet": 2, "urun": "Çay", "fiyat": 12.5, "kdv_orani": 20}])");

class YaziciSecenekTest : public testing::Test {
protected:
    void SetUp() override {
        m_yedek = std::make_unique<YedekPowerShell>();
        m_yedek->cevap("True\r\n");
        // With the clock fixed, expected receipts can be built with SECENEK_SAATI, with no before
        // and after bracketing.
        Yazici::_simdi = [] { return AN; };
    }
    // The clock, the screen hook and the settings are globals, so each is reset to its default for
    // the tests that follow.
    void TearDown() override {
        m_yedek.reset();
        Yazici::_simdi = [] { return QDateTime::currentDateTime(); };
        Yazici::_ekran = nullptr;
        Ayar::paraCekmecesi = false;
        Ayar::turkceKarakter = false;
        Ayar::genislik = 80;
    }
    std::unique_ptr<YedekPowerShell> m_yedek;
};

struct AyarDurumu {
    const char* ad;
    bool cekmece;
    bool turkce;
    bool nakit;
    // The options the send is expected to pass to fis::musteriFisi.
    fis::Secenekler beklenen;
};
void PrintTo(const AyarDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class MusteriAyarTest : public YaziciSecenekTest, public testing::WithParamInterface<AyarDurumu> {};

// The last argument marks a cash sale. The cases show the pulse added only when the drawer is on
// and the sale is cash, and the code page whenever Turkish letters are on.
TEST_P(MusteriAyarTest, CustomerReceiptFollowsTheSettings) {
    const auto& d = GetParam();
    Ayar::paraCekmecesi = d.cekmece;
    Ayar::turkceKarakter = d.turkce;
    const QString tip = d.nakit ? QStringLiteral("nakit") : QStringLiteral("kart");
    ASSERT_TRUE(QCoro::waitFor(
        Yazici::musteriFisi("Kasa", 80, "Lokanta", SECENEK_KALEMLERI, "Masa 1", tip, 25, 25, 0, d.nakit)));
    const auto gonderilen = m_yedek->gonderilenler();
    ASSERT_EQ(gonderilen.size(), 1);
    EXPECT_EQ(goster(gonderilen[0]), goster(*fis::musteriFisi(80, "Lokanta", SECENEK_KALEMLERI, "Masa 1", tip, 25, 25,
                                                              0, SECENEK_SAATI, d.beklenen)))
        << d.ad;
}

INSTANTIATE_TEST_SUITE_P(Ayarlar, MusteriAyarTest,
                         testing::Values(AyarDurumu{"defaults, cash: the description's bytes", false, false, true, {}},
                                         AyarDurumu{"drawer, cash", true, false, true, {.cekmece = true}},
                                         AyarDurumu{"drawer, card: no pulse", true, false, false, {}},
                                         AyarDurumu{"no drawer, cash: no pulse", false, false, true, {}},
                                         AyarDurumu{"Turkish letters, card", false, true, false, {.pc857 = true}},
                                         AyarDurumu{"both, cash", true, true, true, {.pc857 = true, .cekmece = true}}));

// With the drawer on, the first ticket equals the default build, so it has no pulse. With Turkish
// letters on, the second takes the code page: Ç goes out as C7 first, then as 80.
TEST_F(YaziciSecenekTest, KitchenTicketTakesTheCodePageNeverThePulse) {
    Ayar::paraCekmecesi = true;
    ASSERT_TRUE(QCoro::waitFor(Yazici::mutfakFisi("Mutfak", 58, SECENEK_KALEMLERI, "Masa 1")));
    Ayar::turkceKarakter = true;
    ASSERT_TRUE(QCoro::waitFor(Yazici::mutfakFisi("Mutfak", 58, SECENEK_KALEMLERI, "Masa 1")));
    const auto gonderilen = m_yedek->gonderilenler();
    ASSERT_EQ(gonderilen.size(), 2);
    EXPECT_EQ(goster(gonderilen[0]), goster(*fis::mutfakFisi(58, SECENEK_KALEMLERI, "Masa 1", SECENEK_SAATI)));
    EXPECT_TRUE(gonderilen[0].contains("2x " + hex("C7") + "ay"));  // Latin-1
    EXPECT_EQ(goster(gonderilen[1]), goster(*fis::mutfakFisi(58, SECENEK_KALEMLERI, "Masa 1", SECENEK_SAATI, true)));
    // The second ticket must open with the code-page prefix bytes.
    EXPECT_TRUE(gonderilen[1].startsWith(hex("1B 4D 00 1B 74 0D")));
    EXPECT_TRUE(gonderilen[1].contains("2x " + hex("80") + "ay"));
}

// The screen's entry never reaches the spooler: the window gets the same bytes and the paper width.
TEST_F(YaziciSecenekTest, ScreenEntryGoesToTheWindowOnly) {
    QList<std::pair<QByteArray, int>> ekran;
    bool gosterildi = true;
    // The hook records the bytes and the width it got and returns gosterildi as the send's result.
    Yazici::_ekran = [&](const QByteArray& b, int mm) {
        ekran.append({b, mm});
        return gosterildi;
    };
    Ayar::genislik = 58;
    // With no width given, Ayar::genislik (58) is used; the explicit 80 overrides it, and
    // musteriFisi passes on its own 80.
    EXPECT_TRUE(QCoro::waitFor(Yazici::rawGonder(Yazici::EKRAN, "abc")));
    EXPECT_TRUE(QCoro::waitFor(Yazici::rawGonder(Yazici::EKRAN, "def", 80)));
    EXPECT_TRUE(QCoro::waitFor(
        Yazici::musteriFisi(Yazici::EKRAN, 80, "Lokanta", SECENEK_KALEMLERI, "Masa 1", "nakit", 25, 25)));
    ASSERT_EQ(ekran.size(), 3);
    EXPECT_EQ(ekran[0], std::pair(QByteArray("abc"), 58));
    EXPECT_EQ(ekran[1], std::pair(QByteArray("def"), 80));
    EXPECT_EQ(ekran[2].first,
              *fis::musteriFisi(80, "Lokanta", SECENEK_KALEMLERI, "Masa 1", "nakit", 25, 25, 0, SECENEK_SAATI));
    EXPECT_EQ(ekran[2].second, 80);

    gosterildi = false;
    // A hook that returns false, or no hook at all, makes the send false; none of these sends
    // reaches PowerShell.
    EXPECT_FALSE(QCoro::waitFor(Yazici::rawGonder(Yazici::EKRAN, "x")));
    Yazici::_ekran = nullptr;
    EXPECT_FALSE(QCoro::waitFor(Yazici::rawGonder(Yazici::EKRAN, "x")));
    EXPECT_TRUE(m_yedek->cagrilar().isEmpty());
    // A spooler queue still goes to the spooler.
    EXPECT_TRUE(QCoro::waitFor(Yazici::rawGonder("Kasa", "y")));
    EXPECT_EQ(m_yedek->gonderilenler(), QList<QByteArray>{"y"});
}

}  // namespace
