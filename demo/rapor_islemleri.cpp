// Sales reports over a range of days, and the Z report that closes the day. Every figure is summed in
// whole kurus from the running totals of the sales (satis_ozeti.h) and, at the edges of a range, from
// the stored payments and the lines they settled.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/satis_ozeti.h"
#include "demo/stok.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"
#include "demo/zaman.h"

#include <map>
#include <string>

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
Json tipToplamlari(const std::map<std::string, int64_t>& toplam) {
    Json tipler = Json::object();
    for (const char* tip : kTipler) {
        const auto it = toplam.find(tip);
        tipler[tip] = para::lira(it == toplam.end() ? 0 : it->second);
    }
    return tipler;
}

// A range of payment times read as the day buckets wholly inside it and the payments themselves in the
// partial days at its two edges: [bas, kenar1) and [kenar2, bit).
struct GunAraligi {
    int64_t ilkGun, sonGun;  // buckets [ilkGun, sonGun)
    int64_t bas, kenar1, kenar2, bit;
};

GunAraligi gunAraligi(int64_t bas, int64_t bit) {
    const int64_t ilk = ozet::yukariBol(bas, ozet::kGun);
    const int64_t son = ozet::asagiBol(bit, ozet::kGun);
    if (ilk >= son) return {0, 0, bas, bit, bit, bit};
    return {ilk, son, bas, ilk * ozet::kGun, son * ozet::kGun, bit};
}

// The period of a Z: the payments after `sonOdeme`, as the id blocks wholly after it and the payments
// themselves from `sonOdeme` to the first such block.
struct ZAraligi {
    int64_t sonOdeme;
    int64_t ilkBlok;
    int64_t kenar;  // first id of ilkBlok
};

ZAraligi zAraligi(int64_t sonOdeme) {
    const int64_t ilk = ozet::yukariBol(sonOdeme + 1, ozet::kBlok);
    return {sonOdeme, ilk, ilk * ozet::kBlok};
}

// Line amounts and the VAT included in them, per rate, of the lines settled in the Z's period. VAT as
// the payment dialog works it out: on the line's amount before the bill's discount, rounded to the
// kurus line by line. Lines counted so that a rate whose lines are all of no amount still shows.
struct OranToplami {
    int64_t kalem = 0;
    int64_t tutar = 0;
    int64_t kdv = 0;
};

std::map<int64_t, OranToplami> oranToplamlari(Veritabani& db, const ZAraligi& z, bool ikram) {
    std::map<int64_t, OranToplami> sonuc;
    {
        auto s = db.sorgu(
            "SELECT kdv_orani, SUM(kalem), SUM(tutar), SUM(kdv) FROM kalem_bloklari WHERE ikram = ? AND blok >= ?"
            " GROUP BY kdv_orani",
            ikram, z.ilkBlok);
        while (s.satir()) {
            OranToplami& o = sonuc[s.tamsayi(0)];
            o.kalem += s.tamsayi(1);
            o.tutar += s.tamsayi(2);
            o.kdv += s.tamsayi(3);
        }
    }
    // The lines of the partial block: one index range per rate, read from the index alone.
    const std::string kenar = "SELECT COUNT(*), COALESCE(SUM(adet * fiyat), 0), COALESCE(SUM(" + ozet::kalemKdvSql("") +
                              "), 0) FROM adisyon_kalemleri WHERE ikram = ? AND kdv_orani = ? AND odeme_id > ? AND"
                              " odeme_id < ?";
    for (auto oran = db.tamsayi("SELECT MIN(kdv_orani) FROM adisyon_kalemleri WHERE ikram = ?", ikram); oran;
         oran = db.tamsayi("SELECT MIN(kdv_orani) FROM adisyon_kalemleri WHERE ikram = ? AND kdv_orani > ?", ikram,
                           *oran)) {
        auto s = db.sorgu(kenar.c_str(), ikram, *oran, z.sonOdeme, z.kenar);
        s.satir();
        if (s.tamsayi(0) == 0) continue;
        OranToplami& o = sonuc[*oran];
        o.kalem += s.tamsayi(0);
        o.tutar += s.tamsayi(1);
        o.kdv += s.tamsayi(2);
    }
    std::erase_if(sonuc, [](const auto& o) { return o.second.kalem <= 0; });
    return sonuc;
}

Json zFigurleri(Veritabani& db, int64_t sonOdeme) {
    const ZAraligi z = zAraligi(sonOdeme);
    Json r = Json::object();
    {
        auto s = db.sorgu(
            "SELECT COALESCE(SUM(tutar), 0), COALESCE(SUM(islem), 0), COALESCE(SUM(iskonto), 0),"
            " COALESCE(SUM(CASE tip WHEN 'nakit' THEN tutar END), 0), COALESCE(SUM(CASE tip WHEN 'kart' THEN tutar"
            " END), 0), COALESCE(SUM(CASE tip WHEN 'yemek_karti' THEN tutar END), 0), COALESCE(SUM(CASE tip WHEN"
            " 'diger' THEN tutar END), 0) FROM (SELECT tip, islem, tutar, iskonto FROM odeme_bloklari WHERE blok >= ?"
            " UNION ALL SELECT tip, 1, tutar, iskonto + puan_indirimi FROM odemeler WHERE id > ? AND id < ?) t",
            z.ilkBlok, z.sonOdeme, z.kenar);
        s.satir();
        r["ciro"] = para::lira(s.tamsayi(0));
        r["islem"] = s.tamsayi(1);
        for (int i = 0; i < 4; ++i) r[kTipler[i]] = para::lira(s.tamsayi(3 + i));
        r["kdv"] = Json::object();
        for (const auto& [oranDegeri, o] : oranToplamlari(db, z, false)) {
            Json oran = Json::object();
            oran["matrah"] = para::lira(o.tutar - o.kdv);
            oran["kdv"] = para::lira(o.kdv);
            r["kdv"][std::to_string(oranDegeri)] = std::move(oran);
        }
        // Discounts include the points spent, as on the receipt.
        r["iskonto"] = para::lira(s.tamsayi(2));
    }
    int64_t ikram = 0;
    for (const auto& [oran, o] : oranToplamlari(db, z, true)) ikram += o.tutar;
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

    const GunAraligi g = gunAraligi(bas, bit);

    Json cevap = tamam();
    int64_t ciro = 0;
    int64_t islem = 0;
    std::map<std::string, int64_t> tipler;
    {
        auto s = b.db.sorgu(
            "SELECT tip, SUM(islem), SUM(tutar) FROM (SELECT tip, islem, tutar FROM odeme_gunleri WHERE gun >= ?1 AND"
            " gun < ?2 UNION ALL SELECT tip, 1, tutar FROM odemeler WHERE zaman >= ?3 AND zaman < ?4 UNION ALL"
            " SELECT tip, 1, tutar FROM odemeler WHERE zaman >= ?5 AND zaman < ?6) t GROUP BY tip",
            g.ilkGun, g.sonGun, g.bas, g.kenar1, g.kenar2, g.bit);
        while (s.satir()) {
            islem += s.tamsayi(1);
            ciro += s.tamsayi(2);
            tipler[s.metin(0)] += s.tamsayi(2);
        }
    }
    cevap["ciro"] = para::lira(ciro);
    cevap["islem"] = islem;
    // Only purchases are expenses: sales and the other stock movements never move it.
    const int64_t gider = stok::alimlar(b.db, bas, bit);
    cevap["gider"] = para::lira(gider);
    cevap["net_kar"] = para::lira(ciro - gider);
    cevap["tipler"] = tipToplamlari(tipler);

    // Lines settled in the range, complimentary ones left out, at their amounts before the bill's
    // discount; the product's current name. At the edges CROSS JOIN keeps the payments (by time) as the
    // outer loop: otherwise the planner may walk every line through the VAT index.
    Json enCok = Json::array();
    auto s = b.db.sorgu(
        "SELECT u.ad, SUM(t.adet), SUM(t.tutar) FROM (SELECT urun_id, adet, tutar FROM urun_gunleri WHERE gun >= ?1"
        " AND gun < ?2 UNION ALL SELECT k.urun_id, k.adet, k.adet * k.fiyat FROM odemeler o CROSS JOIN"
        " adisyon_kalemleri k WHERE k.odeme_id = o.id AND o.zaman >= ?3 AND o.zaman < ?4 AND k.ikram = 0 UNION ALL"
        " SELECT k.urun_id, k.adet, k.adet * k.fiyat FROM odemeler o CROSS JOIN adisyon_kalemleri k WHERE k.odeme_id ="
        " o.id AND o.zaman >= ?5 AND o.zaman < ?6 AND k.ikram = 0) t JOIN urunler u ON u.id = t.urun_id"
        " GROUP BY t.urun_id, u.ad HAVING SUM(t.adet) > 0 ORDER BY 2 DESC, 3 DESC, u.ad LIMIT ?7",
        g.ilkGun, g.sonGun, g.bas, g.kenar1, g.kenar2, g.bit, kEnCokSatanSayisi);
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
