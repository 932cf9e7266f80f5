#pragma once

// Giving an item a picture: the picker for one picture file, then the upload to the service.
#include "service/json.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

// Picks a picture and uploads it as `tip` for the item `id`. When a picture was picked and the
// upload starts, `basladi` runs; without one, "Yukleniyor..." shows on the message bar. Nothing
// when no picture was picked or `sahip` went away meanwhile; otherwise the service's answer. A
// transport failure throws, as every operation does.
QCoro::Task<std::optional<Json>> resimSecVeYukle(QWidget* sahip, QString tip, std::optional<qint64> id,
                                                 std::function<void()> basladi = {});
