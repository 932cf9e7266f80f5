#include "front/adres_acici.h"

#include <QProcess>

void adresAc(const QString& adres) {
#ifdef Q_OS_WIN
    const QString program = QStringLiteral("explorer");
#elif defined(Q_OS_MACOS)
    const QString program = QStringLiteral("open");
#else
    const QString program = QStringLiteral("xdg-open");
#endif
    // The address is one argument of its own: no shell sees it.
    QProcess::startDetached(program, {adres});
}
