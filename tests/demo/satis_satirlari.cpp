/*
 * Works out sales reports and Z previews straight from the database rows, for comparison with the
 * JSON the service returns. satislarYaz bulk-writes synthetic bills, lines and payments with
 * recursive SQL inside one transaction. SatisSatirlari loads payments, paid lines, products, stock
 * purchases and the last Z's payment id once, in its constructor; rapor and zOnizleme then read
 * only that snapshot, so changed rows need a new object. SaatDilimi sets TZ for its lifetime and
 * restores the earlier value afterwards, which moves the local-day boundaries that rapor uses.
 * Money stays in integer kurus until the JSON is built.
 */
#include "satis_satirlari.h"

#include "demo/veritabani.h"
#include "demo/zaman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace demo::test {

namespace {

// Every report lists all four types in this order, even those with no sales.
constexpr const char* kOdemeTipleri[] = {"nakit", "kart", "yemek_karti", "diger"};

// Used only when building output, e.g. 141400 becomes 1414.0.
double liraya(int64_t kurus) {
    return static_cast<double>(kurus) / 100.0;
}

}  // namespace

#ifdef _WIN32
// The C runtime's own environment, which its time functions read.
SaatDilimi::SaatDilimi(const char* tz) {
    // An unset TZ leaves m_eski empty, which tells the destructor to remove the variable rather
    // than set it.
    if (const char* eski = std::getenv("TZ")) m_eski = eski;
    // _putenv_s changes the C runtime's own environment, and _tzset makes its local-time functions
    // read it again.
    _putenv_s("TZ", tz);
    _tzset();
}

SaatDilimi::~SaatDilimi() {
    _putenv_s("TZ", m_eski ? m_eski->c_str() : "");  // empty: removed
    _tzset();
}
#else
SaatDilimi::SaatDilimi(const char* tz) {
    if (const char* eski = std::getenv("TZ")) m_eski = eski;
    setenv("TZ", tz, 1);
    // Without tzset the local-time functions could keep using the zone they had already read.
    tzset();
}

SaatDilimi::~SaatDilimi() {
    // Unsetting, not setting an empty value, restores "no TZ", because an empty TZ is not treated
    // the same as none.
    if (m_eski)
        setenv("TZ", m_eski->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
#endif

void satislarYaz(Veritabani& db, int64_t ilkId, int64_t adet, int64_t bas, int64_t adim) {
    const int64_t yari = ilkId + adet / 2;
    // Bills 100000 + id, out of the way of the ones the till opens.
    const char* adisyonlar =
        "WITH RECURSIVE n(i) AS (SELECT CAST(?1 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?1 + ?2 - 1)"
        " INSERT INTO adisyonlar (id, masa_id, durum, acilis, kapanis)"
        " SELECT 100000 + i, 1 + i % 5, 'kapali', ?3 + (i - ?1) * ?4 - 1800, ?3 + (i - ?1) * ?4 FROM n";
    // A bill gets 1 to 3 lines (j <= i % 3), with the product picked by (i*7 + j*3) mod product
    // count and quantity 1 + (i+j) % 3. The price is 0 when (i+j) % 29 is 0, otherwise the
    // product's price plus 0 to 4. VAT is 18 at % 11, else 0 at % 7, else the product's rate; a
    // line is complimentary at % 13. The last condition keeps bills below yari when ?6 is 1 and
    // the rest when it is 0.
    const char* kalemler =
        "WITH RECURSIVE n(i) AS (SELECT CAST(?1 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?1 + ?2 - 1),"
        " k(j) AS (VALUES (0), (1), (2)),"
        " u AS (SELECT id, ad, fiyat, kdv_orani, ROW_NUMBER() OVER (ORDER BY id) - 1 AS sira FROM urunler),"
        " s AS (SELECT COUNT(*) AS sayi FROM u)"
        " INSERT INTO adisyon_kalemleri (adisyon_id, urun_id, urun, varyasyon, ekstralar, notu, adet, fiyat,"
        " kdv_orani, odendi, ikram, zaman, kullanici_id, odeme_id)"
        " SELECT 100000 + i, u.id, u.ad, '', '', '', 1 + (i + j) % 3,"
        " CASE WHEN (i + j) % 29 = 0 THEN 0 ELSE u.fiyat + (i + j) % 5 END,"
        " CASE WHEN (i + j) % 11 = 0 THEN 18 WHEN (i + j) % 7 = 0 THEN 0 ELSE u.kdv_orani END,"
        " 1, CASE WHEN (i + j) % 13 = 0 THEN 1 ELSE 0 END, ?3 + (i - ?1) * ?4 - 600, 1, i"
        " FROM n, k, s, u WHERE u.sira = (i * 7 + j * 3) % s.sayi AND j <= i % 3 AND"
        " CASE WHEN i < ?5 THEN 1 ELSE 0 END = ?6";
    // The subtotal is 1000 + (i*37) % 9000 kurus, with a tenth off every tenth id and a 500
    // deduction for points every 17th. For i = 10 this gives 1370 - 137 = 1233 kurus. The type
    // cycles by i % 4.
    const char* odemeler =
        "WITH RECURSIVE n(i) AS (SELECT CAST(?1 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?1 + ?2 - 1),"
        " a AS (SELECT i, 1000 + i * 37 % 9000 AS ara, CASE WHEN i % 10 = 0 THEN (1000 + i * 37 % 9000) / 10"
        " ELSE 0 END AS iskonto, CASE WHEN i % 17 = 0 THEN 500 ELSE 0 END AS puan FROM n)"
        " INSERT INTO odemeler (id, adisyon_id, tip, kismi, tutar, ara_toplam, iskonto, puan_indirimi,"
        " kullanilan_puan, kazanilan_puan, musteri_id, kullanici_id, zaman)"
        " SELECT i, 100000 + i, CASE i % 4 WHEN 0 THEN 'nakit' WHEN 1 THEN 'kart' WHEN 2 THEN 'yemek_karti'"
        " ELSE 'diger' END, CASE WHEN i % 9 = 0 THEN 1 ELSE 0 END, ara - iskonto - puan, ara, iskonto, puan, puan / 10, 0, NULL, 1,"
        " ?3 + (i - ?1) * ?4 FROM a";
    const bool pg = db.tur() == Veritabani::Tur::PostgreSQL;
    // Everything runs in one transaction, so the deferred foreign key checks happen at commit,
    // when every payment the lines name exists.
    db.islemde([&] {
        // Lines name payments written after them: checked at the commit. (PostgreSQL defers only a
        // constraint declared deferrable: this one is made so, as it stays for the service.)
        if (pg) {
            db.calistir("ALTER TABLE adisyon_kalemleri ALTER CONSTRAINT adisyon_kalemleri_odeme_id_fkey DEFERRABLE");
            db.calistir("SET CONSTRAINTS ALL DEFERRED");
        } else {
            db.calistir("PRAGMA defer_foreign_keys = ON");
        }
        db.degistir(adisyonlar, ilkId, adet, bas, adim);
        // These lines go in before their payments, which only the deferral above allows; the
        // second pass below writes lines after them.
        db.degistir(kalemler, ilkId, adet, bas, adim, yari, 1);
        db.degistir(odemeler, ilkId, adet, bas, adim);
        db.degistir(kalemler, ilkId, adet, bas, adim, yari, 0);
        // Ids written by hand: the server's counters go past them, as SQLite's rowids do by themselves.
        if (pg) {
            for (const char* tablo : {"adisyonlar", "odemeler"}) {
                db.calistir((std::string("SELECT setval(pg_get_serial_sequence('") + tablo + "', 'id'), (SELECT MAX(id) FROM " +
                             tablo + "))")
                                .c_str());
            }
        }
    });
}

struct SatisSatirlari::Veri {
    struct Odeme {
        int64_t id;
        std::string tip;
        int64_t tutar;
        int64_t indirim;  // discount and points
        int64_t zaman;
    };
    struct Kalem {
        int64_t odemeId;
        int64_t ikram;
        int64_t oran;
        int64_t tutar;
        int64_t adet;
        int64_t urunId;
    };
    std::vector<Odeme> odemeler;
    std::vector<Kalem> kalemler;  // those with a payment
    std::map<int64_t, std::string> urunler;
    std::vector<std::pair<int64_t, int64_t>> alimlar;  // time, cost
    // The highest son_odeme_id in z_raporlari, or 0 when none exists; payments at or below it
    // belong to a Z already taken.
    int64_t sonZ = 0;
};

SatisSatirlari::SatisSatirlari(const std::string& veritabani) : m_veri(std::make_unique<Veri>()) {
    Veritabani db(veritabani, true);
    db.okumada([&] {
        auto o = db.sorgu("SELECT id, tip, tutar, iskonto + puan_indirimi, zaman FROM odemeler");
        while (o.satir())
            m_veri->odemeler.push_back({o.tamsayi(0), o.metin(1), o.tamsayi(2), o.tamsayi(3), o.tamsayi(4)});
        auto k = db.sorgu(
            "SELECT odeme_id, ikram, kdv_orani, adet * fiyat, adet, urun_id FROM adisyon_kalemleri WHERE odeme_id IS"
            " NOT NULL");
        while (k.satir()) {
            m_veri->kalemler.push_back(
                {k.tamsayi(0), k.tamsayi(1), k.tamsayi(2), k.tamsayi(3), k.tamsayi(4), k.tamsayi(5)});
        }
        auto u = db.sorgu("SELECT id, ad FROM urunler");
        while (u.satir()) m_veri->urunler[u.tamsayi(0)] = u.metin(1);
        // Only stock entries of type 'giris' count, and they make up the report's gider.
        auto a = db.sorgu("SELECT zaman, tutar FROM stok_hareketleri WHERE tip = 'giris'");
        while (a.satir()) m_veri->alimlar.emplace_back(a.tamsayi(0), a.tamsayi(1));
        m_veri->sonZ = db.tamsayi("SELECT COALESCE(MAX(son_odeme_id), 0) FROM z_raporlari").value_or(0);
    });
}

SatisSatirlari::~SatisSatirlari() = default;

// The range runs from the start of bas to the start of the day after bit, open at the end and in
// whatever TZ is set. An inverted range therefore matches nothing and gives all zeros.
Json SatisSatirlari::rapor(const std::string& bas, const std::string& bit) const {
    const int64_t ilk = zaman::gunBasi(bas).value();
    const int64_t son = zaman::gunBasi(bit, 1).value();
    const auto icinde = [&](int64_t an) { return an >= ilk && an < son; };

    int64_t ciro = 0, islem = 0, gider = 0;
    std::map<std::string, int64_t> tipler;
    std::map<int64_t, bool> odemeler;  // the range's payments by id
    for (const Veri::Odeme& o : m_veri->odemeler) {
        if (!icinde(o.zaman)) continue;
        ciro += o.tutar;
        ++islem;
        tipler[o.tip] += o.tutar;
        odemeler[o.id] = true;
    }
    for (const auto& [an, tutar] : m_veri->alimlar)
        if (icinde(an)) gider += tutar;
    std::map<int64_t, std::pair<int64_t, int64_t>> urunler;  // id -> quantity, amount
    for (const Veri::Kalem& k : m_veri->kalemler) {
        // A line is counted by its payment's time, not its own, and it is skipped if complimentary
        // or if its product id is no longer in urunler.
        if (k.ikram != 0 || !odemeler.count(k.odemeId) || !m_veri->urunler.count(k.urunId)) continue;
        urunler[k.urunId].first += k.adet;
        urunler[k.urunId].second += k.tutar;
    }
    // Negating the values makes an ascending sort put larger quantities first, then larger
    // amounts, then names from A to Z. The list is then cut to ten.
    std::vector<std::tuple<int64_t, int64_t, std::string>> sira;  // -quantity, -amount, name
    for (const auto& [id, at] : urunler) sira.emplace_back(-at.first, -at.second, m_veri->urunler.at(id));
    std::sort(sira.begin(), sira.end());
    sira.resize(std::min<size_t>(sira.size(), 10));

    Json r = Json::object();
    r["ok"] = true;
    r["ciro"] = liraya(ciro);
    r["islem"] = islem;
    r["gider"] = liraya(gider);
    r["net_kar"] = liraya(ciro - gider);
    r["tipler"] = Json::object();
    for (const char* tip : kOdemeTipleri) r["tipler"][tip] = liraya(tipler[tip]);
    r["en_cok_satan"] = Json::array();
    for (const auto& [adet, tutar, ad] : sira) {
        Json u = Json::object();
        u["urun_ad"] = ad;
        u["adet"] = -adet;
        u["tutar"] = liraya(-tutar);
        r["en_cok_satan"].push_back(std::move(u));
    }
    return r;
}

// Takes every payment with an id above sonZ, whatever its time, and iskonto adds the discount and
// the points together.
Json SatisSatirlari::zOnizleme() const {
    int64_t ciro = 0, islem = 0, iskonto = 0, ikram = 0;
    std::map<std::string, int64_t> tipler;
    for (const Veri::Odeme& o : m_veri->odemeler) {
        if (o.id <= m_veri->sonZ) continue;
        ciro += o.tutar;
        ++islem;
        tipler[o.tip] += o.tutar;
        iskonto += o.indirim;
    }
    // Rate -> line amounts, the VAT in them worked out line by line.
    std::map<int64_t, std::pair<int64_t, int64_t>> kdv;
    for (const Veri::Kalem& k : m_veri->kalemler) {
        if (k.odemeId <= m_veri->sonZ) continue;
        // Only the value 1 counts toward ikram, but any nonzero value keeps the line out of VAT.
        if (k.ikram == 1) ikram += k.tutar;
        if (k.ikram != 0) continue;
        kdv[k.oran].first += k.tutar;
        // VAT is inside the line amount and is rounded per line, e.g. 1000 kurus at 10 gives 91
        // VAT and a matrah of 909.
        kdv[k.oran].second += std::llround(static_cast<double>(k.tutar) * k.oran / (100.0 + k.oran));
    }

    Json z = Json::object();
    z["ciro"] = liraya(ciro);
    z["islem"] = islem;
    for (const char* tip : kOdemeTipleri) z[tip] = liraya(tipler[tip]);
    z["kdv"] = Json::object();
    for (const auto& [oran, tk] : kdv) {
        Json satir = Json::object();
        satir["matrah"] = liraya(tk.first - tk.second);
        satir["kdv"] = liraya(tk.second);
        z["kdv"][std::to_string(oran)] = std::move(satir);
    }
    z["iskonto"] = liraya(iskonto);
    z["ikram"] = liraya(ikram);
    z["iptal"] = 0;
    // Wrapped as {"ok": true, "rapor": ...}, the shape the preview is compared against as dump
    // text.
    Json r = Json::object();
    r["ok"] = true;
    r["rapor"] = std::move(z);
    return r;
}

}  // namespace demo::test
