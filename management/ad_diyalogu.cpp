#include "management/ad_diyalogu.h"

#include "kit/renk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AdDiyalogu::AdDiyalogu(const QString& baslik, const QString& etiket, QWidget* ebeveyn) : Diyalog(baslik, 320, ebeveyn) {
    m_ad = alanEkle(etiket);
    // Enter in the field confirms nothing: "Ekle" is pressed by a tap (or Space) only.
    enterIleOnaylanmaz();
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::yesil), &QPushButton::clicked, this, &QDialog::accept);
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}

QString AdDiyalogu::ad() const {
    return m_ad->text();
}
