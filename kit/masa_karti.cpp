/*
 * Paints a table tile wholly by hand: a cached background pixmap for its look (colour, selection,
 * cursor ring), then the centred title and optional second line on top. guncelle and imlecAyarla
 * change the state and ask for a repaint only when something visible changed, and the Polish event
 * is swallowed so the style sheet never works on a tile.
 */
#include "kit/masa_karti.h"

#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

MasaKarti::MasaKarti(const QString& baslik, const QString& altYazi, quint32 renk, bool secili, QSize boyut,
                     QWidget* ebeveyn)
    : QAbstractButton(ebeveyn), m_altYazi(kisalt::satir(altYazi)), m_renk(renk), m_secili(secili), m_boyut(boyut) {
    setText(kisalt::satir(baslik));
    setFixedSize(boyut);
    setCursor(Qt::PointingHandCursor);
}

void MasaKarti::guncelle(const QString& baslik, const QString& altYazi, quint32 renk, bool secili,
                         const QString& aciklama) {
    // The description is handled before the repaint check, so a change in it alone reaches
    // assistive technology without a repaint.
    if (aciklama != accessibleDescription()) setAccessibleDescription(aciklama);
    const QString ad = kisalt::satir(baslik), alt = kisalt::satir(altYazi);
    // The bounded texts are compared, so a text that differs only past the cut skips the repaint
    // too.
    if (ad == text() && alt == m_altYazi && renk == m_renk && secili == m_secili) return;
    setText(ad);
    m_altYazi = alt;
    m_renk = renk;
    m_secili = secili;
    update();
}

void MasaKarti::imlecAyarla(bool imlec) {
    if (imlec == m_imlec) return;
    m_imlec = imlec;
    update();
}

bool MasaKarti::event(QEvent* olay) {
    // Painted wholly by hand, so the style has nothing to polish; under the application's style
    // sheet that polish matches every rule against every tile, most of a floor's rebuild.
    if (olay->type() == QEvent::Polish) {
        // Marking the widget polished stops Qt from sending Polish again, and returning true skips
        // the base class's polishing.
        setAttribute(Qt::WA_WState_Polished);
        return true;
    }
    return QAbstractButton::event(olay);
}

// The tile without its texts: shadow, colour, selection border and cursor ring, antialiased. A floor
// has a handful of such looks and hundreds of tiles, so each look is painted once and kept.
static QPixmap zemin(QSize boyut, qreal oran, QColor arka, bool secili, bool imlec) {
    // The key holds the colour with its alpha and both flags, so a pressed tile, whose colour is
    // darker, is kept as a look of its own.
    const QString anahtar =
        QStringLiteral("masaKarti:%1:%2%3").arg(arka.rgba()).arg(int(secili)).arg(int(imlec));
    return tema::onbellekliZemin(anahtar, boyut, oran, [&](QPainter& p) {
        // The body is inset unevenly, most at the bottom, leaving room for the shadow painted
        // beneath it.
        const QRectF kutu = QRectF(QRect(QPoint(0, 0), boyut)).adjusted(1, 1, -2, -3);
        tema::golgeBoya(p, kutu, 12);
        QPainterPath yol;
        yol.addRoundedRect(kutu, 12, 12);
        p.fillPath(yol, arka);
        if (secili) {
            p.setPen(QPen(QColor::fromRgba(renk::birincil), 4));
            p.drawPath(yol);
        }
        if (imlec) {
            QPainterPath halka;
            // The ring sits 7 px inside the body, clear of the 4 px selection border drawn on the
            // body's edge.
            halka.addRoundedRect(kutu.adjusted(7, 7, -7, -7), 8, 8);
            p.setPen(QPen(Qt::white, 3, Qt::DashLine));
            p.drawPath(halka);
        }
    });
}

void MasaKarti::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor arka = QColor::fromRgba(m_renk);
    // darker(112) dims the colour while the button is held down.
    if (isDown()) arka = arka.darker(112);
    p.drawPixmap(0, 0, zemin(size(), devicePixelRatio(), arka, m_secili, m_imlec));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont baslikYazi = font();
    baslikYazi.setBold(true);
    baslikYazi.setPixelSize(16);
    QFont altYazi = font();
    altYazi.setPixelSize(m_altYazi.isEmpty() ? 12 : 13);
    const QFontMetrics bm(baslikYazi), am(altYazi);
    // The text block is centred as a whole: e.g. a 19 px title plus a 16 px line and the 2 px gap
    // make 37, so on an 80 px tile it starts at (80 - 37) / 2 = 21.
    const int yukseklik = bm.height() + (m_altYazi.isEmpty() ? 0 : am.height() + 2);
    int y = (height() - yukseklik) / 2;
    p.setFont(baslikYazi);
    // The title is elided to 12 px less than the width while drawn in a rect 8 px narrower,
    // keeping a margin at each side.
    p.drawText(QRect(4, y, width() - 8, bm.height()), Qt::AlignCenter,
               bm.elidedText(text(), Qt::ElideRight, width() - 12));
    if (!m_altYazi.isEmpty()) {
        y += bm.height() + 2;
        p.setFont(altYazi);
        p.drawText(QRect(4, y, width() - 8, am.height()), Qt::AlignCenter, m_altYazi);
    }
}
