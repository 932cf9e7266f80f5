#pragma once
// The failed-login counts in the database, for a service whose processes share one (PostgreSQL): a
// guesser spread over every process meets the same locks as one talking to a single process.
#include "demo/giris_siniri.h"
#include "demo/veritabani.h"

#include <chrono>
#include <string>

namespace demo {

class VeritabaniGirisDeposu final : public GirisDeposu {
public:
    // A connection of its own; `unutma`: counts older than this, with no lock running, are removed.
    VeritabaniGirisDeposu(const std::string& adres, std::chrono::milliseconds unutma);
    void islem(const std::string& ad, const std::string& adres, const Islem& f) override;

private:
    std::optional<Kayit> oku(const char* tur, const std::string& anahtar);
    void yaz(const char* tur, const std::string& anahtar, const std::optional<Kayit>& k);

    Veritabani m_db;
    std::chrono::milliseconds m_unutma;
};

}  // namespace demo
