/*
 * The recipe screen's add-line dialog. It offers a drop-down of raw materials and keeps the chosen
 * id in step with it. It also has a quantity field, which is handed back as raw text for
 * recete::kalemGovdesi to parse.
 */
#include "management/recete_kalem_diyalogu.h"

#include "kit/kisaltma.h"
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

ReceteKalemDiyalogu::ReceteKalemDiyalogu(const Json& hammaddeler, QWidget* ebeveyn)
    : Diyalog(u"Receteye Hammadde Ekle"_s, 340, ebeveyn) {
    QStringList girdiler;
    std::vector<Json> idler;
    // Labels and ids are appended in the same order, so a drop-down index is also an index into
    // idler.
    for (const Json& h : hammaddeler) {
        girdiler << kisalt::satir(recete::hammaddeSecenegi(h));
        idler.push_back(json::deger(h, "id"));
    }
    // activated fires only when the user picks an entry, so this preset is what gets sent if the
    // first entry is accepted untouched.
    if (!idler.empty()) m_hammaddeId = idler.front();
    auto* secim = secimEkle(u"Hammadde"_s, girdiler, idler.empty() ? -1 : 0);
    connect(secim, &QComboBox::activated, this, [this, idler](int i) { m_hammaddeId = idler[static_cast<size_t>(i)]; });
    m_miktar = alanEkle(u"Miktar (1 urun icin)"_s, {}, true);
    m_miktar->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    QTimer::singleShot(0, m_miktar, [m = m_miktar] { m->setFocus(Qt::OtherFocusReason); });
}

QString ReceteKalemDiyalogu::miktarMetni() const {
    return m_miktar->text();
}
