/*
 * Fills a database with demo data: the business row, shop items, four users with role permissions,
 * seating areas with tables, and a menu with variations and extras. It also adds loyalty settings
 * with one customer, raw materials with recipes, and one open bill with two calls. tohumla runs
 * the steps in a fixed order because later steps look up, by name or id, rows that earlier steps
 * made. stokuEkle needs the products and the owner's id, and acikMasaEkle needs tables, products
 * and variations. Money is in kurus throughout.
 */
#include "demo/tohum.h"

#include "demo/guvenlik.h"
#include "demo/json.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace demo {

namespace {

void kullaniciEkle(Veritabani& db, const char* adSoyad, const char* ad, const std::string& sifre, const char* rol,
                   const std::string& yetkiler) {
    // Only the digest from guvenlik::sifreOzeti is stored, not the password itself. yetkiler is
    // the list text from yetki::listeYaz.
    db.degistir("INSERT INTO kullanicilar (ad_soyad, kullanici_adi, sifre_ozeti, rol, yetkiler) VALUES (?, ?, ?, ?, ?)",
                adSoyad, ad, guvenlik::sifreOzeti(sifre), rol, yetkiler);
}

struct Secenek {
    const char* ad;
    // For a variation, the price difference, which may be negative; for an extra, its own price.
    int kurus;
};

struct TohumUrunu {
    const char* ad;
    const char* aciklama;
    int fiyat;  // kurus
    // VAT percentage, stored as kdv_orani.
    int kdv;
    std::vector<Secenek> varyasyonlar;
    std::vector<Secenek> ekstralar;
};

struct Kategori {
    const char* ad;
    const char* yer;  // where its products are prepared: mutfak, bar, yok
    std::vector<TohumUrunu> urunler;
};

const std::vector<Kategori>& menu() {
    // Built once on first call as a function-local static and returned by reference. Its order
    // fixes every sira and the order in which ids are assigned.
    static const std::vector<Kategori> m = {
        {"Ana Yemekler",
         "mutfak",
         {
             {"Adana Kebap",
              "Aci kiyma, lavas ve kozlenmis biber ile",
              28000,
              10,
              {{"Normal", 0}, {"Yarim Porsiyon", -9000}, {"Bol Porsiyon", 6000}},
              {{"Ekstra Lavas", 1000}, {"Kozlenmis Domates", 1500}}},
             {"Iskender",
              "Tereyagli, yogurtlu",
              32000,
              10,
              {{"Normal", 0}, {"1.5 Porsiyon", 12000}},
              {{"Ekstra Tereyagi", 1500}, {"Ekstra Yogurt", 2000}}},
             {"Tavuk Sis", "Pilav ve salata ile", 22000, 10, {}, {{"Ekstra Pilav", 3000}}},
             {"Izgara Kofte", "", 24000, 10, {}, {}},
         }},
        {"Pideler",
         "mutfak",
         {
             {"Kasarli Pide",
              "",
              18000,
              10,
              {{"Kucuk", -3000}, {"Normal", 0}, {"Buyuk", 4000}},
              {{"Sucuk", 3500}, {"Yumurta", 1500}, {"Ekstra Kasar", 2500}}},
             {"Kiymali Pide", "", 20000, 10, {{"Normal", 0}, {"Buyuk", 4000}}, {{"Yumurta", 1500}}},
             {"Lahmacun", "", 9000, 10, {}, {{"Ekstra Limon", 0}}},
         }},
        {"Icecekler",
         "bar",
         {
             {"Ayran", "", 4000, 10, {{"Kucuk", -1000}, {"Normal", 0}, {"Buyuk", 1500}}, {}},
             {"Kola", "33 cl", 6000, 20, {}, {}},
             {"Cay", "", 2000, 10, {}, {}},
             {"Turk Kahvesi", "", 7000, 20, {{"Sade", 0}, {"Orta", 0}, {"Sekerli", 0}}, {{"Lokum", 1000}}},
             {"Sira", "", 5000, 20, {}, {}},
         }},
        {"Tatlilar",
         "mutfak",
         {
             {"Kunefe", "", 16000, 10, {}, {{"Dondurma", 3000}, {"Kaymak", 4000}}},
             {"Baklava", "Antep fistikli", 20000, 10, {{"4 Dilim", 0}, {"6 Dilim", 9000}}, {{"Dondurma", 3000}}},
             {"Sutlac", "", 9000, 10, {}, {}},
         }},
        {"Ekmek ve Yan Urunler",
         "mutfak",
         {
             {"Ekmek", "", 500, 1, {}, {}},
             {"Lavas", "", 1000, 1, {}, {}},
             {"Coban Salata", "", 8000, 10, {}, {}},
         }},
    };
    return m;
}

void menuyuEkle(Veritabani& db) {
    // Positions count from 1: categories across the menu, products within a category, and
    // variations and extras within each product.
    int kategoriSira = 0;
    for (const auto& kategori : menu()) {
        db.degistir("INSERT INTO kategoriler (ad, sira) VALUES (?, ?)", kategori.ad, ++kategoriSira);
        // sonEklenen is read right after each insert, before the next insert changes it.
        const int64_t kategoriId = db.sonEklenen();
        int urunSira = 0;
        for (const auto& u : kategori.urunler) {
            db.degistir(
                "INSERT INTO urunler (kategori_id, ad, aciklama, fiyat, kdv_orani, mutfak_yazici, sira) VALUES (?, ?, "
                "?, ?, ?, ?, ?)",
                kategoriId, u.ad, u.aciklama, u.fiyat, u.kdv, kategori.yer, ++urunSira);
            const int64_t urunId = db.sonEklenen();
            int sira = 0;
            for (const auto& v : u.varyasyonlar) {
                // fark is added to the product price: Yarim Porsiyon at -9000 makes a 28000 kurus
                // Adana Kebap cost 19000.
                db.degistir("INSERT INTO varyasyonlar (urun_id, ad, fark, sira) VALUES (?, ?, ?, ?)", urunId, v.ad,
                            v.kurus, ++sira);
            }
            sira = 0;
            for (const auto& e : u.ekstralar) {
                db.degistir("INSERT INTO ekstralar (urun_id, ad, fiyat, sira) VALUES (?, ?, ?, ?)", urunId, e.ad,
                            e.kurus, ++sira);
            }
        }
    }
    // Bread goes to the table as it is.
    db.degistir("UPDATE urunler SET mutfak_yazici = 'yok' WHERE ad IN ('Ekmek', 'Lavas')");
    // A sub-category (added last, so the products above keep their ids), with one product off season.
    db.degistir(
        "INSERT INTO kategoriler (ad, ust_kategori_id, sira) VALUES ('Taze Sikma', (SELECT id FROM kategoriler WHERE"
        " ad = 'Icecekler'), 1)");
    const int64_t taze = db.sonEklenen();
    // taze is bound once as ?1 for both rows of a single insert; the second row is inactive (aktif
    // 0).
    db.degistir(
        "INSERT INTO urunler (kategori_id, ad, aciklama, fiyat, kdv_orani, mutfak_yazici, aktif, sira) VALUES"
        " (?1, 'Portakal Suyu', 'Taze sikilmis', 9000, 10, 'bar', 1, 1), (?1, 'Nar Suyu', 'Mevsiminde', 12000, 10,"
        " 'bar', 0, 2)",
        taze);
}

void salonuEkle(Veritabani& db) {
    struct Bolge {
        const char* ad;
        const char* masaOnEki;
        int masaSayisi;
    };
    // Table names are the prefix plus a number counting from 1, such as Masa 3 or Bahce 2, which
    // acikMasaEkle looks up by name. There are 22 tables in all.
    const Bolge bolgeler[] = {{"Salon", "Masa ", 10}, {"Bahce", "Bahce ", 8}, {"Teras", "Teras ", 4}};
    int bolgeSira = 0;
    for (const auto& b : bolgeler) {
        db.degistir("INSERT INTO bolgeler (ad, sira) VALUES (?, ?)", b.ad, ++bolgeSira);
        const int64_t bolgeId = db.sonEklenen();
        for (int i = 1; i <= b.masaSayisi; ++i) {
            db.degistir("INSERT INTO masalar (bolge_id, ad, sira) VALUES (?, ?, ?)", bolgeId,
                        std::string(b.masaOnEki) + std::to_string(i), i);
        }
    }
}

// Raw materials (quantities in thousandths, costs in ten-thousandths of a lira), their opening counts
// and the recipes of four products. Lavas is below its minimum, so the stock screen warns.
void stokuEkle(Veritabani& db, int64_t sahipId) {
    struct Hammadde {
        const char* ad;
        const char* birim;
        int64_t stok;
        int64_t minStok;
        int64_t maliyet;
    };
    // Figures follow the stored units: 8'000'000 thousandths of a gram is 8000 g, and 4500
    // ten-thousandths is 0.45 lira per gram.
    for (const Hammadde& h :
         {Hammadde{"Dana Kiyma", "gram", 8'000'000, 2'000'000, 4500}, Hammadde{"Lavas", "adet", 40'000, 50'000, 25000},
          Hammadde{"Yogurt", "gram", 6'000'000, 1'000'000, 800}, Hammadde{"Kahve", "gram", 2'000'000, 500'000, 8000},
          Hammadde{"Kasar Peyniri", "gram", 3'000'000, 1'000'000, 6000}}) {
        db.degistir("INSERT INTO hammaddeler (ad, birim, stok, min_stok, birim_maliyet) VALUES (?, ?, ?, ?, ?)", h.ad,
                    h.birim, h.stok, h.minStok, h.maliyet);
        // sonEklenen is evaluated as an argument before this insert runs, so it is the material's
        // id. Each opening stock is logged as a count from 0, attributed to the owner.
        db.degistir(
            "INSERT INTO stok_hareketleri (hammadde_id, hammadde, tip, miktar, onceki, sonraki, kullanici_id, zaman)"
            " VALUES (?, ?, 'sayim', ?, 0, ?, ?, ?)",
            db.sonEklenen(), h.ad, h.stok, h.stok, sahipId, zaman::simdi());
    }
    struct Satir {
        const char* urun;
        const char* hammadde;
        int64_t miktar;
    };
    // Products and materials are matched by name through subqueries; 200'000 is 200 g of Dana
    // Kiyma per Adana Kebap.
    for (const Satir& r : {Satir{"Adana Kebap", "Dana Kiyma", 200'000}, Satir{"Adana Kebap", "Lavas", 1'000},
                           Satir{"Ayran", "Yogurt", 150'000}, Satir{"Turk Kahvesi", "Kahve", 7'000},
                           Satir{"Kasarli Pide", "Kasar Peyniri", 120'000}}) {
        db.degistir(
            "INSERT INTO receteler (urun_id, hammadde_id, miktar) VALUES ((SELECT id FROM urunler WHERE ad = ?),"
            " (SELECT id FROM hammaddeler WHERE ad = ?), ?)",
            r.urun, r.hammadde, r.miktar);
    }
}

int64_t masaId(Veritabani& db, const char* ad) {
    // value() throws std::bad_optional_access when no table has that name.
    return db.tamsayi("SELECT id FROM masalar WHERE ad = ?", ad).value();
}

// Masa 3 is eating and has asked for the bill; a guest in the garden calls a waiter.
void acikMasaEkle(Veritabani& db, int64_t sahipId) {
    const int64_t simdi = zaman::simdi();
    const int64_t masa = masaId(db, "Masa 3");
    db.degistir("INSERT INTO adisyonlar (masa_id, durum, acilis) VALUES (?, 'acik', ?)", masa, simdi - 35 * 60);
    const int64_t adisyon = db.sonEklenen();
    struct Satir {
        const char* urun;
        const char* varyasyon;
        int adet;
    };
    for (const Satir& s :
         {Satir{"Adana Kebap", "Normal", 2}, Satir{"Ayran", "Buyuk", 2}, Satir{"Coban Salata", "", 1}}) {
        auto u = db.sorgu("SELECT id, fiyat, kdv_orani FROM urunler WHERE ad = ?", s.urun);
        u.satir();
        int64_t fiyat = u.tamsayi(1);
        // An empty varyasyon string begins with its terminator, so the lookup is skipped and the
        // list price stands. Ayran Buyuk gives 4000 + 1500 = 5500 kurus.
        if (*s.varyasyon) {
            fiyat += db.tamsayi("SELECT fark FROM varyasyonlar WHERE urun_id = ? AND ad = ?", u.tamsayi(0), s.varyasyon)
                         .value();
        }
        // Lines are written directly and receteyiDus is not run, so no stock is taken for them.
        db.degistir(
            "INSERT INTO adisyon_kalemleri (adisyon_id, urun_id, urun, varyasyon, ekstralar, notu, adet, fiyat, "
            "kdv_orani, zaman, kullanici_id) VALUES (?, ?, ?, ?, '', '', ?, ?, ?, ?, ?)",
            adisyon, u.tamsayi(0), s.urun, s.varyasyon, s.adet, fiyat, u.tamsayi(2), simdi - 35 * 60, sahipId);
        // sonEklenen here is the bill line just inserted; its kitchen entry starts as hazir.
        db.degistir("INSERT INTO mutfak_kalemleri (kalem_id, durum, zaman) VALUES (?, 'hazir', ?)", db.sonEklenen(),
                    simdi - 35 * 60);
    }
    db.degistir("INSERT INTO cagrilar (masa_id, tip, zaman) VALUES (?, 'hesap', ?)", masa, simdi - 4 * 60);
    db.degistir("INSERT INTO cagrilar (masa_id, tip, zaman) VALUES (?, 'garson', ?)", masaId(db, "Bahce 2"),
                simdi - 60);
}

}  // namespace

void tohumla(Veritabani& db, const std::string& sahipSifresi) {
    // The owner's password comes from the argument, else from the environment variable when it is
    // set and non-empty, else from kVarsayilanSahipSifresi. The other users get fixed passwords.
    std::string sifre = sahipSifresi;
    if (sifre.empty()) {
        const char* ortam = std::getenv(kSahipSifresiDegiskeni);
        sifre = (ortam && *ortam) ? ortam : kVarsayilanSahipSifresi;
    }

    // The business row takes id 1 explicitly; only the address is passed as a bound value.
    db.degistir(
        "INSERT INTO isletme (id, ad, okc_aktif, okc_fis_modu, okc_ip, okc_port, qr_baslik, qr_aciklama, qr_tema,"
        " adres, telefon, instagram, google_harita) VALUES (1, 'Tormelan Demo Lokanta', 1, 'sadece_kart',"
        " '192.168.1.50', 5000, 'Tormelan Demo Lokanta', 'Ocakbasi lezzetleri, taze pide ve ev tatlilari', 'premium',"
        " ?, '+90 216 555 00 00', 'https://instagram.com/tormelandemo', 'https://maps.google.com/?q=Kadikoy+Istanbul')",
        "Caferaga Mah. Moda Cad. No: 12\nKadikoy / Istanbul");
    // Prices are in kurus, so 14990 is 149.90 lira.
    db.degistir(
        "INSERT INTO magaza_urunleri (ad, aciklama, fiyat, sira) VALUES ('Tormelan Bardak', 'Seramik, 350 ml', 14990,"
        " 1), ('Tormelan Tisort', '', 29900, 2)");

    // The owner gets every permission in yetki::hepsi. Its id is read at once because the stock
    // and bill rows need it later.
    kullaniciEkle(db, "Demo Sahip", "sahip", sifre, "sahip", yetki::listeYaz(yetki::hepsi));
    const int64_t sahipId = db.sonEklenen();
    kullaniciEkle(db, "Demo Kasiyer", "kasiyer", "kasiyer123", "kasiyer", yetki::listeYaz(yetki::kasiyer));
    kullaniciEkle(db, "Demo Garson", "garson", "garson123", "garson", yetki::listeYaz(yetki::garson));
    kullaniciEkle(db, "Demo Mutfak", "mutfak", "mutfak123", "mutfak", yetki::listeYaz(yetki::mutfak));

    // Tables and the menu come before stokuEkle and acikMasaEkle, which find products, tables and
    // variations by name.
    salonuEkle(db);
    menuyuEkle(db);

    // One settings row with id 1, with both points and stamps switched on.
    db.degistir(
        "INSERT INTO sadakat_ayar (id, puan_aktif, puan_oran, puan_deger, damga_aktif, damga_hedef, damga_odul) "
        "VALUES (1, 1, 5.0, 0.1, 1, 10, '1 Ucretsiz Kahve')");
    // One customer who already has points and stamps collected.
    db.degistir("INSERT INTO musteriler (ad, telefon, puan, damga) VALUES ('Ayse Yilmaz', '05321234567', 150, 3)");

    stokuEkle(db, sahipId);
    acikMasaEkle(db, sahipId);
}

}  // namespace demo
