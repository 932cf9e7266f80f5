#include "demo/sema.h"

#include "demo/satis_ozeti.h"
#include "demo/tohum.h"
#include "demo/veritabani.h"

#include <stdexcept>
#include <string_view>

namespace demo {

namespace {

// 1: the cashier side; 2: management (menu levels, staff, stock, reports, QR menu, store); 3: running
// totals of the sales for the reports (satis_ozeti.h); 4: indexes for the look-ups by name of the
// bulk imports.
constexpr int kSurum = 4;

// Amounts (fiyat, fark, tutar, ...) are whole kurus; kismi_odenen and serbest_odenen are
// ten-thousandths of a lira (see para.h); times are Unix seconds.
constexpr const char* kTablolar = R"sql(
CREATE TABLE isletme (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  ad TEXT NOT NULL,
  okc_aktif INTEGER NOT NULL,
  okc_fis_modu TEXT NOT NULL,
  okc_ip TEXT NOT NULL,
  okc_port INTEGER NOT NULL,
  logo TEXT,
  kapak TEXT
);
CREATE TABLE kullanicilar (
  id INTEGER PRIMARY KEY,
  ad_soyad TEXT NOT NULL,
  kullanici_adi TEXT NOT NULL UNIQUE,
  sifre_ozeti TEXT NOT NULL,
  rol TEXT NOT NULL,
  yetkiler TEXT NOT NULL,
  durum TEXT NOT NULL DEFAULT 'aktif'
);
CREATE TABLE oturumlar (
  token_ozeti TEXT PRIMARY KEY,
  kullanici_id INTEGER NOT NULL REFERENCES kullanicilar(id) ON DELETE CASCADE,
  cihaz TEXT NOT NULL,
  baslangic INTEGER NOT NULL,
  bitis INTEGER NOT NULL
);
CREATE TABLE bolgeler (
  id INTEGER PRIMARY KEY,
  ad TEXT NOT NULL,
  sira INTEGER NOT NULL
);
CREATE TABLE masalar (
  id INTEGER PRIMARY KEY,
  bolge_id INTEGER NOT NULL REFERENCES bolgeler(id),
  ad TEXT NOT NULL,
  sira INTEGER NOT NULL
);
CREATE TABLE kategoriler (
  id INTEGER PRIMARY KEY,
  ad TEXT NOT NULL,
  sira INTEGER NOT NULL
);
CREATE TABLE urunler (
  id INTEGER PRIMARY KEY,
  kategori_id INTEGER NOT NULL REFERENCES kategoriler(id),
  ad TEXT NOT NULL,
  aciklama TEXT NOT NULL DEFAULT '',
  fiyat INTEGER NOT NULL CHECK (fiyat >= 0),
  kdv_orani INTEGER NOT NULL,
  aktif INTEGER NOT NULL DEFAULT 1,
  resim TEXT,
  sira INTEGER NOT NULL
);
CREATE TABLE varyasyonlar (
  id INTEGER PRIMARY KEY,
  urun_id INTEGER NOT NULL REFERENCES urunler(id),
  ad TEXT NOT NULL,
  fark INTEGER NOT NULL,
  sira INTEGER NOT NULL
);
CREATE TABLE ekstralar (
  id INTEGER PRIMARY KEY,
  urun_id INTEGER NOT NULL REFERENCES urunler(id),
  ad TEXT NOT NULL,
  fiyat INTEGER NOT NULL CHECK (fiyat >= 0),
  sira INTEGER NOT NULL
);
CREATE TABLE sadakat_ayar (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  puan_aktif INTEGER NOT NULL,
  puan_oran REAL NOT NULL,
  puan_deger REAL NOT NULL,
  damga_aktif INTEGER NOT NULL,
  damga_hedef INTEGER NOT NULL,
  damga_odul TEXT NOT NULL
);
CREATE TABLE musteriler (
  id INTEGER PRIMARY KEY,
  ad TEXT NOT NULL,
  telefon TEXT NOT NULL UNIQUE,
  puan INTEGER NOT NULL DEFAULT 0 CHECK (puan >= 0),
  damga INTEGER NOT NULL DEFAULT 0 CHECK (damga >= 0)
);
CREATE TABLE adisyonlar (
  id INTEGER PRIMARY KEY,
  masa_id INTEGER REFERENCES masalar(id),
  durum TEXT NOT NULL CHECK (durum IN ('acik', 'kapali', 'birlesti')),
  acilis INTEGER NOT NULL,
  kapanis INTEGER,
  kismi_odenen INTEGER NOT NULL DEFAULT 0,
  serbest_odenen INTEGER NOT NULL DEFAULT 0,
  birlestigi_adisyon INTEGER REFERENCES adisyonlar(id)
);
CREATE UNIQUE INDEX masa_basina_tek_acik_adisyon ON adisyonlar(masa_id) WHERE durum = 'acik';
CREATE TABLE adisyon_kalemleri (
  id INTEGER PRIMARY KEY,
  adisyon_id INTEGER NOT NULL REFERENCES adisyonlar(id),
  urun_id INTEGER NOT NULL REFERENCES urunler(id),
  urun TEXT NOT NULL,
  varyasyon TEXT NOT NULL,
  ekstralar TEXT NOT NULL,
  notu TEXT NOT NULL,
  adet INTEGER NOT NULL CHECK (adet > 0),
  fiyat INTEGER NOT NULL CHECK (fiyat >= 0),
  kdv_orani INTEGER NOT NULL,
  odendi INTEGER NOT NULL DEFAULT 0,
  ikram INTEGER NOT NULL DEFAULT 0,
  zaman INTEGER NOT NULL,
  kullanici_id INTEGER REFERENCES kullanicilar(id)
);
CREATE INDEX kalem_adisyon ON adisyon_kalemleri(adisyon_id);
CREATE TABLE mutfak_kalemleri (
  id INTEGER PRIMARY KEY,
  kalem_id INTEGER NOT NULL REFERENCES adisyon_kalemleri(id),
  durum TEXT NOT NULL CHECK (durum IN ('bekliyor', 'hazirlaniyor', 'hazir')),
  zaman INTEGER NOT NULL
);
CREATE INDEX mutfak_durum ON mutfak_kalemleri(durum);
CREATE TABLE cagrilar (
  id INTEGER PRIMARY KEY,
  masa_id INTEGER NOT NULL REFERENCES masalar(id),
  tip TEXT NOT NULL,
  zaman INTEGER NOT NULL,
  goruldu INTEGER NOT NULL DEFAULT 0,
  goren_id INTEGER REFERENCES kullanicilar(id)
);
CREATE TABLE odemeler (
  id INTEGER PRIMARY KEY,
  adisyon_id INTEGER NOT NULL REFERENCES adisyonlar(id),
  tip TEXT NOT NULL,
  kismi INTEGER NOT NULL,
  tutar INTEGER NOT NULL,
  ara_toplam INTEGER NOT NULL,
  iskonto INTEGER NOT NULL,
  puan_indirimi INTEGER NOT NULL,
  kullanilan_puan INTEGER NOT NULL,
  kazanilan_puan INTEGER NOT NULL,
  musteri_id INTEGER REFERENCES musteriler(id),
  kullanici_id INTEGER NOT NULL REFERENCES kullanicilar(id),
  zaman INTEGER NOT NULL
);
CREATE TABLE resimler (
  id INTEGER PRIMARY KEY,
  tip TEXT NOT NULL,
  hedef_id INTEGER,
  dosya TEXT NOT NULL,
  kullanici_id INTEGER NOT NULL REFERENCES kullanicilar(id),
  zaman INTEGER NOT NULL
);
)sql";

// What the second layout adds to the first. Only additions, so that a database of the first layout
// (a demo started before) is brought up to date in place.
constexpr const char* kIkinciSurum = R"sql(
ALTER TABLE kategoriler ADD COLUMN ust_kategori_id INTEGER REFERENCES kategoriler(id);
ALTER TABLE urunler ADD COLUMN mutfak_yazici TEXT NOT NULL DEFAULT 'mutfak';
-- A deleted product that bill lines still name is kept, off sale and out of every list.
ALTER TABLE urunler ADD COLUMN silindi INTEGER NOT NULL DEFAULT 0;
CREATE INDEX urun_kategori ON urunler(kategori_id);
ALTER TABLE kullanicilar ADD COLUMN pin_ozeti TEXT;
-- A deleted account stays for the records that name it, unable to log in.
ALTER TABLE kullanicilar ADD COLUMN silindi INTEGER NOT NULL DEFAULT 0;
-- The payment that settled a line: reports count a line's VAT and complimentary value with it.
ALTER TABLE adisyon_kalemleri ADD COLUMN odeme_id INTEGER REFERENCES odemeler(id);
CREATE INDEX kalem_odeme ON adisyon_kalemleri(odeme_id);
-- The Z report's VAT per rate: one range of this index per rate, read from the index alone.
CREATE INDEX kalem_kdv ON adisyon_kalemleri(ikram, kdv_orani, odeme_id, adet, fiyat);
CREATE INDEX odeme_zaman ON odemeler(zaman);
-- A Z report covers the payments after the previous one's son_odeme_id up to its own. Once taken it is
-- never changed nor removed.
CREATE TABLE z_raporlari (
  id INTEGER PRIMARY KEY,
  z_no INTEGER NOT NULL UNIQUE,
  zaman INTEGER NOT NULL,
  son_odeme_id INTEGER NOT NULL,
  kullanici_id INTEGER NOT NULL REFERENCES kullanicilar(id),
  rapor TEXT NOT NULL
);
-- Quantities are thousandths of the material's unit, unit costs ten-thousandths of a lira.
CREATE TABLE hammaddeler (
  id INTEGER PRIMARY KEY,
  ad TEXT NOT NULL,
  birim TEXT NOT NULL CHECK (birim IN ('adet', 'gram', 'kg', 'ml', 'lt')),
  stok INTEGER NOT NULL DEFAULT 0 CHECK (stok >= 0),
  min_stok INTEGER NOT NULL DEFAULT 0 CHECK (min_stok >= 0),
  birim_maliyet INTEGER NOT NULL DEFAULT 0 CHECK (birim_maliyet >= 0)
);
CREATE TABLE receteler (
  id INTEGER PRIMARY KEY,
  urun_id INTEGER NOT NULL REFERENCES urunler(id),
  hammadde_id INTEGER NOT NULL REFERENCES hammaddeler(id),
  miktar INTEGER NOT NULL CHECK (miktar > 0),
  UNIQUE (urun_id, hammadde_id)
);
-- Every change of a stock: miktar as entered (for a sale, what was taken), the stock before and
-- after, and for a purchase what it cost in kurus. A deleted material's movements keep its name.
CREATE TABLE stok_hareketleri (
  id INTEGER PRIMARY KEY,
  hammadde_id INTEGER REFERENCES hammaddeler(id) ON DELETE SET NULL,
  hammadde TEXT NOT NULL,
  tip TEXT NOT NULL CHECK (tip IN ('giris', 'cikis', 'fire', 'sayim', 'satis')),
  miktar INTEGER NOT NULL,
  onceki INTEGER NOT NULL,
  sonraki INTEGER NOT NULL,
  tutar INTEGER NOT NULL DEFAULT 0,
  kalem_id INTEGER REFERENCES adisyon_kalemleri(id),
  kullanici_id INTEGER REFERENCES kullanicilar(id),
  zaman INTEGER NOT NULL
);
CREATE INDEX hareket_tip_zaman ON stok_hareketleri(tip, zaman);
CREATE INDEX hareket_hammadde ON stok_hareketleri(hammadde_id);
-- How the public QR menu looks and whom it names (logo and kapak are the first layout's).
ALTER TABLE isletme ADD COLUMN qr_baslik TEXT NOT NULL DEFAULT '';
ALTER TABLE isletme ADD COLUMN qr_aciklama TEXT NOT NULL DEFAULT '';
ALTER TABLE isletme ADD COLUMN qr_tema TEXT NOT NULL DEFAULT 'premium';
ALTER TABLE isletme ADD COLUMN adres TEXT NOT NULL DEFAULT '';
ALTER TABLE isletme ADD COLUMN telefon TEXT NOT NULL DEFAULT '';
ALTER TABLE isletme ADD COLUMN instagram TEXT NOT NULL DEFAULT '';
ALTER TABLE isletme ADD COLUMN google_harita TEXT NOT NULL DEFAULT '';
-- The restaurant's own merchandise, offered beside the menu.
CREATE TABLE magaza_urunleri (
  id INTEGER PRIMARY KEY,
  ad TEXT NOT NULL,
  aciklama TEXT NOT NULL DEFAULT '',
  fiyat INTEGER NOT NULL CHECK (fiyat >= 0),
  resim TEXT,
  sira INTEGER NOT NULL
);
)sql";

// A Z report, once taken, is never changed nor removed: the database itself refuses.
constexpr const char* kZKorumasiSqlite = R"sql(
CREATE TRIGGER z_raporu_degismez BEFORE UPDATE ON z_raporlari
BEGIN SELECT RAISE(ABORT, 'z raporu degistirilemez'); END;
CREATE TRIGGER z_raporu_silinmez BEFORE DELETE ON z_raporlari
BEGIN SELECT RAISE(ABORT, 'z raporu silinemez'); END;
)sql";
constexpr const char* kZKorumasiPostgresql = R"sql(
CREATE FUNCTION z_raporu_korumasi() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN RAISE EXCEPTION 'z raporu degistirilemez'; END IF;
  RAISE EXCEPTION 'z raporu silinemez';
END $$;
CREATE TRIGGER z_raporu_korumasi BEFORE UPDATE OR DELETE ON z_raporlari
FOR EACH ROW EXECUTE FUNCTION z_raporu_korumasi();
)sql";

// Look-ups by name, one per imported row: without them an import's cost grows with the rows already
// there. IF NOT EXISTS: a database brought up from the first layout gets them with the second's.
constexpr const char* kDorduncuSurum = R"sql(
CREATE INDEX IF NOT EXISTS kategori_ad ON kategoriler(ad);
CREATE INDEX IF NOT EXISTS urun_kategori_ad ON urunler(kategori_id, ad);
CREATE INDEX IF NOT EXISTS urun_kategori_sira ON urunler(kategori_id, sira);
DROP INDEX IF EXISTS urun_kategori;
CREATE INDEX IF NOT EXISTS hammadde_ad ON hammaddeler(ad);
)sql";

void ikinciSurumeGec(Veritabani& db) {
    db.calistir(kIkinciSurum);
    db.calistir(kZKorumasiSqlite);
    // Lines paid before payments were tied to them: the last payment of their bill settled them.
    db.calistir(
        "UPDATE adisyon_kalemleri SET odeme_id = (SELECT MAX(o.id) FROM odemeler o WHERE o.adisyon_id ="
        " adisyon_kalemleri.adisyon_id) WHERE odendi = 1");
}

// The same layout in PostgreSQL's words: the same tables, columns and rules. Integers are 64-bit as
// SQLite's; text compares byte by byte (the "C" collation), as SQLite's does, so every list is in the
// same order on both engines; ids are handed out by the server as SQLite's rowids are.
std::string postgresqlSozleri(std::string sql) {
    auto degistir = [&](std::string_view eski, std::string_view yeni) {
        for (size_t i = sql.find(eski); i != std::string::npos; i = sql.find(eski, i + yeni.size()))
            sql.replace(i, eski.size(), yeni);
    };
    degistir("INTEGER PRIMARY KEY", "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    degistir(" INTEGER", " BIGINT");
    degistir(" REAL", " DOUBLE PRECISION");
    degistir(" TEXT", " TEXT COLLATE \"C\"");
    return sql;
}

// Failed logins, shared by the service's processes (giris_deposu.h); a single SQLite service counts
// them in its memory. Times are wall-clock milliseconds.
constexpr const char* kGirisHatalari = R"sql(
CREATE TABLE giris_hatalari (
  tur TEXT NOT NULL CHECK (tur IN ('ad', 'adres')),
  anahtar TEXT NOT NULL,
  hata INTEGER NOT NULL,
  son INTEGER NOT NULL,
  kilit_bitis INTEGER NOT NULL,
  PRIMARY KEY (tur, anahtar)
);
)sql";

// The layout's version, which SQLite keeps in the file's header.
constexpr const char* kSurumTablosu = "CREATE TABLE sema_surumu (surum BIGINT NOT NULL)";

void postgresqlHazirla(Veritabani& db, const std::string& sahipSifresi) {
    // Several processes may start at once on a new database: one lays it out, the others wait for it.
    // A session lock, so that the check below sees what the first one committed.
    db.calistir("SELECT pg_advisory_lock(7261736)");
    try {
        db.islemde([&] {
            const bool var = db.tamsayi("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema ="
                                        " current_schema() AND table_name = 'sema_surumu'")
                                 .value_or(0) > 0;
            if (var) {
                if (db.tamsayi("SELECT MAX(surum) FROM sema_surumu").value_or(0) != kSurum)
                    throw std::runtime_error("veritabani bu servise ait degil");
                return;
            }
            if (db.tamsayi("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()")
                    .value_or(0) > 0) {
                throw std::runtime_error("veritabani bu servise ait degil");
            }
            db.calistir(postgresqlSozleri(kTablolar).c_str());
            db.calistir(postgresqlSozleri(kIkinciSurum).c_str());
            db.calistir(kZKorumasiPostgresql);
            db.calistir(kDorduncuSurum);
            db.calistir(postgresqlSozleri(kGirisHatalari).c_str());
            ozet::kur(db);
            tohumla(db, sahipSifresi);
            db.calistir(kSurumTablosu);
            db.calistir(("INSERT INTO sema_surumu (surum) VALUES (" + std::to_string(kSurum) + ")").c_str());
        });
    } catch (...) {
        db.calistir("SELECT pg_advisory_unlock(7261736)");
        throw;
    }
    db.calistir("SELECT pg_advisory_unlock(7261736)");
}

}  // namespace

const char* ilkSurumTablolari() {
    return kTablolar;
}

void semaHazirla(Veritabani& db, const std::string& sahipSifresi) {
    if (db.tur() == Veritabani::Tur::PostgreSQL) return postgresqlHazirla(db, sahipSifresi);
    const int64_t surum = db.tamsayi("PRAGMA user_version").value_or(0);
    if (surum == kSurum) return;
    const int64_t tablo = db.tamsayi("SELECT COUNT(*) FROM sqlite_master").value_or(0);
    const bool yeni = surum == 0 && tablo == 0;
    if (!yeni && (surum < 1 || surum > kSurum)) throw std::runtime_error("veritabani bu servise ait degil");

    db.islemde([&] {
        if (yeni) db.calistir(kTablolar);
        if (surum < 2) ikinciSurumeGec(db);
        if (surum < 4) db.calistir(kDorduncuSurum);
        // Only additions: the buckets are filled from the payments and lines already there.
        ozet::kur(db);
        if (yeni) tohumla(db, sahipSifresi);
        db.calistir(("PRAGMA user_version = " + std::to_string(kSurum)).c_str());
    });
}

}  // namespace demo
