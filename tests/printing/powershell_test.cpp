// PowerShell script text and output reading, and the plumbing rules of the transport.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "printing/aktarim.h"
#include "printing/powershell.h"
#include "tests/support/yedek_powershell.h"

namespace {

// One parameter case: a label, the input text, and the exact single-quoted PowerShell literal
// expected for it.
struct LiteralDurumu {
    const char* ad;
    QString metin;
    QString literal;
};
// gtest uses PrintTo to name a parameter case, so a failing case shows its label instead of the
// raw QString.
void PrintTo(const LiteralDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class LiteralTest : public testing::TestWithParam<LiteralDurumu> {};

// Each case shows the rule literal() must keep: wrap the text in single quotes and double every
// single quote inside it. The four typographic single-quote characters are doubled too. $,
// backticks and double quotes stay as they are. For example, Kasa'nin becomes 'Kasa''nin', and the
// injection case stays inside one literal.
TEST_P(LiteralTest, SingleQuotedAndNeverExpanded) {
    EXPECT_EQ(powershell::literal(GetParam().metin).toStdString(), GetParam().literal.toStdString()) << GetParam().ad;
}

INSTANTIATE_TEST_SUITE_P(
    Metinler, LiteralTest,
    testing::Values(LiteralDurumu{"empty", "", "''"}, LiteralDurumu{"plain", "Mutfak", "'Mutfak'"},
                    LiteralDurumu{"quote", "Kasa'nin", "'Kasa''nin'"}, LiteralDurumu{"only quotes", "''", "''''''"},
                    LiteralDurumu{"dollar backtick double quote", "$env:TEMP `n \"x\"", "'$env:TEMP `n \"x\"'"},
                    LiteralDurumu{"path with a quote", "C:\\Users\\O'Brien\\AppData\\Local\\Temp\\tormelan_fis_1.bin",
                                  "'C:\\Users\\O''Brien\\AppData\\Local\\Temp\\tormelan_fis_1.bin'"},
                    LiteralDurumu{"injection attempt", "x'; Remove-Item -Recurse C:\\; '",
                                  "'x''; Remove-Item -Recurse C:\\; '''"},
                    LiteralDurumu{"typographic single quotes", QStringLiteral("Ali’nin ‘Bar’ ‚x‛"),
                                  QStringLiteral("'Ali’’nin ‘‘Bar’’ ‚‚x‛‛'")},
                    LiteralDurumu{"Turkish letters", QStringLiteral("Yazıcı Ş"), QStringLiteral("'Yazıcı Ş'")}));

// The path and the queue name carry quotes, $ and backticks. The first two script lines must bind
// them, as literals, to $bytes and $printer before any C# is compiled.
TEST(PowerShellBetik, StepsInOrderWithLiteralPathAndName) {
    const QString yol = QStringLiteral("C:\\Temp\\O'Neil\\tormelan_fis_1767225600000.bin");
    const QString kuyruk = QStringLiteral("Kasa'nin $Yazici `1`");
    const QString betik = powershell::gonderBetigi(yol, kuyruk);

    const QStringList satirlar = betik.split(QLatin1Char('\n'));
    ASSERT_GE(satirlar.size(), 4);
    EXPECT_EQ(satirlar[0].toStdString(),
              "$bytes = [System.IO.File]::ReadAllBytes('C:\\Temp\\O''Neil\\tormelan_fis_1767225600000.bin')");
    EXPECT_EQ(satirlar[1].toStdString(), "$printer = 'Kasa''nin $Yazici `1`'");
    // The C# goes in a literal here-string, so nothing in it is expanded.
    EXPECT_EQ(satirlar[2].toStdString(), "Add-Type -TypeDefinition @'");
    // The script must end by closing the here-string and calling Send with both variables. Each
    // here-string marker must appear exactly once, so nothing in the embedded C# can close the
    // block early.
    EXPECT_TRUE(betik.endsWith(QStringLiteral("\n'@\n[RawPrinter]::Send($printer, $bytes)\n")));
    EXPECT_EQ(betik.count(QStringLiteral("'@")), 1);
    EXPECT_EQ(betik.count(QStringLiteral("@'")), 1);
}

TEST(PowerShellBetik, RawPrinterDeclaresTheSpoolerCallsAndTheDocument) {
    const QString betik = powershell::gonderBetigi(QStringLiteral("C:\\t.bin"), QStringLiteral("P"));
    // The C# body is the text between the first "@'\n" and the next "'@". An empty result means
    // one of the markers was not found.
    const QString cs = betik.section(QStringLiteral("@'\n"), 1).section(QStringLiteral("'@"), 0, 0);
    ASSERT_FALSE(cs.isEmpty());
    for (const char* parca :
         {"public class RawPrinter", "[StructLayout(LayoutKind.Sequential)]", "public struct DOCINFO",
          "EntryPoint = \"OpenPrinterW\"", "EntryPoint = \"ClosePrinter\"", "EntryPoint = \"StartDocPrinterW\"",
          "EntryPoint = \"EndDocPrinter\"", "EntryPoint = \"StartPagePrinter\"", "EntryPoint = \"EndPagePrinter\"",
          "EntryPoint = \"WritePrinter\"", "\"winspool.Drv\"",
          "public static bool Send(string printerName, byte[] bytes)", "docInfo.pDocName = \"Tormelan Fis\";",
          "docInfo.pDataType = \"RAW\";", "OpenPrinter(printerName, out printer, IntPtr.Zero)",
          "StartDocPrinter(printer, 1, ref docInfo)", "Marshal.Copy(bytes, 0, block, bytes.Length);",
          "ok = WritePrinter(printer, block, bytes.Length, out written);"})
        EXPECT_TRUE(cs.contains(QString::fromLatin1(parca))) << parca;
    // The three document fields are UTF-16 string pointers in the spooler's order; no output file is set.
    const qsizetype ad = cs.indexOf(QStringLiteral("[MarshalAs(UnmanagedType.LPWStr)] public string pDocName;"));
    const qsizetype cikti = cs.indexOf(QStringLiteral("[MarshalAs(UnmanagedType.LPWStr)] public string pOutputFile;"));
    const qsizetype tur = cs.indexOf(QStringLiteral("[MarshalAs(UnmanagedType.LPWStr)] public string pDataType;"));
    // indexOf returns -1 for missing text, so ad >= 0 combined with the strict ordering also
    // proves the other two fields exist. For example, if pOutputFile were missing, cikti would be
    // -1 and ad < cikti would fail.
    EXPECT_TRUE(ad >= 0 && ad < cikti && cikti < tur);
    EXPECT_FALSE(cs.contains(QStringLiteral("pOutputFile =")));
    // Page and document are ended, the printer closed, also when the page did not start.
    const qsizetype sayfaSonu = cs.indexOf(QStringLiteral("EndPagePrinter(printer);"));
    const qsizetype belgeSonu = cs.indexOf(QStringLiteral("EndDocPrinter(printer);"));
    const qsizetype kapat = cs.indexOf(QStringLiteral("ClosePrinter(printer);"));
    // As above, the ordering check also requires all three calls to be present: page end, then
    // document end, then close.
    EXPECT_TRUE(sayfaSonu >= 0 && sayfaSonu < belgeSonu && belgeSonu < kapat);
}

// Both runs use -NoProfile -Command. Sending passes the whole script from gonderBetigi as one list
// item rather than pieces.
TEST(PowerShellArgumanlar, ListingAndSendingArguments) {
    EXPECT_EQ(powershell::listeArgumanlari(),
              QStringList({"-NoProfile", "-Command", "Get-Printer | Select-Object -ExpandProperty Name"}));
    EXPECT_EQ(powershell::gonderArgumanlari("C:\\t.bin", "P"),
              QStringList({"-NoProfile", "-Command", powershell::gonderBetigi("C:\\t.bin", "P")}));
}

struct ListeDurumu {
    const char* ad;
    QString cikti;
    QStringList adlar;
};
void PrintTo(const ListeDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class ListeTest : public testing::TestWithParam<ListeDurumu> {};

// listeAyristir splits on LF or CR LF, trims spaces and tabs from each name, and drops blank
// lines. It keeps both the order and any duplicates.
TEST_P(ListeTest, LinesTrimmedBlanksDropped) {
    EXPECT_EQ(powershell::listeAyristir(GetParam().cikti), GetParam().adlar) << GetParam().ad;
}

INSTANTIATE_TEST_SUITE_P(
    Ciktilar, ListeTest,
    testing::Values(
        ListeDurumu{"CR LF, empty lines, blanks", "\r\n  EPSON TM-T20  \r\n\r\nMutfak\r\n", {"EPSON TM-T20", "Mutfak"}},
        ListeDurumu{"LF only, no final break", "A\nB", {"A", "B"}},
        ListeDurumu{"order and duplicates kept", "Zeta\r\nAlfa\r\nZeta\r\n", {"Zeta", "Alfa", "Zeta"}},
        ListeDurumu{"inner blanks kept, tabs trimmed", "\tMicrosoft Print to PDF \r\n", {"Microsoft Print to PDF"}},
        ListeDurumu{"nothing", "", {}}, ListeDurumu{"only blank lines", "\r\n \r\n\t\n", {}}));

struct SonucDurumu {
    const char* ad;
    QString cikti;
    bool dogru;
};
void PrintTo(const SonucDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class SonucTest : public testing::TestWithParam<SonucDurumu> {};

// gonderildiMi matches "True" in any letter case anywhere in the output. Text broken by a line
// break does not match.
TEST_P(SonucTest, TrueAnywhereInTheOutput) {
    EXPECT_EQ(powershell::gonderildiMi(GetParam().cikti), GetParam().dogru) << GetParam().ad;
}

INSTANTIATE_TEST_SUITE_P(Ciktilar, SonucTest,
                         testing::Values(SonucDurumu{"True", "True\r\n", true},
                                         SonucDurumu{"False", "False\r\n", false}, SonucDurumu{"empty", "", false},
                                         SonucDurumu{"upper case", "TRUE", true},
                                         SonucDurumu{"after a warning", "WARNING: x\r\nTrue\r\n", true},
                                         SonucDurumu{"split by a break", "Tru\r\ne", false}));

// Counter 0 adds no suffix; a counter n > 0 inserts _n before .bin. For example, (5, 0) gives
// tormelan_fis_5.bin and (…123, 2) gives tormelan_fis_…123_2.bin.
TEST(GeciciDosya, NameFromTheMillisecondsAndACounter) {
    EXPECT_EQ(aktarim::geciciDosyaAdi(1767225600123, 0), "tormelan_fis_1767225600123.bin");
    EXPECT_EQ(aktarim::geciciDosyaAdi(5, 0), "tormelan_fis_5.bin");
    EXPECT_EQ(aktarim::geciciDosyaAdi(1767225600123, 2), "tormelan_fis_1767225600123_2.bin");
}

// Both writes use the same millisecond value, 42. The second write finds the first name taken and
// gets _1. Both files go in the system temp folder, use native separators, and hold exactly the
// bytes given.
TEST(GeciciDosya, SameMillisecondGetsItsOwnFile) {
    // The explicit length 3 keeps all three bytes; a plain char* constructor would stop at the
    // first zero byte.
    const QByteArray ilk("\x1b\x00\xff", 3), ikinci("ikinci");
    const auto a = aktarim::geciciDosyaYaz(ilk, 42);
    const auto b = aktarim::geciciDosyaYaz(ikinci, 42);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath("tormelan_fis_42.bin")));
    EXPECT_EQ(*b, QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath("tormelan_fis_42_1.bin")));
    QFile fa(*a), fb(*b);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    EXPECT_EQ(fa.readAll(), ilk);
    EXPECT_EQ(fb.readAll(), ikinci);
    // The names are fixed, so leftover files would make the next run's first name appear taken.
    QFile::remove(*a);
    QFile::remove(*b);
}

// Points the variable named by kGeciciDizinDegiskeni at a never-created subfolder of a fresh
// temporary directory. geciciDosyaYaz must then return no path. The variable is restored before
// the check.
TEST(GeciciDosya, NoFolderNoFile) {
    const char* degisken = kGeciciDizinDegiskeni;
    const QByteArray eski = qgetenv(degisken);
    QTemporaryDir kok;
    qputenv(degisken, (kok.path() + "/yok").toUtf8());
    const auto yol = aktarim::geciciDosyaYaz("x", 7);
    qputenv(degisken, eski);
    EXPECT_FALSE(yol.has_value());
}

// Each part is a separate list item. The queue name, with its shell characters, stays a single
// argument after -d.
TEST(Cups, LpArgumentsOneEach) {
    EXPECT_EQ(aktarim::lpArgumanlari("Kasa$1 `x`;&", "/tmp/tormelan_fis_1.bin"),
              QStringList({"-d", "Kasa$1 `x`;&", "-o", "raw", "-t", "Tormelan Fis", "/tmp/tormelan_fis_1.bin"}));
    EXPECT_EQ(aktarim::lpstatArgumanlari(), QStringList({"-e"}));
}

// Matching ignores letter case ("PowerShell", "cups"); when the variable is unset, the platform
// decides. The saved value is put back at the end only if it was set before.
TEST(Arka, EnvironmentChoosesTheBackend) {
    const QByteArray eski = qgetenv(aktarim::ARKA_DEGISKENI);
    const bool vardi = qEnvironmentVariableIsSet(aktarim::ARKA_DEGISKENI);
    qputenv(aktarim::ARKA_DEGISKENI, "PowerShell");
    EXPECT_EQ(aktarim::secilenArka(), aktarim::Arka::PowerShell);
    qputenv(aktarim::ARKA_DEGISKENI, "cups");
    EXPECT_EQ(aktarim::secilenArka(), aktarim::Arka::Cups);
    qunsetenv(aktarim::ARKA_DEGISKENI);
#ifdef Q_OS_WIN
    EXPECT_EQ(aktarim::secilenArka(), aktarim::Arka::PowerShell);
#else
    EXPECT_EQ(aktarim::secilenArka(), aktarim::Arka::Cups);
#endif
    if (vardi) qputenv(aktarim::ARKA_DEGISKENI, eski);
}

}  // namespace
