/*
 * Runs the bottom message bar. goster sets the colour and text, fits the bar across the bottom of
 * its parent, and restarts a single-shot timer that hides it. A new message therefore replaces the
 * old one and gets the full time again. The bar watches its parent's resizes to stay fitted, and
 * mesaj reaches it through the main window.
 */
#include "app/mesaj_cubugu.h"

#include "app/kasa_app.h"
#include "app/renk.h"
#include "app/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

MesajCubugu::MesajCubugu(QWidget* ebeveyn) : QFrame(ebeveyn), m_etiket(new QLabel(this)) {
    setObjectName(QStringLiteral("mesajCubugu"));
    setAttribute(Qt::WA_StyledBackground);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(24, 14, 24, 14);
    duzen->addWidget(m_etiket);
    m_etiket->setWordWrap(true);
    tema::yazi(m_etiket, 14, false, renk::beyaz);
    m_zamanlayici.setSingleShot(true);
    connect(&m_zamanlayici, &QTimer::timeout, this, &QWidget::hide);
    // The bar filters its parent's events to catch Resize; this constructor needs a non-null
    // parent.
    ebeveyn->installEventFilter(this);
    hide();
}

void MesajCubugu::goster(const QString& metin, std::optional<quint32> renk) {
    m_renk = renk.value_or(renk::mesajVarsayilan);
    setStyleSheet(QStringLiteral("#mesajCubugu { background: %1; }").arg(tema::css(m_renk)));
    m_etiket->setText(metin);
    yerlestir();
    show();
    raise();
    // start restarts a timer that is already running, so the shown time counts from the latest
    // message.
    m_zamanlayici.start(sureMs);
}

QString MesajCubugu::metin() const {
    return m_etiket->text();
}

void MesajCubugu::yerlestir() {
    if (!parentWidget()) return;
    // With word wrap, heightForWidth gives the wrapped text's height at the parent's width;
    // sizeHint is used when it returns zero or less.
    const int yukseklik =
        heightForWidth(parentWidget()->width()) > 0 ? heightForWidth(parentWidget()->width()) : sizeHint().height();
    setGeometry(0, parentWidget()->height() - yukseklik, parentWidget()->width(), yukseklik);
}

bool MesajCubugu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == parentWidget() && olay->type() == QEvent::Resize) yerlestir();
    return QFrame::eventFilter(nesne, olay);
}

void mesaj(const QString& metin, std::optional<quint32> renk) {
    if (KasaApp* app = KasaApp::ornek()) app->mesajCubugu()->goster(metin, renk);
}
