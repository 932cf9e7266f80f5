// Real printing: a private CUPS daemon with a raw socket queue whose far end is the test's
// port-9100 listener. What the listener receives must be exactly the bytes the till built.
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>

#include "printing/aktarim.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "tests/printing/bayt_yardim.h"
#include "tests/printing/test_yazici.h"

namespace {

// Lists files in the temp folder that match tormelan_fis_*; each test expects none to be left
// after a send, whether it succeeded or failed.
QStringList cupsGeciciDosyalari() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("tormelan_fis_*")}, QDir::Files);
}

// One TestYazici serves the whole suite. Each test forces the cups backend through the environment
// and puts the old value back in TearDown.
class CupsTest : public testing::Test {
protected:
    // A queue name the shell would mangle; lp gets it as its own argument.
    static inline const QString KUYRUK = QStringLiteral("Kasa$Fis`1`;&Yazıcı");

    static void SetUpTestSuite() {
        s_yazici = new TestYazici(KUYRUK);
        // The start result is kept rather than asserted here; each test's SetUp then fails with
        // hata() as its message.
        s_basladi = s_yazici->start();
    }
    static void TearDownTestSuite() {
        delete s_yazici;
        s_yazici = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(s_basladi) << s_yazici->hata().toStdString();
        // Both whether the variable was set and its old value are kept, so TearDown can either
        // restore it or unset it.
        m_arkaVardi = qEnvironmentVariableIsSet(aktarim::ARKA_DEGISKENI);
        m_eskiArka = qgetenv(aktarim::ARKA_DEGISKENI);
        qputenv(aktarim::ARKA_DEGISKENI, "cups");
        // Marks earlier jobs as taken, so alinan and bitenIs count only this test's sends.
        s_yazici->temizle();
    }
    void TearDown() override {
        if (m_arkaVardi)
            qputenv(aktarim::ARKA_DEGISKENI, m_eskiArka);
        else
            qunsetenv(aktarim::ARKA_DEGISKENI);
    }

    static inline TestYazici* s_yazici = nullptr;
    static inline bool s_basladi = false;
    bool m_arkaVardi = false;
    QByteArray m_eskiArka;
};

TEST_F(CupsTest, ListsTheQueue) {
    EXPECT_EQ(QCoro::waitFor(Yazici::yazicilar()), QStringList{KUYRUK});
}

TEST_F(CupsTest, EveryByteValueArrivesUnchanged) {
    QByteArray baytlar;
    // All 256 byte values, doubled to 512 bytes, so each value appears twice in the stream.
    for (int i = 0; i < 256; ++i) baytlar.append(char(i));
    baytlar += baytlar;
    ASSERT_TRUE(QCoro::waitFor(Yazici::rawGonder(KUYRUK, baytlar))) << s_yazici->gunluk().toStdString();
    EXPECT_EQ(goster(s_yazici->alinan()), goster(baytlar)) << s_yazici->gunluk().toStdString();
    EXPECT_TRUE(cupsGeciciDosyalari().isEmpty());
}

TEST_F(CupsTest, CustomerReceiptReachesThePrinterExactly) {
    const Json kalemler = Json::parse(R"([
        {"id": 1, "adet": 2, "urun": "Ayran", "fiyat": 12.5, "kdv_orani": 20},
        {"id": 2, "adet": 1, "urun": "Kofte ÿ Özel", "varyasyon": "Büyük", "ekstralar": "Soğan", "fiyat": 150},
        {"id": 3, "adet": 1.5, "urun": "Çay", "fiyat": 10}
    ])");
    // The receipt carries the time it was built, so the expected bytes are built with the times
    // from just before and just after the send.
    const QString once = Yazici::_saat();
    ASSERT_TRUE(QCoro::waitFor(
        Yazici::musteriFisi(KUYRUK, 80, "Tormelan Lokanta", kalemler, "Bahce 3", "nakit", 190, 180.5, 9.5)))
        << s_yazici->gunluk().toStdString();
    const QString sonra = Yazici::_saat();
    const QByteArray alinan = s_yazici->alinan();

    const auto beklenen = [&](const QString& saat) {
        return fis::musteriFisi(80, "Tormelan Lokanta", kalemler, "Bahce 3", "nakit", 190, 180.5, 9.5, saat).value();
    };
    // Takes whichever expected stream matches; if neither does, the diff is shown against the
    // earlier time.
    const QByteArray uygun = alinan == beklenen(sonra) ? beklenen(sonra) : beklenen(once);
    EXPECT_EQ(goster(alinan), goster(uygun)) << s_yazici->gunluk().toStdString();
    // The stream holds 0x00 (in ESC $ positions), 0x1B and 0xFF (the "ÿ"); they came through.
    EXPECT_TRUE(alinan.contains(hex("1B 24 00 00")));
    EXPECT_TRUE(alinan.contains(char(0xFF)));
    // Exactly one job has finished since temizle.
    EXPECT_EQ(s_yazici->bitenIs(), 1);
    EXPECT_TRUE(cupsGeciciDosyalari().isEmpty());
}

TEST_F(CupsTest, KitchenTicketReachesThePrinterExactly) {
    const Json kalemler = Json::parse(R"([{"adet": 3, "urun": "Lahmacun", "ekstralar": "Acili", "not": "Az pismis"}])");
    const QString once = Yazici::_saat();
    ASSERT_TRUE(QCoro::waitFor(Yazici::mutfakFisi(KUYRUK, 58, kalemler, "Masa 7")));
    const QString sonra = Yazici::_saat();
    const QByteArray alinan = s_yazici->alinan();
    const QByteArray uygun = alinan == fis::mutfakFisi(58, kalemler, "Masa 7", sonra).value()
                                 ? fis::mutfakFisi(58, kalemler, "Masa 7", sonra).value()
                                 : fis::mutfakFisi(58, kalemler, "Masa 7", once).value();
    EXPECT_EQ(goster(alinan), goster(uygun));
}

TEST_F(CupsTest, UnknownQueueIsFalseAndLeavesNoFile) {
    EXPECT_FALSE(QCoro::waitFor(Yazici::rawGonder("Boyle_Bir_Kuyruk_Yok", "x")));
    EXPECT_TRUE(cupsGeciciDosyalari().isEmpty());
}

// The daemon is started only to get its address and is then stopped, so clients meet a dead
// server: the list is empty, the send fails and no temp file is left.
TEST(CupsKapali, DaemonDownMeansEmptyListAndFalse) {
    TestYazici yazici;
    ASSERT_TRUE(yazici.start()) << yazici.hata().toStdString();
    const QString sunucu = yazici.sunucu();
    yazici.stop();
    // The clients still point at the stopped daemon's port.
    qputenv("CUPS_SERVER", sunucu.toUtf8());
    qputenv(aktarim::ARKA_DEGISKENI, "cups");
    EXPECT_EQ(QCoro::waitFor(Yazici::yazicilar()), QStringList());
    EXPECT_FALSE(QCoro::waitFor(Yazici::rawGonder(yazici.kuyruk(), "x")));
    qunsetenv("CUPS_SERVER");
    qunsetenv(aktarim::ARKA_DEGISKENI);
    EXPECT_TRUE(cupsGeciciDosyalari().isEmpty());
}

}  // namespace
