/*
 * Builds a management-list row as a horizontal layout whose stretching middle is a column of title
 * over subtitle. basaKoy puts widgets in front of that column, while dugme and sonaKoy append at
 * the right in call order, so buttons and other widgets interleave as they are added.
 */
#include "kit/liste_satiri.h"

#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ListeSatiri::ListeSatiri(const QString& baslik, const QString& altBaslik, QWidget* ebeveyn) : QWidget(ebeveyn) {
    m_satir = new QHBoxLayout(this);
    m_satir->setContentsMargins(12, 6, 6, 6);
    m_satir->setSpacing(8);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    // Only the title is bounded to one line with kisalt::satir; the subtitle is shown as given.
    m_baslik = tema::etiket(kisalt::satir(baslik), 15, false, renk::yazi, this);
    m_baslik->setWordWrap(true);
    m_altBaslik = tema::etiket(altBaslik, 13, false, renk::soluk, this);
    m_altBaslik->setWordWrap(true);
    // An empty subtitle is hidden so it leaves no gap under the title.
    m_altBaslik->setVisible(!altBaslik.isEmpty());
    metinler->addWidget(m_baslik);
    metinler->addWidget(m_altBaslik);
    m_satir->addLayout(metinler, 1);
}

void ListeSatiri::soluk() {
    tema::yazi(m_baslik, 15, false, renk::gri);
    QFont f = m_baslik->font();
    f.setStrikeOut(true);
    m_baslik->setFont(f);
}

void ListeSatiri::basaKoy(QWidget* w) {
    // Index 0 puts the widget before the text column; a second call lands in front of the first.
    m_satir->insertWidget(0, w, 0, Qt::AlignVCenter);
}

QToolButton* ListeSatiri::dugme(const char* ikonAdi, quint32 renk, const QString& ad, bool ipucuVar, int boyut) {
    auto* d = new QToolButton(this);
    d->setIcon(ikon::ikon(ikonAdi, tema::renk(renk), boyut));
    d->setIconSize({boyut, boyut});
    d->setAutoRaise(true);
    d->setCursor(Qt::PointingHandCursor);
    if (ipucuVar)
        tema::ipucu(d, ad);
    else
        d->setAccessibleName(ad);
    m_satir->addWidget(d, 0, Qt::AlignVCenter);
    return d;
}

void ListeSatiri::sonaKoy(QWidget* w) {
    m_satir->addWidget(w, 0, Qt::AlignVCenter);
}
