/*
 * Builds the title bar as one row: a back button or an 8-pixel gap, an optional icon, the title
 * taking all spare width, then a nested row of actions that eylemEkle and widgetEkle fill in call
 * order. The style rules are scoped by the object name, so the band colour and the hover of tool
 * buttons reach only this bar and its children. The back button only emits geri; what going back
 * means is up to whoever connects it.
 */
#include "kit/ust_bar.h"

#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

UstBar::UstBar(const QString& baslik, QWidget* ebeveyn, quint32 renk, const char* ikonAdi, bool geriVar)
    : QFrame(ebeveyn), m_baslik(new QLabel(kisalt::satir(baslik), this)), m_eylemler(new QHBoxLayout) {
    setObjectName(QStringLiteral("ustBar"));
    setAttribute(Qt::WA_StyledBackground);
    // Hover lightens with translucent white whatever the band colour. A 24px icon with 8px padding
    // makes a 40px button, and the 20px radius turns it into a circle.
    setStyleSheet(QStringLiteral("#ustBar { background: %1; }"
                                 "#ustBar QToolButton { border: none; border-radius: 20px; padding: 8px; }"
                                 "#ustBar QToolButton:hover { background: rgba(255,255,255,40); }")
                      .arg(tema::css(renk)));
    setFixedHeight(56);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(8, 0, 12, 0);
    duzen->setSpacing(8);
    if (geriVar) {
        auto* geriDugme = new QToolButton(this);
        geriDugme->setIcon(ikon::ikon("arrow_back", Qt::white, 24));
        geriDugme->setIconSize({24, 24});
        tema::ipucu(geriDugme, QStringLiteral("Geri"));
        geriDugme->setCursor(Qt::PointingHandCursor);
        connect(geriDugme, &QToolButton::clicked, this, &UstBar::geri);
        duzen->addWidget(geriDugme);
    } else {
        duzen->addSpacing(8);
    }
    if (ikonAdi) {
        auto* i = new QLabel(this);
        i->setPixmap(ikon::resim(ikonAdi, Qt::white, 26));
        duzen->addWidget(i);
    }
    tema::yazi(m_baslik, 20, true, renk::beyaz);
    // A long title (a business name) gives way to the actions.
    tema::tekSatir(m_baslik);
    // Stretch 1 on the title pushes the actions to the right edge.
    duzen->addWidget(m_baslik, 1);
    m_eylemler->setSpacing(4);
    duzen->addLayout(m_eylemler);
}

void UstBar::baslikAyarla(const QString& baslik) {
    // Shortened here too, so baslik() returns the shortened text, not the one passed in.
    m_baslik->setText(kisalt::satir(baslik));
}
QString UstBar::baslik() const {
    return m_baslik->text();
}

QToolButton* UstBar::eylemEkle(const char* ikonAdi, const QString& ipucu) {
    auto* d = new QToolButton(this);
    d->setIcon(ikon::ikon(ikonAdi, Qt::white, 24));
    d->setIconSize({24, 24});
    tema::ipucu(d, ipucu);
    d->setCursor(Qt::PointingHandCursor);
    m_eylemler->addWidget(d);
    return d;
}

void UstBar::widgetEkle(QWidget* w) {
    m_eylemler->addWidget(w);
}
