#pragma once

// The per-user preferences store and data folder of the till. The store is the
// platform's (registry on Windows, the user's config folder elsewhere); tests and
// tools can point both at folders of their own.
#include <QSettings>
#include <QString>

class Depo {
public:
    // The store holding the session and the device settings.
    static QSettings& ayarlar();
    // Use an INI file at this path instead of the platform store (tests).
    static void dosyaKullan(const QString& yol);
    // The user's data folder (key file, demo database); created on demand.
    static QString veriDizini();
    static void veriDiziniKullan(const QString& dizin);
};
