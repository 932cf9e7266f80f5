#include "kit/diyalog.h"

#include "kit/kisaltma.h"
#include "kit/pencere_yerlesimi.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/bekleme.h"

#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {
// Room kept free around a dialog on the screen.
constexpr int ekranPayi = 8;
}  // namespace

Diyalog::Diyalog(const QString& baslik, int genislik, QWidget* ebeveyn)
    : QDialog(ebeveyn),
      m_baslik(new QLabel(kisalt::satir(baslik), this)),
      m_icerikKutusu(new QWidget),
      m_eylemler(new QHBoxLayout) {
    setWindowTitle(m_baslik->text());
    setAttribute(Qt::WA_DeleteOnClose);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(24, 20, 16, 12);
    dis->setSpacing(16);
    tema::yazi(m_baslik, 20, true, renk::yazi);
    // The dialog's width is its content's; a long title (a product's name) doesn't widen it.
    tema::tekSatir(m_baslik);
    dis->addWidget(m_baslik);
    auto* kutuDuzeni = new QVBoxLayout(m_icerikKutusu);
    kutuDuzeni->setContentsMargins(0, 0, 8, 0);
    m_sayfa = new QWidget(m_icerikKutusu);
    m_icerik = new QVBoxLayout(m_sayfa);
    m_icerik->setContentsMargins(0, 0, 0, 0);
    m_icerik->setSpacing(8);
    kutuDuzeni->addWidget(m_sayfa);
    // A dialog that keeps its height when its content shrinks keeps the content at the top.
    kutuDuzeni->addStretch(1);
    m_icerikKutusu->setFixedWidth(genislik);
    m_kaydirma = new QScrollArea(this);
    m_kaydirma->setWidget(m_icerikKutusu);
    m_kaydirma->setWidgetResizable(true);
    m_kaydirma->setFrameShape(QFrame::NoFrame);
    m_kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kaydirma->setFixedWidth(genislik + 16);
    m_kaydirma->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    dis->addWidget(m_kaydirma, 1);
    m_icerikKutusu->installEventFilter(this);
    m_eylemler->addStretch(1);
    m_eylemler->setSpacing(8);
    dis->addLayout(m_eylemler);
}

bool Diyalog::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_icerikKutusu && olay->type() == QEvent::LayoutRequest) {
        _yukseklikAyarla();
        // A redraw may have made new chips.
        _secimDugmeleri();
    }
    return QDialog::eventFilter(nesne, olay);
}

void Diyalog::_secimDugmeleri() {
    for (QPushButton* d : findChildren<QPushButton*>())
        if (d->isCheckable() && d->autoDefault()) d->setAutoDefault(false);
}

void Diyalog::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        // A held Enter confirms once: the repeats are dropped, not passed on.
        if (olay->isAutoRepeat()) {
            olay->accept();
            return;
        }
        // A focused button takes Enter as a tap ("Iptal" cancels); elsewhere Enter confirms.
        auto* odak = qobject_cast<QPushButton*>(focusWidget());
        if (odak && !odak->isCheckable() && odak->window() == this && odak->isVisible()) {
            if (odak->isEnabled()) odak->click();
            olay->accept();
            return;
        }
    }
    QDialog::keyPressEvent(olay);
}

void Diyalog::anaEylem(QPushButton* dugme) {
    if (m_anaEylem && m_anaEylem != dugme) {
        m_anaEylem->setDefault(false);
        m_anaEylem->setToolTip({});
    }
    m_anaEylem = dugme;
    if (!dugme) return;
    dugme->setDefault(true);
    dugme->setToolTip(QStringLiteral("Kisayol: Enter"));
}

void Diyalog::enterIleOnaylanmaz() {
    m_enterOnaylar = false;
    anaEylem(nullptr);
}

void enterIle(QWidget* alan, std::function<void()> eylem) {
    class Suzgec : public QObject {
    public:
        Suzgec(QObject* ebeveyn, std::function<void()> e) : QObject(ebeveyn), m_eylem(std::move(e)) {}
        bool eventFilter(QObject*, QEvent* olay) override {
            if (olay->type() != QEvent::KeyPress) return false;
            auto* tus = static_cast<QKeyEvent*>(olay);
            if (tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter) return false;
            if (!tus->isAutoRepeat() && m_eylem) m_eylem();
            return true;
        }

    private:
        std::function<void()> m_eylem;
    };
    alan->installEventFilter(new Suzgec(alan, std::move(eylem)));
}

QRect Diyalog::_ekran() const {
    const QWidget* w = parentWidget() ? parentWidget()->window() : this;
    return w->screen()->availableGeometry();
}

int Diyalog::_cerceve() const {
    // The frame a window manager puts around the dialog is known only once it has framed it;
    // until then it is guessed, and a smaller real one is not taken, so the dialog has the same
    // size whenever it is measured (no window manager: none).
    return qMax(yerlesim::cerceveYuksekligi, frameGeometry().height() - height());
}

void Diyalog::_yukseklikAyarla() {
    const QMargins kenar = layout()->contentsMargins();
    // Everything but the scrolling content: margins, title, actions, the gaps between them,
    // the window manager's frame and the room kept free on the screen.
    const int sabit = kenar.top() + kenar.bottom() + 2 * layout()->spacing() + m_baslik->sizeHint().height() +
                      m_eylemler->sizeHint().height() + _cerceve() + 2 * ekranPayi;
    const int azami = qMax(120, _ekran().height() - sabit);
    const int gereken = qMin(m_icerikKutusu->layout()->sizeHint().height() + 2, azami);
    m_kaydirma->setMaximumHeight(azami);
    if (!m_yerlesti) {
        m_kaydirma->setMinimumHeight(gereken);
        return;
    }
    // Open: the actions stay under the finger. The dialog grows upward when its content grows, as
    // far as the screen leaves room above it, and keeps its height when the content shrinks; the
    // rest of the content scrolls.
    const int simdiki = m_kaydirma->minimumHeight();
    const QRect f = frameGeometry();
    const int cerceveUstu = f.height() > height() ? f.top() : geometry().top() - _cerceve();
    const int yukaridaOda = qMax(0, cerceveUstu - (_ekran().top() + ekranPayi));
    const int yeni = qMin(gereken, simdiki + yukaridaOda);
    if (yeni <= simdiki) return;
    m_kaydirma->setMinimumHeight(yeni);
    QRect g = geometry();
    g.setTop(g.top() - (yeni - simdiki));
    setGeometry(g);
    _ekrandaTut();
}

void Diyalog::_ekrandaTut() {
    const QRect ekran = _ekran().adjusted(ekranPayi, ekranPayi, -ekranPayi, -ekranPayi);
    const QRect f = frameGeometry();
    // Before the window manager has framed it, the frame's room is kept above the dialog.
    const QRect cerceveli = f.height() > height() ? f : f.adjusted(0, -_cerceve(), 0, 0);
    const QPoint yer = yerlesim::icerde(cerceveli, ekran);
    if (yer != cerceveli.topLeft()) move(pos() + (yer - cerceveli.topLeft()));
}

void Diyalog::_ilkYerlesim() {
    // Sized and placed before the window is mapped, so no window manager (openbox places a window
    // without a position at the top-left corner) decides either, and nothing jumps once shown.
    ensurePolished();
    _secimDugmeleri();
    _yukseklikAyarla();
    layout()->activate();
    resize(layout()->totalSizeHint().boundedTo(maximumSize()).expandedTo(minimumSize()));
    const QRect ekran = _ekran().adjusted(ekranPayi, ekranPayi, -ekranPayi, -ekranPayi);
    QRect f(QPoint(0, 0), QSize(width(), height() + _cerceve()));
    const QWidget* ust = parentWidget() ? parentWidget()->window() : nullptr;
    f.moveCenter(ust && ust->isVisible() ? ust->frameGeometry().center() : ekran.center());
    move(yerlesim::icerde(f, ekran));
}

void Diyalog::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // Here the content's widgets are shown and measure what they need, and the window is not yet
    // mapped: the one moment to size and place it before anyone sees it.
    if (!m_yerlesti && !olay->spontaneous()) {
        _ilkYerlesim();
        m_yerlesti = true;
    }
}

void Diyalog::hideEvent(QHideEvent* olay) {
    QDialog::hideEvent(olay);
    // Shown again after being hidden, it is placed again.
    if (!olay->spontaneous()) m_yerlesti = false;
}

void Diyalog::resizeEvent(QResizeEvent* olay) {
    QDialog::resizeEvent(olay);
    // Only sizes the dialog gave itself: the window system also reports stale ones while it maps
    // the window (the size the window was made with), and moving on those shifts the dialog.
    if (isVisible() && !olay->spontaneous()) _ekrandaTut();
}

void Diyalog::icerigiTemizle() {
    // A fresh page; the old one, with everything nested in it, goes once the event that
    // caused the redraw (often a click on one of its own controls) has been handled.
    auto* eski = m_sayfa;
    m_sayfa = new QWidget(m_icerikKutusu);
    m_icerik = new QVBoxLayout(m_sayfa);
    m_icerik->setContentsMargins(0, 0, 0, 0);
    m_icerik->setSpacing(8);
    delete m_icerikKutusu->layout()->replaceWidget(eski, m_sayfa);  // the old page's layout item
    eski->hide();
    eski->deleteLater();
    m_sayfa->show();
}

QPushButton* Diyalog::metinEylemi(const QString& metin, quint32 renk) {
    auto* d = new QPushButton(metin, this);
    tema::metinDugme(d, renk);
    d->setAutoDefault(false);
    // The actions that close a dialog without effect: Escape does what they do.
    if (metin == QLatin1String("Iptal") || metin == QLatin1String("Kapat") || metin == QLatin1String("Sonra"))
        d->setToolTip(QStringLiteral("Kisayol: Esc"));
    m_eylemler->addWidget(d);
    return d;
}

QPushButton* Diyalog::doluEylem(const QString& metin, quint32 renk) {
    auto* d = new QPushButton(metin, this);
    tema::doluDugme(d, renk);
    d->setAutoDefault(false);
    m_eylemler->addWidget(d);
    if (!m_anaEylem && m_enterOnaylar) anaEylem(d);
    return d;
}

void Diyalog::eylemEkle(QWidget* w) {
    m_eylemler->addWidget(w);
}

QLineEdit* Diyalog::alanEkle(const QString& etiket, const QString& metin, bool ustEtiket) {
    QWidget* sayfa = m_icerik->parentWidget();
    if (ustEtiket) m_icerik->addWidget(tema::etiket(etiket, 12, false, renk::soluk, sayfa));
    auto* a = new QLineEdit(metin, sayfa);
    a->setPlaceholderText(etiket);
    a->setAccessibleName(etiket);
    m_icerik->addWidget(a);
    return a;
}

QComboBox* Diyalog::secimEkle(const QString& etiket, const QStringList& girdiler, int secili) {
    QWidget* sayfa = m_icerik->parentWidget();
    m_icerik->addWidget(tema::etiket(etiket, 12, false, renk::soluk, sayfa));
    auto* kutu = new QComboBox(sayfa);
    kutu->setAccessibleName(etiket);
    kutu->addItems(girdiler);
    kutu->setCurrentIndex(secili);
    m_icerik->addWidget(kutu);
    return kutu;
}

QCoro::Task<int> diyalogBekle(QDialog* diyalog) {
    auto sonuc = std::make_shared<int>(QDialog::Rejected);
    QObject::connect(diyalog, &QDialog::finished, diyalog, [sonuc](int r) { *sonuc = r; });
    diyalog->open();
    co_await bekleme::sinyal(diyalog, &QDialog::finished);
    co_return *sonuc;
}
