#include "front/klavye_kurallari.h"

#include <cstdlib>
#include <limits>

namespace klavye {

int komsu(const std::vector<QRect>& kutular, int simdiki, Yon yon) {
    const int adet = static_cast<int>(kutular.size());
    if (adet == 0) return -1;
    if (simdiki < 0 || simdiki >= adet) return 0;
    if (yon == Yon::Sol) return simdiki > 0 ? simdiki - 1 : simdiki;
    if (yon == Yon::Sag) return simdiki + 1 < adet ? simdiki + 1 : simdiki;
    const QRect& su = kutular[static_cast<size_t>(simdiki)];
    const bool yukari = yon == Yon::Yukari;
    // The nearest row in that direction: the tile centre closest to this one's, vertically.
    int satirY = 0;
    bool var = false;
    for (const QRect& k : kutular) {
        const int y = k.center().y();
        const bool oyanda = yukari ? k.bottom() < su.top() : k.top() > su.bottom();
        if (!oyanda) continue;
        if (!var || (yukari ? y > satirY : y < satirY)) satirY = y;
        var = true;
    }
    if (!var) return simdiki;
    int en = simdiki;
    int enUzak = std::numeric_limits<int>::max();
    for (int i = 0; i < adet; ++i) {
        const QRect& k = kutular[static_cast<size_t>(i)];
        const bool oyanda = yukari ? k.bottom() < su.top() : k.top() > su.bottom();
        // Tiles of one row share their vertical centre; half a tile's height of slack.
        if (!oyanda || std::abs(k.center().y() - satirY) > k.height() / 2) continue;
        const int uzak = std::abs(k.center().x() - su.center().x());
        if (uzak < enUzak || (uzak == enUzak && k.left() < kutular[static_cast<size_t>(en)].left())) {
            en = i;
            enUzak = uzak;
        }
    }
    return en;
}

// Lower case without accents; the dotless i and the dotted capital I become a plain i.
QString sade(const QString& metin) {
    QString s;
    const QString ayrik = metin.normalized(QString::NormalizationForm_KD);
    s.reserve(ayrik.size());
    for (QChar c : ayrik) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == QChar(0x0131)) c = QLatin1Char('i');
        s += c;
    }
    return s.toCaseFolded();
}

Arama::Arama(const QString& aranan) : m_kelimeler(sade(aranan).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {}

bool Arama::bulur(const QString& sadeAd) const {
    for (const QString& k : m_kelimeler)
        if (!sadeAd.contains(k)) return false;
    return true;
}

bool eslesir(const QString& ad, const QString& aranan) {
    return Arama(aranan).bulur(sade(ad));
}

}  // namespace klavye
