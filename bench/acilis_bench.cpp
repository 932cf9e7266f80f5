// Start-up: from process start to the login screen shown, side by side with a bare Qt
// Widgets window in the same run. Both leave right after their first screen is shown;
// the figure is the whole process's wall time. Goal: at most 1.5 times the bare window.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double sure(const QString& program, const QStringList& argumanlar, const QProcessEnvironment& ortam) {
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, argumanlar);
    // A bench has no screen to keep alive: waiting here is fine.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s did not finish cleanly\n", qPrintable(program));
        return -1;
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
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

    std::vector<double> kasa, bos;
    // Warm the file cache once, then alternate so a drifting machine affects both alike.
    sure(dizin + QStringLiteral("/tormelan-kasa"), {QStringLiteral("--acilis-olcumu")}, ortam);
    sure(dizin + QStringLiteral("/bench_bos_pencere"), {}, ortam);
    for (int i = 0; i < tur; ++i) {
        kasa.push_back(sure(dizin + QStringLiteral("/tormelan-kasa"), {QStringLiteral("--acilis-olcumu")}, ortam));
        bos.push_back(sure(dizin + QStringLiteral("/bench_bos_pencere"), {}, ortam));
    }
    const double k = ortanca(kasa), b = ortanca(bos);
    std::printf("start-up to the login screen, median of %d runs\n", tur);
    std::printf("  tormelan-kasa      %8.1f ms\n", k);
    std::printf("  bare Qt window     %8.1f ms\n", b);
    std::printf("  ratio              %8.2f x   (goal: at most 1.50 x) %s\n", k / b, k / b <= 1.5 ? "met" : "MISSED");
    return 0;
}
