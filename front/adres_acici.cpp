#include "front/adres_acici.h"

#ifdef Q_OS_WIN
#include "win/explorer.h"
#else
#include <QProcess>
#endif

void adresAc(const QString& adres) {
#ifdef Q_OS_WIN
    win::explorerAc(adres.toStdWString());
#else
#ifdef Q_OS_MACOS
    const QString program = QStringLiteral("open");
#else
    const QString program = QStringLiteral("xdg-open");
#endif
    // The address is one argument of its own: no shell sees it.
    QProcess::startDetached(program, {adres});
#endif
}
