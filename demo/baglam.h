#pragma once
// What an action gets: the request, the database, the service's options and the logged-in user.
#include "demo/json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
}

namespace demo {

class Veritabani;
class YazmaSirasi;
struct Secenekler;
struct GirisKorumasi;

struct Kullanici {
    int64_t id = 0;
    std::string rol;
    std::vector<std::string> yetkiler;

    // The owner holds every permission; everybody else what the list names.
    bool yetkili(std::string_view yetki) const;
};

struct Baglam {
    const httplib::Request& istek;
    Veritabani& db;
    const Secenekler& secenekler;
    const std::string& yuklemeDizini;
    // Held by the dispatcher around every change except login, which takes it only around its
    // database steps so that a slow password check does not stop the till. Reading actions (GET) run
    // on a read-only connection of their own without it.
    YazmaSirasi& kilit;
    // Steps that must wait until the action's changes are committed (removing replaced picture
    // files): run by the dispatcher after the commit, never after a refusal.
    std::vector<std::function<void()>>& sonra;
    Kullanici kullanici;
    Json govde = Json::object();
    // Failed-login locks and the bound on password checks (login only).
    GirisKorumasi* girisKorumasi = nullptr;
    // Changes only: commits what the action changed so far, lets the changes waiting for the lock go
    // first and starts a new transaction; false when the service is stopping. A long action (a bulk
    // import) calls it between batches. Empty elsewhere.
    std::function<bool()> araVer;

    // Refuses ("Yetkiniz yok") unless the user holds the permission.
    void yetkiGerekli(std::string_view yetki) const;
    // A query parameter given at most once, read strictly from the raw query (a pair with a second
    // "=" or a bad %-escape refuses the request). Nothing when absent.
    std::optional<std::string> sorguMetni(std::string_view ad) const;
    // A query parameter that must be an id: digits only, 1 or more.
    int64_t sorguKimlik(std::string_view ad) const;
};

}  // namespace demo
