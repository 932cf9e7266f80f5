// The owner builds a menu through the window against the reference service: categories,
// a product added, edited, switched off and on, an import with a bad row, a picture; order
// entry then sells what was added.
#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "management/csv.h"
#include "management/kategori_diyalogu.h"
#include "management/menu_yonetim.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "management/urun_diyalogu.h"
#include "tests/e2e/uctan_uca.h"

#include <QComboBox>
#include <QFile>
#include <QImage>

class MenuYonetimiAkisiTest : public UctanUcaTest {
protected:
    // Waits until the screen shows this text after its reload.
    bool gorunur(MenuYonetim* ekran, const QString& metin) {
        return test::bekle([&] { return !ekran->yukleniyor() && bul::gorunur(metin, ekran); }, 15000);
    }
    // The owner's menu screen, loaded with the seeded menu; null when it didn't open.
    MenuYonetim* menuAc() {
        oturumAc("sahip");
        pencereAc();
        if (!test::bekle([this] { return kat() && !kat()->yukleniyor(); })) return nullptr;
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Menu Yonetimi"));
        auto* ekran = qobject_cast<MenuYonetim*>(pencere->ustEkran());
        return ekran && gorunur(ekran, "Ana Yemekler") ? ekran : nullptr;
    }
    QWidget* satir(MenuYonetim* ekran, const QString& ad) {
        QLabel* e = bul::etiket(ad, ekran);
        return e ? e->parentWidget() : nullptr;
    }
    void kategoriEkle(const QString& ad, const QString& ust) {
        bul::tikla(bul::dugme("Kategori Ekle"));
        auto* d = bul::ilk<KategoriDiyalogu>();
        ASSERT_NE(d, nullptr);
        bul::alan("Kategori adi", d)->setText(ad);
        auto* kutu = bul::hepsi<QComboBox>(d).value(0);
        const int i = kutu->findText(ust);
        ASSERT_GE(i, 0) << ust.toStdString();
        kutu->setCurrentIndex(i);
        Q_EMIT kutu->activated(i);
        bul::tikla(bul::dugme("Ekle", d));
    }
};

TEST_F(MenuYonetimiAkisiTest, SahipMenuKurarSiparisSatar) {
    MenuYonetim* ekran = menuAc();
    ASSERT_NE(ekran, nullptr);

    kategoriEkle("Kahvaltilar", "Ana kategori (ust yok)");
    ASSERT_TRUE(gorunur(ekran, "Kahvaltilar"));
    kategoriEkle("Serpme", "Kahvaltilar altina");
    ASSERT_TRUE(gorunur(ekran, "\u21b3 Serpme"));

    // A product in the new main category.
    bul::tikla(bul::dugme("Urun Ekle", bul::etiket("Kahvaltilar", ekran)->parentWidget()));
    auto* d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::alan("Urun adi", d)->setText("Menemen");
    bul::alan("Fiyat", d)->setText("120,50");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(gorunur(ekran, "Menemen"));
    EXPECT_TRUE(bul::gorunur("120.50 TL \u2022 mutfak", ekran));

    // Edited: the new price comes back from the service.
    bul::tikla(bul::dugme("Duzenle", satir(ekran, "Menemen")));
    d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(bul::alan("Fiyat", d)->text(), "120.5");
    bul::alan("Fiyat", d)->setText("130");
    bul::tikla(bul::dugme("Kaydet", d));
    // The service keeps prices as amounts and sends them as reals.
    ASSERT_TRUE(gorunur(ekran, "130.00 TL \u2022 mutfak"));

    // Off, then on again.
    bul::tikla(bul::dugme("Satista (kapat)", satir(ekran, "Menemen")));
    ASSERT_TRUE(test::bekle(
        [&] {
            return !ekran->yukleniyor() && satir(ekran, "Menemen") &&
                   bul::dugme("Satista degil (ac)", satir(ekran, "Menemen"));
        },
        15000));
    EXPECT_TRUE(bul::etiket("Menemen", ekran)->font().strikeOut());
    bul::tikla(bul::dugme("Satista degil (ac)", satir(ekran, "Menemen")));
    ASSERT_TRUE(test::bekle(
        [&] {
            return !ekran->yukleniyor() && satir(ekran, "Menemen") &&
                   bul::dugme("Satista (kapat)", satir(ekran, "Menemen"));
        },
        15000));

    // The template plus a row whose price is not a number: the service's counts are shown.
    const QString dosya = yol("urunler.csv");
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv::sablon(csv::urunSablonu) + QByteArray("Tatlilar;Sufle;abc;mutfak;10\n"));
    f.close();
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(dosya));
    ASSERT_TRUE(test::bekle(
        [&] { return mesaj() == "2 urun eklendi, 1 atlandi\nAtlanan satirlar: 4 (gecersiz fiyat)"; }, 15000))
        << mesaj().toStdString();
    ASSERT_TRUE(gorunur(ekran, "Cheesecake"));
    EXPECT_TRUE(bul::gorunur("Sicak Icecekler", ekran));
    EXPECT_FALSE(bul::gorunur("Sufle", ekran));

    // A picture for the new product.
    const QString resim = yol("menemen.png");
    QImage kare(8, 8, QImage::Format_RGB32);
    kare.fill(Qt::red);
    ASSERT_TRUE(kare.save(resim, "PNG"));
    bul::tikla(bul::dugme("Resim", satir(ekran, "Menemen")));
    ASSERT_TRUE(bul::dosyaSec(resim));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Urun resmi yuklendi"; }, 15000)) << mesaj().toStdString();

    // Back on the floor, order entry sells both new products.
    bul::tikla(bul::dugme("Geri", ekran));
    bul::tikla(bul::dugme("Geri"));
    // Back from the hub the floor loads again.
    ASSERT_TRUE(test::bekle([this] { return pencere->derinlik() == 1 && kat() && !kat()->yukleniyor(); }));
    MasaKarti* karo = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == "Masa 4") karo = k;
        return karo != nullptr;
    }));
    bul::tikla(karo);
    ASSERT_TRUE(test::bekle([this] { return panel() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Siparis", panel()));
    auto* siparis = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_NE(siparis, nullptr);
    ASSERT_TRUE(test::bekle([siparis] { return !siparis->yukleniyor(); }));
    EXPECT_NE(bul::dugme("Menemen", siparis), nullptr);
    EXPECT_NE(bul::dugme("Cheesecake", siparis), nullptr);
    EXPECT_TRUE(bul::gorunur("Kahvaltilar", siparis));
}

// Files the service would refuse whole: 12,000 rows (its limit is 5,000 a request) with a short
// line, a bad price and a duplicate of a row sent in an earlier part; and 1,500 rows of over 200
// bytes (its limit is 256 KiB a request). Each lands whole, with one message for the file.
TEST_F(MenuYonetimiAkisiTest, BuyukDosyalarParcalarHalindeYuklenir) {
    MenuYonetim* ekran = menuAc();
    ASSERT_NE(ekran, nullptr);
    struct D {
        const char* ad;
        QByteArray dosya;
        const char* mesaj;
        const char* sonUrun;
    };
    // Row i on line i + 2, and from row 50 on, after a blank and a short line, on line i + 4.
    QByteArray buyuk = "Kategori;Urun Adi;Fiyat\n";
    for (int i = 0; i < 12000; ++i) {
        if (i == 50) buyuk += "\nKisa;satir\n";
        const QByteArray ad = i == 11000 ? QByteArray("P10") : "P" + QByteArray::number(i);
        buyuk += "Toplu;" + ad + (i == 7000 ? ";abc\n" : ";12.5\n");
    }
    QByteArray uzun = "Kategori;Urun Adi;Fiyat\n";
    for (int i = 0; i < 1500; ++i)
        uzun += QByteArray(99, 'k') + ";" + QByteArray(94, 'u') + QByteArray::number(10000 + i) + ";20;bar;20\n";
    const D durumlar[] = {
        {"12,000 rows", buyuk,
         "11998 urun eklendi, 3 atlandi\nAtlanan satirlar: 53 (eksik alan), 7004 (gecersiz fiyat), "
         "11004 (ayni adli urun var)",
         "P11999"},
        {"1,500 long rows", uzun, "1500 urun eklendi, 0 atlandi", nullptr},
    };
    for (const D& d : durumlar) {
        const QString dosya = yol("buyuk.csv");
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.dosya);
        f.close();
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
        bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
        ASSERT_TRUE(bul::dosyaSec(dosya));
        ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }, 300000)) << d.ad;
        EXPECT_EQ(mesaj().toStdString(), d.mesaj) << d.ad;
        ASSERT_TRUE(test::bekle([&] { return bul::dugme("Toplu Ekle (CSV)")->isEnabled(); }, 60000)) << d.ad;
        if (d.sonUrun) {
            EXPECT_EQ(json::metin(urun(d.sonUrun), "ad"), d.sonUrun) << d.ad;
        }
    }
    const QString uzunAd = QString(94, 'u') + QString::number(11499);
    EXPECT_EQ(json::metin(urun(uzunAd), "ad"), uzunAd);
}
