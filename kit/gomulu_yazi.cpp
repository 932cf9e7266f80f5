/*
 * Registers the embedded resources and loads the bundled monospaced font once, then returns its
 * family name.
 */
#include "kit/gomulu_yazi.h"

#include <QFontDatabase>
#include <QStringList>

// Outside any namespace: the macro declares the resource's global registration function.
void gomuluKaynaklariKaydet() {
    Q_INIT_RESOURCE(kasa);
}

namespace gomulu_yazi {

QString esGenislikli() {
    // Runs once. The first family reported by the regular or bold file wins, and if neither gives
    // one, the plain family name is used.
    static const QString ad = [] {
        gomuluKaynaklariKaydet();
        QString aile;
        for (const char* dosya : {":/kasa/DejaVuSansMono.ttf", ":/kasa/DejaVuSansMono-Bold.ttf"}) {
            const int no = QFontDatabase::addApplicationFont(QString::fromLatin1(dosya));
            const QStringList aileler = QFontDatabase::applicationFontFamilies(no);
            if (aile.isEmpty() && !aileler.isEmpty()) aile = aileler.first();
        }
        return aile.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : aile;
    }();
    return ad;
}

}  // namespace gomulu_yazi
