#pragma once

#include <stdexcept>
#include <string>

// A request that could not be completed: no connection, a body that is not JSON,
// an answer that is not an object, a list answer without its list. Screens end the
// running action silently on it.
class ServisHatasi : public std::runtime_error {
public:
    explicit ServisHatasi(const std::string& neden) : std::runtime_error(neden) {}
};

// A record value of the wrong kind where the client needs it (an id with a fraction).
class KayitHatasi : public ServisHatasi {
public:
    explicit KayitHatasi(const std::string& neden) : ServisHatasi(neden) {}
};
