/*
 * Turns the parsed command line into start-up state for the till. Extra CA certificates go to the
 * HTTP client, and a service origin is set on Api. With --demo, a shared library beside the
 * executable is loaded at runtime and its embedded service is started on a local port. hazirla
 * reports every failure as a returned message, so main can print it and stop; std::nullopt means
 * the till can start. The loaded module and running demo service live in m_demo until Baslangic is
 * destroyed, and cihazAyarlariniTamamla reads that state after the device settings are loaded.
 */
#include "app/baslangic.h"

#include "app/komut_satiri.h"
#include "service/api.h"
#include "service/http_istemci.h"

#include "printing/yazici.h"
#include "service/ayar.h"
#include "service/depo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The demo restaurant runs inside the till for as long as the till runs. It lives in
// a module loaded only for --demo, so a normal start doesn't load its libraries.
struct Baslangic::Demo {
    using Baslat = void* (*)(const char*, const char*, int*, char*, int);
    using Durdur = void (*)(void*);
    // servis and durdur come from this module, so they are only usable while it stays loaded.
    QLibrary modul;
    void* servis = nullptr;
    Durdur durdur = nullptr;
    // Stops the service only when start-up got as far as resolving durdur and obtaining a handle;
    // a failed start leaves servis null and nothing is stopped.
    ~Demo() {
        if (servis && durdur) durdur(servis);
    }
};

// Defined here rather than in the header because Demo is incomplete there, and
// std::unique_ptr<Demo> needs the complete type to be created and destroyed.
Baslangic::Baslangic() = default;
Baslangic::~Baslangic() = default;

std::optional<QString> Baslangic::hazirla(const QStringList& argumanlar) {
    const auto okunan = komutSatiriniOku(argumanlar);
    // A parse error or the --help text comes back as the message to print.
    if (const QString* hata = std::get_if<QString>(&okunan)) return *hata;
    const KomutSatiri& k = std::get<KomutSatiri>(okunan);
    m_acilisOlcumu = k.acilisOlcumu;
    if (k.ca) {
        qsizetype okunan = 0;
        try {
            // Returns how many certificates were read from the file; a ServisHatasi becomes the
            // start-up message.
            okunan = http::ekSertifikalar(*k.ca);
        } catch (const ServisHatasi& e) {
            return QString::fromStdString(e.what());
        }
        // A readable file with no certificates in it still stops start-up.
        if (okunan == 0) return QStringLiteral("No certificate could be read from %1").arg(*k.ca);
    }
    if (k.demo) {
        const QString dizin = Depo::veriDizini() + QStringLiteral("/demo");
        QDir().mkpath(dizin);
        m_demo = std::make_unique<Demo>();
        // No suffix is given, so QLibrary tries the platform's library suffixes; resolve loads the
        // file on first use.
        m_demo->modul.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/tormelan-demo"));
        auto baslat = reinterpret_cast<Demo::Baslat>(m_demo->modul.resolve("tormelan_demo_baslat"));
        m_demo->durdur = reinterpret_cast<Demo::Durdur>(m_demo->modul.resolve("tormelan_demo_durdur"));
        if (!baslat || !m_demo->durdur)
            return QStringLiteral("The demo restaurant could not be loaded: %1").arg(m_demo->modul.errorString());
        int port = 0;
        // The module writes its chosen port into port and, on failure, an error text into this
        // 512-byte buffer.
        char hata[512] = {};
        m_demo->servis =
            baslat(QFile::encodeName(dizin + QStringLiteral("/demo.db")).constData(),
                   QFile::encodeName(dizin + QStringLiteral("/yuklemeler")).constData(), &port, hata, sizeof hata);
        if (!m_demo->servis)
            return QStringLiteral("The demo restaurant could not start: %1").arg(QString::fromLocal8Bit(hata));
        if (auto hata = Api::originAyarla(QStringLiteral("http://127.0.0.1:%1").arg(port))) return *hata;
    } else if (k.servis) {
        if (auto hata = Api::originAyarla(*k.servis)) return *hata;
    } else if (auto hata = Api::originAyarla(Api::origin())) {
        return *hata;
    }
    return std::nullopt;
}

void Baslangic::cihazAyarlariniTamamla() const {
    // Only a demo till whose printer setting is unset gets the on-screen printer.
    if (m_demo && !Ayar::yazici) Ayar::yazici = Yazici::EKRAN;
}

bool Baslangic::turkceArayuz(QTranslator& ceviri) {
    // The default locale is set first because the load below looks up texts for QLocale().
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString yerler[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    // The toolkit's translation directory is tried before the program's own; the first file found
    // is installed and the rest are skipped.
    for (const QString& yer : yerler)
        if (ceviri.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), yer))
            return QCoreApplication::installTranslator(&ceviri);
    return false;
}
