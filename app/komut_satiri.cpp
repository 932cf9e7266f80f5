/*
 * Reads the till's options by hand from argument 1 onward, skipping the program name, and stops at
 * the first problem. An unknown option, a value-taking option with no value, or --help returns a
 * message instead of options, which the caller prints before stopping.
 */
#include "app/komut_satiri.h"

std::variant<KomutSatiri, QString> komutSatiriniOku(const QStringList& argumanlar) {
    KomutSatiri k;
    for (qsizetype i = 1; i < argumanlar.size(); ++i) {
        const QString& a = argumanlar[i];
        // Accepts both "--ca=x.pem" and "--ca x.pem". The second form consumes the next argument
        // by advancing i, so ["prog","--ca","x.pem"] ends the loop after index 2. "--ca=" yields
        // an empty string, not a missing value.
        auto deger = [&](const QString& ad) -> std::optional<QString> {
            if (a.startsWith(ad + QLatin1Char('='))) return a.mid(ad.size() + 1);
            if (a == ad && i + 1 < argumanlar.size()) return argumanlar[++i];
            return std::nullopt;
        };
        if (a == QLatin1String("--demo")) {
            k.demo = true;
        } else if (a == QLatin1String("--acilis-olcumu")) {
            k.acilisOlcumu = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            return komutSatiriYardimi();
        } else if (a == QLatin1String("--servis") || a.startsWith(QLatin1String("--servis="))) {
            k.servis = deger(QStringLiteral("--servis"));
            if (!k.servis) return QStringLiteral("--servis needs an address (https://...)");
        } else if (a == QLatin1String("--ca") || a.startsWith(QLatin1String("--ca="))) {
            k.ca = deger(QStringLiteral("--ca"));
            if (!k.ca) return QStringLiteral("--ca needs a PEM file");
        } else {
            return QStringLiteral("Unknown option: %1\n\n%2").arg(a, komutSatiriYardimi());
        }
    }
    // Checked after every argument is read, so the order of the two options does not matter; a
    // repeated option keeps its last value.
    if (k.demo && k.servis) return QStringLiteral("--demo and --servis can't be used together");
    return k;
}

QString komutSatiriYardimi() {
    return QStringLiteral(
        "Usage: tormelan-kasa [--demo | --servis URL] [--ca FILE]\n"
        "  --demo        start the built-in demo restaurant on this computer and use it\n"
        "  --servis URL  the restaurant service's origin (https://...; http only for this computer)\n"
        "  --ca FILE     also trust this CA certificate (PEM) for the service's TLS");
}
