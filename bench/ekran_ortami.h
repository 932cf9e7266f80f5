#pragma once

// What a bench of the till's screens sets up before its first screen: the offscreen platform unless
// one is named, figures with a decimal point, the till's theme, and settings and data folders of its
// own (a bench never reads or writes the user's).
#include "bench/ortak.h"
#include "kit/tema.h"
#include "service/depo.h"

#include <QApplication>
#include <QTemporaryDir>

struct EkranOrtami {
    // Before the application object: the platform is chosen when it is made.
    struct Platform {
        Platform() {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    } platform;
    QApplication uygulama;
    QTemporaryDir dizin;

    EkranOrtami(int& argc, char** argv) : uygulama(argc, argv) {
        sayilarNoktayla();
        tema::uygula(uygulama);
        Depo::dosyaKullan(dizin.filePath(QStringLiteral("ayarlar.ini")));
        Depo::veriDiziniKullan(dizin.filePath(QStringLiteral("veri")));
    }
};
