#pragma once

// What the till-side targets share: the answer as the service client decodes it, and a check
// that the till's parser reads every text as nlohmann's own parser does, except that it refuses
// what nests deeper than the limit.
#include "service/api.h"
#include "service/json.h"
#include "service/servis_hatasi.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace fuzz {

// Deepest nesting of a JSON text, counted on its brackets outside strings up to the first NUL
// byte there: nlohmann's parser (and so the till's) takes that byte for the end of the text.
inline size_t derinlik(std::string_view metin) {
    size_t d = 0, enCok = 0;
    bool dizgi = false, kacis = false;
    for (char c : metin) {
        if (dizgi) {
            if (kacis)
                kacis = false;
            else if (c == '\\')
                kacis = true;
            else if (c == '"')
                dizgi = false;
        } else if (c == '\0') {
            break;
        } else if (c == '"') {
            dizgi = true;
        } else if (c == '[' || c == '{') {
            enCok = ++d > enCok ? d : enCok;
        } else if ((c == ']' || c == '}') && d > 0) {
            --d;
        }
    }
    return enCok;
}

inline void dogrula(bool kosul) {
    if (!kosul) std::abort();
}

// The answer object the client hands to a screen, or nothing where the client fails the
// request (not JSON, too deep, not an object). Checks the parser against nlohmann's.
inline std::optional<Json> cevap(const uint8_t* veri, size_t boyut) {
    const QByteArray govde(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(boyut));
    const std::string metin = QString::fromUtf8(govde).toStdString();
    const Json bizim = json::cozumle(metin);
    const Json onlarin = Json::parse(metin, nullptr, false);
    if (onlarin.is_discarded()) {
        dogrula(bizim.is_discarded());
    } else if (derinlik(metin) > json::derinlikSiniri) {
        dogrula(bizim.is_discarded());
    } else {
        dogrula(!bizim.is_discarded() && bizim == onlarin && bizim.dump() == onlarin.dump());
    }
    try {
        return Api::_cevapCoz("application/json", govde);
    } catch (const ServisHatasi&) {
        return std::nullopt;
    }
}

}  // namespace fuzz
