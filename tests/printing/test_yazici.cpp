/*
 * Runs a private CUPS daemon and a loopback listener so printing tests can capture the bytes that
 * a raw queue sends. start() first checks the CUPS tools exist. It then starts the Dinleyici
 * thread on one port and launches cupsd with generated config under a /tmp folder, retrying if the
 * port is lost. Finally it points CUPS_SERVER at the daemon and adds a queue whose device is the
 * listener's socket URI. The listener thread appends each connection's bytes to a shared buffer
 * and counts finished connections under one mutex; alinan, bitenIs and temizle read or reset that
 * state under the same lock.
 */
#include "tests/printing/test_yazici.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A loopback TCP socket bound to a free port, or -1.
int loopbackDinle(quint16* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the chosen one back.
    adres.sin_port = 0;
    socklen_t uzunluk = sizeof adres;
    // On any failure the socket is closed and *port is left untouched.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&adres), &uzunluk) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(adres.sin_port);
    return fd;
}

// Uses a blocking connect: success means something accepts on the port. baslatmayiDene polls this
// to tell when cupsd is ready.
bool baglanabilir(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adres.sin_port = htons(port);
    const bool tamam = ::connect(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
    ::close(fd);
    return tamam;
}

// Searches PATH first, then the sbin folders, where cupsd and lpadmin are commonly installed but
// which a normal user's PATH may lack.
QString programBul(const QString& ad) {
    QString yol = QStandardPaths::findExecutable(ad);
    if (yol.isEmpty())
        yol = QStandardPaths::findExecutable(
            ad, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    return yol;
}

// Limits both the cupsd startup wait and the wait in alinan.
constexpr auto BEKLEME_SINIRI = std::chrono::seconds(30);

}  // namespace

// The far end of the queue: accepts one connection at a time and appends everything received
// until the spooler closes it, like a network thermal printer on port 9100.
struct TestYazici::Dinleyici {
    int soket = -1;
    // Writing to uyandir[1] makes uyandir[0] readable, which wakes any poll in bekle and tells the
    // thread to stop.
    int uyandir[2] = {-1, -1};
    quint16 port = 0;
    std::thread is;
    mutable std::mutex kilit;
    std::condition_variable degisti;
    // tampon and biten are guarded by kilit; degisti is notified after every change to them.
    QByteArray tampon;
    int biten = 0;

    bool baslat() {
        soket = loopbackDinle(&port);
        // The pipe must exist before the thread starts, because the thread polls its read end. On
        // failure, durdur still closes whatever was opened.
        if (soket < 0 || ::pipe2(uyandir, O_CLOEXEC) != 0) return false;
        is = std::thread([this] { calis(); });
        return true;
    }

    void durdur() {
        if (is.joinable()) {
            const char k = 0;
            // The byte is never read, so the pipe stays readable. This wakes the current wait and
            // every later bekle call. Joining before closing means the thread never polls a closed
            // descriptor.
            [[maybe_unused]] auto n = ::write(uyandir[1], &k, 1);
            is.join();
        }
        for (int fd : {soket, uyandir[0], uyandir[1]})
            if (fd >= 0) ::close(fd);
        soket = uyandir[0] = uyandir[1] = -1;
    }

    // Waits for `fd` to be readable; false when asked to stop.
    bool bekle(int fd) {
        pollfd p[2] = {{fd, POLLIN, 0}, {uyandir[0], POLLIN, 0}};
        while (true) {
            const int n = ::poll(p, 2, -1);
            if (n < 0 && errno == EINTR) continue;
            // The stop pipe is checked first, so a stop request wins even when data is also ready.
            if (n < 0 || (p[1].revents & POLLIN)) return false;
            // Any event, including error or hang-up, counts as readable; the following recv or
            // accept then reports it.
            if (p[0].revents) return true;
        }
    }

    void calis() {
        while (bekle(soket)) {
            const int baglanti = ::accept4(soket, nullptr, nullptr, SOCK_CLOEXEC);
            if (baglanti < 0) continue;
            char parca[16384];
            bool durdu = false;
            while (true) {
                if (!bekle(baglanti)) {
                    durdu = true;
                    break;
                }
                const ssize_t n = ::recv(baglanti, parca, sizeof parca, 0);
                if (n < 0 && errno == EINTR) continue;
                // 0 means the spooler closed the connection, which marks the end of the job. Any
                // other error also ends the connection.
                if (n <= 0) break;
                std::lock_guard kilitli(kilit);
                tampon.append(parca, n);
                degisti.notify_all();
            }
            ::close(baglanti);
            // When stopping, the thread returns without counting the connection as finished.
            if (durdu) return;
            std::lock_guard kilitli(kilit);
            // Only connections the peer closed are counted, so alinan can wait for whole jobs.
            ++biten;
            degisti.notify_all();
        }
    }
};

TestYazici::TestYazici(QString kuyruk) : m_kuyruk(std::move(kuyruk)) {}

TestYazici::~TestYazici() {
    stop();
}

bool TestYazici::calisiyor() const {
    return m_cupsd && m_cupsd->state() == QProcess::Running;
}

QString TestYazici::sunucu() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// Runs a CUPS client with CUPS_SERVER pointing at this daemon and with stdout and stderr merged.
// If it times out (30 s), crashes or exits non-zero, m_hata gets the command, its output and the
// error-log tail.
bool TestYazici::istemci(const QString& program, const QStringList& argumanlar, QString* cikti) {
    QProcess surec;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("CUPS_SERVER"), sunucu());
    surec.setProcessEnvironment(ortam);
    surec.setProcessChannelMode(QProcess::MergedChannels);
    surec.start(programBul(program), argumanlar);
    const bool bitti = surec.waitForFinished(30000);
    const QString metin = QString::fromLocal8Bit(surec.readAll());
    if (cikti) *cikti = metin;
    if (!bitti || surec.exitStatus() != QProcess::NormalExit || surec.exitCode() != 0) {
        m_hata = program + QLatin1Char(' ') + argumanlar.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") + metin +
                 QStringLiteral("\n") + gunluk();
        return false;
    }
    return true;
}

bool TestYazici::start() {
    // Calling stop() first makes start() safe to call again on a running instance.
    stop();
    m_hata.clear();
    for (const char* gerekli : {"cupsd", "lpadmin", "lp", "lpstat"}) {
        if (programBul(QString::fromLatin1(gerekli)).isEmpty()) {
            m_hata = QStringLiteral(
                         "%1 not found: the printing tests need the packages cups, cups-client and "
                         "cups-bsd (./kasa test installs them)")
                         .arg(QString::fromLatin1(gerekli));
            return false;
        }
    }
    m_dinleyici = std::make_unique<Dinleyici>();
    if (!m_dinleyici->baslat()) {
        m_hata = QStringLiteral("the printer listener could not listen on 127.0.0.1");
        stop();
        return false;
    }
    // The port is chosen before cupsd binds it; another program may take it meanwhile, so retry.
    for (int deneme = 0; deneme < 3; ++deneme) {
        if (baslatmayiDene()) break;
        if (deneme == 2) {
            stop();
            return false;
        }
    }
    // Records the previous value and whether it existed, so stop() can either restore it or unset
    // it.
    m_eskiSunucuVar = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_eskiSunucu = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", sunucu().toUtf8());

    const QString aygit = QStringLiteral("socket://127.0.0.1:%1").arg(m_dinleyici->port);
    if (!istemci(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), m_kuyruk, QStringLiteral("-E"), QStringLiteral("-v"), aygit})) {
        stop();
        return false;
    }
    return true;
}

// Each attempt uses a fresh folder and a fresh port. Replacing m_dizin removes the previous
// attempt's folder.
bool TestYazici::baslatmayiDene() {
    m_cupsd.reset();
    // Under /tmp rather than the test's private temp folder: when cupsd runs as root its backends
    // run as the lp user, which must be able to reach the spool folder.
    m_dizin = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kasa-cups-XXXXXX"));
    if (!m_dizin->isValid()) {
        m_hata = QStringLiteral("no temporary folder for cupsd");
        return false;
    }
    const QString kok = m_dizin->path();
    // Mode 0755, so users other than the owner can enter and read the folder.
    QFile::setPermissions(kok, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                   QFileDevice::ExeOther);
    for (const char* alt : {"spool/tmp", "cache", "state", "log"}) QDir(kok).mkpath(QString::fromLatin1(alt));

    // The socket exists only to get a free port and is closed so cupsd can bind it. Another
    // program could take the port in the gap, which is why start() retries.
    const int gecici = loopbackDinle(&m_port);
    if (gecici < 0) {
        m_hata = QStringLiteral("no free loopback port for cupsd");
        return false;
    }
    ::close(gecici);

    QString kullanici = QStringLiteral("lp"), grup = QStringLiteral("lp"), sistemGrubu = QStringLiteral("root");
    // As root, the daemon is configured to run as lp with system group root; otherwise the current
    // user and group fill all three settings.
    if (::geteuid() != 0) {
        // Without root cupsd can only run everything as the current user.
        if (const passwd* pw = ::getpwuid(::geteuid())) kullanici = QString::fromLocal8Bit(pw->pw_name);
        if (const group* gr = ::getgrgid(::getegid())) grup = sistemGrubu = QString::fromLocal8Bit(gr->gr_name);
    }
    const QString dosyalar = QStringLiteral(
                                 "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                 "PageLog %1/log/page_log\nFileDevice No\nUser %2\nGroup %3\nSystemGroup %4\n")
                                 .arg(kok, kullanici, grup, sistemGrubu);
    // Loopback only, no browsing, and a policy without authentication so lpadmin works unprivileged.
    const QString ayarlar = QStringLiteral(
                                "Listen 127.0.0.1:%1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                .arg(m_port);
    for (const auto& [ad, icerik] :
         {std::pair{QStringLiteral("cups-files.conf"), dosyalar}, std::pair{QStringLiteral("cupsd.conf"), ayarlar}}) {
        QFile f(kok + QLatin1Char('/') + ad);
        if (!f.open(QIODevice::WriteOnly) || f.write(icerik.toUtf8()) < 0) {
            m_hata = QStringLiteral("cannot write ") + f.fileName();
            return false;
        }
    }

    m_cupsd = std::make_unique<QProcess>();
    // stdout and stderr go to one file, with stderr appended. The startup failure message reads
    // this file.
    m_cupsd->setStandardOutputFile(kok + QStringLiteral("/log/cupsd.out"));
    m_cupsd->setStandardErrorFile(kok + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
#ifdef Q_OS_LINUX
    // The daemon ends with this process even when a test aborts.
    m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // -f keeps cupsd in the foreground so QProcess tracks the daemon itself; -c and -s name the
    // two generated config files.
    m_cupsd->start(programBul(QStringLiteral("cupsd")),
                   {QStringLiteral("-f"), QStringLiteral("-c"), kok + QStringLiteral("/cupsd.conf"),
                    QStringLiteral("-s"), kok + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd->waitForStarted(10000)) {
        m_hata = QStringLiteral("cupsd could not be started: ") + m_cupsd->errorString();
        return false;
    }
    // Polls every 20 ms. If the daemon exits or 30 s pass, the attempt ends with the daemon's
    // output and error log, and the process is killed.
    QDeadlineTimer sinir(std::chrono::milliseconds(BEKLEME_SINIRI).count());
    while (!baglanabilir(m_port)) {
        if (m_cupsd->state() != QProcess::Running || sinir.hasExpired()) {
            QFile cikti(kok + QStringLiteral("/log/cupsd.out"));
            cikti.open(QIODevice::ReadOnly);
            m_hata = QStringLiteral("cupsd did not come up on port %1: ").arg(m_port) +
                     QString::fromLocal8Bit(cikti.readAll()) + QLatin1Char('\n') + gunluk();
            m_cupsd->kill();
            m_cupsd->waitForFinished(5000);
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// The daemon gets terminate, then kill if it has not finished after 10 s. CUPS_SERVER is restored
// only if it still holds this instance's value; a value changed by others meanwhile is left alone.
// The folder is removed last, after the daemon has stopped writing to it.
void TestYazici::stop() {
    if (m_cupsd) {
        if (m_cupsd->state() != QProcess::NotRunning) {
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(10000)) {
                m_cupsd->kill();
                m_cupsd->waitForFinished(5000);
            }
        }
        m_cupsd.reset();
    }
    if (m_dinleyici) {
        m_dinleyici->durdur();
        m_dinleyici.reset();
    }
    if (m_port != 0 && qgetenv("CUPS_SERVER") == sunucu().toUtf8()) {
        if (m_eskiSunucuVar)
            qputenv("CUPS_SERVER", m_eskiSunucu);
        else
            qunsetenv("CUPS_SERVER");
    }
    m_dizin.reset();
}

// Returns whatever is buffered when the wait ends, including on timeout. For example, alinan(-1,
// 1) returns after the first connection closes, while alinan(100, 5) returns as soon as 100 bytes
// have arrived. A negative enAzBayt disables the byte condition.
QByteArray TestYazici::alinan(qsizetype enAzBayt, int isler) {
    if (!m_dinleyici) return {};
    Dinleyici& d = *m_dinleyici;
    std::unique_lock kilitli(d.kilit);
    d.degisti.wait_for(kilitli, BEKLEME_SINIRI,
                       [&] { return d.biten >= isler || (enAzBayt >= 0 && d.tampon.size() >= enAzBayt); });
    return d.tampon;
}

int TestYazici::bitenIs() const {
    if (!m_dinleyici) return 0;
    std::lock_guard kilitli(m_dinleyici->kilit);
    return m_dinleyici->biten;
}

// Resets both the buffer and the job count, so later calls to alinan and bitenIs see only newer
// jobs.
void TestYazici::temizle() {
    if (!m_dinleyici) return;
    std::lock_guard kilitli(m_dinleyici->kilit);
    m_dinleyici->tampon.clear();
    m_dinleyici->biten = 0;
}

// Returns at most the last 30 lines, or an empty string when there is no folder or the log cannot
// be read.
QString TestYazici::gunluk() const {
    if (!m_dizin) return {};
    QFile f(m_dizin->path() + QStringLiteral("/log/error_log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> satirlar = f.readAll().split('\n');
    QStringList son;
    for (qsizetype i = qMax<qsizetype>(0, satirlar.size() - 30); i < satirlar.size(); ++i)
        son << QString::fromLocal8Bit(satirlar[i]);
    return son.join(QLatin1Char('\n'));
}
