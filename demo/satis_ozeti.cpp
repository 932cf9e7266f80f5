#include "demo/satis_ozeti.h"

#include "demo/veritabani.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace demo::ozet {

namespace {

// The bucket of a value in SQL, rounded down as asagiBol does (SQL's / truncates towards zero).
std::string kova(const std::string& deger, int64_t boy) {
    const std::string b = std::to_string(boy);
    return "(" + deger + " / " + b + " - CASE WHEN " + deger + " % " + b + " < 0 THEN 1 ELSE 0 END)";
}

constexpr const char* kTablolar = R"sql(
CREATE TABLE odeme_gunleri (
  gun INTEGER NOT NULL,
  tip TEXT NOT NULL,
  islem INTEGER NOT NULL,
  tutar INTEGER NOT NULL,
  PRIMARY KEY (gun, tip)
) WITHOUT ROWID;
-- Lines sold (complimentary ones left out) by the day of the payment that settled them.
CREATE TABLE urun_gunleri (
  gun INTEGER NOT NULL,
  urun_id INTEGER NOT NULL,
  adet INTEGER NOT NULL,
  tutar INTEGER NOT NULL,
  PRIMARY KEY (gun, urun_id)
) WITHOUT ROWID;
-- iskonto: the discount and the points spent together, as the Z shows them.
CREATE TABLE odeme_bloklari (
  blok INTEGER NOT NULL,
  tip TEXT NOT NULL,
  islem INTEGER NOT NULL,
  tutar INTEGER NOT NULL,
  iskonto INTEGER NOT NULL,
  PRIMARY KEY (blok, tip)
) WITHOUT ROWID;
-- Settled lines by the block of their payment's id: kalem counts them, so that a rate with lines of
-- no amount still shows.
CREATE TABLE kalem_bloklari (
  ikram INTEGER NOT NULL,
  blok INTEGER NOT NULL,
  kdv_orani INTEGER NOT NULL,
  kalem INTEGER NOT NULL,
  tutar INTEGER NOT NULL,
  kdv INTEGER NOT NULL,
  PRIMARY KEY (ikram, blok, kdv_orani)
) WITHOUT ROWID;
)sql";

// Fills a text's holes ("{name}").
std::string doldur(std::string metin, std::initializer_list<std::pair<std::string_view, std::string>> degerler) {
    for (const auto& [delik, deger] : degerler) {
        for (size_t i = metin.find(delik); i != std::string::npos; i = metin.find(delik, i + deger.size()))
            metin.replace(i, delik.size(), deger);
    }
    return metin;
}

// What a payment row {r} adds to the buckets ({e} empty) or takes out of them ({e} "-"): its own
// figures, and the lines that name it, at its day.
constexpr const char* kOdemeIzi = R"sql(
INSERT INTO odeme_gunleri (gun, tip, islem, tutar) VALUES ({gun}, {r}.tip, {e}1, {e}{r}.tutar)
  ON CONFLICT (gun, tip) DO UPDATE SET islem = odeme_gunleri.islem + excluded.islem, tutar = odeme_gunleri.tutar + excluded.tutar;
INSERT INTO odeme_bloklari (blok, tip, islem, tutar, iskonto)
  VALUES ({blok}, {r}.tip, {e}1, {e}{r}.tutar, {e}({r}.iskonto + {r}.puan_indirimi))
  ON CONFLICT (blok, tip) DO UPDATE SET islem = odeme_bloklari.islem + excluded.islem, tutar = odeme_bloklari.tutar + excluded.tutar,
  iskonto = odeme_bloklari.iskonto + excluded.iskonto;
INSERT INTO urun_gunleri (gun, urun_id, adet, tutar)
  SELECT {gun}, urun_id, {e}SUM(adet), {e}SUM(adet * fiyat) FROM adisyon_kalemleri
  WHERE odeme_id = {r}.id AND ikram = 0 GROUP BY urun_id
  ON CONFLICT (gun, urun_id) DO UPDATE SET adet = urun_gunleri.adet + excluded.adet, tutar = urun_gunleri.tutar + excluded.tutar;
)sql";

// What a line {r} adds or takes out: by its payment's block, and by its payment's day once that payment
// exists (a payment written after its lines brings them itself).
constexpr const char* kKalemIzi = R"sql(
INSERT INTO kalem_bloklari (ikram, blok, kdv_orani, kalem, tutar, kdv)
  SELECT {r}.ikram, {blok}, {r}.kdv_orani, {e}1, {e}({r}.adet * {r}.fiyat), {e}{kdv} WHERE {r}.odeme_id IS NOT NULL
  ON CONFLICT (ikram, blok, kdv_orani) DO UPDATE SET kalem = kalem_bloklari.kalem + excluded.kalem,
  tutar = kalem_bloklari.tutar + excluded.tutar, kdv = kalem_bloklari.kdv + excluded.kdv;
INSERT INTO urun_gunleri (gun, urun_id, adet, tutar)
  SELECT {gun}, {r}.urun_id, {e}{r}.adet, {e}({r}.adet * {r}.fiyat) FROM odemeler o
  WHERE o.id = {r}.odeme_id AND {r}.ikram = 0
  ON CONFLICT (gun, urun_id) DO UPDATE SET adet = urun_gunleri.adet + excluded.adet, tutar = urun_gunleri.tutar + excluded.tutar;
)sql";

std::string odemeIzi(const std::string& r, const std::string& e) {
    return doldur(kOdemeIzi,
                  {{"{gun}", kova(r + ".zaman", kGun)}, {"{blok}", kova(r + ".id", kBlok)}, {"{r}", r}, {"{e}", e}});
}

std::string kalemIzi(const std::string& r, const std::string& e) {
    return doldur(kKalemIzi, {{"{gun}", kova("o.zaman", kGun)},
                              {"{blok}", kova(r + ".odeme_id", kBlok)},
                              {"{kdv}", kalemKdvSql(r + ".")},
                              {"{r}", r},
                              {"{e}", e}});
}

// Every change of a payment or a line is its old row taken out and its new one added. (REPLACE would
// delete rows without the delete triggers: nothing here writes that way.)
constexpr const char* kTetiklerSqlite = R"sql(
CREATE TRIGGER odeme_ozeti_ekle AFTER INSERT ON odemeler BEGIN {odeme+} END;
CREATE TRIGGER odeme_ozeti_sil AFTER DELETE ON odemeler BEGIN {odeme-} END;
CREATE TRIGGER odeme_ozeti_degistir AFTER UPDATE OF id, tip, tutar, iskonto, puan_indirimi, zaman ON odemeler
BEGIN {odeme-} {odeme+} END;
CREATE TRIGGER kalem_ozeti_ekle AFTER INSERT ON adisyon_kalemleri BEGIN {kalem+} END;
CREATE TRIGGER kalem_ozeti_sil AFTER DELETE ON adisyon_kalemleri BEGIN {kalem-} END;
CREATE TRIGGER kalem_ozeti_degistir AFTER UPDATE OF odeme_id, ikram, kdv_orani, adet, fiyat, urun_id
ON adisyon_kalemleri BEGIN {kalem-} {kalem+} END;
)sql";

// The same on PostgreSQL: a function per table, run for each row changed.
constexpr const char* kTetiklerPostgresql = R"sql(
CREATE FUNCTION odeme_ozeti() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('DELETE', 'UPDATE') THEN {odeme-} END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN {odeme+} END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER odeme_ozeti AFTER INSERT OR DELETE OR UPDATE OF id, tip, tutar, iskonto, puan_indirimi, zaman
ON odemeler FOR EACH ROW EXECUTE FUNCTION odeme_ozeti();
CREATE FUNCTION kalem_ozeti() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('DELETE', 'UPDATE') THEN {kalem-} END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN {kalem+} END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER kalem_ozeti AFTER INSERT OR DELETE OR UPDATE OF odeme_id, ikram, kdv_orani, adet, fiyat, urun_id
ON adisyon_kalemleri FOR EACH ROW EXECUTE FUNCTION kalem_ozeti();
)sql";

// The buckets of the rows already stored.
constexpr const char* kSatirlardan = R"sql(
INSERT INTO odeme_gunleri (gun, tip, islem, tutar)
  SELECT {gun}, tip, COUNT(*), SUM(tutar) FROM odemeler GROUP BY 1, 2;
INSERT INTO odeme_bloklari (blok, tip, islem, tutar, iskonto)
  SELECT {blok}, tip, COUNT(*), SUM(tutar), SUM(iskonto + puan_indirimi) FROM odemeler GROUP BY 1, 2;
INSERT INTO kalem_bloklari (ikram, blok, kdv_orani, kalem, tutar, kdv)
  SELECT ikram, {kalem_blok}, kdv_orani, COUNT(*), SUM(adet * fiyat), SUM({kdv}) FROM adisyon_kalemleri
  WHERE odeme_id IS NOT NULL GROUP BY 1, 2, 3;
INSERT INTO urun_gunleri (gun, urun_id, adet, tutar)
  SELECT {o_gun}, k.urun_id, SUM(k.adet), SUM(k.adet * k.fiyat) FROM odemeler o
  JOIN adisyon_kalemleri k ON k.odeme_id = o.id WHERE k.ikram = 0 GROUP BY 1, 2;
)sql";

}  // namespace

std::string kalemKdvSql(const std::string& k) {
    // A rate of -100 would divide by zero: such a line adds nothing (NULLIF makes it NULL on every
    // engine, and SUM leaves out its NULL).
    return "COALESCE((2 * " + k + "adet * " + k + "fiyat * " + k + "kdv_orani + 100 + " + k +
           "kdv_orani) / NULLIF(2 * (100 + " + k + "kdv_orani), 0), 0)";
}

void kur(Veritabani& db) {
    const bool pg = db.tur() == Veritabani::Tur::PostgreSQL;
    // PostgreSQL keeps every table by its primary key alone, as WITHOUT ROWID does here.
    db.calistir(pg ? doldur(kTablolar, {{") WITHOUT ROWID;", ");"}}).c_str() : kTablolar);
    db.calistir(doldur(pg ? kTetiklerPostgresql : kTetiklerSqlite, {{"{odeme+}", odemeIzi("NEW", "")},
                                   {"{odeme-}", odemeIzi("OLD", "-")},
                                   {"{kalem+}", kalemIzi("NEW", "")},
                                   {"{kalem-}", kalemIzi("OLD", "-")}})
                    .c_str());
    db.calistir(doldur(kSatirlardan, {{"{gun}", kova("zaman", kGun)},
                                      {"{blok}", kova("id", kBlok)},
                                      {"{kalem_blok}", kova("odeme_id", kBlok)},
                                      {"{kdv}", kalemKdvSql("")},
                                      {"{o_gun}", kova("o.zaman", kGun)}})
                    .c_str());
}

}  // namespace demo::ozet
