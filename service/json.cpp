#include "service/json.h"

#include "service/bicim.h"
#include "service/servis_hatasi.h"

#include <cmath>

namespace json {

const Json* al(const Json& nesne, std::string_view anahtar) {
    if (!nesne.is_object()) return nullptr;
    auto it = nesne.find(anahtar);
    if (it == nesne.end() || it->is_null()) return nullptr;
    return &*it;
}

bool yok(const Json& nesne, std::string_view anahtar) {
    return al(nesne, anahtar) == nullptr;
}

bool dogruMu(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d && d->is_boolean() && d->get<bool>();
}

bool metinEsit(const Json& nesne, std::string_view anahtar, std::string_view metin) {
    const Json* d = al(nesne, anahtar);
    return d && d->is_string() && d->get_ref<const std::string&>() == metin;
}

bool birMi(const Json& deger) {
    return deger.is_number() && deger.get<double>() == 1.0;
}

bool birMi(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d && birMi(*d);
}

QString hata(const Json& cevap) {
    return yok(cevap, "hata") ? QStringLiteral("Hata") : metinBicimi(cevap, "hata");
}

Json deger(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d ? *d : Json(nullptr);
}

std::optional<qint64> tamsayi(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    if (!d || !d->is_number_integer()) return std::nullopt;
    if (d->is_number_unsigned()) {
        auto u = d->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return std::nullopt;
    }
    return d->get<qint64>();
}

qint64 idDegeri(const Json& deger) {
    if (deger.is_number_integer()) {
        if (deger.is_number_unsigned() &&
            deger.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            throw KayitHatasi("id out of range");
        return deger.get<qint64>();
    }
    throw KayitHatasi("integer id expected");
}

qint64 id(const Json& nesne, std::string_view anahtar) {
    if (auto v = tamsayi(nesne, anahtar)) return *v;
    throw KayitHatasi("integer expected under '" + std::string(anahtar) + "'");
}

std::optional<double> sayi(const Json& deger) {
    if (!deger.is_number()) return std::nullopt;
    return deger.get<double>();
}

std::optional<double> sayi(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d ? sayi(*d) : std::nullopt;
}

double sayi(const Json& nesne, std::string_view anahtar, double varsayilan) {
    return sayi(nesne, anahtar).value_or(varsayilan);
}

QString metin(const Json& nesne, std::string_view anahtar, const QString& varsayilan) {
    const Json* d = al(nesne, anahtar);
    if (!d || !d->is_string()) return varsayilan;
    return QString::fromStdString(d->get_ref<const std::string&>());
}

QString metinBicimi(const Json& deger) {
    switch (deger.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::string:
            return QString::fromStdString(deger.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return deger.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return QString::fromStdString(deger.dump());
        case Json::value_t::number_float:
            return bicim::kisa(deger.get<double>());
        default:
            return QString::fromStdString(deger.dump());
    }
}

QString metinBicimi(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d ? metinBicimi(*d) : QString();
}

const Json& dizi(const Json& nesne, std::string_view anahtar) {
    static const Json bos = Json::array();
    const Json* d = al(nesne, anahtar);
    return d && d->is_array() ? *d : bos;
}

const Json& nesne(const Json& kaynak, std::string_view anahtar) {
    static const Json bos = Json::object();
    const Json* d = al(kaynak, anahtar);
    return d && d->is_object() ? *d : bos;
}

QStringList metinler(const Json& nesne, std::string_view anahtar) {
    QStringList sonuc;
    for (const Json& e : dizi(nesne, anahtar))
        if (e.is_string()) sonuc << QString::fromStdString(e.get_ref<const std::string&>());
    return sonuc;
}

}  // namespace json
