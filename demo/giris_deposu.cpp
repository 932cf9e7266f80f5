/*
 * Keeps the failed-login counts in the giris_hatalari table, one row per (tur, anahtar), with tur
 * "ad" or "adres". islem reads both rows, lets the callback change them, writes each back or
 * deletes it, and removes stale rows, all inside one m_db.islemde call.
 */
#include "demo/giris_deposu.h"

namespace demo {

VeritabaniGirisDeposu::VeritabaniGirisDeposu(const std::string& adres, std::chrono::milliseconds unutma)
    : m_db(adres), m_unutma(unutma) {}

void VeritabaniGirisDeposu::islem(const std::string& ad, const std::string& adres, const Islem& f) {
    // One transaction: two processes counting the same name's failures at once both count.
    m_db.islemde([&] {
        std::optional<Kayit> kAd = oku("ad", ad);
        std::optional<Kayit> kAdres = oku("adres", adres);
        f(kAd, kAdres);
        yaz("ad", ad, kAd);
        yaz("adres", adres, kAdres);
        const int64_t simdi = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        // A row is removed only when its last failure is older than m_unutma and its lock has
        // ended, both in wall-clock milliseconds, as sonMs is stored.
        m_db.degistir("DELETE FROM giris_hatalari WHERE son < ?1 AND kilit_bitis < ?2", simdi - m_unutma.count(), simdi);
    });
}

std::optional<GirisDeposu::Kayit> VeritabaniGirisDeposu::oku(const char* tur, const std::string& anahtar) {
    auto s = m_db.sorgu("SELECT hata, son, kilit_bitis FROM giris_hatalari WHERE tur = ?1 AND anahtar = ?2", tur, anahtar);
    if (!s.satir()) return std::nullopt;
    return Kayit{static_cast<int>(s.tamsayi(0)), s.tamsayi(1), s.tamsayi(2)};
}

void VeritabaniGirisDeposu::yaz(const char* tur, const std::string& anahtar, const std::optional<Kayit>& k) {
    if (!k) {
        m_db.degistir("DELETE FROM giris_hatalari WHERE tur = ?1 AND anahtar = ?2", tur, anahtar);
        return;
    }
    // The upsert relies on (tur, anahtar) being unique; an existing row for the same key is
    // overwritten with the callback's values.
    m_db.degistir(
        "INSERT INTO giris_hatalari (tur, anahtar, hata, son, kilit_bitis) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT (tur, anahtar) DO UPDATE SET hata = excluded.hata, son = excluded.son,"
        " kilit_bitis = excluded.kilit_bitis",
        tur, anahtar, k->hata, k->sonMs, k->kilitBitisMs);
}

}  // namespace demo
