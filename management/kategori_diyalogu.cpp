/*
 * Builds the category dialog: a name field and a parent choice whose entries map by index to the
 * parents' ids. m_ust changes only when the user picks an entry.
 */
#include "management/kategori_diyalogu.h"

#include "kit/kisaltma.h"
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
    m_ad = alanEkle(u"Kategori adi"_s);
    QStringList girdiler{u"Ana kategori (ust yok)"_s};
    // girdiler and degerler stay aligned by index; entry 0 is the main-category choice with value
    // 0.
    std::vector<Json> degerler{Json(0)};
    for (const Json* k : anaKategoriler) {
        girdiler << kisalt::satir(json::metinBicimi(*k, "ad") + u" altina"_s);
        degerler.push_back(json::deger(*k, "id"));
    }
    auto* ust = secimEkle(u"Ust kategori"_s, girdiler, 0);
    // degerler is copied into the lambda because the handler outlives the constructor; m_ust stays
    // 0 until an entry is activated.
    connect(ust, &QComboBox::activated, this, [this, degerler](int i) { m_ust = degerler[static_cast<size_t>(i)]; });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    // The name can be typed at once.
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}

QString KategoriDiyalogu::ad() const {
    return m_ad->text().trimmed();
}
