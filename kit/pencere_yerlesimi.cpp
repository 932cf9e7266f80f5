/*
 * Window geometry computed without a display: the maximised window's rectangle, and clamping a
 * frame's corner into an area.
 */
#include "kit/pencere_yerlesimi.h"

#include <algorithm>

namespace yerlesim {

Pencere pencere(const QRect& kullanilabilir, QSize asgari) {
    return {QRect(kullanilabilir.topLeft(), kullanilabilir.size().expandedTo(asgari)), true};
}

QPoint icerde(const QRect& cerceve, const QRect& alan) {
    int x = std::min(cerceve.left(), alan.right() + 1 - cerceve.width());
    int y = std::min(cerceve.top(), alan.bottom() + 1 - cerceve.height());
    // The max comes after the min, so a frame larger than the area keeps its left and top edges
    // inside.
    x = std::max(x, alan.left());
    y = std::max(y, alan.top());
    return {x, y};
}

}  // namespace yerlesim
