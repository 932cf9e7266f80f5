/*
 * Builds one row per call in the given array: an amber icon picked by the call's kind, the table
 * name over a subtitle, and a green check button. Pressing a check only emits goruldu with that
 * call's id; the dialog removes no row and does not close, so the handler of the signal decides
 * what follows. The rows are built once here and are never refreshed.
 */
#include "front/cagri_diyalogu.h"

#include "front/cagri_kurallari.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CagriDiyalogu::CagriDiyalogu(const Json& cagrilar, QWidget* ebeveyn) : Diyalog(u"Bekleyen Cagrilar"_s, 360, ebeveyn) {
    // Rows are parented to the widget that holds the content layout, since icerik() is a layout
    // and can't own widgets.
    auto* sayfa = icerik()->parentWidget();
    for (const Json& c : cagrilar) {
        auto* satir = new QHBoxLayout;
        satir->setSpacing(12);
        auto* simge = new QLabel(sayfa);
        simge->setPixmap(ikon::resim(cagri::ikon(c), tema::renk(renk::amber), 28));
        satir->addWidget(simge);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(0);
        metinler->addWidget(tema::etiket(kisalt::paragraf(cagri::baslik(c)), 15, true, renk::yazi, sayfa));
        metinler->addWidget(tema::etiket(kisalt::paragraf(cagri::altYazi(c)), 13, false, renk::koyuGri, sayfa));
        satir->addLayout(metinler, 1);
        auto* onay = new QToolButton(sayfa);
        onay->setIcon(ikon::ikon("check_circle", tema::renk(renk::yesil), 28));
        onay->setIconSize({28, 28});
        onay->setAutoRaise(true);
        tema::ipucu(onay, u"Goruldu"_s);
        // A call without an integer id still gets a check button, but pressing it emits nothing.
        const std::optional<qint64> id = json::tamsayi(c, "id");
        connect(onay, &QToolButton::clicked, this, [this, id] {
            if (id) Q_EMIT goruldu(*id);
        });
        satir->addWidget(onay);
        icerik()->addLayout(satir);
    }
    // The stretch keeps a few rows at the top instead of spreading them over the dialog's height.
    icerik()->addStretch(1);
    connect(metinEylemi(u"Kapat"_s), &QPushButton::clicked, this, &QDialog::reject);
}
