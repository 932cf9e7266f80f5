/*
 * Builds the confirmation dialog on the shared Diyalog frame: the wrapped question goes into the
 * content, Iptal rejects and the coloured action accepts, and onayla awaits the dialog's result
 * code.
 */
#include "kit/onay_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OnayDiyalogu::OnayDiyalogu(const QString& baslik, const QString& soru, const QString& eylem, quint32 eylemRengi,
                           QWidget* ebeveyn)
    : Diyalog(baslik, 340, ebeveyn) {
    auto* metin = tema::etiket(soru, 15, false, renk::yazi, icerik()->parentWidget());
    metin->setWordWrap(true);
    icerik()->addWidget(metin);
    connect(metinEylemi(QStringLiteral("Iptal")), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(eylem, eylemRengi), &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<bool> onayla(QWidget* ebeveyn, const QString& baslik, const QString& soru, const QString& eylem,
                         quint32 eylemRengi) {
    const int sonuc = co_await diyalogBekle(new OnayDiyalogu(baslik, soru, eylem, eylemRengi, ebeveyn));
    // Any result code other than Accepted, whether from Iptal or from closing the dialog another
    // way, answers no.
    co_return sonuc == QDialog::Accepted;
}
