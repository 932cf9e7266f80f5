#include "tests/support/yedek_program.h"

#include <QDir>
#include <QFile>

YedekProgram::YedekProgram(const QString& ad) {
    QDir(m_dizin.path()).mkpath(QStringLiteral("cagri"));
    const QString program = m_dizin.filePath(ad);
    QFile f(program);
    f.open(QIODevice::WriteOnly);
    // Written aside and renamed, so a reader never sees a call half recorded.
    f.write(
        "#!/bin/sh\nc=$(mktemp \"$(dirname \"$0\")/cagri/XXXXXX\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
        "\"$c\"; done\nmv \"$c\" \"$c.cagri\"\n");
    f.close();
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    m_eskiYol = qgetenv("PATH");
    qputenv("PATH", m_dizin.path().toUtf8() + ':' + m_eskiYol);
}

YedekProgram::~YedekProgram() {
    qputenv("PATH", m_eskiYol);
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
