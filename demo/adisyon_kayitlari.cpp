/*
 * Reads a bill's state and lines from the database, closes a paid bill, and refuses actions on
 * bills that changed since a till loaded them. oku gathers a bill's status and money in one query;
 * acikOlani, gorulenGerekli and their body-reading forms build on it and stop the action by
 * throwing Red. The stale-bill refusals all go through degistiRed, so each carries status 409 and
 * the adisyon_degisti flag. kapat runs three updates that belong to the same closing step.
 */
#include "demo/adisyon_kayitlari.h"

#include "demo/girdi.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/zaman.h"

#include <algorithm>

namespace demo {

int64_t AdisyonDurumu::acikTutar() const {
    // odenmemis is first scaled from kurus to ten-thousandths so that both terms share a unit. The
    // result is clamped at 0, so amount payments that exceed the unpaid lines never show as a
    // negative open amount.
    return std::max<int64_t>(0, odenmemis * para::kOnbindePerKurus - serbestOdenen);
}

namespace adisyon {

std::optional<int64_t> acikAdisyonu(Veritabani& db, int64_t masaId) {
    // Empty when the table has no bill in the 'acik' state.
    return db.tamsayi("SELECT id FROM adisyonlar WHERE masa_id = ? AND durum = 'acik'", masaId);
}

AdisyonDurumu oku(Veritabani& db, int64_t adisyonId) {
    // Column 2 is a comparison, so it comes back as 0 or 1. COALESCE turns a bill with no lines
    // (or no unpaid lines) into 0 rather than NULL.
    auto s = db.sorgu(
        "SELECT a.id, a.masa_id, a.durum = 'acik', a.kismi_odenen, a.serbest_odenen,"
        " (SELECT COALESCE(SUM(k.adet * k.fiyat), 0) FROM adisyon_kalemleri k WHERE k.adisyon_id = a.id),"
        " (SELECT COALESCE(SUM(k.adet * k.fiyat), 0) FROM adisyon_kalemleri k WHERE k.adisyon_id = a.id"
        "  AND k.odendi = 0)"
        " FROM adisyonlar a WHERE a.id = ?",
        adisyonId);
    // No row means the id names no bill at all, which is a 404 rather than a 409.
    if (!s.satir()) throw Red("Adisyon bulunamadi", 404);
    AdisyonDurumu d;
    d.id = s.tamsayi(0);
    // A bill's table can be empty, so this column is read as optional.
    d.masaId = s.tamsayiYaDaBos(1);
    d.acik = s.tamsayi(2) != 0;
    d.kismiOdenen = s.tamsayi(3);
    d.serbestOdenen = s.tamsayi(4);
    d.toplam = s.tamsayi(5);
    d.odenmemis = s.tamsayi(6);
    return d;
}

namespace {

// A refusal because the bill changed since the till loaded it: the till shows the message and
// reloads the bill, rather than offering the same stale action again.
[[noreturn]] void degistiRed(const char* hata) {
    // The extra JSON field is what lets the till tell this refusal apart from other 409s.
    throw Red(hata, 409, Json{{"adisyon_degisti", true}});
}

// What the refusals say of the bill a till saw: the source's texts name it plainly, the target's
// say whose bill it was, so that the cashier doesn't take it for the bill the panel shows.
struct Metinler {
    const char* kapali;
    const char* birlesti;
    const char* tasindi;
    const char* yeni;
};
constexpr Metinler kKaynakMetinleri{"Adisyon kapali", "Adisyon baska masayla birlestirildi",
                                    "Adisyon baska masaya tasindi", "Masada yeni adisyon acildi"};
constexpr Metinler kHedefMetinleri{"Hedef masanin adisyonu kapali",
                                   "Hedef masanin adisyonu baska masayla birlestirildi",
                                   "Hedef masanin adisyonu baska masaya tasindi", "Hedef masada yeni adisyon acildi"};

// Why a bill that is not open can't take the action: merged into another table's bill, or settled.
[[noreturn]] void kapaliRed(Veritabani& db, int64_t adisyonId, const Metinler& m) {
    // Any non-'acik' state other than 'birlesti' is reported as closed.
    const auto birlesti = db.tamsayi("SELECT id FROM adisyonlar WHERE id = ? AND durum = 'birlesti'", adisyonId);
    if (birlesti) degistiRed(m.birlesti);
    degistiRed(m.kapali);
}

void gorulenGerekli(Veritabani& db, int64_t masaId, std::optional<int64_t> gorulen, const Metinler& m) {
    const std::optional<int64_t> acik = acikAdisyonu(db, masaId);
    // This covers both "still free" (both empty) and "still the same open bill" (same id).
    if (acik == gorulen) return;
    // The till saw a free table, but a bill has been opened there since.
    if (!gorulen) degistiRed(m.yeni);
    // Throws 404 if the bill the till saw no longer exists.
    const AdisyonDurumu d = oku(db, *gorulen);
    if (!d.acik) kapaliRed(db, *gorulen, m);
    // Open, but on another table.
    degistiRed(m.tasindi);
}

}  // namespace

AdisyonDurumu acikOlani(Veritabani& db, int64_t adisyonId) {
    AdisyonDurumu d = oku(db, adisyonId);
    if (!d.acik) kapaliRed(db, adisyonId, kKaynakMetinleri);
    return d;
}

void gorulenGerekli(Veritabani& db, int64_t masaId, std::optional<int64_t> gorulen) {
    gorulenGerekli(db, masaId, gorulen, kKaynakMetinleri);
}

void degisti(const char* hata) {
    degistiRed(hata);
}

void gorulenVarsaGerekli(Veritabani& db, int64_t masaId, const Json& govde) {
    const auto it = govde.find("adisyon_id");
    if (it == govde.end()) return;
    // A null value means the till showed the table free, so it is checked as "no bill". Any other
    // value must pass kimlikDegeri as an id.
    gorulenGerekli(db, masaId, it->is_null() ? std::nullopt : std::optional(kimlikDegeri(*it, "adisyon_id")));
}

void hedefGorulenVarsaGerekli(Veritabani& db, int64_t masaId, const Json& govde) {
    const auto it = govde.find("hedef_adisyon_id");
    if (it == govde.end()) return;
    gorulenGerekli(db, masaId, it->is_null() ? std::nullopt : std::optional(kimlikDegeri(*it, "hedef_adisyon_id")),
                   kHedefMetinleri);
}

Json masaAdi(Veritabani& db, int64_t adisyonId) {
    // The JOIN yields no row for a bill without a table as well as for an unknown id; both answer
    // null.
    auto s = db.sorgu("SELECT m.ad FROM adisyonlar a JOIN masalar m ON m.id = a.masa_id WHERE a.id = ?", adisyonId);
    return s.satir() ? Json(s.metin(0)) : Json(nullptr);
}

Json kalemler(Veritabani& db, int64_t adisyonId) {
    Json liste = Json::array();
    auto s = db.sorgu(
        "SELECT id, urun, varyasyon, ekstralar, notu, adet, fiyat, odendi, kdv_orani, ikram"
        " FROM adisyon_kalemleri WHERE adisyon_id = ? ORDER BY id",
        adisyonId);
    while (s.satir()) {
        Json k = Json::object();
        k["id"] = s.tamsayi(0);
        k["urun"] = s.metin(1);
        k["varyasyon"] = s.metin(2);
        k["ekstralar"] = s.metin(3);
        k["not"] = s.metin(4);
        k["adet"] = s.tamsayi(5);
        // Only the price is converted with para::lira; the other columns go out as stored.
        k["fiyat"] = para::lira(s.tamsayi(6));
        k["odendi"] = s.tamsayi(7);
        k["kdv_orani"] = s.tamsayi(8);
        k["ikram"] = s.tamsayi(9);
        liste.push_back(std::move(k));
    }
    return liste;
}

void kapat(Veritabani& db, int64_t adisyonId, int64_t kullaniciId, int64_t odemeId) {
    // The condition odendi = 0 keeps the payment already recorded on lines settled earlier. Only
    // lines still unpaid are tied to this payment.
    db.degistir("UPDATE adisyon_kalemleri SET odendi = 1, odeme_id = ? WHERE adisyon_id = ? AND odendi = 0", odemeId,
                adisyonId);
    db.degistir("UPDATE adisyonlar SET durum = 'kapali', kapanis = ? WHERE id = ?", zaman::simdi(), adisyonId);
    // This runs after the close but still finds the table through the bill's masa_id, because
    // closing leaves that column untouched.
    db.degistir(
        "UPDATE cagrilar SET goruldu = 1, goren_id = ? WHERE goruldu = 0 AND tip = 'hesap'"
        " AND masa_id = (SELECT masa_id FROM adisyonlar WHERE id = ?)",
        kullaniciId, adisyonId);
}

void masaGerekli(Veritabani& db, int64_t masaId) {
    if (!db.tamsayi("SELECT id FROM masalar WHERE id = ?", masaId)) throw Red("Masa bulunamadi", 404);
}

}  // namespace adisyon
}  // namespace demo
