#include "kit/kisaltma.h"

namespace kisalt {

QString metin(const QString& metin, qsizetype azamiKarakter, qsizetype azamiSatir) {
    const QChar uc(0x2026);
    // Where the kept part ends: before the line break that would start line azamiSatir + 1.
    qsizetype son = metin.size();
    qsizetype satir = 1;
    for (qsizetype i = 0; i < metin.size() && i <= azamiKarakter; ++i) {
        if (metin[i] == QLatin1Char('\n') && ++satir > azamiSatir) {
            son = i;
            break;
        }
    }
    if (son > azamiKarakter) son = azamiKarakter;
    if (son == metin.size()) return metin;
    // Room for the ellipsis when the cut is for length.
    qsizetype kesim = son == azamiKarakter ? qMax<qsizetype>(0, azamiKarakter - 1) : son;
    if (kesim > 0 && metin[kesim - 1].isHighSurrogate()) --kesim;
    return metin.left(kesim) + uc;
}

}  // namespace kisalt
