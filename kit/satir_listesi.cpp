#include "kit/satir_listesi.h"

#include "kit/golgeli_kart.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kartIcPayi = 10;  // room between a card's edge and its rows
constexpr int satirArasi = 2;   // between two rows of a card
constexpr int listeKartYaricapi = 12;
constexpr int gorusPayi = 120;        // rows this far outside the view are made too, for a smooth scroll
constexpr int tahminiYukseklik = 40;  // a kind of which no row is made yet

int kartUstu() {
    return GolgeliKart::golgePayi().top() + kartIcPayi;
}
int kartAlti() {
    return GolgeliKart::golgePayi().bottom() + kartIcPayi;
}
int kartYani() {
    return GolgeliKart::golgePayi().left() + kartIcPayi;
}
}  // namespace

SatirListesi::SatirListesi(Yapici yapici, Metinler metinler, QWidget* ebeveyn, int kenar, int aralik)
    : QAbstractScrollArea(ebeveyn),
      m_yapici(std::move(yapici)),
      m_metinler(std::move(metinler)),
      m_kenar(kenar),
      m_aralik(aralik),
      m_gorusPayi(gorusPayi) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The screen's own background under the cards, as in a scroll area; no role of its own, so
    // the rows' labels draw with their window text colour, not the text colour of a Base.
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::NoRole);
    // A redraw's place is taken back once the list is tall enough again, unless the user
    // scrolls meanwhile.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_bekleyenYer.reset(); });
}

void SatirListesi::doldur(std::vector<Satir> satirlar) {
    const int yer = m_bekleyenYer.value_or(verticalScrollBar()->value());
    m_bekleyenYer.reset();
    while (!m_yapilan.empty()) _birak(m_yapilan.begin()->first);
    m_satirlar = std::move(satirlar);
    m_ozelYukseklik.clear();
    _genislikDenetle();
    if (yer > 0) m_bekleyenYer = yer;
    _hesapla();
    // The first frame makes only the rows in view; those just outside it follow at the next turn.
    m_gorusPayi = 0;
    _yerlestir();
    m_gorusPayi = gorusPayi;
    QTimer::singleShot(0, this, [this] { _yerlestir(); });
}

QWidget* SatirListesi::yapilmis(int sira) const {
    const auto it = m_yapilan.find(sira);
    return it == m_yapilan.end() ? nullptr : it->second;
}

int SatirListesi::_yukseklik(int sira) const {
    if (const auto it = m_ozelYukseklik.find(sira); it != m_ozelYukseklik.end()) return it->second;
    const auto it = m_turYuksekligi.find(m_satirlar[sira].tur);
    return it == m_turYuksekligi.end() ? tahminiYukseklik : it->second;
}

int SatirListesi::_satirGenisligi() const {
    return qMax(0, viewport()->width() - 2 * (m_kenar + kartYani()));
}

int SatirListesi::_genislik(int sira) const {
    return m_satirlar[sira].kartsiz ? qMax(0, viewport()->width() - 2 * m_kenar) : _satirGenisligi();
}

// The room a row's card keeps above and below it; none for a row outside the cards.
int SatirListesi::_ustPayi(int sira) const {
    return m_satirlar[sira].kartsiz ? 0 : kartUstu();
}
int SatirListesi::_altPayi(int sira) const {
    return m_satirlar[sira].kartsiz ? 0 : kartAlti();
}

int SatirListesi::_olc(int sira, QWidget* w) const {
    w->ensurePolished();
    const int h = w->hasHeightForWidth() ? w->heightForWidth(_genislik(sira)) : w->sizeHint().height();
    return qMax(h, w->minimumSizeHint().height());
}

void SatirListesi::_genislikDenetle() {
    // Wrapped texts wrap anew at another width: the rows made now are measured again.
    if (_satirGenisligi() == m_olculenGenislik) return;
    m_olculenGenislik = _satirGenisligi();
    m_turYuksekligi.clear();
    m_ozelYukseklik.clear();
    for (const auto& [sira, w] : m_yapilan) _olcVeKaydet(sira, w);
}

bool SatirListesi::_olcVeKaydet(int sira, QWidget* w) {
    // The first row made of a kind gives the kind its height.
    const int h = _olc(sira, w);
    const auto tur = m_turYuksekligi.find(m_satirlar[sira].tur);
    if (tur == m_turYuksekligi.end()) {
        m_turYuksekligi[m_satirlar[sira].tur] = h;
        return true;
    }
    if (h == _yukseklik(sira)) return false;
    if (h == tur->second)
        m_ozelYukseklik.erase(sira);
    else
        m_ozelYukseklik[sira] = h;
    return true;
}

void SatirListesi::_hesapla() {
    const int n = sayi();
    m_ust.resize(n);
    m_kartlar.clear();
    int alt = m_kenar;     // the bottom of what is placed so far
    bool kartta = false;  // the row above is in a card
    for (int i = 0; i < n; ++i) {
        const Satir& s = m_satirlar[i];
        // A row after a card or after a row outside the cards stands one gap below it.
        const int sonraki = i == 0 ? m_kenar : alt + (kartta ? kartAlti() : 0) + m_aralik;
        int y;
        if (s.kartsiz) {
            y = sonraki + s.ustBosluk;
            kartta = false;
        } else if (s.kartBasi || !kartta) {
            y = sonraki + kartUstu();
            m_kartlar.push_back({i, i});
            kartta = true;
        } else {
            y = alt + satirArasi + s.ustBosluk;
            m_kartlar.back().second = i;
        }
        m_ust[i] = y;
        alt = y + _yukseklik(i);
    }
    m_toplam = n ? alt + (kartta ? kartAlti() : 0) + m_kenar : 0;

    QScrollBar* cubuk = verticalScrollBar();
    const int gorunen = viewport()->height();
    m_kilit = true;
    cubuk->setRange(0, qMax(0, m_toplam - gorunen));
    cubuk->setPageStep(gorunen);
    cubuk->setSingleStep(24);
    if (m_bekleyenYer) {
        cubuk->setValue(qMin(*m_bekleyenYer, cubuk->maximum()));
        if (cubuk->maximum() >= *m_bekleyenYer) m_bekleyenYer.reset();
    }
    m_kilit = false;
}

QWidget* SatirListesi::_yap(int sira) {
    if (QWidget* w = yapilmis(sira)) return w;
    QWidget* w = m_yapici(sira, viewport());
    m_yapilan[sira] = w;
    return w;
}

void SatirListesi::_birak(int sira) {
    const auto it = m_yapilan.find(sira);
    if (it == m_yapilan.end()) return;
    QWidget* w = it->second;
    m_yapilan.erase(it);
    // Later: the row may be the sender of what is running now (a tap that reloads).
    w->hide();
    w->deleteLater();
}

void SatirListesi::_yerlestir() {
    if (m_kilit) return;
    const int n = sayi();
    QScrollBar* cubuk = verticalScrollBar();
    // A view not laid out yet counts as its window's height.
    const int gorunen = viewport()->height() > 1 ? viewport()->height() : window()->height();
    int ilk = 0;
    int son = -1;
    // A kind not measured yet has an estimated height until its first row is made: a few passes.
    for (int tur = 0; tur < 4; ++tur) {
        const int ust = cubuk->value() - m_gorusPayi;
        const int alt = cubuk->value() + gorunen + m_gorusPayi;
        // The first row whose bottom is below the top of what is made.
        ilk = static_cast<int>(std::upper_bound(m_ust.begin(), m_ust.end(), ust) - m_ust.begin());
        if (ilk > 0 && m_ust[ilk - 1] + _yukseklik(ilk - 1) > ust) --ilk;
        // The row at the top of the view stays where it is if rows change their heights.
        const int capa =
            n ? qMax(0,
                     static_cast<int>(std::upper_bound(m_ust.begin(), m_ust.end(), cubuk->value()) - m_ust.begin()) - 1)
              : -1;
        const int capaYeri = capa >= 0 ? m_ust[capa] - cubuk->value() : 0;
        bool degisti = false;
        son = ilk - 1;
        for (int i = ilk; i < n && m_ust[i] < alt; ++i) {
            son = i;
            // Made rows were measured when made (or at the last change of width).
            if (yapilmis(i)) continue;
            degisti |= _olcVeKaydet(i, _yap(i));
        }
        if (!degisti) break;
        _hesapla();
        if (capa >= 0) {
            m_kilit = true;
            cubuk->setValue(m_ust[capa] - capaYeri);
            m_kilit = false;
        }
    }
    // Rows far out are let go, but not the one holding the keyboard focus.
    QWidget* odak = QApplication::focusWidget();
    std::vector<int> birakilacak;
    for (const auto& [sira, w] : m_yapilan)
        if ((sira < ilk || sira > son) && !(odak && w->isAncestorOf(odak))) birakilacak.push_back(sira);
    for (int sira : birakilacak) _birak(sira);

    for (const auto& [sira, w] : m_yapilan) {
        const int x = m_satirlar[sira].kartsiz ? m_kenar : m_kenar + kartYani();
        w->setGeometry(x, m_ust[sira] - cubuk->value(), _genislik(sira), _yukseklik(sira));
        if (w->isHidden()) w->show();
    }
    viewport()->update();
}

void SatirListesi::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    _genislikDenetle();
    _hesapla();
    _yerlestir();
}

void SatirListesi::scrollContentsBy(int, int) {
    _yerlestir();
}

bool SatirListesi::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::Paint) return QAbstractScrollArea::viewportEvent(e);
    // The cards under the rows.
    const QRect alan = static_cast<QPaintEvent*>(e)->rect();
    QPainter p(viewport());
    const int kaydirma = verticalScrollBar()->value();
    for (const auto& [ilk, son] : m_kartlar) {
        const int ust = m_ust[ilk] - kartUstu() - kaydirma;
        const int alt = m_ust[son] + _yukseklik(son) + kartAlti() - kaydirma;
        if (alt < alan.top()) continue;
        if (ust > alan.bottom()) break;
        GolgeliKart::boya(p, QRect(m_kenar, ust, viewport()->width() - 2 * m_kenar, alt - ust), listeKartYaricapi,
                          0xFFFFFFFF);
    }
    return true;
}

void SatirListesi::satirGoster(int sira) {
    if (sira < 0 || sira >= sayi()) return;
    m_bekleyenYer.reset();
    QScrollBar* cubuk = verticalScrollBar();
    const int gorunen = viewport()->height();
    // The first row is shown with the list's own margin above it.
    const int ust = sira == 0 ? 0 : m_ust[sira] - _ustPayi(sira);
    const int alt = m_ust[sira] + _yukseklik(sira) + _altPayi(sira);
    if (ust < cubuk->value())
        cubuk->setValue(ust);
    else if (alt > cubuk->value() + gorunen)
        cubuk->setValue(alt - gorunen);
    _yerlestir();
}

bool SatirListesi::goster(const QString& metin) {
    for (int i = 0; i < sayi(); ++i)
        if (m_metinler(i).contains(metin)) {
            satirGoster(i);
            return true;
        }
    return false;
}

int SatirListesi::_satirIn(QWidget* w) const {
    for (const auto& [sira, satir] : m_yapilan)
        if (w && (satir == w || satir->isAncestorOf(w))) return sira;
    return -1;
}

namespace {
// The controls of a row that Tab stops at, in the row's order.
QList<QWidget*> durak(QWidget* satir) {
    QList<QWidget*> sonuc;
    for (QWidget* w : satir->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) sonuc << w;
    return sonuc;
}
}  // namespace

bool SatirListesi::focusNextPrevChild(bool ileri) {
    // Tab walks the rows in list order, making and scrolling to the next one as it goes; the
    // widgets' own focus chain follows the order they were made in, not the list's.
    QWidget* odak = QApplication::focusWidget();
    int sira = _satirIn(odak);
    if (sira < 0 && odak != this) return QAbstractScrollArea::focusNextPrevChild(ileri);
    const int adim = ileri ? 1 : -1;
    if (sira >= 0) {
        const QList<QWidget*> duraklar = durak(yapilmis(sira));
        const qsizetype yer = duraklar.indexOf(odak) + adim;
        if (yer >= 0 && yer < duraklar.size()) {
            satirGoster(sira);
            duraklar[yer]->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } else if (!ileri) {
        return QAbstractScrollArea::focusNextPrevChild(ileri);
    } else {
        // From the list itself into its first row in view.
        const int ust = verticalScrollBar()->value();
        sira = static_cast<int>(std::lower_bound(m_ust.begin(), m_ust.end(), ust) - m_ust.begin()) - 1;
    }
    for (int i = sira + adim; i >= 0 && i < sayi(); i += adim) {
        satirGoster(i);
        QWidget* satir = yapilmis(i);
        const QList<QWidget*> duraklar = satir ? durak(satir) : QList<QWidget*>{};
        if (duraklar.isEmpty()) continue;
        (ileri ? duraklar.first() : duraklar.last())->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (!ileri) {
        setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Past the last row: the first control after the list.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(ileri);
}
