// The menu, orders and the kitchen.
#include "demo/adisyon_kayitlari.h"
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/stok.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace demo::islem {

namespace {

// Input limits: at most 100 lines in one order, 999 of one item on a line, 20 extras on a line and
// 200 characters of note.
constexpr size_t kSiparisEnCokSatir = 100;
constexpr int64_t kEnCokAdet = 999;
constexpr size_t kEnCokEkstra = 20;
constexpr size_t kNotUzunlugu = 200;

// One checked and priced order line; siparis inserts these values into adisyon_kalemleri, so the
// bill keeps the name, variation, extras and price as they were read when the order was taken.
struct SiparisSatiri {
    int64_t urunId = 0;
    std::string urun;
    std::string varyasyon;
    std::string ekstralar;
    std::string notu;
    int64_t adet = 0;
    int64_t fiyat = 0;  // kurus, per unit
    // VAT rate, read from urunler.kdv_orani.
    int64_t kdv = 0;
};

// Checks one order line against the menu and prices it: base + variation difference + extras.
SiparisSatiri satirOku(Veritabani& db, const Json& satir) {
    if (!satir.is_object()) Girdi::gecersiz("kalemler");
    const Girdi g(satir);
    SiparisSatiri s;
    s.urunId = g.kimlik("urun_id");
    s.adet = g.tamsayi("adet", 1, kEnCokAdet);
    s.notu = g.metin("not", kNotUzunlugu, "");
    // The variation is optional: a missing varyasyon_id defaults to 0, which the check below
    // treats as no variation.
    const int64_t varyasyonId = g.tamsayi("varyasyon_id", 0, INT64_MAX, 0);
    const std::vector<int64_t> ekstraIdler = g.kimlikler("ekstra_ids", kEnCokEkstra);

    // Only active products can be ordered; an unknown or inactive id gives 404.
    auto u = db.sorgu("SELECT ad, fiyat, kdv_orani FROM urunler WHERE id = ? AND aktif = 1", s.urunId);
    if (!u.satir()) throw Red("Urun bulunamadi", 404);
    s.urun = u.metin(0);
    s.fiyat = u.tamsayi(1);
    s.kdv = u.tamsayi(2);

    if (varyasyonId != 0) {
        // The variation must belong to the same product, so an id taken from another product is
        // refused instead of priced.
        auto v = db.sorgu("SELECT ad, fark FROM varyasyonlar WHERE id = ? AND urun_id = ?", varyasyonId, s.urunId);
        if (!v.satir()) throw Red("Varyasyon bu urune ait degil", 404);
        s.varyasyon = v.metin(0);
        // fark is a difference and may be negative: a base of 5000 kurus, a variation of -1000 and
        // one extra of 500 give 4500 per unit.
        s.fiyat += v.tamsayi(1);
    }
    for (const int64_t ekstraId : ekstraIdler) {
        auto e = db.sorgu("SELECT ad, fiyat FROM ekstralar WHERE id = ? AND urun_id = ?", ekstraId, s.urunId);
        if (!e.satir()) throw Red("Ekstra bu urune ait degil", 404);
        if (!s.ekstralar.empty()) s.ekstralar += ", ";
        s.ekstralar += e.metin(0);
        s.fiyat += e.tamsayi(1);
    }
    // A negative variation larger than base plus extras would make the unit price negative, e.g.
    // 3000 - 4000 = -1000, which is refused with 409.
    if (s.fiyat < 0) throw Red("Urun fiyati hesaplanamadi", 409);
    return s;
}

}  // namespace

// Active products are first grouped by category id, then written out while the categories are
// walked in display order.
Json menu(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    std::map<int64_t, Json> urunler;
    {
        auto s = b.db.sorgu(
            "SELECT kategori_id, id, ad, fiyat, aciklama, kdv_orani, resim FROM urunler WHERE aktif = 1"
            " ORDER BY sira, id");
        while (s.satir()) {
            Json u = Json::object();
            u["id"] = s.tamsayi(1);
            u["ad"] = s.metin(2);
            // Prices are kept in kurus and turned into lira only for the answer.
            u["fiyat"] = para::lira(s.tamsayi(3));
            u["aciklama"] = s.metin(4);
            u["kdv_orani"] = s.tamsayi(5);
            u["resim"] = s.bos(6) ? Json(nullptr) : Json(s.metin(6));
            urunler[s.tamsayi(0)].push_back(std::move(u));
        }
    }
    Json kategoriler = Json::array();
    // Every main category followed by its sub-categories.
    auto s = b.db.sorgu(
        "SELECT k.id, k.ad FROM kategoriler k LEFT JOIN kategoriler ust ON ust.id = k.ust_kategori_id"
        " ORDER BY COALESCE(ust.sira, k.sira), COALESCE(ust.id, k.id), k.ust_kategori_id IS NOT NULL, k.sira, k.id");
    // The ORDER BY sorts a sub-category by its parent's sira and id, so it lands in its parent's
    // block, and "ust_kategori_id IS NOT NULL" (0 for a main category, 1 for a sub-category) puts
    // the parent first: main A (sira 1) with sub A1 and main B (sira 2) give A, A1, B.
    while (s.satir()) {
        // A main category with no active products of its own is skipped even when its
        // sub-categories are listed.
        const auto it = urunler.find(s.tamsayi(0));
        // A heading without anything to order is left out.
        if (it == urunler.end()) continue;
        Json k = Json::object();
        k["id"] = s.tamsayi(0);
        k["ad"] = s.metin(1);
        k["urunler"] = std::move(it->second);
        kategoriler.push_back(std::move(k));
    }
    Json cevap = tamam();
    cevap["kategoriler"] = std::move(kategoriler);
    return cevap;
}

Json urunSecenek(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    const int64_t urun = b.sorguKimlik("urun");
    // Checked first, so an unknown or inactive product gives 404 rather than two empty lists.
    if (!b.db.tamsayi("SELECT id FROM urunler WHERE id = ? AND aktif = 1", urun)) throw Red("Urun bulunamadi", 404);

    Json varyasyonlar = Json::array();
    auto v = b.db.sorgu("SELECT id, ad, fark FROM varyasyonlar WHERE urun_id = ? ORDER BY sira, id", urun);
    while (v.satir()) {
        Json j = Json::object();
        j["id"] = v.tamsayi(0);
        j["ad"] = v.metin(1);
        j["fark"] = para::lira(v.tamsayi(2));
        varyasyonlar.push_back(std::move(j));
    }
    Json ekstralar = Json::array();
    auto e = b.db.sorgu("SELECT id, ad, fiyat FROM ekstralar WHERE urun_id = ? ORDER BY sira, id", urun);
    while (e.satir()) {
        Json j = Json::object();
        j["id"] = e.tamsayi(0);
        j["ad"] = e.metin(1);
        j["fiyat"] = para::lira(e.tamsayi(2));
        ekstralar.push_back(std::move(j));
    }
    Json cevap = tamam();
    cevap["varyasyonlar"] = std::move(varyasyonlar);
    cevap["ekstralar"] = std::move(ekstralar);
    return cevap;
}

// Every line is read and priced before the first write, so a bad line anywhere refuses the whole
// order and leaves the bill untouched.
Json siparis(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    const Girdi g(b.govde);
    const int64_t masa = g.kimlik("masa_id");
    const Json& satirlar = g.dizi("kalemler", kSiparisEnCokSatir);
    // An empty list is refused, so no bill is opened with nothing on it.
    if (satirlar.empty()) throw Red("Siparis bos");
    adisyon::masaGerekli(b.db, masa);

    std::vector<SiparisSatiri> okunan;
    for (const Json& satir : satirlar) okunan.push_back(satirOku(b.db, satir));
    // Onto the bill the till showed, never onto one that another till opened, moved here or closed.
    adisyon::gorulenVarsaGerekli(b.db, masa, b.govde);

    // One timestamp serves the bill opening, every line and every kitchen entry of this order.
    const int64_t simdi = zaman::simdi();
    // The table's open bill is reused; a new one is opened only when there is none.
    auto adisyonId = adisyon::acikAdisyonu(b.db, masa);
    if (!adisyonId) {
        b.db.degistir("INSERT INTO adisyonlar (masa_id, durum, acilis) VALUES (?, 'acik', ?)", masa, simdi);
        adisyonId = b.db.sonEklenen();
    }
    Json kalemIdler = Json::array();
    for (const SiparisSatiri& s : okunan) {
        b.db.degistir(
            "INSERT INTO adisyon_kalemleri (adisyon_id, urun_id, urun, varyasyon, ekstralar, notu, adet, fiyat,"
            " kdv_orani, zaman, kullanici_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            *adisyonId, s.urunId, s.urun, s.varyasyon, s.ekstralar, s.notu, s.adet, s.fiyat, s.kdv, simdi,
            b.kullanici.id);
        // Read right after the line's insert, before the kitchen insert changes the last inserted
        // id.
        const int64_t kalemId = b.db.sonEklenen();
        // Each line gets one kitchen entry, starting as 'bekliyor'; mutfak lists it until it
        // becomes 'hazir'.
        b.db.degistir("INSERT INTO mutfak_kalemleri (kalem_id, durum, zaman) VALUES (?, 'bekliyor', ?)", kalemId,
                      simdi);
        stok::receteyiDus(b.db, kalemId, s.urunId, s.adet, b.kullanici.id);
        kalemIdler.push_back(kalemId);
    }
    Json cevap = tamam();
    cevap["adisyon_id"] = *adisyonId;
    cevap["kalem_idler"] = std::move(kalemIdler);
    // The total comes from reading the bill back after the inserts, not from summing this
    // request's lines.
    cevap["toplam"] = para::lira(adisyon::oku(b.db, *adisyonId).toplam);
    return cevap;
}

Json mutfak(Baglam& b) {
    b.yetkiGerekli(yetki::mutfakEkran);
    const int64_t simdi = zaman::simdi();
    Json liste = Json::array();
    auto s = b.db.sorgu(
        "SELECT mk.id, mk.durum, mk.zaman, m.ad, k.adet, k.urun, k.varyasyon, k.ekstralar, k.notu"
        " FROM mutfak_kalemleri mk JOIN adisyon_kalemleri k ON k.id = mk.kalem_id"
        " JOIN adisyonlar a ON a.id = k.adisyon_id LEFT JOIN masalar m ON m.id = a.masa_id"
        " WHERE mk.durum <> 'hazir' ORDER BY mk.zaman, mk.id");
    while (s.satir()) {
        Json k = Json::object();
        k["id"] = s.tamsayi(0);
        k["durum"] = s.metin(1);
        // Whole minutes waited, rounded down (150 s gives 2), and never below 0 when the stored
        // time is later than now.
        k["dk"] = std::max<int64_t>(0, (simdi - s.tamsayi(2)) / 60);
        // No table: a takeaway order.
        if (!s.bos(3)) k["masa"] = s.metin(3);
        k["adet"] = s.tamsayi(4);
        k["urun"] = s.metin(5);
        k["varyasyon"] = s.metin(6);
        k["ekstralar"] = s.metin(7);
        k["not"] = s.metin(8);
        liste.push_back(std::move(k));
    }
    Json cevap = tamam();
    cevap["kalemler"] = std::move(liste);
    return cevap;
}

Json mutfakDurum(Baglam& b) {
    b.yetkiGerekli(yetki::mutfakEkran);
    const Girdi g(b.govde);
    const int64_t id = g.kimlik("kalem_id");
    // Only these two values are accepted, so no line can be set back to 'bekliyor'.
    const std::string yeni = g.secim("durum", {"hazirlaniyor", "hazir"});
    std::string eski;
    {
        auto s = b.db.sorgu("SELECT durum FROM mutfak_kalemleri WHERE id = ?", id);
        if (!s.satir()) throw Red("Kalem bulunamadi", 404);
        eski = s.metin(0);
    }
    // Forward only: waiting -> in preparation -> ready; a waiting line may also be marked ready at once.
    if (eski == "hazir") throw Red("Kalem zaten hazir", 409);
    // Once 'hazir' is ruled out, equal states can only both be 'hazirlaniyor'.
    if (eski == yeni) throw Red("Kalem zaten hazirlaniyor", 409);
    b.db.degistir("UPDATE mutfak_kalemleri SET durum = ? WHERE id = ?", yeni, id);
    Json cevap = tamam();
    return cevap;
}

}  // namespace demo::islem
