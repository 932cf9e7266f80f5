/*
 * Opens a QFileDialog to pick one existing file or a place to save, and awaits it without a nested
 * event loop. Each public picker sets up its dialog and hands it to sec, which keeps the first
 * selected URL once the dialog is accepted and turns it into a local path. A rejected dialog, no
 * selection, a non-local URL or an empty path all give nullopt.
 */
#include "kit/dosya_secici.h"

#include "kit/diyalog.h"
#include "service/bekleme.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace dosya {

namespace {

// The dialog deletes itself on close, so the picked URL lives in shared storage owned by both the
// lambda and this coroutine, and outlasts the widget.
QCoro::Task<std::optional<QString>> sec(QFileDialog* d) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto secilen = std::make_shared<std::optional<QUrl>>();
    // Read when accepted: the widget dialog and the native ones don't all emit the same signals.
    QObject::connect(d, &QDialog::accepted, d, [secilen, d] {
        const QList<QUrl> adresler = d->selectedUrls();
        if (!adresler.isEmpty()) *secilen = adresler.first();
    });
    const int sonuc = co_await diyalogBekle(d);
    if (sonuc != QDialog::Accepted || !*secilen || !(*secilen)->isLocalFile()) co_return std::nullopt;
    const QString yol = (*secilen)->toLocalFile();
    if (yol.isEmpty()) co_return std::nullopt;
    co_return yol;
}

}  // namespace

QCoro::Task<std::optional<QString>> ac(QWidget* ebeveyn, QStringList uzantilar) {
    auto* d = new QFileDialog(ebeveyn);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    QStringList desenler;
    // Each extension becomes a pattern and the patterns are joined by spaces, so {"jpg", "png"}
    // gives "*.jpg *.png".
    for (const QString& u : uzantilar) desenler << QStringLiteral("*.") + u;
    d->setNameFilter(desenler.join(QLatin1Char(' ')));
    co_return co_await sec(d);
}

QCoro::Task<std::optional<QString>> resimSec(QWidget* ebeveyn) {
    // Built first: a braced list inside a co_await expression trips GCC 12.
    const QStringList uzantilar{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                QStringLiteral("webp")};
    co_return co_await ac(ebeveyn, uzantilar);
}

QCoro::Task<std::optional<QString>> kaydet(QWidget* ebeveyn, QString baslik, QString onerilenAd) {
    auto* d = new QFileDialog(ebeveyn, baslik);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->selectFile(onerilenAd);
    co_return co_await sec(d);
}

}  // namespace dosya
