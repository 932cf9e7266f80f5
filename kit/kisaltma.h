#pragma once

// Texts from outside (the service's names and messages) bounded before they reach a label:
// laying out megabytes of text stalls the window for minutes, and more than a screenful is
// never read anyway. A cut text ends with an ellipsis.
#include <QString>

namespace kisalt {

// A name shown on one line (a title, a tile, a row, a choice): the reference service's longest
// names (100 characters) stay whole with the words written around them.
inline constexpr qsizetype satirKarakteri = 160;
// A message laid out over several lines (the message bar, the login box, a question).
inline constexpr qsizetype paragrafKarakteri = 500;
inline constexpr qsizetype paragrafSatiri = 10;
// A text read in a scrolling area (release notes): the bound of any label the kit makes.
inline constexpr qsizetype sayfaKarakteri = 10000;
inline constexpr qsizetype sayfaSatiri = 200;

// At most `azamiKarakter` characters and `azamiSatir` lines; "…" replaces what is cut off
// (counted in the characters). A surrogate pair is never split.
QString metin(const QString& metin, qsizetype azamiKarakter, qsizetype azamiSatir);

inline QString satir(const QString& m) {
    return metin(m, satirKarakteri, 1);
}
inline QString paragraf(const QString& m) {
    return metin(m, paragrafKarakteri, paragrafSatiri);
}
inline QString sayfa(const QString& m) {
    return metin(m, sayfaKarakteri, sayfaSatiri);
}

}  // namespace kisalt
