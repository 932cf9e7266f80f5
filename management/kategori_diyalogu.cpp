#include "management/kategori_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

KategoriDiyalogu::KategoriDiyalogu(const std::vector<const Json*>& anaKategoriler, QWidget* ebeveyn)
    : Diyalog(u"Kategori Ekle"_s, 340, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    m_ad = new QLineEdit(sayfa);
    m_ad->setPlaceholderText(u"Kategori adi"_s);
    m_ad->setAccessibleName(u"Kategori adi"_s);
    icerik()->addWidget(m_ad);
    icerik()->addWidget(tema::etiket(u"Ust kategori"_s, 12, false, renk::soluk, sayfa));
    auto* ust = new QComboBox(sayfa);
    ust->setAccessibleName(u"Ust kategori"_s);
    std::vector<Json> degerler{Json(0)};
    ust->addItem(u"Ana kategori (ust yok)"_s);
    for (const Json* k : anaKategoriler) {
        ust->addItem(json::metinBicimi(*k, "ad") + u" altina"_s);
        const Json* id = json::al(*k, "id");
        degerler.push_back(id ? *id : Json(nullptr));
    }
    ust->setCurrentIndex(0);
    icerik()->addWidget(ust);
    connect(ust, &QComboBox::activated, this, [this, degerler](int i) { m_ust = degerler[static_cast<size_t>(i)]; });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    // The name can be typed at once.
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}

QString KategoriDiyalogu::ad() const {
    return m_ad->text().trimmed();
}
