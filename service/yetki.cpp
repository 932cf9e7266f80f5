#include "service/yetki.h"

namespace yetki {

QString rol(const Json* kullanici) {
    if (!kullanici) return {};
    return json::metin(*kullanici, "rol");
}

QStringList yetkiler(const Json* kullanici) {
    if (!kullanici) return {};
    return json::metinler(*kullanici, "yetkiler");
}

bool var(const Json* kullanici, const QString& anahtar) {
    if (rol(kullanici) == QLatin1String("sahip")) return true;
    return yetkiler(kullanici).contains(anahtar);
}

QString rolEtiketi(const QString& anahtar) {
    for (const Rol& r : roller)
        if (anahtar == QLatin1String(r.anahtar)) return QString::fromLatin1(r.etiket);
    return anahtar;
}

}  // namespace yetki
