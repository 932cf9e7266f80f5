#include "management/recete_kalem_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "management/recete_kurallari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
Json kimlik(const Json& kayit) {
    const Json* id = json::al(kayit, "id");
    return id ? *id : Json(nullptr);
}
}  // namespace

ReceteKalemDiyalogu::ReceteKalemDiyalogu(const Json& hammaddeler, QWidget* ebeveyn)
    : Diyalog(u"Receteye Hammadde Ekle"_s, 340, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(u"Hammadde"_s, 12, false, renk::soluk, sayfa));
    auto* secim = new QComboBox(sayfa);
    secim->setAccessibleName(u"Hammadde"_s);
    std::vector<Json> idler;
    for (const Json& h : hammaddeler) {
        secim->addItem(recete::hammaddeSecenegi(h));
        idler.push_back(kimlik(h));
    }
    if (!idler.empty()) m_hammaddeId = idler.front();
    secim->setCurrentIndex(0);
    icerik()->addWidget(secim);
    connect(secim, &QComboBox::activated, this, [this, idler](int i) { m_hammaddeId = idler[static_cast<size_t>(i)]; });
    icerik()->addWidget(tema::etiket(u"Miktar (1 urun icin)"_s, 12, false, renk::soluk, sayfa));
    m_miktar = new QLineEdit(sayfa);
    m_miktar->setPlaceholderText(u"Miktar (1 urun icin)"_s);
    m_miktar->setAccessibleName(u"Miktar (1 urun icin)"_s);
    m_miktar->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    icerik()->addWidget(m_miktar);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    QTimer::singleShot(0, m_miktar, [m = m_miktar] { m->setFocus(Qt::OtherFocusReason); });
}

QString ReceteKalemDiyalogu::miktarMetni() const {
    return m_miktar->text();
}
