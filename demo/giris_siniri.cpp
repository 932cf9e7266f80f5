/*
 * Counts failed logins per name and per address in two tables guarded by one mutex, and turns the
 * counts into timed locks. Every public call goes through depoyla: without a store it works on the
 * in-memory tables; with one it loads the stored records into the tables, runs the same code, and
 * hands the results back to the store, leaving no entry for those keys behind. SifreSirasi is a
 * counting gate built from a mutex and a condition variable, and each Sira's destructor frees its
 * turn.
 */
#include "demo/giris_siniri.h"

#include <algorithm>

namespace demo {

namespace {

constexpr size_t kEnCokKayit = 10'000;

}  // namespace

GirisSiniri::GirisSiniri(GirisSiniriAyari ayar) : m_ayar(ayar) {}

template <class F>
auto GirisSiniri::depoyla(const std::string& ad, const std::string& adres, Saat::time_point simdi, F f) {
    std::lock_guard kilitli(m_kilit);
    if (!m_depo) return f();
    using Sonuc = decltype(f());
    // Wall clock in the store (other processes, other machines); this process's steady clock here.
    const int64_t duvar =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto iceri = [&](Tablo& tablo, const std::string& anahtar, const std::optional<GirisDeposu::Kayit>& k) {
        if (!k) {
            tablo.erase(anahtar);
            return;
        }
        // Wall-clock milliseconds become steady time points by their offset from now: with duvar
        // at 1,000,000 and sonMs at 990,000, son is simdi minus 10 s.
        tablo[anahtar] = Kayit{k->hata, simdi + std::chrono::milliseconds(k->sonMs - duvar),
                               simdi + std::chrono::milliseconds(k->kilitBitisMs - duvar)};
    };
    const auto disari = [&](Tablo& tablo, const std::string& anahtar) -> std::optional<GirisDeposu::Kayit> {
        const auto it = tablo.find(anahtar);
        if (it == tablo.end()) return std::nullopt;
        const auto ms = [&](Saat::time_point t) {
            return duvar + std::chrono::duration_cast<std::chrono::milliseconds>(t - simdi).count();
        };
        GirisDeposu::Kayit k{it->second.hata, ms(it->second.son), ms(it->second.kilitBitis)};
        tablo.erase(it);  // the store keeps it
        return k;
    };
    std::optional<Sonuc> sonuc;
    m_depo->islem(ad, adres, [&](std::optional<GirisDeposu::Kayit>& kAd, std::optional<GirisDeposu::Kayit>& kAdres) {
        iceri(m_adlar, ad, kAd);
        iceri(m_adresler, adres, kAdres);
        sonuc = f();
        kAd = disari(m_adlar, ad);
        kAdres = disari(m_adresler, adres);
    });
    return *sonuc;
}

int GirisSiniri::bekleme(const std::string& ad, const std::string& adres, Saat::time_point simdi) {
    return depoyla(ad, adres, simdi, [&] { return _bekleme(ad, adres, simdi); });
}

int GirisSiniri::_bekleme(const std::string& ad, const std::string& adres, Saat::time_point simdi) {
    auto sure = kalan(m_adlar, ad, simdi);
    // The address's lock holds the names that failed lately; a name with no failure of its own is
    // checked (a till of the shift beside a guesser).
    const auto ad_ = m_adlar.find(ad);
    // A name counts as failing lately when its last failure lies within four times enUzunKilit;
    // only then does the address lock add to its wait.
    const bool hatasiVar =
        ad_ != m_adlar.end() && ad_->second.hata > 0 && simdi - ad_->second.son < 4 * m_ayar.enUzunKilit;
    if (hatasiVar) sure = std::max(sure, kalan(m_adresler, adres, simdi));
    // Rounded up, so 1.2 s left reports 2 and a caller that waits that long never retries before
    // the lock ends.
    const auto saniye = std::chrono::ceil<std::chrono::seconds>(sure).count();
    return static_cast<int>(saniye);
}

void GirisSiniri::hatali(const std::string& ad, const std::string& adres, Saat::time_point simdi) {
    depoyla(ad, adres, simdi, [&] {
        say(m_adlar, ad, m_ayar.kullaniciEsigi, simdi);
        say(m_adresler, adres, m_ayar.adresEsigi, simdi);
        return 0;
    });
}

void GirisSiniri::basarili(const std::string& ad, const std::string& adres, Saat::time_point simdi) {
    depoyla(ad, adres, simdi, [&] {
        m_adlar.erase(ad);
        // A locked address stays locked: a till's login must not wipe a guesser's failures.
        if (kalan(m_adresler, adres, simdi) == Saat::duration::zero()) m_adresler.erase(adres);
        return 0;
    });
}

GirisSiniri::Saat::duration GirisSiniri::kalan(Tablo& tablo, const std::string& anahtar, Saat::time_point simdi) {
    const auto it = tablo.find(anahtar);
    if (it == tablo.end() || it->second.kilitBitis <= simdi) return Saat::duration::zero();
    return it->second.kilitBitis - simdi;
}

void GirisSiniri::say(Tablo& tablo, const std::string& anahtar, int esik, Saat::time_point simdi) {
    const auto unutma = 4 * m_ayar.enUzunKilit;
    auto it = tablo.find(anahtar);
    if (it == tablo.end()) {
        // When the table is full, forgotten unlocked entries are dropped first; if that frees
        // nothing, the entry with the oldest last failure goes.
        if (tablo.size() >= kEnCokKayit) {
            std::erase_if(
                tablo, [&](const auto& e) { return simdi - e.second.son >= unutma && e.second.kilitBitis <= simdi; });
        }
        if (tablo.size() >= kEnCokKayit) {
            tablo.erase(std::min_element(tablo.begin(), tablo.end(),
                                         [](const auto& a, const auto& b) { return a.second.son < b.second.son; }));
        }
        it = tablo.emplace(anahtar, Kayit{}).first;
    }
    Kayit& k = it->second;
    // A count whose last failure is older than the forgetting time starts again from zero before
    // this failure is added.
    if (k.hata > 0 && simdi - k.son >= unutma) k.hata = 0;
    ++k.hata;
    k.son = simdi;
    if (k.hata < esik) return;
    // Doubled with every failure past the threshold, up to the longest lock.
    Saat::duration kilit = m_ayar.ilkKilit;
    // With threshold 5 and ilkKilit 30 s, the 5th failure locks for 30 s, the 6th for 60 s and the
    // 7th for 120 s; by the 10th the doubling reaches 960 s, which is capped at 900 s.
    for (int i = esik; i < k.hata && kilit < m_ayar.enUzunKilit; ++i) kilit *= 2;
    k.kilitBitis = simdi + std::min<Saat::duration>(kilit, m_ayar.enUzunKilit);
}

// At least one check may run at a time; a waiting limit of 0 turns away every login that finds all
// checks busy.
SifreSirasi::SifreSirasi(int esZamanli, int enCokBekleyen, std::chrono::milliseconds enUzunBekleme)
    : m_enCok(std::max(esZamanli, 1)), m_enCokBekleyen(std::max(enCokBekleyen, 0)), m_enUzunBekleme(enUzunBekleme) {}

SifreSirasi::Sira SifreSirasi::al() {
    std::unique_lock kilitli(m_kilit);
    if (m_calisan >= m_enCok) {
        if (m_bekleyen >= m_enCokBekleyen) return Sira(nullptr);
        ++m_bekleyen;
        // The predicate guards against spurious wakeups; false means the wait ran out with every
        // turn still taken.
        const bool sirasiGeldi = m_bosaldi.wait_for(kilitli, m_enUzunBekleme, [&] { return m_calisan < m_enCok; });
        --m_bekleyen;
        if (!sirasiGeldi) return Sira(nullptr);
    }
    ++m_calisan;
    return Sira(this);
}

SifreSirasi::Sira::~Sira() {
    if (!m_sahip) return;
    {
        std::lock_guard kilitli(m_sahip->m_kilit);
        --m_sahip->m_calisan;
    }
    // Notified after the lock is released; one freed turn wakes one waiter.
    m_sahip->m_bosaldi.notify_one();
}

}  // namespace demo
