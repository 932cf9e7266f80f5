#pragma once

// Rules of the cashier's keyboard: where the arrow keys move a cursor among tiles laid out
// in rows, and which products a typed text finds.
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace klavye {

enum class Yon { Sol, Sag, Yukari, Asagi };

// The tile the cursor moves to from `simdiki` among tiles given in reading order (their
// rectangles in one coordinate system). Left and right step back and forth in that order,
// across row ends; up and down go to the nearest row above or below, to the tile whose
// centre is horizontally nearest (the left one on a tie). Where there is nothing in that
// direction the cursor stays. Without a cursor (-1) any key starts at the first tile; -1
// when there are no tiles.
int komsu(const std::vector<QRect>& kutular, int simdiki, Yon yon);

// A product name found by a typed text: every word of the text appears in the name, with
// no regard to case or to Turkish letters (typing "cay" finds "Çay"). A blank text finds all.
bool eslesir(const QString& ad, const QString& aranan);

// The same search over many names, with the work done once: `sade` gives a name in the form the
// search compares (lower case, no accents, ı and İ a plain i), and an Arama holds a typed text's
// words in that form. `Arama(aranan).bulur(sade(ad))` is `eslesir(ad, aranan)`.
QString sade(const QString& metin);
class Arama {
public:
    explicit Arama(const QString& aranan);
    // A blank text: it finds every name.
    bool bos() const { return m_kelimeler.isEmpty(); }
    bool bulur(const QString& sadeAd) const;

private:
    QStringList m_kelimeler;
};

}  // namespace klavye
