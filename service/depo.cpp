/*
 * Keeps one settings store and one data-folder override in function-local statics. ayarlar builds
 * the platform store on first use, unless dosyaKullan has already put an INI file in its place.
 */
#include "service/depo.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {
std::unique_ptr<QSettings>& depo() {
    static std::unique_ptr<QSettings> d;
    return d;
}
QString& veriDiziniYolu() {
    static QString yol;
    return yol;
}
}  // namespace

QSettings& Depo::ayarlar() {
    if (!depo())
        depo() = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tormelan"),
                                             QStringLiteral("Tormelan Kasa"));
    return *depo();
}

void Depo::dosyaKullan(const QString& yol) {
    depo() = std::make_unique<QSettings>(yol, QSettings::IniFormat);
}

QString Depo::veriDizini() {
    QString yol = veriDiziniYolu();
    if (yol.isEmpty()) {
        yol = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/Tormelan/Tormelan Kasa");
    }
    // Runs on every call, so the folder exists when its path is handed out, whether it came from
    // the override or the default.
    QDir().mkpath(yol);
    return yol;
}

void Depo::veriDiziniKullan(const QString& dizin) {
    veriDiziniYolu() = dizin;
}
