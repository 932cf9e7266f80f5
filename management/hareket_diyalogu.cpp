/*
 * Builds a stock-movement dialog for one raw material. It shows the current stock, a choice of
 * movement kind and a quantity field. Changing the kind updates m_tip and relabels the quantity,
 * and the caller reads tip() and miktarMetni() after the dialog is accepted.
 */
#include "management/hareket_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "management/stok_kurallari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

HareketDiyalogu::HareketDiyalogu(const Json& hammadde, QWidget* ebeveyn)
    : Diyalog(json::metinBicimi(hammadde, "ad") + u" - Stok Hareketi"_s, 340, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(stok::mevcutMetni(hammadde), 14, true, renk::yazi, sayfa));
    QStringList tipler;
    for (const stok::Secenek& s : stok::hareketTipleri()) tipler << QString::fromLatin1(s.etiket);
    // Index 0 starts selected, and m_tip keeps its member default until currentIndexChanged fires.
    auto* tip = secimEkle(u"Islem"_s, tipler, 0);
    const QString etiket = stok::miktarEtiketi(m_tip);
    m_etiket = tema::etiket(etiket, 12, false, renk::soluk, sayfa);
    icerik()->addWidget(m_etiket);
    m_miktar = new QLineEdit(sayfa);
    m_miktar->setPlaceholderText(etiket);
    m_miktar->setAccessibleName(etiket);
    m_miktar->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    icerik()->addWidget(m_miktar);
    // The quantity's label follows the kind at once.
    connect(tip, &QComboBox::currentIndexChanged, this, [this](int i) {
        // QComboBox reports -1 when it has no current item; that leaves m_tip as it was.
        if (i < 0) return;
        m_tip = QString::fromLatin1(stok::hareketTipleri()[static_cast<size_t>(i)].anahtar);
        const QString e = stok::miktarEtiketi(m_tip);
        m_etiket->setText(e);
        m_miktar->setPlaceholderText(e);
        m_miktar->setAccessibleName(e);
    });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Uygula"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    // The focus call is deferred until after the dialog is shown, and Qt drops it if m_miktar is
    // gone first.
    QTimer::singleShot(0, m_miktar, [m = m_miktar] { m->setFocus(Qt::OtherFocusReason); });
}

QString HareketDiyalogu::miktarMetni() const {
    return m_miktar->text();
}
