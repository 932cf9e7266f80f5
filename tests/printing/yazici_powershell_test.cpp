// The PowerShell backend's process plumbing, run on Linux against a stand-in `powershell` program
// that records its arguments and the byte files present while it runs, and answers as told.
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "printing/aktarim.h"
#include "printing/fis.h"
#include "printing/powershell.h"
#include "printing/yazici.h"
#include "tests/printing/bayt_yardim.h"
#include "tests/support/yedek_powershell.h"

namespace {

using Cagri = YedekPowerShell::Cagri;

// Returns an empty array when the file cannot be opened.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList psGeciciDosyalari() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("tormelan_fis_*")}, QDir::Files);
}

// The byte file a script reads, taken from its first line.
QString betiktekiDosya(const QString& betik) {
    // Takes the single-quoted path from the ReadAllBytes line and turns each doubled quote back
    // into one, the escape PowerShell uses in single-quoted strings; for example 'a''b' gives a'b.
    static const QRegularExpression ifade(
        QStringLiteral("^\\$bytes = \\[System\\.IO\\.File\\]::ReadAllBytes\\('(.*)'\\)$"),
        QRegularExpression::MultilineOption);
    return ifade.match(betik).captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
}

class PowerShellYedekTest : public testing::Test {
protected:
    void SetUp() override {
        m_yedek = std::make_unique<YedekPowerShell>();
        // Leftover receipt files are removed first, so later checks of psGeciciDosyalari see only
        // this test's files.
        for (const QString& ad : psGeciciDosyalari()) QFile::remove(QDir(QDir::tempPath()).filePath(ad));
    }
    void TearDown() override { m_yedek.reset(); }

    void cevap(const QByteArray& cikti, int kod = 0) { m_yedek->cevap(cikti, kod); }
    QList<Cagri> cagrilar() const { return m_yedek->cagrilar(); }

    std::unique_ptr<YedekPowerShell> m_yedek;
};

// One listing case: the program's output and exit code, and the names expected; PrintTo prints ad
// as the case's label in gtest output.
struct KuyrukDurumu {
    const char* ad;
    QByteArray cikti;
    int kod;
    QStringList adlar;
};
void PrintTo(const KuyrukDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class PowerShellListeTest : public PowerShellYedekTest, public testing::WithParamInterface<KuyrukDurumu> {};

// The arguments are checked against listeArgumanlari and also spelled out, so a change on either
// side shows up.
TEST_P(PowerShellListeTest, ListingRunsGetPrinterAndParsesItsOutput) {
    cevap(GetParam().cikti, GetParam().kod);
    EXPECT_EQ(QCoro::waitFor(Yazici::yazicilar()), GetParam().adlar) << GetParam().ad;
    const auto c = cagrilar();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].argumanlar, powershell::listeArgumanlari());
    EXPECT_EQ(c[0].argumanlar,
              QStringList({"-NoProfile", "-Command", "Get-Printer | Select-Object -ExpandProperty Name"}));
}

// "two names" shows that spaces are trimmed and blank lines dropped; "non-zero exit" shows that
// the same output is thrown away when the exit code is 1.
INSTANTIATE_TEST_SUITE_P(
    Ciktilar, PowerShellListeTest,
    testing::Values(KuyrukDurumu{"two names", "\r\n  EPSON TM-T20  \r\n\r\nMutfak\r\n", 0, {"EPSON TM-T20", "Mutfak"}},
                    KuyrukDurumu{"non-zero exit", "\r\n  EPSON TM-T20  \r\n\r\nMutfak\r\n", 1, {}},
#ifdef Q_OS_WIN
                    // Windows PowerShell writes a pipe in the OEM code page: 857 on a Turkish Windows.
                    KuyrukDurumu{"OEM 857 names", "Yaz\x8d" "c\x8d \x80\r\n", 0, {QStringLiteral("Yazıcı Ç")}},
#else
                    KuyrukDurumu{
                        "UTF-8 names", "Yaz\xc4\xb1\x63\xc4\xb1 \xc3\x87\r\n", 0, {QStringLiteral("Yazıcı Ç")}},
#endif
                    KuyrukDurumu{"no printers", "", 0, {}}));

struct GonderDurumu {
    const char* ad;
    QByteArray cikti;
    int kod;
    bool sonuc;
};
void PrintTo(const GonderDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class PowerShellGonderTest : public PowerShellYedekTest, public testing::WithParamInterface<GonderDurumu> {};

// The queue name holds ', $ and backticks; the script must quote it with ' doubled and leave $ and
// ` as they are, as the check on the $printer line requires.
TEST_P(PowerShellGonderTest, ScriptGetsTheFileAndTheAnswerDecides) {
    const auto& d = GetParam();
    cevap(d.cikti, d.kod);
    const QByteArray baytlar = hex("1B 40 00 1B FF 0A 0D 00") + "son";
    const QString kuyruk = QStringLiteral("Kasa'nin $Yazici `1`");
    EXPECT_EQ(QCoro::waitFor(Yazici::rawGonder(kuyruk, baytlar)), d.sonuc) << d.ad;

    const auto c = cagrilar();
    ASSERT_EQ(c.size(), 1);
    ASSERT_EQ(c[0].argumanlar.size(), 3);
    EXPECT_EQ(c[0].argumanlar[0], "-NoProfile");
    EXPECT_EQ(c[0].argumanlar[1], "-Command");
    const QString betik = c[0].argumanlar[2];
    // The file path is read back from the script, and the whole script must then equal
    // gonderBetigi for that path and queue.
    const QString dosya = betiktekiDosya(betik);
    EXPECT_EQ(betik, powershell::gonderBetigi(dosya, kuyruk));
    EXPECT_TRUE(betik.contains(QStringLiteral("\n$printer = 'Kasa''nin $Yazici `1`'\n")));
    // The file: user's temp folder, the name rule, exactly the bytes while PowerShell ran, gone after.
    const QFileInfo bilgi(dosya);
    EXPECT_EQ(bilgi.absolutePath(), QDir(QDir::tempPath()).absolutePath());
    // The name is tormelan_fis_ followed by at least 13 digits and .bin.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tormelan_fis_\\d{13,}\\.bin$")).match(bilgi.fileName()).hasMatch())
        << bilgi.fileName().toStdString();
    // dosyalar holds the files seen while the process ran, keyed by name; they must hold exactly
    // the sent bytes, and none may remain afterwards.
    ASSERT_TRUE(c[0].dosyalar.contains(bilgi.fileName()));
    EXPECT_EQ(goster(c[0].dosyalar[bilgi.fileName()]), goster(baytlar));
    EXPECT_TRUE(psGeciciDosyalari().isEmpty());
}

// Only a "True" output decides success: "True" with exit code 1 is still true, while empty output
// is false whatever the exit code.
INSTANTIATE_TEST_SUITE_P(Cevaplar, PowerShellGonderTest,
                         testing::Values(GonderDurumu{"True", "True\r\n", 0, true},
                                         GonderDurumu{"False", "False\r\n", 0, false},
                                         GonderDurumu{"nothing", "", 0, false},
                                         GonderDurumu{"exit code not consulted", "True\r\n", 1, true},
                                         GonderDurumu{"compile error", "", 1, false}));

// Both sends run at the same time; each must get its own file, and each file's bytes are matched
// to the queue named in its script.
TEST_F(PowerShellYedekTest, TwoSendsAtOnceUseTwoFiles) {
    cevap("True\r\n");
    auto ilk = Yazici::rawGonder(QStringLiteral("A"), QByteArray("birinci"));
    auto ikinci = Yazici::rawGonder(QStringLiteral("B"), QByteArray("ikinci"));
    EXPECT_TRUE(QCoro::waitFor(ilk));
    EXPECT_TRUE(QCoro::waitFor(ikinci));
    const auto c = cagrilar();
    ASSERT_EQ(c.size(), 2);
    QMap<QString, QByteArray> gorulen;
    for (const Cagri& cagri : c) {
        const QString ad = QFileInfo(betiktekiDosya(cagri.argumanlar.value(2))).fileName();
        ASSERT_TRUE(cagri.dosyalar.contains(ad));
        // A call whose script names queue A counts as A; any other counts as B.
        gorulen[cagri.argumanlar.value(2).contains("$printer = 'A'") ? "A" : "B"] = cagri.dosyalar[ad];
    }
    EXPECT_EQ(gorulen.value("A"), "birinci");
    EXPECT_EQ(gorulen.value("B"), "ikinci");
    EXPECT_TRUE(psGeciciDosyalari().isEmpty());
}

// The customer and kitchen layouts are each sent in a single call that carries the whole stream;
// once and sonra bracket both build times.
TEST_F(PowerShellYedekTest, LayoutsSendTheWholeStreamOnce) {
    cevap("True\r\n");
    const Json kalemler =
        Json::parse(R"([{"adet": 2, "urun": "Ayran", "fiyat": 12.5, "ekstralar": "Buz", "not": "Soguk"}])");
    const QString once = Yazici::_saat();
    ASSERT_TRUE(QCoro::waitFor(Yazici::musteriFisi("Kasa", 58, "Lokanta", kalemler, "Masa 1", "kart", 25, 20, 5)));
    ASSERT_TRUE(QCoro::waitFor(Yazici::mutfakFisi("Mutfak", 80, kalemler, "Masa 1")));
    const QString sonra = Yazici::_saat();

    auto c = cagrilar();
    ASSERT_EQ(c.size(), 2);
    // Two calls may land in any order of their record folders.
    if (!c[0].argumanlar.value(2).contains("$printer = 'Kasa'")) std::swap(c[0], c[1]);
    // i 0 is the customer receipt on Kasa and i 1 the kitchen ticket.
    const auto beklenen = [&](int i, const QString& saat) {
        return i == 0 ? fis::musteriFisi(58, "Lokanta", kalemler, "Masa 1", "kart", 25, 20, 5, saat)
                      : fis::mutfakFisi(80, kalemler, "Masa 1", saat);
    };
    for (int i = 0; i < 2; ++i) {
        const QByteArray gonderilen =
            c[i].dosyalar.value(QFileInfo(betiktekiDosya(c[i].argumanlar.value(2))).fileName());
        EXPECT_TRUE(gonderilen == beklenen(i, once) || gonderilen == beklenen(i, sonra)) << goster(gonderilen);
    }
}

// A string "2" for adet, and an object where a list is expected, both make building the stream
// fail, so no process runs and no file is written.
TEST_F(PowerShellYedekTest, AStreamThatCannotBeBuiltSendsNothing) {
    cevap("True\r\n");
    const Json yanlis = Json::parse(R"([{"adet": "2", "urun": "Ayran", "fiyat": 12.5}])");
    EXPECT_FALSE(QCoro::waitFor(Yazici::musteriFisi("Kasa", 80, "L", yanlis, "M", "nakit", 1, 1)));
    EXPECT_FALSE(QCoro::waitFor(Yazici::mutfakFisi("Kasa", 80, Json::object(), "M")));
    EXPECT_TRUE(cagrilar().isEmpty());
    EXPECT_TRUE(psGeciciDosyalari().isEmpty());
}

TEST_F(PowerShellYedekTest, WithoutPowerShellNothingListedAndNothingSent) {
    QTemporaryDir bos;
    // PATH points to an empty folder, so powershell cannot be found.
    qputenv("PATH", bos.path().toUtf8());
    EXPECT_EQ(QCoro::waitFor(Yazici::yazicilar()), QStringList());
    EXPECT_FALSE(QCoro::waitFor(Yazici::rawGonder("Kasa", "x")));
    // The Windows contract leaves the file when PowerShell cannot be started.
    const QStringList kalan = psGeciciDosyalari();
    ASSERT_EQ(kalan.size(), 1);
    // The file is left behind holding the sent byte; the test removes it itself so later tests
    // start clean.
    EXPECT_EQ(oku(QDir(QDir::tempPath()).filePath(kalan[0])), "x");
    QFile::remove(QDir(QDir::tempPath()).filePath(kalan[0]));
}

// The temp folder variable points to a folder that does not exist, so no byte file can be written
// and no process is started.
TEST_F(PowerShellYedekTest, NoTempFolderNoProcess) {
    cevap("True\r\n");
    const char* degisken = kGeciciDizinDegiskeni;
    const QByteArray eski = qgetenv(degisken);
    QTemporaryDir dizin;
    qputenv(degisken, (dizin.path() + "/yok").toUtf8());
    const bool sonuc = QCoro::waitFor(Yazici::rawGonder("Kasa", "x"));
    // The old value is put back straight after the send, before the checks.
    qputenv(degisken, eski);
    EXPECT_FALSE(sonuc);
    EXPECT_TRUE(cagrilar().isEmpty());
}

}  // namespace
