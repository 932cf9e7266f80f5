#pragma once

// Where the till's window and its dialogs stand on a screen: plain geometry, so the rules
// are tested without a display.
#include <QRect>
#include <QSize>

namespace yerlesim {

// The size the main window prefers, and the room a window frame takes above it.
inline constexpr QSize tercihEdilen{1366, 820};
inline constexpr int cerceveYuksekligi = 40;

struct Pencere {
    QRect geometri;
    bool buyut = false;  // maximised: the screen is smaller than the preferred size
};
// A till is normally full-screen: on a screen (its available area) too small for the
// preferred size the window fills it, never below the minimum; otherwise it stands centred.
Pencere pencere(const QRect& kullanilabilir, QSize asgari, QSize tercih = tercihEdilen);

// The top-left corner that keeps a window frame of this size inside the area, moving it as
// little as possible; a frame taller or wider than the area keeps its top or left edge in.
QPoint icerde(const QRect& cerceve, const QRect& kullanilabilir);

}  // namespace yerlesim
