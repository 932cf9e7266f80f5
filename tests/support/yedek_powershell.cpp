/*
 * Puts a fake powershell program first on PATH and sets the transport backend variable to
 * "powershell"; the destructor restores both variables. On each call, the fake program records its
 * arguments and copies of the receipt files into its own folder under bin/cagri. It then prints
 * the file "cevap" and exits with the code in "kod". cagrilar reads those folders back, oldest
 * first, and gonderilenler picks out the receipts from them.
 */
#include "tests/support/yedek_powershell.h"

#include "printing/aktarim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// printf '%s' writes each argument exactly, with no added newline. Receipts are looked for in
// TMPDIR, or in /tmp when TMPDIR is unset, and the exit code defaults to 0 when "kod" is missing.
const char* const YEDEK_BETIK = R"sh(#!/bin/sh
d=$(dirname "$0")
c=$(mktemp -d "$d/cagri/XXXXXX")
i=0
for a in "$@"; do i=$((i+1)); printf '%s' "$a" > "$c/arg$i"; done
echo "$i" > "$c/argc"
mkdir "$c/dosyalar"
for f in "${TMPDIR:-/tmp}"/tormelan_fis_*; do [ -e "$f" ] && cp "$f" "$c/dosyalar/"; done
[ -f "$d/cevap" ] && cat "$d/cevap"
exit "$(cat "$d/kod" 2>/dev/null || echo 0)"
)sh";

// A file that is missing reads as empty, so a call without argc counts as zero arguments.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString& yol, const QByteArray& icerik) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write " << yol.toStdString();
    f.write(icerik);
}

}  // namespace

YedekPowerShell::YedekPowerShell() {
    QDir(m_dizin.path()).mkpath(QStringLiteral("bin/cagri"));
#ifdef Q_OS_WIN
    // The stand-in program beside the tests (explorer.exe there), as powershell.exe.
    const QString program = m_dizin.path() + QStringLiteral("/bin/powershell.exe");
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/explorer.exe"), program))
        ADD_FAILURE() << "cannot copy the stand-in to " << program.toStdString();
    const char ayrac = ';';
#else
    const QString program = m_dizin.path() + QStringLiteral("/bin/powershell");
    yaz(program, YEDEK_BETIK);
    // The execute bits are needed for a PATH lookup to run the script.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    const char ayrac = ':';
#endif
    m_eskiYol = qgetenv("PATH");
    // Remembering whether the variable was set lets the destructor unset it again, rather than
    // leaving it set to an empty value.
    m_arkaVardi = qEnvironmentVariableIsSet(aktarim::ARKA_DEGISKENI);
    m_eskiArka = qgetenv(aktarim::ARKA_DEGISKENI);
    qputenv("PATH", QDir::toNativeSeparators(m_dizin.path() + QStringLiteral("/bin")).toUtf8() + ayrac + m_eskiYol);
    qputenv(aktarim::ARKA_DEGISKENI, "powershell");
    // Until cevap is called again, every call prints "True" and exits with 0.
    cevap("True\r\n");
}

YedekPowerShell::~YedekPowerShell() {
    qputenv("PATH", m_eskiYol);
    if (m_arkaVardi)
        qputenv(aktarim::ARKA_DEGISKENI, m_eskiArka);
    else
        qunsetenv(aktarim::ARKA_DEGISKENI);
}

void YedekPowerShell::cevap(const QByteArray& cikti, int kod) {
    yaz(m_dizin.path() + QStringLiteral("/bin/cevap"), cikti);
    // The program reads both files on each run, so a change applies to every call made after it.
    yaz(m_dizin.path() + QStringLiteral("/bin/kod"), QByteArray::number(kod));
}

QList<YedekPowerShell::Cagri> YedekPowerShell::cagrilar() const {
    QList<Cagri> sonuc;
    const QDir kok(m_dizin.path() + QStringLiteral("/bin/cagri"));
    // mktemp names are random: order the calls by when they were made.
    for (const QFileInfo& bilgi : kok.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed)) {
        const QDir d(bilgi.filePath());
        Cagri c;
        const int sayi = oku(d.filePath(QStringLiteral("argc"))).trimmed().toInt();
        for (int i = 1; i <= sayi; ++i)
            c.argumanlar << QString::fromUtf8(oku(d.filePath(QStringLiteral("arg%1").arg(i))));
        const QDir dosyalar(d.filePath(QStringLiteral("dosyalar")));
        for (const QString& f : dosyalar.entryList(QDir::Files)) c.dosyalar[f] = oku(dosyalar.filePath(f));
        sonuc << c;
    }
    return sonuc;
}

QList<QByteArray> YedekPowerShell::gonderilenler() const {
    QList<QByteArray> sonuc;
    for (const Cagri& c : cagrilar())
        if (c.argumanlar.value(2).contains(QStringLiteral("ReadAllBytes")) && c.dosyalar.size() == 1)
            sonuc << c.dosyalar.first();
    return sonuc;
}
