// Regions and tables. A table with an open bill, and a region holding one, cannot be deleted: the
// guests' bill would lose its place on the floor.
#include "demo/adisyon_kayitlari.h"
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"

#include <map>

namespace demo::islem {

namespace {

// Length limit passed to Girdi::metin for the names of regions and tables.
constexpr size_t kMasaAdUzunlugu = 50;

// Reads the name under "ad"; an empty one is refused through Girdi::gecersiz with that key, so no
// region or table is stored without a name.
std::string adGerekli(const Girdi& g) {
    std::string ad = g.metin("ad", kMasaAdUzunlugu);
    if (ad.empty()) Girdi::gecersiz("ad");
    return ad;
}

// A free table goes; its settled bills stay in the books without a table, its calls go with it.
void masayiSil(Veritabani& db, int64_t masa) {
    // Callers check for an open bill first, since this would detach one too. Bills are detached
    // and calls deleted before the table row goes, so no row still names the removed id.
    db.degistir("UPDATE adisyonlar SET masa_id = NULL WHERE masa_id = ?", masa);
    db.degistir("DELETE FROM cagrilar WHERE masa_id = ?", masa);
    db.degistir("DELETE FROM masalar WHERE id = ?", masa);
}

Json bolgeEkle(Baglam& b) {
    const std::string ad = adGerekli(Girdi(b.govde));
    // The floor groups its tiles by the region's name, so two regions may not share one.
    if (b.db.tamsayi("SELECT id FROM bolgeler WHERE ad = ?", ad)) throw Red("Bu adla bir bolge zaten var", 409);
    // The new region goes to the end of the order: with sira 1, 2 and 4 it gets 5, and the first
    // region gets COALESCE(NULL, 0) + 1 = 1.
    b.db.degistir("INSERT INTO bolgeler (ad, sira) VALUES (?, (SELECT COALESCE(MAX(sira), 0) + 1 FROM bolgeler))", ad);
    Json cevap = tamam();
    cevap["id"] = b.db.sonEklenen();
    return cevap;
}

Json masaEkle(Baglam& b) {
    const Girdi g(b.govde);
    const int64_t bolge = g.kimlik("bolge_id");
    const std::string ad = adGerekli(g);
    // The region is checked before the name, so an unknown region answers 404 even when the name
    // is taken. Table names are unique across all regions.
    if (!b.db.tamsayi("SELECT id FROM bolgeler WHERE id = ?", bolge)) throw Red("Bolge bulunamadi", 404);
    // Tables are picked by name on the floor, in the move dialog and on receipts.
    if (b.db.tamsayi("SELECT id FROM masalar WHERE ad = ?", ad)) throw Red("Bu adla bir masa zaten var", 409);
    // ?1 is used again in the sub-select, so sira counts within the table's own region: tables at
    // 1 and 2 there give the new one 3.
    b.db.degistir(
        "INSERT INTO masalar (bolge_id, ad, sira) VALUES (?1, ?2, (SELECT COALESCE(MAX(sira), 0) + 1 FROM masalar"
        " WHERE bolge_id = ?1))",
        bolge, ad);
    Json cevap = tamam();
    cevap["id"] = b.db.sonEklenen();
    return cevap;
}

Json masaSil(Baglam& b) {
    const int64_t masa = Girdi(b.govde).kimlik("id");
    adisyon::masaGerekli(b.db, masa);
    // An open bill refuses the deletion with 409 before any row is touched.
    if (adisyon::acikAdisyonu(b.db, masa)) throw Red("Masada acik adisyon var, once hesabi kapatin", 409);
    masayiSil(b.db, masa);
    return tamam();
}

Json bolgeSil(Baglam& b) {
    const int64_t bolge = Girdi(b.govde).kimlik("id");
    if (!b.db.tamsayi("SELECT id FROM bolgeler WHERE id = ?", bolge)) throw Red("Bolge bulunamadi", 404);
    // One open bill at any table of the region refuses the whole region.
    if (b.db.tamsayi("SELECT a.id FROM adisyonlar a JOIN masalar m ON m.id = a.masa_id WHERE m.bolge_id = ? AND"
                     " a.durum = 'acik' LIMIT 1",
                     bolge)) {
        throw Red("Bolgede acik adisyonu olan masa var", 409);
    }
    // Ids are collected and the query's scope closed before any delete runs, so no delete changes
    // masalar while it is still being read.
    std::vector<int64_t> masalar;
    {
        auto s = b.db.sorgu("SELECT id FROM masalar WHERE bolge_id = ?", bolge);
        while (s.satir()) masalar.push_back(s.tamsayi(0));
    }
    for (const int64_t masa : masalar) masayiSil(b.db, masa);
    b.db.degistir("DELETE FROM bolgeler WHERE id = ?", bolge);
    return tamam();
}

}  // namespace

Json yonetimMasaOku(Baglam& b) {
    b.yetkiGerekli(yetki::masaYonet);
    if (yonetim::islemAdi(b) != "liste") yonetim::bilinmeyenIslem();
    // Tables grouped by region id, each group in sira, then id, order.
    std::map<int64_t, Json> masalar;
    {
        auto s = b.db.sorgu(
            "SELECT m.bolge_id, m.id, m.ad, EXISTS (SELECT 1 FROM adisyonlar a WHERE a.masa_id = m.id AND a.durum ="
            " 'acik') FROM masalar m ORDER BY m.sira, m.id");
        while (s.satir()) {
            Json m = Json::object();
            m["id"] = s.tamsayi(1);
            m["ad"] = s.metin(2);
            m["durum"] = s.tamsayi(3) != 0 ? "dolu" : "bos";
            // operator[] creates a null entry for a region's first table, and push_back on a null
            // Json makes it an array.
            masalar[s.tamsayi(0)].push_back(std::move(m));
        }
    }
    Json bolgeler = Json::array();
    auto s = b.db.sorgu("SELECT id, ad FROM bolgeler ORDER BY sira, id");
    while (s.satir()) {
        Json bo = Json::object();
        bo["id"] = s.tamsayi(0);
        bo["ad"] = s.metin(1);
        auto it = masalar.find(s.tamsayi(0));
        // A region without tables gets an empty array; a found list is moved out, as it is not
        // read again.
        bo["masalar"] = it == masalar.end() ? Json::array() : std::move(it->second);
        bolgeler.push_back(std::move(bo));
    }
    Json cevap = tamam();
    cevap["bolgeler"] = std::move(bolgeler);
    return cevap;
}

Json yonetimMasa(Baglam& b) {
    b.yetkiGerekli(yetki::masaYonet);
    const std::string islem = yonetim::islemAdi(b);
    // Any other operation name goes to yonetim::bilinmeyenIslem.
    if (islem == "bolge_ekle") return bolgeEkle(b);
    if (islem == "masa_ekle") return masaEkle(b);
    if (islem == "masa_sil") return masaSil(b);
    if (islem == "bolge_sil") return bolgeSil(b);
    yonetim::bilinmeyenIslem();
}

}  // namespace demo::islem
