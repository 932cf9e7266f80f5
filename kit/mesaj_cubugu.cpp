/*
 * Shows a coloured message bar that hides itself sureMs after each goster, and makes screen
 * readers treat it as an alert. An accessibility factory, installed by the first bar built, gives
 * MesajCubugu widgets an interface whose name is the label's text; goster sends a name change
 * before the alert so the new text is what gets read. The free mesaj function passes a message to
 * the navigator's bar when a navigator exists.
 */
#include "kit/mesaj_cubugu.h"

#include "kit/gezgin.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Screen readers announce the bar as an alert and read its message as its name.
class MesajErisimi : public QAccessibleWidget {
public:
    explicit MesajErisimi(QWidget* w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<MesajCubugu*>(widget())->metin();
        return QAccessibleWidget::text(t);
    }
};

// Returning null for any other class lets Qt go on to other factories and its default interfaces.
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("MesajCubugu") && nesne && nesne->isWidgetType())
        return new MesajErisimi(static_cast<QWidget*>(nesne));
    return nullptr;
}

}  // namespace

MesajCubugu::MesajCubugu(QWidget* ebeveyn) : QFrame(ebeveyn), m_etiket(new QLabel(this)) {
    // A function-local static is initialised once per process, so the factory is installed once
    // however many bars are made.
    static const bool fabrikaKuruldu = [] {
        QAccessible::installFactory(erisimFabrikasi);
        return true;
    }();
    Q_UNUSED(fabrikaKuruldu);
    setObjectName(QStringLiteral("mesajCubugu"));
    setAttribute(Qt::WA_StyledBackground);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(24, 14, 24, 14);
    duzen->addWidget(m_etiket);
    m_etiket->setWordWrap(true);
    tema::yazi(m_etiket, 14, false, renk::beyaz);
    m_zamanlayici.setSingleShot(true);
    connect(&m_zamanlayici, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MesajCubugu::goster(const QString& metin, std::optional<quint32> renk) {
    m_renk = renk.value_or(renk::mesajVarsayilan);
    // The rule matches the bar by object name and is set on each call, so every message may carry
    // its own colour.
    setStyleSheet(QStringLiteral("#mesajCubugu { background: %1; }").arg(tema::css(m_renk)));
    m_etiket->setText(kisalt::paragraf(metin));
    show();
    // Restarting the single-shot timer gives a new message the full time even if an older one was
    // still showing.
    m_zamanlayici.start(sureMs);
    QAccessibleEvent ad(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ad);
    QAccessibleEvent uyari(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&uyari);
}

QString MesajCubugu::metin() const {
    return m_etiket->text();
}

void mesaj(const QString& metin, std::optional<quint32> renk) {
    if (Gezgin* g = Gezgin::ornek()) g->mesajCubugu()->goster(metin, renk);
}
