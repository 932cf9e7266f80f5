#include "kit/kart_listesi.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// What one turn of the event loop may spend on making cards once the first frame is drawn.
constexpr qint64 turSuresiMs = 8;
}  // namespace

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

void KartListesi::doldur(std::vector<Yapici> yapicilar) {
    QVBoxLayout* sutun = bosalt();
    ++m_kusak;
    m_yapicilar = std::move(yapicilar);
    m_sira = 0;
    sutun->addStretch(1);
    // The first turn makes what the view shows (and a little more), whatever it costs.
    // (A view not laid out yet counts as its window's height.)
    const int hedef = qMax(viewport()->height(), window()->height()) + 200;
    int yukseklik = 0;
    while (m_sira < m_yapicilar.size() && yukseklik < hedef) {
        QWidget* kart = m_yapicilar[m_sira++](widget());
        sutun->insertWidget(sutun->count() - 1, kart);
        kart->show();
        yukseklik += kart->sizeHint().height() + sutun->spacing();
    }
    if (!tamamlandi()) {
        const quint64 kusak = m_kusak;
        QTimer::singleShot(0, this, [this, kusak] { _devam(kusak); });
    }
}

void KartListesi::_devam(quint64 kusak) {
    if (kusak != m_kusak) return;
    QElapsedTimer sure;
    sure.start();
    while (m_sira < m_yapicilar.size() && sure.elapsed() < turSuresiMs) {
        QWidget* kart = m_yapicilar[m_sira++](widget());
        m_sutun->insertWidget(m_sutun->count() - 1, kart);
        kart->show();
    }
    if (!tamamlandi()) QTimer::singleShot(0, this, [this, kusak] { _devam(kusak); });
}

QVBoxLayout* KartListesi::bosalt() {
    ++m_kusak;
    m_yapicilar.clear();
    m_sira = 0;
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
