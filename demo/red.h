#pragma once
// A refusal: the request is answered with ok false and this Turkish message (without Turkish letters).
// Thrown anywhere inside an action; the dispatcher rolls the transaction back, so a refused request
// never leaves a change behind.
#include "demo/json.h"

#include <stdexcept>
#include <string>

namespace demo {

class Red : public std::runtime_error {
public:
    explicit Red(const std::string& hata, int durum = 400) : std::runtime_error(hata), m_durum(durum) {}
    // `ek`: keys sent beside ok and hata (how far an action stopped short got).
    Red(const std::string& hata, int durum, Json ek) : std::runtime_error(hata), m_durum(durum), m_ek(std::move(ek)) {}
    // HTTP status sent with the refusal; the till reads only the body, other clients may use it.
    int durum() const { return m_durum; }
    const Json& ek() const { return m_ek; }

private:
    int m_durum;
    Json m_ek = Json::object();
};

}  // namespace demo
