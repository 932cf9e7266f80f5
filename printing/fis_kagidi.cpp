#include "printing/fis_kagidi.h"

#include "kit/gomulu_yazi.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace {

// Monospaced glyphs are about 0.6 em wide: that pixel size fills a cell of this width. The font's
// whole height (the marks above capitals, as in G with a breve or a dotted I, included) must fit the
// cell too: font B's cell is short for its width, so there the height decides.
QFont hucreYazisi(int hucreEni, int hucreBoyu, bool kalin) {
    QFont f(gomulu_yazi::esGenislikli());
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(kalin);
    int boyut = qRound(hucreEni / 0.6);
    f.setPixelSize(boyut);
    while (boyut > 6 && QFontMetricsF(f).height() > hucreBoyu) f.setPixelSize(--boyut);
    return f;
}

}  // namespace

FisKagidi::FisKagidi(yorum::Kagit kagit, QWidget* ebeveyn) : QWidget(ebeveyn), m_kagit(std::move(kagit)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Fis"));
    // What the paper says, for screen readers and UI automation.
    setAccessibleDescription(m_kagit.metin().join(QLatin1Char('\n')));
}

int FisKagidi::kagitEni() const {
    return m_kagit.mm * 8;
}

QSize FisKagidi::sizeHint() const {
    return {kagitEni(), UST_BOSLUK + m_kagit.uzunluk};
}

void FisKagidi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, kagitEni(), height()), tema::renk(renk::beyaz));
    p.setPen(tema::renk(renk::ayirac));
    p.drawRect(QRect(0, 0, kagitEni() - 1, height() - 1));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    for (const yorum::Satir& satir : m_kagit.satirlar) {
        const int taban = UST_BOSLUK + satir.y + satir.taban;
        for (const yorum::Parca& parca : satir.parcalar) {
            // Glyphs are drawn at normal size into a normal cell, then stretched like the printer does.
            const int hucreEni = parca.yaziB ? 9 : 12;
            const int hucreBoyu = parca.yaziB ? 17 : 24;
            p.setFont(hucreYazisi(hucreEni, hucreBoyu, parca.kalin));
            for (qsizetype i = 0; i < parca.metin.size(); ++i) {
                p.save();
                p.translate(kenar() + parca.x + i * parca.karakterEni(), taban - parca.karakterBoyu());
                p.scale(parca.en, parca.yukseklik);
                // Never clipped to the cell: a glyph is drawn whole, like the printer prints it.
                p.drawText(QRectF(0, 0, hucreEni, hucreBoyu), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip,
                           parca.metin.mid(i, 1));
                p.restore();
            }
        }
    }
    QPen kesik(tema::renk(renk::gri));
    kesik.setStyle(Qt::DashLine);
    p.setPen(kesik);
    for (int y : m_kagit.kesimler) p.drawLine(0, UST_BOSLUK + y - 1, kagitEni(), UST_BOSLUK + y - 1);
}
