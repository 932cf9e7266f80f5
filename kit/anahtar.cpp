/*
 * Paints the switch by hand: the track in the on colour when checked, grey when off and a lighter
 * grey when disabled, a dotted outline while focused, the white knob on the side of the state, and
 * the label elided into the room right of the track. sizeHint reserves the room paintEvent draws
 * in.
 */
#include "kit/anahtar.h"

#include "kit/tema.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int aralik = 12;
constexpr int kenar = 3;  // between the track's edge and the knob
}  // namespace

Anahtar::Anahtar(const QString& metin, QWidget* ebeveyn, quint32 acikRenk)
    : QAbstractButton(ebeveyn), m_acikRenk(acikRenk) {
    setText(metin);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
}

QSize Anahtar::sizeHint() const {
    const QFontMetrics fm(font());
    // The label takes the gap plus its text width, or nothing without text; the extra 2 covers the
    // track's 1 px offset. Example: a 60 px label gives 44 + 72 + 2 = 118.
    const int yazi = text().isEmpty() ? 0 : aralik + fm.horizontalAdvance(text());
    return {izEni + yazi + 2, qMax(izBoyu, fm.height()) + 8};
}

void Anahtar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track starts 1 px in from the left and is centred vertically.
    const QRectF iz(1, (height() - izBoyu) / 2.0, izEni, izBoyu);
    QColor izRengi = isChecked() ? tema::renk(m_acikRenk) : tema::renk(0xFFBDBDBD);
    if (!isEnabled()) izRengi = tema::renk(0xFFE0E0E0);
    QPainterPath yol;
    yol.addRoundedRect(iz, izBoyu / 2.0, izBoyu / 2.0);
    p.fillPath(yol, izRengi);
    if (hasFocus()) {
        p.setPen(QPen(tema::renk(renk::birincil), 1.5, Qt::DotLine));
        p.drawPath(yol);
    }
    // The knob: right when on, left when off, with a thin rim so it stands out on any track.
    const qreal cap = izBoyu - 2 * kenar;
    // With the track from 1 to 45: on gives x = 45 - 3 - 18 = 24, off gives 1 + 3 = 4.
    const qreal x = isChecked() ? iz.right() - kenar - cap : iz.left() + kenar;
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, iz.top() + kenar, cap, cap));
    if (!text().isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // The text starts past the track, the gap and the 1 px offset, the same room sizeHint
        // reserved.
        const QRect yazi(izEni + aralik + 1, 0, width() - izEni - aralik - 1, height());
        p.drawText(yazi, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, yazi.width()));
    }
}
