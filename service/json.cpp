/*
 * Parses JSON text into Json values and reads fields of them leniently. cozumle drives the
 * library's SAX parser with Kurucu, which builds the tree in place and refuses nesting past a
 * given depth; a failure gives a discarded value, not a throw. The keyed readers go through al,
 * which treats a missing key, a null value and a non-object alike as absent, so callers get
 * nullopt, a default or an empty value; only idDegeri and id throw KayitHatasi.
 */
#include "service/json.h"

#include "service/bicim.h"
#include "service/servis_hatasi.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace json {

namespace {

// Builds the value from the parser's events, holding the open arrays and objects on a list of
// its own rather than on the stack. Members are appended to an object without the ordered map's
// search per key, which makes an object of n keys cost n² comparisons; a repeated key is found
// through an index that a large object gets.
class Kurucu {
public:
    Kurucu(Json& kok, std::size_t derinlik) : m_kok(kok), m_derinlik(derinlik) {}

    bool null() { return deger(Json(nullptr)); }
    bool boolean(bool b) { return deger(Json(b)); }
    bool number_integer(Json::number_integer_t v) { return deger(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return deger(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return deger(Json(v)); }
    bool string(Json::string_t& s) { return deger(Json(std::move(s))); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return ac(Json::object()); }
    bool start_array(std::size_t) { return ac(Json::array()); }
    bool end_object() { return kapat(); }
    bool end_array() { return kapat(); }
    bool key(Json::string_t& anahtar);
    // Returning false stops sax_parse, which then reports failure to cozumle.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    // Below this many members a repeated key is looked for one by one.
    static constexpr std::size_t dizinEsigi = 16;
    // An open array or object: where it sits in the tree and, once the object reaches dizinEsigi
    // members, its key index.
    struct Acik {
        Json* deger;
        std::unordered_map<std::string, std::size_t> dizin;  // key → place, once the object is large
    };

    // Where the next value goes: the root, a new element of the open array, or the member
    // whose key came last.
    Json* yer() {
        if (m_acik.empty()) return &m_kok;
        Json& ust = *m_acik.back().deger;
        // An array gets a new null element for each value; in an object the slot was already made
        // by key, which set m_hedef.
        if (ust.is_array()) {
            auto& elemanlar = ust.get_ref<Json::array_t&>();
            elemanlar.emplace_back();
            return &elemanlar.back();
        }
        return m_hedef;
    }
    bool deger(Json&& v) {
        *yer() = std::move(v);
        return true;
    }
    bool ac(Json bos) {
        // With derinlik 2, the root container and one container nested in it are accepted, and a
        // third level stops the parse.
        if (m_acik.size() >= m_derinlik) return false;
        Json* y = yer();
        *y = std::move(bos);
        m_acik.push_back({y, {}});
        return true;
    }
    bool kapat() {
        m_acik.pop_back();
        return true;
    }

    Json& m_kok;
    std::size_t m_derinlik;
    // The elements of an open container stay where they are until it closes: only its last
    // member grows, so these pointers hold.
    std::vector<Acik> m_acik;
    Json* m_hedef = nullptr;
};

// A repeated key points m_hedef back at the member already there, so the later value replaces the
// earlier one and the key keeps its first place. From dizinEsigi members on, the index is built
// once and then kept up to date.
bool Kurucu::key(Json::string_t& anahtar) {
    Acik& acik = m_acik.back();
    auto& uyeler = acik.deger->get_ref<Json::object_t&>();
    if (uyeler.size() < dizinEsigi) {
        for (auto& [ad, d] : uyeler)
            if (ad == anahtar) {
                m_hedef = &d;
                return true;
            }
    } else {
        if (acik.dizin.empty())
            for (std::size_t i = 0; i < uyeler.size(); ++i) acik.dizin.emplace(uyeler.begin()[i].first, i);
        // uyeler.size() is the position the new member takes in the emplace_back below.
        const auto [it, yeni] = acik.dizin.emplace(anahtar, uyeler.size());
        if (!yeni) {
            m_hedef = &uyeler.begin()[it->second].second;
            return true;
        }
    }
    uyeler.emplace_back(std::move(anahtar), nullptr);
    m_hedef = &uyeler.back().second;
    return true;
}

}  // namespace

Json cozumle(std::string_view metin, std::size_t derinlik) {
    Json kok;
    Kurucu kurucu(kok, derinlik);
    // Strict mode also rejects text after the value, and comments are not allowed.
    if (!Json::sax_parse(metin, &kurucu, Json::input_format_t::json, true, false))
        return Json(Json::value_t::discarded);
    return kok;
}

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

// Any number equal to 1 counts, so 1, 1.0 and an unsigned 1 all match; true and the string "1" do
// not.
bool birMi(const Json& deger) {
    return deger.is_number() && deger.get<double>() == 1.0;
}

bool birMi(const Json& nesne, std::string_view anahtar) {
    const Json* d = al(nesne, anahtar);
    return d && birMi(*d);
}

// Without a usable 'hata' member the fixed text 'Hata' is used; a member that is not a string is
// rendered by metinBicimi.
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
    // Unsigned values above the qint64 maximum give nothing instead of wrapping.
    if (d->is_number_unsigned()) {
        auto u = d->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return std::nullopt;
    }
    return d->get<qint64>();
}

// Unlike tamsayi, this throws: a float such as 3.0 or a string is rejected, and so is an unsigned
// value past the qint64 maximum.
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

// A value of another type, such as a number, gives varsayilan and is not converted.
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
        // Floats go through bicim::kisa, so 2.0 stays "2.0" while an integer 2 reads "2".
        case Json::value_t::number_float:
            return bicim::kisa(deger.get<double>());
        // Arrays and objects, among others, come out as compact JSON text.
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

// Moves the array out of the given object, leaving a moved-from value behind in it; a missing or
// non-array member gives a new empty array.
Json dizi(Json&& nesne, std::string_view anahtar) {
    Json* d = const_cast<Json*>(al(nesne, anahtar));
    return d && d->is_array() ? std::move(*d) : Json::array();
}

const Json& nesne(const Json& kaynak, std::string_view anahtar) {
    static const Json bos = Json::object();
    const Json* d = al(kaynak, anahtar);
    return d && d->is_object() ? *d : bos;
}

// Elements that are not strings are skipped silently.
QStringList metinler(const Json& nesne, std::string_view anahtar) {
    QStringList sonuc;
    for (const Json& e : dizi(nesne, anahtar))
        if (e.is_string()) sonuc << QString::fromStdString(e.get_ref<const std::string&>());
    return sonuc;
}

}  // namespace json
