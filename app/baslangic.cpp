#include "app/baslangic.h"

#include "app/komut_satiri.h"
#include "service/api.h"
#include "service/http_istemci.h"

#include <QFileInfo>
#include <QSslCertificate>

struct Baslangic::Demo {};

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
    if (k.servis) {
        if (auto hata = Api::originAyarla(*k.servis)) return *hata;
    } else if (auto hata = Api::originAyarla(Api::origin())) {
        return *hata;
    }
    return std::nullopt;
}
