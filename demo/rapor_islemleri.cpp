// Sales reports over a range of days, and the Z report that closes the day. Every figure is summed in
// whole kurus from the stored payments and the lines they settled.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/stok.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"
#include "demo/zaman.h"

namespace demo::islem {

namespace {

constexpr const char* kTipler[] = {"nakit", "kart", "yemek_karti", "diger"};
constexpr int kEnCokSatanSayisi = 10;

int64_t tarihGerekli(const Baglam& b, std::string_view ad, int gunSonra) {
    const auto metin = b.sorguMetni(ad);
    const auto an = metin ? zaman::gunBasi(*metin, gunSonra) : std::nullopt;
    if (!an) Girdi::gecersiz(ad);
    return *an;
}

// Totals per payment type, every type present, in a fixed order.
Json tipToplamlari(Sorgu s) {
    int64_t toplam[std::size(kTipler)] = {};
    while (s.satir()) {
        for (size_t i = 0; i < std::size(kTipler); ++i) {
            if (s.metin(0) == kTipler[i]) toplam[i] += s.tamsayi(1);
        }
    }
    Json tipler = Json::object();
    for (size_t i = 0; i < std::size(kTipler); ++i) tipler[kTipler[i]] = para::lira(toplam[i]);
    return tipler;
}

// The day's figures since the last Z: the payments after `sonOdeme` and the lines they settled.
// Line amounts and the VAT included in them, per rate, of the lines settled after `sonOdeme`. VAT as
// the payment dialog works it out: on the line's amount before the bill's discount, rounded to the
// kurus line by line. One index range per rate, so that a period of a day costs next to nothing.
struct OranToplami {
    int64_t oran;
    int64_t tutar;
    int64_t kdv;
};

std::vector<OranToplami> oranToplamlari(Veritabani& db, int64_t sonOdeme, bool ikram) {
    std::vector<OranToplami> sonuc;
    for (auto oran = db.tamsayi("SELECT MIN(kdv_orani) FROM adisyon_kalemleri WHERE ikram = ?", ikram); oran;
         oran = db.tamsayi("SELECT MIN(kdv_orani) FROM adisyon_kalemleri WHERE ikram = ? AND kdv_orani > ?", ikram,
                           *oran)) {
        auto s = db.sorgu(
            "SELECT COUNT(*), COALESCE(SUM(adet * fiyat), 0), COALESCE(SUM((2 * adet * fiyat * kdv_orani + 100 +"
            " kdv_orani) / (2 * (100 + kdv_orani))), 0) FROM adisyon_kalemleri WHERE ikram = ? AND kdv_orani = ? AND"
            " odeme_id > ?",
            ikram, *oran, sonOdeme);
        s.satir();
        if (s.tamsayi(0) > 0) sonuc.push_back({*oran, s.tamsayi(1), s.tamsayi(2)});
    }
    return sonuc;
}

Json zFigurleri(Veritabani& db, int64_t sonOdeme) {
    Json r = Json::object();
    {
        // One pass over the period's payments.
        auto s = db.sorgu(
            "SELECT COALESCE(SUM(tutar), 0), COUNT(*), COALESCE(SUM(iskonto + puan_indirimi), 0),"
            " COALESCE(SUM(CASE tip WHEN 'nakit' THEN tutar END), 0), COALESCE(SUM(CASE tip WHEN 'kart' THEN tutar"
            " END), 0), COALESCE(SUM(CASE tip WHEN 'yemek_karti' THEN tutar END), 0), COALESCE(SUM(CASE tip WHEN"
            " 'diger' THEN tutar END), 0) FROM odemeler WHERE id > ?",
            sonOdeme);
        s.satir();
        r["ciro"] = para::lira(s.tamsayi(0));
        r["islem"] = s.tamsayi(1);
        for (int i = 0; i < 4; ++i) r[kTipler[i]] = para::lira(s.tamsayi(3 + i));
        r["kdv"] = Json::object();
        for (const OranToplami& o : oranToplamlari(db, sonOdeme, false)) {
            Json oran = Json::object();
            oran["matrah"] = para::lira(o.tutar - o.kdv);
            oran["kdv"] = para::lira(o.kdv);
            r["kdv"][std::to_string(o.oran)] = std::move(oran);
        }
        // Discounts include the points spent, as on the receipt.
        r["iskonto"] = para::lira(s.tamsayi(2));
    }
    int64_t ikram = 0;
    for (const OranToplami& o : oranToplamlari(db, sonOdeme, true)) ikram += o.tutar;
    r["ikram"] = para::lira(ikram);
    // Lines are never cancelled in this service.
    r["iptal"] = 0;
    return r;
}

int64_t sonZOdemesi(Veritabani& db) {
    return db.tamsayi("SELECT COALESCE(MAX(son_odeme_id), 0) FROM z_raporlari").value_or(0);
}

}  // namespace

Json yonetimRapor(Baglam& b) {
    b.yetkiGerekli(yetki::raporGor);
    // Local days, both inclusive: from the start's midnight to the midnight after the end. A start after
    // the end leaves nothing in between.
    const int64_t bas = tarihGerekli(b, "bas", 0);
    const int64_t bit = tarihGerekli(b, "bit", 1);

    Json cevap = tamam();
    int64_t ciro = 0;
    {
        auto s = b.db.sorgu("SELECT COALESCE(SUM(tutar), 0), COUNT(*) FROM odemeler WHERE zaman >= ? AND zaman < ?",
                            bas, bit);
        s.satir();
        ciro = s.tamsayi(0);
        cevap["ciro"] = para::lira(ciro);
        cevap["islem"] = s.tamsayi(1);
    }
    // Only purchases are expenses: sales and the other stock movements never move it.
    const int64_t gider = stok::alimlar(b.db, bas, bit);
    cevap["gider"] = para::lira(gider);
    cevap["net_kar"] = para::lira(ciro - gider);
    cevap["tipler"] = tipToplamlari(
        b.db.sorgu("SELECT tip, SUM(tutar) FROM odemeler WHERE zaman >= ? AND zaman < ? GROUP BY tip", bas, bit));

    // Lines settled in the range, complimentary ones left out, at their amounts before the bill's
    // discount; the product's current name. CROSS JOIN keeps the payments (by time) as the outer loop:
    // otherwise the planner may walk every line through the VAT index.
    Json enCok = Json::array();
    auto s = b.db.sorgu(
        "SELECT u.ad, SUM(k.adet), SUM(k.adet * k.fiyat) FROM odemeler o CROSS JOIN adisyon_kalemleri k ON k.odeme_id ="
        " o.id"
        " JOIN urunler u ON u.id = k.urun_id WHERE o.zaman >= ? AND o.zaman < ? AND k.ikram = 0 GROUP BY k.urun_id"
        " ORDER BY 2 DESC, 3 DESC, u.ad LIMIT ?",
        bas, bit, kEnCokSatanSayisi);
    while (s.satir()) {
        Json u = Json::object();
        u["urun_ad"] = s.metin(0);
        u["adet"] = s.tamsayi(1);
        u["tutar"] = para::lira(s.tamsayi(2));
        enCok.push_back(std::move(u));
    }
    cevap["en_cok_satan"] = std::move(enCok);
    return cevap;
}

Json zRaporOnizle(Baglam& b) {
    b.yetkiGerekli(yetki::gunSonu);
    if (b.sorguMetni("islem") != "onizle") yonetim::bilinmeyenIslem();
    Json cevap = tamam();
    cevap["rapor"] = zFigurleri(b.db, sonZOdemesi(b.db));
    return cevap;
}

Json zRaporAl(Baglam& b) {
    b.yetkiGerekli(yetki::gunSonu);
    if (b.sorguMetni("islem") != "al") yonetim::bilinmeyenIslem();
    const int64_t onceki = sonZOdemesi(b.db);
    const auto son = b.db.tamsayi("SELECT MAX(id) FROM odemeler WHERE id > ?", onceki);
    // A Z without a sale would be a second report of the same day.
    if (!son) throw Red("Son Z raporundan bu yana satis yok", 409);
    const Json rapor = zFigurleri(b.db, onceki);
    const int64_t zNo = b.db.tamsayi("SELECT COALESCE(MAX(z_no), 0) + 1 FROM z_raporlari").value_or(1);
    b.db.degistir("INSERT INTO z_raporlari (z_no, zaman, son_odeme_id, kullanici_id, rapor) VALUES (?, ?, ?, ?, ?)",
                  zNo, zaman::simdi(), *son, b.kullanici.id, rapor.dump());
    Json cevap = tamam();
    cevap["z_no"] = zNo;
    cevap["rapor"] = rapor;
    return cevap;
}

}  // namespace demo::islem
