// Test main: widgets on Qt's offscreen platform, and every store the till writes
// (preferences, key file, temp files) in a private folder of this process.
#include "app/baslangic.h"
#include "kit/tema.h"
#include "tests/support/yerel_denetimi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>

int main(int argc, char** argv) {
    yerel_denetimi::ortamiHazirla();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ev;
    qputenv("HOME", ev.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (ev.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (ev.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (ev.path() + "/cache").toUtf8());
    QDir(ev.path()).mkpath("tmp");
    qputenv("TMPDIR", (ev.path() + "/tmp").toUtf8());
    QApplication uygulama(argc, argv);  // takes the locale from the environment, as the till does
    if (!yerel_denetimi::istenenYerelEtkin()) return 1;
    // The toolkit's texts and dates in Turkish, as in the program.
    QTranslator ceviri;
    Baslangic::turkceArayuz(ceviri);
    tema::uygula(uygulama);  // screens and screenshots look as in the program
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
