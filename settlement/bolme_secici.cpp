/*
 * Dialog that offers the two ways of splitting a bill. Each choice button first accepts the dialog
 * and then emits its own signal. Iptal rejects the dialog and emits nothing.
 */
#include "settlement/bolme_secici.h"

#include "kit/ikon.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BolmeSecici::BolmeSecici(QWidget* ebeveyn) : Diyalog(u"Hesabi Bol"_s, 400, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(u"Nasil bolmek istersiniz?"_s, 14, false, renk::koyuGri, sayfa));
    auto* esit = new QPushButton(ikon::ikon("group", Qt::white, 22), u"Esit Bol (kisi sayisina)"_s, sayfa);
    tema::doluDugme(esit, renk::birincil, renk::beyaz, 56);
    auto* urun = new QPushButton(ikon::ikon("checklist", Qt::white, 22), u"Urune Gore Bol (kim ne yedi)"_s, sayfa);
    tema::doluDugme(urun, renk::mor, renk::beyaz, 56);
    icerik()->addWidget(esit);
    icerik()->addWidget(urun);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(esit, &QPushButton::clicked, this, [this] {
        // Accepting before the emit means the dialog is already accepted when the receivers run,
        // for example when one of them opens the next dialog.
        accept();
        Q_EMIT esitSecildi();
    });
    connect(urun, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT urunSecildi();
    });
}
