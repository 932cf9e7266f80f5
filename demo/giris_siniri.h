#pragma once
// What keeps password guessing and login floods in check.
//
// GirisSiniri counts failed logins per user name (known or not, so the answer tells nothing about which
// names exist) and per client address. Once a count reaches its threshold, that name or address is
// locked: for `ilkKilit`, doubled with every further failure, at most `enUzunKilit`. A login while
// locked is refused without its password being checked, and does not count. A successful login clears
// the counts of its name and of its address: all tills may share one address (the service listens on
// loopback), so the staff's occasional typos must not add up to a lock of every till. A count is
// forgotten four times `enUzunKilit` after its last failure. Each table keeps at most 10,000 names or addresses (the
// oldest go first), so random names cannot use up memory.
//
// SifreSirasi bounds the Argon2id checks running at once (each takes 64 MiB): a login that finds them
// all busy waits for its turn, as many as twice the bound wait, and any more are turned away at once,
// so a flood takes neither the memory nor the workers the tills need.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace demo {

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

    // Whole seconds (rounded up) until the name or the address may try again; 0 when it may now.
    int bekleme(const std::string& ad, const std::string& adres, Saat::time_point simdi);
    void hatali(const std::string& ad, const std::string& adres, Saat::time_point simdi);
    void basarili(const std::string& ad, const std::string& adres);

private:
    struct Kayit {
        int hata = 0;
        Saat::time_point son;
        Saat::time_point kilitBitis;
    };
    using Tablo = std::unordered_map<std::string, Kayit>;

    void say(Tablo& tablo, const std::string& anahtar, int esik, Saat::time_point simdi);
    Saat::duration kalan(Tablo& tablo, const std::string& anahtar, Saat::time_point simdi);

    GirisSiniriAyari m_ayar;
    std::mutex m_kilit;
    Tablo m_adlar;
    Tablo m_adresler;
};

class SifreSirasi {
public:
    explicit SifreSirasi(int esZamanli);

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

    // Waits for a turn; an empty Sira when too many wait already.
    Sira al();

private:
    std::mutex m_kilit;
    std::condition_variable m_bosaldi;
    int m_enCok;
    int m_calisan = 0;
    int m_bekleyen = 0;
};

// Both, as the service holds them for its logins.
struct GirisKorumasi {
    GirisKorumasi(GirisSiniriAyari ayar, int esZamanliSifre) : siniri(ayar), sira(esZamanliSifre) {}
    GirisSiniri siniri;
    SifreSirasi sira;
};

}  // namespace demo
