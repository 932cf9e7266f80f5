#include "printing/aktarim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <coroutine>

#ifdef Q_OS_WIN
#include "win/oem_metin.h"
#endif

namespace aktarim {

Arka secilenArka() {
    const QString secim = qEnvironmentVariable(ARKA_DEGISKENI).trimmed().toLower();
    if (secim == QLatin1String("powershell")) return Arka::PowerShell;
    if (secim == QLatin1String("cups")) return Arka::Cups;
#ifdef Q_OS_WIN
    return Arka::PowerShell;
#else
    return Arka::Cups;
#endif
}

QString geciciDosyaAdi(qint64 ms, int sira) {
    QString ad = QStringLiteral("tormelan_fis_") + QString::number(ms);
    if (sira > 0) ad += QLatin1Char('_') + QString::number(sira);
    return ad + QStringLiteral(".bin");
}

std::optional<QString> geciciDosyaYaz(const QByteArray& baytlar, qint64 ms) {
    const QString klasor = QDir::tempPath();
    if (klasor.isEmpty() || !QFileInfo(klasor).isDir()) return std::nullopt;
    const QDir dizin(klasor);
    // Two sends in the same millisecond get different files: exclusive create, then a suffix.
    for (int sira = 0; sira < 1000; ++sira) {
        const QString yol = dizin.filePath(geciciDosyaAdi(ms, sira));
        QFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(yol)) continue;
            return std::nullopt;
        }
        const bool yazildi = dosya.write(baytlar) == baytlar.size() && dosya.flush();
        dosya.close();
        if (!yazildi || dosya.error() != QFileDevice::NoError) {
            QFile::remove(yol);
            return std::nullopt;
        }
        return QDir::toNativeSeparators(yol);
    }
    return std::nullopt;
}

QStringList lpArgumanlari(const QString& kuyruk, const QString& dosya) {
    return {QStringLiteral("-d"),           kuyruk, QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-t"),
            QStringLiteral("Tormelan Fis"), dosya};
}

QStringList lpstatArgumanlari() {
    return {QStringLiteral("-e")};
}

namespace {

// Resumes the coroutine once the process is no longer starting or running: it ended, or it could
// not be started. QCoro 0.8's start() never resumes on a failed start, and its signal awaiter trips
// over QProcess's private signals, hence this small awaiter. The coroutine is resumed from the
// event loop, not inside QProcess's own signal, since resuming may destroy the process.
class BitisBekle {
public:
    explicit BitisBekle(QProcess& surec) : m_surec(surec) {}
    bool await_ready() const noexcept { return m_surec.state() == QProcess::NotRunning; }
    void await_suspend(std::coroutine_handle<> devam) {
        m_baglanti =
            QObject::connect(&m_surec, &QProcess::stateChanged, &m_surec, [this, devam](QProcess::ProcessState durum) {
                if (durum != QProcess::NotRunning) return;
                QObject::disconnect(m_baglanti);
                QMetaObject::invokeMethod(
                    &m_surec, [devam] { devam.resume(); }, Qt::QueuedConnection);
            });
    }
    void await_resume() const noexcept {}

private:
    QProcess& m_surec;
    QMetaObject::Connection m_baglanti;
};

int bekleyenler = 0;

// Counts a run from its start until its coroutine has ended.
struct BekleyenSayaci {
    BekleyenSayaci() { ++bekleyenler; }
    ~BekleyenSayaci() { --bekleyenler; }
    BekleyenSayaci(const BekleyenSayaci&) = delete;
    BekleyenSayaci& operator=(const BekleyenSayaci&) = delete;
};

}  // namespace

int bekleyenSurecler() {
    return bekleyenler;
}

QCoro::Task<std::optional<SurecSonucu>> calistir(QString program, QStringList argumanlar) {
    const BekleyenSayaci sayac;
    QProcess surec;
    surec.start(program, argumanlar, QIODevice::ReadOnly);
    co_await BitisBekle(surec);
    if (surec.error() == QProcess::FailedToStart) co_return std::nullopt;
    SurecSonucu sonuc;
    sonuc.normalBitti = surec.exitStatus() == QProcess::NormalExit;
    sonuc.kod = surec.exitCode();
    sonuc.cikti = surec.readAllStandardOutput();
    co_return sonuc;
}

QString metin(const QByteArray& cikti) {
#ifdef Q_OS_WIN
    // Windows PowerShell writes to a pipe in the console's OEM code page.
    return QString::fromStdWString(win::oemMetin({cikti.constData(), static_cast<size_t>(cikti.size())}));
#else
    return QString::fromLocal8Bit(cikti);
#endif
}

}  // namespace aktarim
