#include "tests/support/yedek_program.h"

#include <QDir>
#include <QFile>

YedekProgram::YedekProgram(const QString& ad) {
    QDir(m_dizin.path()).mkpath(QStringLiteral("cagri"));
    m_eskiYol = qgetenv("PATH");
#ifdef Q_OS_WIN
    // Windows finds the program beside the running one first: the stand-in built there
    // (explorer.exe) records into the folder this variable names.
    Q_UNUSED(ad);
    m_eskiKayit = qgetenv("KASA_YEDEK_KAYIT");
    qputenv("KASA_YEDEK_KAYIT", QDir::toNativeSeparators(m_dizin.path()).toUtf8());
#else
    const QString program = m_dizin.filePath(ad);
    QFile f(program);
    f.open(QIODevice::WriteOnly);
    // Written aside and renamed, so a reader never sees a call half recorded.
    f.write(
        "#!/bin/sh\nc=$(mktemp \"$(dirname \"$0\")/cagri/XXXXXX\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
        "\"$c\"; done\nmv \"$c\" \"$c.cagri\"\n");
    f.close();
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    qputenv("PATH", m_dizin.path().toUtf8() + ':' + m_eskiYol);
#endif
}

YedekProgram::~YedekProgram() {
    qputenv("PATH", m_eskiYol);
#ifdef Q_OS_WIN
    qputenv("KASA_YEDEK_KAYIT", m_eskiKayit);
#endif
}

QList<QStringList> YedekProgram::cagrilar() const {
    QList<QStringList> sonuc;
    const QDir kok(m_dizin.filePath(QStringLiteral("cagri")));
    for (const QFileInfo& bilgi :
         kok.entryInfoList({QStringLiteral("*.cagri")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        QFile f(bilgi.filePath());
        f.open(QIODevice::ReadOnly);
        QStringList argumanlar = QString::fromUtf8(f.readAll()).split('\n');
        if (!argumanlar.isEmpty() && argumanlar.last().isEmpty()) argumanlar.removeLast();
        sonuc << argumanlar;
    }
    return sonuc;
}
