// A database of the first layout (a demo started before management existed) is brought up to date in
// place: its restaurant keeps working and the management actions work on it.
#include "demo_ortami.h"

#include "demo/guvenlik.h"
#include "demo/sema.h"
#include "demo/veritabani.h"

namespace demo::test {
namespace {

class Sema : public DemoOrtami {};

TEST_F(Sema, IlkSurumVeritabaniYerindeYukseltilir) {
    m_istemci.reset();
    m_servis.reset();
    std::filesystem::remove(veritabaniYolu());
    {
        guvenlik::hazirla();
        Veritabani db(veritabaniYolu().string());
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
        db.calistir("PRAGMA user_version = 1");
    }
    yenidenBaslat(varsayilanSecenekler());
    EXPECT_EQ(sayi("PRAGMA user_version"), 2);

    const Cevap giris = post("/api/v1/login.php", {{"kullanici_adi", "patron"}, {"sifre", "patron123"}});
    ASSERT_TRUE(giris.ok()) << giris.ham;
    const std::string t = giris.govde["token"];
    const Cevap menu = get("/api/v1/yonetim_menu.php?islem=liste", t);
    ASSERT_TRUE(menu.ok()) << menu.ham;
    ASSERT_EQ(menu.govde["kategoriler"].size(), 1u);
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
    EXPECT_TRUE(tutarEsit(siparis.govde["toplam"], 40.0));

    // Started again, the upgraded file is used as it is.
    yenidenBaslat(varsayilanSecenekler());
    EXPECT_TRUE(get("/api/v1/yonetim_menu.php?islem=liste", t).ok());
}

TEST_F(Sema, BaskaBirVeritabaniReddedilir) {
    m_istemci.reset();
    m_servis.reset();
    std::filesystem::remove(veritabaniYolu());
    sqlCalistir("CREATE TABLE notlar (metin TEXT)");
    DemoServis servis(varsayilanSecenekler());
    EXPECT_THROW(servis.baslat(), std::runtime_error);
    sqlCalistir("DROP TABLE notlar; PRAGMA user_version = 7");
    EXPECT_THROW(servis.baslat(), std::runtime_error);
}

}  // namespace
}  // namespace demo::test
