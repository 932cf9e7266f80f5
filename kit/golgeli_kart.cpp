/*
 * Paints a rounded card inset by the shadow room, drawn over eight faint rounded layers that grow
 * wider and reach lower as they get bigger.
 */
#include "kit/golgeli_kart.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int golgeBoyu = 8;  // room around the card for its shadow
}

GolgeliKart::GolgeliKart(QWidget* ebeveyn, int yaricap, quint32 arka)
    : QFrame(ebeveyn), m_yaricap(yaricap), m_arka(arka) {
    setContentsMargins(GolgeliKart::golgePayi());
}

QMargins GolgeliKart::golgePayi() {
    // The sides get 8, the top 4 and the bottom 12, because the shadow falls downward.
    return {golgeBoyu, golgeBoyu / 2, golgeBoyu, golgeBoyu + golgeBoyu / 2};
}

void GolgeliKart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    boya(p, rect(), m_yaricap, m_arka);
}

void GolgeliKart::boya(QPainter& p, const QRect& alan, int yaricap, quint32 arka) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // These are the same insets as golgePayi, so the card fills the contents rectangle.
    const QRectF kart = QRectF(alan).adjusted(golgeBoyu, golgeBoyu / 2.0, -golgeBoyu, -golgeBoyu * 1.5);
    // The largest layer is drawn first, and each adds alpha 5, so the shadow is darkest where the
    // layers overlap near the card.
    for (int i = golgeBoyu; i >= 1; --i) {
        QPainterPath golge;
        golge.addRoundedRect(kart.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), yaricap + i / 2.0, yaricap + i / 2.0);
        p.fillPath(golge, QColor(0, 0, 0, 5));
    }
    QPainterPath yol;
    yol.addRoundedRect(kart, yaricap, yaricap);
    p.fillPath(yol, QColor::fromRgba(arka));
    p.restore();
}
