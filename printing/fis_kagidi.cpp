#include "printing/fis_kagidi.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace {

// Monospaced glyphs are about 0.6 em wide: this pixel size fills a cell of this width.
QFont hucreYazisi(int hucreEni, bool kalin) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(qRound(hucreEni / 0.6));
    f.setBold(kalin);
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
            p.setFont(hucreYazisi(hucreEni, parca.kalin));
            for (qsizetype i = 0; i < parca.metin.size(); ++i) {
                p.save();
                p.translate(kenar() + parca.x + i * parca.karakterEni(), taban - parca.karakterBoyu());
                p.scale(parca.en, parca.yukseklik);
                p.drawText(QRectF(0, 0, hucreEni, hucreBoyu), Qt::AlignHCenter | Qt::AlignBottom,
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
