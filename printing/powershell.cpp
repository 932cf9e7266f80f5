/*
 * Builds the texts that drive Windows PowerShell for printing and reads what it prints back; this
 * code starts no process itself. To list queues, it passes one command that prints each queue name
 * on its own line. To send, it builds a script that reads the byte file, compiles the RawPrinter
 * class from C# with Add-Type, and calls Send. Send opens the queue, starts a RAW document and a
 * page, writes every byte, closes them in reverse order, and returns whether the write succeeded.
 * The script prints that boolean, and gonderildiMi reads it.
 */
#include "printing/powershell.h"

#include <QRegularExpression>

namespace powershell {

namespace {

// C# of the spooler calls. Kept in a literal here-string (@' '@), which PowerShell does not expand.
const char* const RAW_PRINTER = R"(using System;
using System.Runtime.InteropServices;

public class RawPrinter {
    [StructLayout(LayoutKind.Sequential)]
    public struct DOCINFO {
        [MarshalAs(UnmanagedType.LPWStr)] public string pDocName;
        [MarshalAs(UnmanagedType.LPWStr)] public string pOutputFile;
        [MarshalAs(UnmanagedType.LPWStr)] public string pDataType;
    }

    [DllImport("winspool.Drv", EntryPoint = "OpenPrinterW", SetLastError = true, CharSet = CharSet.Unicode)]
    public static extern bool OpenPrinter(string printerName, out IntPtr printer, IntPtr defaults);

    [DllImport("winspool.Drv", EntryPoint = "ClosePrinter", SetLastError = true)]
    public static extern bool ClosePrinter(IntPtr printer);

    [DllImport("winspool.Drv", EntryPoint = "StartDocPrinterW", SetLastError = true, CharSet = CharSet.Unicode)]
    public static extern bool StartDocPrinter(IntPtr printer, int level, ref DOCINFO docInfo);

    [DllImport("winspool.Drv", EntryPoint = "EndDocPrinter", SetLastError = true)]
    public static extern bool EndDocPrinter(IntPtr printer);

    [DllImport("winspool.Drv", EntryPoint = "StartPagePrinter", SetLastError = true)]
    public static extern bool StartPagePrinter(IntPtr printer);

    [DllImport("winspool.Drv", EntryPoint = "EndPagePrinter", SetLastError = true)]
    public static extern bool EndPagePrinter(IntPtr printer);

    [DllImport("winspool.Drv", EntryPoint = "WritePrinter", SetLastError = true)]
    public static extern bool WritePrinter(IntPtr printer, IntPtr bytes, int count, out int written);

    public static bool Send(string printerName, byte[] bytes) {
        DOCINFO docInfo = new DOCINFO();
        docInfo.pDocName = "Tormelan Fis";
        docInfo.pDataType = "RAW";
        IntPtr printer;
        if (!OpenPrinter(printerName, out printer, IntPtr.Zero)) {
            return false;
        }
        bool ok = false;
        if (StartDocPrinter(printer, 1, ref docInfo)) {
            if (StartPagePrinter(printer)) {
                IntPtr block = Marshal.AllocHGlobal(bytes.Length);
                Marshal.Copy(bytes, 0, block, bytes.Length);
                int written;
                ok = WritePrinter(printer, block, bytes.Length, out written);
                Marshal.FreeHGlobal(block);
                EndPagePrinter(printer);
            }
            EndDocPrinter(printer);
        }
        ClosePrinter(printer);
        return ok;
    }
}
)";

}  // namespace

// -NoProfile skips the user's profile scripts, whose output would otherwise mix with the names
// that listeAyristir reads.
QStringList listeArgumanlari() {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-Command"),
            QStringLiteral("Get-Printer | Select-Object -ExpandProperty Name")};
}

QStringList gonderArgumanlari(const QString& dosyaYolu, const QString& kuyruk) {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-Command"), gonderBetigi(dosyaYolu, kuyruk)};
}

// For example, O'Brien becomes 'O''Brien', which PowerShell reads back as O'Brien.
QString literal(const QString& metin) {
    QString sonuc;
    // The extra 2 is room for the enclosing quotes; each doubled quote can still make the string
    // grow past this.
    sonuc.reserve(metin.size() + 2);
    sonuc += QLatin1Char('\'');
    for (QChar k : metin) {
        sonuc += k;
        const char16_t u = k.unicode();
        // A quote is appended twice: once by the line above and once here.
        if (u == u'\'' || u == u'\u2018' || u == u'\u2019' || u == u'\u201A' || u == u'\u201B') sonuc += k;
    }
    sonuc += QLatin1Char('\'');
    return sonuc;
}

QString gonderBetigi(const QString& dosyaYolu, const QString& kuyruk) {
    // The here-string needs "@'" followed by a newline to open it, and "'@" at the start of a line
    // to close it. RAW_PRINTER ends with a newline, so the closing marker starts its own line.
    // Send's return value is the last thing the script outputs.
    return QStringLiteral("$bytes = [System.IO.File]::ReadAllBytes(") + literal(dosyaYolu) +
           QStringLiteral(")\n$printer = ") + literal(kuyruk) + QStringLiteral("\nAdd-Type -TypeDefinition @'\n") +
           QString::fromLatin1(RAW_PRINTER) + QStringLiteral("'@\n[RawPrinter]::Send($printer, $bytes)\n");
}

QStringList listeAyristir(const QString& cikti) {
    // Built once; "\r?\n" splits both CRLF and plain LF output, since lpstat's listing is parsed
    // here too.
    static const QRegularExpression satirSonu(QStringLiteral("\r?\n"));
    QStringList sonuc;
    for (const QString& parca : cikti.split(satirSonu)) {
        // For example, "A\r\n\r\n B \r\n" gives ["A", "B"]: whitespace is trimmed and blank lines
        // are dropped.
        const QString ad = parca.trimmed();
        if (!ad.isEmpty()) sonuc << ad;
    }
    return sonuc;
}

bool gonderildiMi(const QString& cikti) {
    // PowerShell prints a boolean as True or False, and lower-casing makes "True" match. Any other
    // output that contains "true" also counts as success.
    return cikti.toLower().contains(QStringLiteral("true"));
}

}  // namespace powershell
