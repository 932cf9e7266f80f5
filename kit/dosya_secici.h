#pragma once

// The file pickers of the till, opened without a nested event loop: one file to read (with
// an extension filter) and one place to save (with a title and a proposed name). A picked
// file that has no path on this computer counts as nothing picked.
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace dosya {

// Extensions without the dot ("csv"; "jpg", "jpeg", "png", "webp").
QCoro::Task<std::optional<QString>> ac(QWidget* ebeveyn, QStringList uzantilar);
QCoro::Task<std::optional<QString>> resimSec(QWidget* ebeveyn);
QCoro::Task<std::optional<QString>> kaydet(QWidget* ebeveyn, QString baslik, QString onerilenAd);

}  // namespace dosya
