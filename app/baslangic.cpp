#include "app/baslangic.h"

#include "app/komut_satiri.h"
#include "service/api.h"
#include "service/http_istemci.h"

#include "app/depo.h"
#include "demo/demo_servis.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>

#include <stdexcept>

// The demo restaurant runs inside the till for as long as the till runs.
struct Baslangic::Demo {
    std::unique_ptr<demo::DemoServis> servis;
};

Baslangic::Baslangic() = default;
Baslangic::~Baslangic() = default;

std::optional<QString> Baslangic::hazirla(const QStringList& argumanlar) {
    const auto okunan = komutSatiriniOku(argumanlar);
    if (const QString* hata = std::get_if<QString>(&okunan)) return *hata;
    const KomutSatiri& k = std::get<KomutSatiri>(okunan);
    m_acilisOlcumu = k.acilisOlcumu;
    if (k.ca) {
        const auto sertifikalar = QSslCertificate::fromPath(*k.ca);
        if (sertifikalar.isEmpty()) return QStringLiteral("No certificate could be read from %1").arg(*k.ca);
        http::ekSertifikalar(sertifikalar);
    }
    if (k.demo) {
        const QString dizin = Depo::veriDizini() + QStringLiteral("/demo");
        QDir().mkpath(dizin);
        demo::Secenekler s;
        s.veritabani = QFile::encodeName(dizin + QStringLiteral("/demo.db")).toStdString();
        s.yuklemeDizini = QFile::encodeName(dizin + QStringLiteral("/yuklemeler")).toStdString();
        m_demo = std::make_unique<Demo>();
        m_demo->servis = std::make_unique<demo::DemoServis>(s);
        int port = 0;
        try {
            port = m_demo->servis->baslat();
        } catch (const std::exception& e) {
            return QStringLiteral("The demo restaurant could not start: %1").arg(QString::fromLocal8Bit(e.what()));
        }
        if (auto hata = Api::originAyarla(QStringLiteral("http://127.0.0.1:%1").arg(port))) return *hata;
    } else if (k.servis) {
        if (auto hata = Api::originAyarla(*k.servis)) return *hata;
    } else if (auto hata = Api::originAyarla(Api::origin())) {
        return *hata;
    }
    return std::nullopt;
}
