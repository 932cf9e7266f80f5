#include "kit/kart_listesi.h"

#include <QFrame>
#include <QScrollBar>
#include <QVBoxLayout>

KartListesi::KartListesi(QWidget* ebeveyn, int kenar, int aralik) : QScrollArea(ebeveyn) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* sayfa = new QWidget;
    m_sutun = new QVBoxLayout(sayfa);
    m_sutun->setContentsMargins(kenar, kenar, kenar, kenar);
    m_sutun->setSpacing(aralik);
    setWidget(sayfa);
    // A redraw's new cards arrive before their layout: the old place is taken back once the
    // column is tall enough again, unless the user scrolls meanwhile.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int azami) {
        if (!m_bekleyenYer) return;
        verticalScrollBar()->setValue(qMin(*m_bekleyenYer, azami));
        if (azami >= *m_bekleyenYer) m_bekleyenYer.reset();
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_bekleyenYer.reset(); });
}

QVBoxLayout* KartListesi::bosalt() {
    const int yer = m_bekleyenYer.value_or(verticalScrollBar()->value());
    while (m_sutun->count() > 0) {
        QLayoutItem* oge = m_sutun->takeAt(0);
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    if (yer > 0) m_bekleyenYer = yer;
    return m_sutun;
}
