/*
 * Shows a newer version with its notes and a download button that opens the given address in the
 * browser. In the optional mode "Sonra" rejects and "Indir" accepts after opening the address. In
 * the mandatory mode each way out is closed: there is no "Sonra", reject and closeEvent do
 * nothing, the title bar loses its close button, and "Indir" leaves the dialog up.
 */
#include "front/guncelleme_diyalogu.h"

#include "front/adres_acici.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

GuncellemeDiyalogu::GuncellemeDiyalogu(const Json& cevap, bool zorunlu, QString adres, QWidget* ebeveyn)
    : Diyalog(zorunlu ? u"Guncelleme Gerekli"_s : u"Yeni Surum Mevcut"_s, 360, ebeveyn),
      m_zorunlu(zorunlu),
      m_adres(std::move(adres)) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(kisalt::paragraf(u"Yeni surum: "_s + json::metinBicimi(cevap, "surum")), 15, false,
                                     renk::yazi, sayfa));
    const QString notlar = json::metinBicimi(cevap, "notlar");
    // Empty or absent notes add no label at all.
    if (!notlar.isEmpty()) {
        auto* n = tema::etiket(notlar, 13, false, renk::koyuGri, sayfa);
        n->setWordWrap(true);
        icerik()->addWidget(n);
    }
    if (zorunlu)
        icerik()->addWidget(tema::etiket(u"Devam etmek icin guncellemelisiniz."_s, 14, false, renk::kirmizi, sayfa));
    if (!zorunlu) connect(metinEylemi(u"Sonra"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Indir"_s, renk::birincil), &QPushButton::clicked, this, [this] {
        adresAc(m_adres);
        // A mandatory update keeps the dialog over the till.
        if (!m_zorunlu) accept();
    });
    if (zorunlu) setWindowFlag(Qt::WindowCloseButtonHint, false);
}

// Escape and "Sonra" both end up here, so a mandatory dialog ignores them.
void GuncellemeDiyalogu::reject() {
    if (!m_zorunlu) Diyalog::reject();
}

// Ignoring the event keeps a mandatory dialog open against the window's close as well.
void GuncellemeDiyalogu::closeEvent(QCloseEvent* olay) {
    if (m_zorunlu)
        olay->ignore();
    else
        Diyalog::closeEvent(olay);
}
