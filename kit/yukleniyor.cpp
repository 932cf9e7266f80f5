/*
 * Draws a spinning three-quarter arc: the timer moves the start angle 12 degrees every 30 ms, one
 * turn in 0.9 s.
 */
#include "kit/yukleniyor.h"

#include <QPainter>

Yukleniyor::Yukleniyor(QWidget* ebeveyn, int boyut, QColor renk) : QWidget(ebeveyn), m_boyut(boyut), m_renk(renk) {
    setObjectName(QStringLiteral("yukleniyor"));
    setFixedSize(boyut, boyut);
    m_zamanlayici.setInterval(30);
    connect(&m_zamanlayici, &QTimer::timeout, this, [this] {
        m_aci = (m_aci + 12) % 360;
        update();
    });
}

void Yukleniyor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the size, at least 2, and the arc is inset by it so the round caps
    // stay inside. Angles are in sixteenths of a degree; the negative start turns it clockwise.
    const int kalinlik = qMax(2, m_boyut / 10);
    p.setPen(QPen(m_renk, kalinlik, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(rect()).adjusted(kalinlik, kalinlik, -kalinlik, -kalinlik);
    p.drawArc(r, -m_aci * 16, 270 * 16);
}
