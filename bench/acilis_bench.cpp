// Start-up: from process start to the login screen shown, side by side with a bare Qt
// Widgets window in the same run. Both leave right after their first screen is shown. The runs
// are paired (till, bare window, till, ...) and each pair gives a ratio, of the process's
// processor time (user + system) and of its wall time; the figures are the medians of the pairs.
// Goal: processor time at most 1.25 times the bare window's. A run that fails fails the bench.
#include "bench/ortak.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Olcum {
    double duvarMs;
    double islemciMs;  // user + system of the child
};

double islemciMs(const rusage& r) {
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

std::optional<Olcum> olc(const QString& program, const QStringList& argumanlar, const QProcessEnvironment& ortam) {
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    rusage once{};
    getrusage(RUSAGE_CHILDREN, &once);
    QElapsedTimer t;
    t.start();
    p.start(program, argumanlar);
    // A bench has no screen to keep alive: waiting here is fine.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s did not finish cleanly\n", qPrintable(program));
        return std::nullopt;
    }
    const double duvar = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // The child has been waited for: its usage is now among the children's.
    rusage sonra{};
    getrusage(RUSAGE_CHILDREN, &sonra);
    return Olcum{duvar, islemciMs(sonra) - islemciMs(once)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    sayilarNoktayla();
    const QString dizin = QCoreApplication::applicationDirPath();
    const int tur = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    // An empty home: no stored session, so the till opens on the login screen.
    QTemporaryDir ev;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("HOME"), ev.path());
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.path() + QStringLiteral("/config"));
    ortam.insert(QStringLiteral("XDG_DATA_HOME"), ev.path() + QStringLiteral("/data"));
    if (!ortam.contains(QStringLiteral("QT_QPA_PLATFORM")))
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString kasaProgrami = dizin + QStringLiteral("/tormelan-kasa");
    const QString bosProgram = dizin + QStringLiteral("/bench_bos_pencere");
    const QStringList kasaArgumanlari{QStringLiteral("--acilis-olcumu")};
    // Warm the file cache once; a failure here already fails the bench.
    if (!olc(kasaProgrami, kasaArgumanlari, ortam) || !olc(bosProgram, {}, ortam)) return 1;
    std::vector<double> kasaDuvar, bosDuvar, kasaIslemci, bosIslemci, duvarOrani, islemciOrani;
    for (int i = 0; i < tur; ++i) {
        const auto k = olc(kasaProgrami, kasaArgumanlari, ortam);
        const auto b = olc(bosProgram, {}, ortam);
        if (!k || !b) return 1;
        kasaDuvar.push_back(k->duvarMs);
        bosDuvar.push_back(b->duvarMs);
        kasaIslemci.push_back(k->islemciMs);
        bosIslemci.push_back(b->islemciMs);
        duvarOrani.push_back(k->duvarMs / b->duvarMs);
        if (b->islemciMs > 0) islemciOrani.push_back(k->islemciMs / b->islemciMs);
    }
    if (islemciOrani.empty()) return 1;
    const double oran = ortanca(islemciOrani);
    std::printf("start-up to the login screen, %d paired runs (medians)\n", tur);
    std::printf("                     processor      wall\n");
    std::printf("  tormelan-kasa      %8.1f ms  %8.1f ms\n", ortanca(kasaIslemci), ortanca(kasaDuvar));
    std::printf("  bare Qt window     %8.1f ms  %8.1f ms\n", ortanca(bosIslemci), ortanca(bosDuvar));
    std::printf("  ratio of the pairs %8.2f x   %8.2f x\n", oran, ortanca(duvarOrani));
    std::printf("  goal: processor time at most 1.25 x the bare window: %s\n", oran <= 1.25 ? "met" : "MISSED");
    return 0;
}
