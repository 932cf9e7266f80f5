#pragma once

// Where the till's window and its dialogs stand on a screen: plain geometry, so the rules
// are tested without a display.
#include <QRect>
#include <QSize>

namespace yerlesim {

// The room a window manager's frame takes above a window, until the frame is known.
inline constexpr int cerceveYuksekligi = 40;

struct Pencere {
    QRect geometri;
    bool buyut = true;  // maximised
};
// A till is a full-screen program: the window is maximised over the screen's available area on
// every screen size, never below the minimum.
Pencere pencere(const QRect& kullanilabilir, QSize asgari);

// The top-left corner that keeps a window frame of this size inside the area, moving it as
// little as possible; a frame taller or wider than the area keeps its top or left edge in.
QPoint icerde(const QRect& cerceve, const QRect& kullanilabilir);

}  // namespace yerlesim
