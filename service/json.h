#pragma once

// The decoded form of every service answer and request body. Ordered so request
// bodies keep their key order; integers and reals stay apart (5 vs 5.0).
#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace json {

// How deep the till lets an answer nest: far above what any record needs (four levels), low
// enough that copying, comparing or writing out a value never runs deep on the stack.
inline constexpr std::size_t derinlikSiniri = 64;
// Parses one JSON value in time linear in the text. Anything that is not one JSON value, or that
// nests deeper than `derinlik`, gives a discarded value, as Json::parse without exceptions does.
// A key repeated in an object keeps its first place and takes its last value, as there too.
Json cozumle(std::string_view metin, std::size_t derinlik = derinlikSiniri);

// A key is absent when it is missing or null (or the value is not an object).
const Json* al(const Json& nesne, std::string_view anahtar);
bool yok(const Json& nesne, std::string_view anahtar);

// Exact comparisons of the records: only the boolean true, only the text itself.
bool dogruMu(const Json& nesne, std::string_view anahtar);
bool metinEsit(const Json& nesne, std::string_view anahtar, std::string_view metin);
// Numeric comparison with 1: 1 and 1.0 match, "1" and true do not.
bool birMi(const Json& deger);
bool birMi(const Json& nesne, std::string_view anahtar);

// What a refusal says: the answer's hata in its text form, or "Hata" when it has none.
QString hata(const Json& cevap);

// A value exactly as the service sent it (an id sent back unchanged); null when absent.
Json deger(const Json& nesne, std::string_view anahtar);

// A JSON integer (a number written without a fractional part).
std::optional<qint64> tamsayi(const Json& nesne, std::string_view anahtar);
// An id or count the client must have as an integer; throws KayitHatasi otherwise.
qint64 id(const Json& nesne, std::string_view anahtar = "id");
qint64 idDegeri(const Json& deger);

// Any JSON number as a real; nullopt when absent or not a number.
std::optional<double> sayi(const Json& deger);
std::optional<double> sayi(const Json& nesne, std::string_view anahtar);
double sayi(const Json& nesne, std::string_view anahtar, double varsayilan);

// A text value; the fallback when absent or not a text.
QString metin(const Json& nesne, std::string_view anahtar, const QString& varsayilan = {});
// The text form of any value, as a string interpolation would write it:
// texts as they are, 2 and 2.0 as "2" and "2.0", true as "true", null as "".
QString metinBicimi(const Json& deger);
QString metinBicimi(const Json& nesne, std::string_view anahtar);

// An array under the key; an empty array when absent or not an array.
const Json& dizi(const Json& nesne, std::string_view anahtar);
// The same, taken out of an answer that is done with: a list of thousands of rows is not copied.
Json dizi(Json&& nesne, std::string_view anahtar);
// An object under the key; an empty object when absent or not an object.
const Json& nesne(const Json& kaynak, std::string_view anahtar);
// Texts of an array under the key (non-texts skipped).
QStringList metinler(const Json& nesne, std::string_view anahtar);

}  // namespace json
