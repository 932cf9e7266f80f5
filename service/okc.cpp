/*
 * Decides from the okc settings of the user record whether a payment needs a fiscal receipt, and
 * writes the diagnostic line for it. Each function accepts a null settings pointer and treats it
 * as an inactive device whose mode is sadece_kart.
 */
#include "service/okc.h"

#include "service/bicim.h"

namespace okc {

const Json* ayarlar(const Json* kullanici) {
    if (!kullanici) return nullptr;
    return json::al(*kullanici, "okc");
}

bool aktif(const Json* ayar) {
    if (!ayar) return false;
    const Json* a = json::al(*ayar, "aktif");
    // Only a numeric 1 turns the device on; true or "1" leave it off.
    return a ? json::birMi(*a) : false;
}

QString fisModu(const Json* ayar) {
    // An absent or null mode means card-only, so an active device without a mode still asks for
    // receipts for card payments.
    if (!ayar || json::yok(*ayar, "fis_modu")) return QStringLiteral("sadece_kart");
    return json::metinBicimi(*ayar, "fis_modu");
}

bool maliFisGerekir(const Json* ayar, const QString& tip) {
    if (!aktif(ayar)) return false;
    const QString mod = fisModu(ayar);
    if (mod == QLatin1String("kapali")) return false;
    if (mod == QLatin1String("sadece_kart")) return tip == QLatin1String("kart") || tip == QLatin1String("yemek_karti");
    // Any other mode, even one the till doesn't know, asks for a receipt for every payment type.
    return true;
}

namespace {
// Absent values are written as null, as string interpolation writes them.
QString yaz(const Json* ayar, std::string_view anahtar) {
    if (!ayar || json::yok(*ayar, anahtar)) return QStringLiteral("null");
    return json::metinBicimi(*ayar, anahtar);
}
}  // namespace

QString satir(const Json* ayar, const QString& tip, double tutar) {
    return QStringLiteral("[OKC] Mali fis hazir (protokol bekliyor): tip=") + tip + QStringLiteral(" tutar=") +
           bicim::kisa(tutar) + QStringLiteral(" ip=") + yaz(ayar, "ip") + QStringLiteral(" port=") + yaz(ayar, "port");
}

}  // namespace okc
