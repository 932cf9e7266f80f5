/*
 * Keeps its items in order in m_ogeler and owns them, deleting each on destruction. setGeometry
 * and heightForWidth both go through yerlestir: with uygula it places the items, without it only
 * measures, so the height reported for a width is the height the items really take at that width.
 * Hidden widgets take no room in either case.
 */
#include "kit/akis_duzeni.h"

#include <QWidget>

AkisDuzeni::AkisDuzeni(QWidget* ebeveyn, int yatayAra, int dikeyAra)
    : QLayout(ebeveyn), m_yatay(yatayAra), m_dikey(dikeyAra) {
    // No margins at first, so placement starts at the given rect's corner unless margins are set
    // later.
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni() {
    while (QLayoutItem* oge = takeAt(0)) delete oge;
}

QLayoutItem* AkisDuzeni::takeAt(int i) {
    // An index out of range gives null, as QLayout expects, instead of calling QList::takeAt with
    // it.
    return i >= 0 && i < m_ogeler.size() ? m_ogeler.takeAt(i) : nullptr;
}

void AkisDuzeni::setGeometry(const QRect& alan) {
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

QSize AkisDuzeni::minimumSize() const {
    QSize boyut;
    // The minimum is the largest single item, since any item may stand alone on a row.
    for (const QLayoutItem* oge : m_ogeler) boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins k = contentsMargins();
    return boyut + QSize(k.left() + k.right(), k.top() + k.bottom());
}

int AkisDuzeni::yerlestir(const QRect& alan, bool uygula) const {
    const QMargins k = contentsMargins();
    const QRect ic = alan.adjusted(k.left(), k.top(), -k.right(), -k.bottom());
    int x = ic.x(), y = ic.y(), satirYuksekligi = 0;
    for (QLayoutItem* oge : m_ogeler) {
        if (oge->widget() && oge->widget()->isHidden()) continue;
        const QSize boyut = oge->sizeHint();
        // Wraps only once the row holds an item of some height, so an item wider than the area
        // stays alone on its row and overflows. Example: inner right edge 99, widths 60, spacing
        // 12: the second item would reach 132, past 100, and goes to a new row.
        if (x + boyut.width() > ic.right() + 1 && satirYuksekligi > 0) {
            x = ic.x();
            y += satirYuksekligi + m_dikey;
            satirYuksekligi = 0;
        }
        if (uygula) oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + m_yatay;
        satirYuksekligi = qMax(satirYuksekligi, boyut.height());
    }
    // Measured from the area's top, including the top margin through ic, plus the bottom margin;
    // with no items it is just the two margins.
    return y + satirYuksekligi - alan.y() + k.bottom();
}
