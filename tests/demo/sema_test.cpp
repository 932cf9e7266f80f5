// A database of the first layout (a demo started before management existed) is brought up to date in
// place: its restaurant keeps working and the management actions work on it. One of the second layout
// gets the running totals of its sales.
#include "demo_ortami.h"
#include "satis_satirlari.h"

#include "demo/guvenlik.h"
#include "demo/sema.h"
#include "demo/veritabani.h"
#include "demo/zaman.h"

namespace demo::test {
namespace {

// Nothing is added to DemoOrtami; the tests that build a database by hand first let go of the
// client and the service before the file is removed or written.
class Sema : public DemoOrtami {};

TEST_F(Sema, IlkSurumVeritabaniYerindeYukseltilir) {
    m_istemci.reset();
    m_servis.reset();
    std::filesystem::remove(veritabaniYolu());
    {
        // Prepared before guvenlik::sifreOzeti is used for the owner's password below.
        guvenlik::hazirla();
        Veritabani db(veritabaniYolu().string());
        // Only the first layout's tables are created, so every later column and table must come
        // from the upgrade at start.
        db.calistir(ilkSurumTablolari());
        db.degistir(
            "INSERT INTO isletme (id, ad, okc_aktif, okc_fis_modu, okc_ip, okc_port) VALUES (1, 'Eski Lokanta', 0, "
            "'kapali', '', 0)");
        db.degistir(
            "INSERT INTO kullanicilar (ad_soyad, kullanici_adi, sifre_ozeti, rol, yetkiler) VALUES ('Eski Sahip', "
            "'patron', ?, 'sahip', '[]')",
            guvenlik::sifreOzeti("patron123"));
        db.degistir("INSERT INTO bolgeler (ad, sira) VALUES ('Salon', 1)");
        db.degistir("INSERT INTO masalar (bolge_id, ad, sira) VALUES (1, 'Masa 1', 1)");
        db.degistir("INSERT INTO kategoriler (ad, sira) VALUES ('Icecekler', 1)");
        db.degistir("INSERT INTO urunler (kategori_id, ad, fiyat, kdv_orani, sira) VALUES (1, 'Cay', 2000, 10, 1)");
        // Marking the file as layout 1 is what makes the next start run every step up to the
        // current layout, which the check below expects to be 4.
        db.calistir("PRAGMA user_version = 1");
    }
    yenidenBaslat(varsayilanSecenekler());
    EXPECT_EQ(sayi("PRAGMA user_version"), 4);

    const Cevap giris = post("/api/v1/login.php", {{"kullanici_adi", "patron"}, {"sifre", "patron123"}});
    ASSERT_TRUE(giris.ok()) << giris.ham;
    // The owner's token from the upgraded user table is used for every call that follows,
    // including the one after the second restart.
    const std::string t = giris.govde["token"];
    const Cevap menu = get("/api/v1/yonetim_menu.php?islem=liste", t);
    ASSERT_TRUE(menu.ok()) << menu.ham;
    ASSERT_EQ(menu.govde["kategoriler"].size(), 1u);
    // Columns the first layout lacked come back with their defaults: no parent category and the
    // kitchen printer "mutfak".
    EXPECT_TRUE(menu.govde["kategoriler"][0]["ust_kategori_id"].is_null());
    EXPECT_EQ(menu.govde["kategoriler"][0]["urunler"][0]["mutfak_yazici"], "mutfak");
    const Cevap siparis =
        post("/api/v1/siparis.php",
             {{"masa_id", 1},
              {"kalemler",
               Json::array(
                   {{{"urun_id", 1}, {"adet", 2}, {"not", ""}, {"varyasyon_id", 0}, {"ekstra_ids", Json::array()}}})}},
             t);
    ASSERT_TRUE(siparis.ok()) << siparis.ham;
    // The price is stored in hundredths: 2 × 2000 = 4000, so the order totals 40.00.
    EXPECT_TRUE(tutarEsit(siparis.govde["toplam"], 40.0));

    // Started again, the upgraded file is used as it is.
    yenidenBaslat(varsayilanSecenekler());
    EXPECT_TRUE(get("/api/v1/yonetim_menu.php?islem=liste", t).ok());
}

TEST_F(Sema, IkinciSurumunSatislariRaporlaraYukseltmedeGirer) {
    // 3593 seconds is just under an hour, so the sales drift across every hour of the day; 1500 of
    // them span about 62.4 days, reaching the end of March, and the second 1500 run on to about
    // the end of May.
    constexpr int64_t kAdim = 3593;
    // Starting 17 seconds after the local midnight keeps the first sale off a day boundary.
    const int64_t bas = zaman::gunBasi("2026-01-26").value() + 17;
    m_istemci.reset();
    m_servis.reset();
    {
        Veritabani db(veritabaniYolu().string());
        // These rows go into the current layout, so its running totals are kept for them before
        // the totals are taken away below.
        satislarYaz(db, 1, 1500, bas, kAdim);
        db.calistir("PRAGMA user_version = 2");
        // Back to the second layout: what the third added taken away, then more sales as it wrote them.
        std::vector<std::pair<std::string, std::string>> eklenenler;
        {
            // The tables and triggers the third layout added, found by name so that each can be
            // dropped with the right statement.
            auto s = db.sorgu(
                "SELECT type, name FROM sqlite_master WHERE name IN ('odeme_gunleri', 'urun_gunleri',"
                " 'odeme_bloklari', 'kalem_bloklari') OR (type = 'trigger' AND tbl_name IN ('odemeler',"
                " 'adisyon_kalemleri'))");
            while (s.satir()) eklenenler.emplace_back(s.metin(0), s.metin(1));
        }
        // If the count differs, the layout being removed is not the one this test was written for,
        // so it stops here.
        ASSERT_EQ(eklenenler.size(), 10u);
        for (const auto& [tur, ad] : eklenenler)
            db.calistir(((tur == "table" ? "DROP TABLE " : "DROP TRIGGER ") + ad).c_str());
        // Ids and times go on where the first batch ended; with the triggers gone, these sales
        // land in no running total.
        satislarYaz(db, 1501, 1500, bas + 1500 * kAdim, kAdim);
    }
    yenidenBaslat(varsayilanSecenekler());
    // The upgrade must rebuild the totals from all 3000 stored sales, which the comparisons below
    // check.
    EXPECT_EQ(sayi("PRAGMA user_version"), 4);
    {
        // The reference answers are worked out from the stored rows themselves, and whole JSON
        // dumps are compared, so every field and its order must match.
        const SatisSatirlari satirlar(veritabaniYolu().string());
        EXPECT_EQ(sahipGet("/api/v1/z_rapor.php?islem=onizle").dump(), satirlar.zOnizleme().dump());
        // Every range is tried, including a reversed one and those running past either end of the
        // sales.
        for (const auto& [ilk, son] : kRaporAraliklari)
            EXPECT_EQ(sahipGet(std::string("/api/v1/yonetim_rapor.php?bas=") + ilk + "&bit=" + son).dump(),
                      satirlar.rapor(ilk, son).dump())
                << ilk << " - " << son;
    }
    // The totals go on from there.
    siparisVer(masaId("Masa 1"), Json::array({satir("Kola", "", {}, 2)}));
    // A sale paid by card after the upgrade must land in the totals the same way the stored rows
    // are counted.
    sahipPost("/api/v1/odeme.php", {{"adisyon_id", adisyon(masaId("Masa 1"))["adisyon_id"]}, {"tip", "kart"}});
    const SatisSatirlari satirlar(veritabaniYolu().string());
    EXPECT_EQ(sahipGet("/api/v1/z_rapor.php?islem=onizle").dump(), satirlar.zOnizleme().dump());
}

// The bulk imports look names up once per row: each look-up must go through an index, or an import's
// cost grows with the products and materials already there.
TEST_F(Sema, IceAktarmaAramalariDizinle) {
    // Each query is paired with the index its plan must name.
    const char* aramalar[][2] = {
        {"SELECT id FROM kategoriler WHERE ad = 'x' ORDER BY ust_kategori_id IS NOT NULL, sira, id LIMIT 1",
         "kategori_ad"},
        {"SELECT id FROM urunler WHERE kategori_id = 1 AND ad = 'x' AND silindi = 0 AND id <> 0", "urun_kategori_ad"},
        {"SELECT COALESCE(MAX(sira), 0) + 1 FROM urunler WHERE kategori_id = 1", "urun_kategori_sira"},
        {"SELECT id FROM hammaddeler WHERE ad = 'x' AND id <> 0", "hammadde_ad"},
    };
    Veritabani db(veritabaniYolu().string(), true);
    for (const auto& [sql, dizin] : aramalar) {
        std::string plan;
        // The fourth column of SQLite's EXPLAIN QUERY PLAN rows is the step's text.
        auto s = db.sorgu((std::string("EXPLAIN QUERY PLAN ") + sql).c_str());
        while (s.satir()) plan += s.metin(3) + "\n";
        // Searching for "INDEX name" matches both "USING INDEX" and "USING COVERING INDEX".
        EXPECT_NE(plan.find(std::string("INDEX ") + dizin), std::string::npos) << sql << "\n" << plan;
    }
}

TEST_F(Sema, BaskaBirVeritabaniReddedilir) {
    m_istemci.reset();
    m_servis.reset();
    std::filesystem::remove(veritabaniYolu());
    // A database holding only a table of its own, with user_version still 0, is not taken for a
    // demo database.
    sqlCalistir("CREATE TABLE notlar (metin TEXT)");
    DemoServis servis(varsayilanSecenekler());
    EXPECT_THROW(servis.baslat(), std::runtime_error);
    // With that table gone, a user_version past the current layout is refused as well.
    sqlCalistir("DROP TABLE notlar; PRAGMA user_version = 7");
    EXPECT_THROW(servis.baslat(), std::runtime_error);
}

}  // namespace
}  // namespace demo::test
