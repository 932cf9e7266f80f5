#include "kit/golgeli_kart.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int golgePayi = 8;  // room around the card for its shadow
}

GolgeliKart::GolgeliKart(QWidget* ebeveyn, int yaricap, quint32 arka)
    : QFrame(ebeveyn), m_yaricap(yaricap), m_arka(arka) {
    setContentsMargins(golgePayi, golgePayi / 2, golgePayi, golgePayi + golgePayi / 2);
}

void GolgeliKart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kart = QRectF(rect()).adjusted(golgePayi, golgePayi / 2.0, -golgePayi, -golgePayi * 1.5);
    for (int i = golgePayi; i >= 1; --i) {
        QPainterPath golge;
        golge.addRoundedRect(kart.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), m_yaricap + i / 2.0, m_yaricap + i / 2.0);
        p.fillPath(golge, QColor(0, 0, 0, 5));
    }
    QPainterPath yol;
    yol.addRoundedRect(kart, m_yaricap, m_yaricap);
    p.fillPath(yol, QColor::fromRgba(m_arka));
}
