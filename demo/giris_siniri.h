#pragma once
// What keeps password guessing and login floods in check.
//
// GirisSiniri counts failed logins per user name (known or not, so the answer tells nothing about which
// names exist) and per client address. Once a count reaches its threshold, that name or address is
// locked: for `ilkKilit`, doubled with every further failure, at most `enUzunKilit`. A login of a
// locked name is refused without its password being checked, and does not count. A locked address
// refuses only the names that failed lately themselves: every till of a restaurant shares one address,
// so a guesser spraying passwords over many names must not lock the shift out, while each name it
// tries gets one checked guess before the address lock holds it too. A successful login clears the
// counts of its name, and of its address unless that is locked (the staff's occasional typos never add
// up to a lock; a guesser's failures are not wiped by a waiter's login). A count is forgotten four
// times `enUzunKilit` after its last failure. Each table keeps at most 10,000 names or addresses (the
// oldest go first), so random names cannot use up memory.
//
// SifreSirasi bounds the Argon2id checks running at once (each takes 64 MiB): a login that finds them
// all busy waits for its turn, up to `enUzunBekleme`; as many as `enCokBekleyen` wait, and
// any more are turned away at once. So a shift's tills logging in together all get in, a few at a
// time, and a flood takes neither the memory nor every worker.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace demo {

// Where the failed-login counts live when several service processes share one database: a call loads
// the name's and the address's counts, works on them as on its own, and stores them back, all in one
// transaction of the database.
class GirisDeposu {
public:
    struct Kayit {
        int hata = 0;
        int64_t sonMs = 0;  // wall clock, milliseconds since the epoch
        int64_t kilitBitisMs = 0;
    };
    using Islem = std::function<void(std::optional<Kayit>& ad, std::optional<Kayit>& adres)>;
    virtual ~GirisDeposu() = default;
    // Runs f on the stored counts (none: nothing stored) and stores what it leaves (none: removed).
    virtual void islem(const std::string& ad, const std::string& adres, const Islem& f) = 0;
};

struct GirisSiniriAyari {
    int kullaniciEsigi = 5;
    int adresEsigi = 20;
    std::chrono::seconds ilkKilit{30};
    std::chrono::seconds enUzunKilit{900};
};

class GirisSiniri {
public:
    using Saat = std::chrono::steady_clock;

    explicit GirisSiniri(GirisSiniriAyari ayar);
    // The counts kept in a database shared by several processes instead of this process's memory.
    void depoKullan(std::unique_ptr<GirisDeposu> depo) { m_depo = std::move(depo); }

    // Whole seconds (rounded up) until this name may try again from this address; 0 when it may now.
    int bekleme(const std::string& ad, const std::string& adres, Saat::time_point simdi);
    void hatali(const std::string& ad, const std::string& adres, Saat::time_point simdi);
    void basarili(const std::string& ad, const std::string& adres, Saat::time_point simdi);

private:
    struct Kayit {
        int hata = 0;
        Saat::time_point son;
        Saat::time_point kilitBitis;
    };
    using Tablo = std::unordered_map<std::string, Kayit>;

    void say(Tablo& tablo, const std::string& anahtar, int esik, Saat::time_point simdi);
    Saat::duration kalan(Tablo& tablo, const std::string& anahtar, Saat::time_point simdi);
    int _bekleme(const std::string& ad, const std::string& adres, Saat::time_point simdi);
    // With a store: f runs on the stored counts of the name and the address, put in the tables as
    // this process's own, and what it leaves of them is stored back.
    template <class F>
    auto depoyla(const std::string& ad, const std::string& adres, Saat::time_point simdi, F f);

    GirisSiniriAyari m_ayar;
    std::unique_ptr<GirisDeposu> m_depo;
    std::mutex m_kilit;
    Tablo m_adlar;
    Tablo m_adresler;
};

class SifreSirasi {
public:
    SifreSirasi(int esZamanli, int enCokBekleyen, std::chrono::milliseconds enUzunBekleme);

    // Holds a turn while it lives.
    class Sira {
    public:
        explicit Sira(SifreSirasi* sahip) : m_sahip(sahip) {}
        Sira(Sira&& o) noexcept : m_sahip(o.m_sahip) { o.m_sahip = nullptr; }
        Sira(const Sira&) = delete;
        Sira& operator=(const Sira&) = delete;
        Sira& operator=(Sira&&) = delete;
        ~Sira();
        explicit operator bool() const { return m_sahip != nullptr; }

    private:
        SifreSirasi* m_sahip;
    };

    // Waits for a turn; an empty Sira when too many wait already or the wait ran out.
    Sira al();

private:
    std::mutex m_kilit;
    std::condition_variable m_bosaldi;
    int m_enCok;
    int m_enCokBekleyen;
    std::chrono::milliseconds m_enUzunBekleme;
    int m_calisan = 0;
    int m_bekleyen = 0;
};

// Both, as the service holds them for its logins.
struct GirisKorumasi {
    GirisKorumasi(GirisSiniriAyari ayar, int esZamanliSifre, int enCokBekleyen, std::chrono::milliseconds enUzunBekleme)
        : siniri(ayar), sira(esZamanliSifre, enCokBekleyen, enUzunBekleme) {}
    GirisSiniri siniri;
    SifreSirasi sira;
};

}  // namespace demo
