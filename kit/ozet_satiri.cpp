#include "kit/ozet_satiri.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QHBoxLayout>
#include <QLabel>

OzetSatiri::OzetSatiri(const QString& etiket, const QString& deger, bool buyuk, std::optional<quint32> renk,
                       QWidget* ebeveyn)
    : QWidget(ebeveyn) {
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(0, 2, 0, 2);
    m_etiket = tema::etiket(etiket, buyuk ? 16 : 13, false, renk::koyuGri, this);
    // Black at 87 % opacity unless a colour is given; the large value is always green.
    m_deger = tema::etiket(deger, buyuk ? 20 : 14, true, buyuk ? renk::yesil : renk.value_or(renk::yazi87), this);
    d->addWidget(m_etiket);
    d->addStretch(1);
    d->addWidget(m_deger);
}
