// Login, the bearer-token check and the version announcement.
#include "demo/demo_servis.h"
#include "demo/girdi.h"
#include "demo/giris_siniri.h"
#include "demo/guvenlik.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yazma_sirasi.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

#include <algorithm>
#include <optional>

namespace demo::islem {

namespace {

// A session lasts a month; the till keeps its token until logout, so staff log in again once a month.
constexpr int64_t kOturumSuresi = 30 * 24 * 60 * 60;
// The token after "Bearer " must be exactly this many characters, each 0-9 or a-f, so a
// well-formed header is 7 + 64 = 71 characters long.
constexpr size_t kTokenUzunlugu = 64;

// The query lists isletme without a join condition, so the user's row is paired with the isletme
// row and the first result is used; if isletme holds no row, nothing comes back and this throws
// 404 just as for an unknown user.
Json kullaniciKaydi(Veritabani& db, int64_t id) {
    auto s = db.sorgu(
        "SELECT k.id, k.ad_soyad, k.kullanici_adi, k.rol, k.yetkiler, i.ad, i.okc_aktif, i.okc_fis_modu, i.okc_ip,"
        " i.okc_port FROM kullanicilar k, isletme i WHERE k.id = ?",
        id);
    if (!s.satir()) throw Red("Kullanici bulunamadi", 404);
    Json k = Json::object();
    k["id"] = s.tamsayi(0);
    k["ad_soyad"] = s.metin(1);
    k["kullanici_adi"] = s.metin(2);
    k["rol"] = s.metin(3);
    k["yetkiler"] = yetki::listeOku(s.metin(4));
    k["isletme_ad"] = s.metin(5);
    Json okc = Json::object();
    okc["aktif"] = s.tamsayi(6);
    okc["fis_modu"] = s.metin(7);
    okc["ip"] = s.metin(8);
    okc["port"] = s.tamsayi(9);
    k["okc"] = std::move(okc);
    return k;
}

// Refuses while the name or the address is locked by failed logins.
void kilitliyseReddet(GirisSiniri& siniri, const std::string& ad, const std::string& adres) {
    // bekleme gives the seconds left on the lock for this name and address pair; zero or less
    // means the login may go on.
    const int saniye = siniri.bekleme(ad, adres, GirisSiniri::Saat::now());
    if (saniye > 0)
        throw Red("Cok fazla hatali giris, " + std::to_string(saniye) + " saniye sonra tekrar deneyin", 429);
}

// Only the columns needed after the lock is released: the slow password check works on this copy
// instead of holding the database lock.
struct KayitliHesap {
    int64_t id;
    std::string ozet;
    bool aktif;
};

}  // namespace

// The steps run in this order: a lock check, the account read under b.kilit, a slot for the slow
// check, a second lock check, the verdict, and then a new session written under the lock inside a
// transaction.
Json giris(Baglam& b) {
    const Girdi g(b.govde);
    const std::string ad = g.metin("kullanici_adi", 100);
    const std::string sifre = g.hamMetin("sifre", 1024);
    const std::string cihaz = g.metin("cihaz", 100, "");
    const std::string& adres = b.istek.remote_addr;
    GirisKorumasi& koruma = *b.girisKorumasi;

    kilitliyseReddet(koruma.siniri, ad, adres);
    std::optional<KayitliHesap> hesap;
    {
        // b.kilit is held only for this read and is released at the end of the block, before the
        // hash check.
        std::lock_guard kilit(b.kilit);
        auto s = b.db.sorgu("SELECT id, sifre_ozeti, durum = 'aktif' FROM kullanicilar WHERE kullanici_adi = ?", ad);
        if (s.satir()) hesap = KayitliHesap{s.tamsayi(0), s.metin(1), s.tamsayi(2) != 0};
    }
    // The slow check runs outside the lock, a few at a time; unknown names cost the same time as known
    // ones.
    bool dogru = false;
    {
        // An empty slot means the limit on concurrent checks has been reached; the request is then
        // refused with 503 and not counted as a failed login.
        const SifreSirasi::Sira sira = koruma.sira.al();
        if (!sira) throw Red("Cok fazla giris istegi, biraz sonra tekrar deneyin", 503);
        // Failures counted while this one waited for its turn may have locked it meanwhile.
        kilitliyseReddet(koruma.siniri, ad, adres);
        if (hesap)
            dogru = guvenlik::sifreDogru(hesap->ozet, sifre);
        else
            guvenlik::sahteDogrulama(sifre);
    }
    // Unknown names and wrong passwords get the same 401 and are both counted against the name and
    // the address.
    if (!dogru) {
        koruma.siniri.hatali(ad, adres, GirisSiniri::Saat::now());
        throw Red("Kullanici adi veya sifre hatali", 401);
    }
    // Checked only after the password matched, so only the right password learns that the account
    // is passive, and such a login is not recorded as a success.
    if (!hesap->aktif) throw Red("Hesabiniz pasif", 403);
    koruma.siniri.basarili(ad, adres, GirisSiniri::Saat::now());

    const std::string token = guvenlik::yeniToken();
    std::lock_guard kilit(b.kilit);
    return b.db.islemde([&] {
        const int64_t simdi = zaman::simdi();
        // Expired sessions are cleared on each login, which keeps the table from growing without
        // any separate cleanup.
        b.db.degistir("DELETE FROM oturumlar WHERE bitis <= ?", simdi);
        b.db.degistir(
            "INSERT INTO oturumlar (token_ozeti, kullanici_id, cihaz, baslangic, bitis) VALUES (?, ?, ?, ?, ?)",
            guvenlik::tokenOzeti(token), hesap->id, cihaz, simdi, simdi + kOturumSuresi);
        Json cevap = tamam();
        cevap["token"] = token;
        cevap["kullanici"] = kullaniciKaydi(b.db, hesap->id);
        return cevap;
    });
}

Kullanici oturumDogrula(Veritabani& db, const std::string& yetkilendirme) {
    static constexpr std::string_view kOnEk = "Bearer ";
    // The shape is checked before the database is touched: uppercase hex, extra spaces or a
    // missing prefix all fail here.
    const bool bicimDogru = yetkilendirme.size() == kOnEk.size() + kTokenUzunlugu &&
                            yetkilendirme.compare(0, kOnEk.size(), kOnEk) == 0 &&
                            std::all_of(yetkilendirme.begin() + kOnEk.size(), yetkilendirme.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!bicimDogru) throw Red("Oturum gecersiz", 401);

    // The user must still be aktif, so switching an account off ends its access even while its
    // session row exists; bitis > now matches the login's purge of bitis <= now.
    auto s = db.sorgu(
        "SELECT k.id, k.rol, k.yetkiler FROM oturumlar o JOIN kullanicilar k ON k.id = o.kullanici_id"
        " WHERE o.token_ozeti = ? AND o.bitis > ? AND k.durum = 'aktif'",
        guvenlik::tokenOzeti(std::string_view(yetkilendirme).substr(kOnEk.size())), zaman::simdi());
    if (!s.satir()) throw Red("Oturum gecersiz", 401);
    // Role and permissions are read on every request, so a change takes effect on the next call.
    return Kullanici{s.tamsayi(0), s.metin(1), yetki::listeOku(s.metin(2))};
}

Json surum(Baglam& b) {
    const Secenekler& s = b.secenekler;
    Json cevap = tamam();
    cevap["surum_kodu"] = s.surumKodu;
    // An empty surum falls back to the number as text, so surumKodu 12 with no surum answers "12".
    cevap["surum"] = s.surum.empty() ? std::to_string(s.surumKodu) : s.surum;
    cevap["notlar"] = s.notlar;
    cevap["zorunlu"] = s.zorunlu ? 1 : 0;
    cevap["indirme_url"] = s.indirmeUrl;
    return cevap;
}

}  // namespace demo::islem
