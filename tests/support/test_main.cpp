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

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace {

int testleriCalistir(int argc, char** argv) {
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

}  // namespace

int main(int argc, char** argv) {
    const int sonuc = testleriCalistir(argc, argv);
#ifdef _WIN32
    // Every object of the run is gone (the application joined its threads), the results are written.
    // GoogleTest's Windows thread-local registry keeps a watcher thread per thread that used it; one
    // woken by a thread that ended just now may still be freeing memory when the process exits, and
    // ExitProcess kills it holding the C runtime's heap lock: the C++ runtime's DLL detach then waits
    // for that lock forever (seen under wine, now and then, after the summary). The till has no such
    // threads; its tests end here, without the DLL detach.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(sonuc));
#endif
    return sonuc;
}
