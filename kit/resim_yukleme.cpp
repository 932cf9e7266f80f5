/*
 * Awaits the file picker, then uploads the chosen picture through Api; a QPointer watches the
 * owner across both waits, so an owner that went away yields nothing.
 */
#include "kit/resim_yukleme.h"

#include "kit/dosya_secici.h"
#include "kit/mesaj_cubugu.h"
#include "service/api.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<std::optional<Json>> resimSecVeYukle(QWidget* sahip, QString tip, std::optional<qint64> id,
                                                 std::function<void()> basladi) {
    QPointer<QWidget> self(sahip);
    const std::optional<QString> yol = co_await dosya::resimSec(sahip);
    if (!yol || !self) co_return std::nullopt;
    if (basladi)
        basladi();
    else
        mesaj(QStringLiteral("Yukleniyor..."));
    Json cevap = co_await Api::resimYukle(*yol, tip, id);
    // The owner may have closed during the upload; the service's answer is then dropped.
    if (!self) co_return std::nullopt;
    co_return cevap;
}
