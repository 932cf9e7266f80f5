/*
 * Builds a fixed-size red pill holding an offline icon and a fixed message, and follows Baglanti's
 * degisti signal so it is visible just while the service is unreachable. Its first visibility is
 * read from Baglanti's current state, so it is right before any signal arrives.
 */
#include "kit/baglanti_gostergesi.h"

#include "kit/ikon.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/baglanti.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

BaglantiGostergesi::BaglantiGostergesi(QWidget* ebeveyn) : QFrame(ebeveyn) {
    setObjectName(u"baglantiGostergesi"_s);
    setAttribute(Qt::WA_StyledBackground);
    // A pill centred in the bar, not a block as tall as the bar.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(u"#baglantiGostergesi { background: %1; border-radius: 10px; }"_s.arg(tema::css(renk::kirmizi)));
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(10, 4, 12, 4);
    duzen->setSpacing(6);
    auto* simge = new QLabel(this);
    simge->setPixmap(ikon::resim("cloud_off", Qt::white, 18));
    duzen->addWidget(simge);
    duzen->addWidget(tema::etiket(metin(), 14, true, renk::beyaz, this));
    setAccessibleName(metin());
    // This widget is the connection's context, so the connection ends when the widget is
    // destroyed.
    connect(&Baglanti::ornek(), &Baglanti::degisti, this, [this](bool u) { _izle(u); });
    setVisible(!Baglanti::ornek().ulasilabilir());
}

QString BaglantiGostergesi::metin() {
    return u"Servise ulasilamiyor"_s;
}

void BaglantiGostergesi::_izle(bool ulasilabilir) {
    setVisible(!ulasilabilir);
    // Heard by assistive technology when it appears, as the message bar is.
    if (!ulasilabilir) {
        // Each report of the service being unreachable raises an alert; becoming reachable only
        // hides the pill.
        QAccessibleEvent uyari(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&uyari);
    }
}
