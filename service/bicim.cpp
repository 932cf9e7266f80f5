#include "service/bicim.h"

#include <charconv>
#include <cmath>

namespace bicim {

QString sabit(double deger, int ondalik) {
    if (!std::isfinite(deger))
        return std::isnan(deger) ? QStringLiteral("NaN")
                                 : (deger > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // A tie at this many decimals means deger * 2 * 10^ondalik is exactly an odd integer.
    double olcek = 2.0;
    for (int i = 0; i < ondalik; ++i) olcek *= 10.0;
    const double y = deger * olcek;
    const bool tam = std::fma(deger, olcek, -y) == 0.0;
    if (tam && std::fabs(y) < 9007199254740992.0 && std::fmod(std::fabs(y), 2.0) == 1.0) {
        // Away from zero: |y| is odd, the rounded magnitude in the last decimal is (|y|+1)/2.
        long long birim = static_cast<long long>((std::fabs(y) + 1.0) / 2.0);
        QString basamaklar = QString::number(birim);
        if (ondalik > 0) {
            while (basamaklar.size() <= ondalik) basamaklar.prepend(QLatin1Char('0'));
            basamaklar.insert(basamaklar.size() - ondalik, QLatin1Char('.'));
        }
        return deger < 0 ? QLatin1Char('-') + basamaklar : basamaklar;
    }
    // Otherwise the exact binary value rounds correctly; to_chars, unlike printf, never takes
    // the process locale's decimal comma (Qt sets the locale from the environment at start).
    char tampon[400];
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, ondalik);
    if (hata != std::errc()) return QStringLiteral("NaN");
    return QString::fromLatin1(tampon, son - tampon);
}

QString tam(double deger) {
    QString metin = sabit(deger, 0);
    // A whole number has no negative zero: -0.4 rounds to 0.
    if (metin == QLatin1String("-0")) metin = QStringLiteral("0");
    return metin;
}

qint64 yuvarla(double deger) {
    // No figure a till meets comes near the bound; an answer that sends one gets the bound, not
    // undefined behaviour.
    constexpr double sinir = 9.0e18;
    if (std::isnan(deger)) return 0;
    if (std::fabs(deger) >= sinir) return deger < 0 ? -static_cast<qint64>(sinir) : static_cast<qint64>(sinir);
    return std::llround(deger);
}

qint64 kurus(double lira) {
    return yuvarla(lira * 100.0);
}

QString kisa(double deger) {
    return QString::fromStdString(Json(deger).dump());
}

QString sade(const Json& sayi) {
    if (sayi.is_number_float()) return kisa(sayi.get<double>());
    return QString::fromStdString(sayi.dump());
}

std::optional<double> sayiGirdisi(const QString& metin) {
    QString t = metin.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double d = t.toDouble(&tamam);  // C locale: no grouping, "." only
    if (!tamam || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<qint64> tamSayiGirdisi(const QString& metin) {
    bool tamam = false;
    const qint64 n = metin.trimmed().toLongLong(&tamam);
    if (!tamam) return std::nullopt;
    return n;
}

QString okunamadi(const QString& alan) {
    return alan + QStringLiteral(" okunamadi: bir sayi girin (orn: 12,50)");
}

}  // namespace bicim
