// The management hub opened from the floor.
#include "management/yonetim_ekran.h"
#include "app/kasa_app.h"
#include "front/kasa_ekran.h"
#include "management/yonetim_kutulari.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QImage>

#include <algorithm>

// Fixture for the hub: each test logs in with a user record, opens the till window and taps
// "Yonetim", so the hub sits on the floor screen, two screens deep.
class YonetimEkranTest : public KasaTest {
protected:
    // The floor under the hub loads masalar.php and cagri_liste.php, and both are stubbed with
    // empty lists so that opening the window needs no other data.
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
    }
    // Returns the top screen cast to YonetimEkran, or null with a failed expectation when anything
    // else is on top.
    YonetimEkran* ac(const Json& kullanici) {
        girisYap(kullanici);
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        auto* ekran = qobject_cast<YonetimEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        return ekran;
    }
    // The hub's tiles, top to bottom and left to right.
    QList<QAbstractButton*> kutular(QWidget* ekran) {
        QList<QAbstractButton*> sonuc;
        // Every QToolButton is dropped, so only the plain buttons are counted as tiles.
        for (QAbstractButton* d : bul::hepsi<QAbstractButton>(ekran))
            if (!qobject_cast<QToolButton*>(d)) sonuc << d;
        // Sorting by (y, x) gives reading order: tiles at (32, 300) and (32, 20) sort x 20 first,
        // and a tile on any lower row follows both.
        std::sort(sonuc.begin(), sonuc.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return sonuc;
    }
};

TEST_F(YonetimEkranTest, KutularYetkiyeGoreTabloSirasinda) {
    struct D {
        Json kullanici;
        QStringList kutular;
    };
    // The capitalised "Sahip" is not the owner, so it sees only the tile its one key opens.
    const D durumlar[] = {
        {Json{{"rol", "sahip"}, {"yetkiler", Json::array()}},
         {"Menu Yonetimi", "Personel ve Yetki", "Masa ve Bolge", "Raporlar", "Sadakat Programi", "Z Raporu",
          "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        {Json{{"rol", "garson"}, {"yetkiler", {"menu_duzenle"}}},
         {"Menu Yonetimi", "Stok Yonetimi", "Menu Ayarlari", "Magaza"}},
        {Json{{"rol", "kasiyer"}, {"yetkiler", {"gun_sonu", "masa_yonet"}}}, {"Masa ve Bolge", "Z Raporu"}},
        {Json{{"rol", "Sahip"}, {"yetkiler", {"rapor_gor"}}}, {"Raporlar"}},
    };
    for (const D& d : durumlar) {
        YonetimEkran* ekran = ac(d.kullanici);
        ASSERT_NE(ekran, nullptr);
        EXPECT_TRUE(bul::gorunur("Yonetim", ekran));
        EXPECT_FALSE(bul::gorunur("Yonetim yetkiniz yok"));
        const auto kutu = kutular(ekran);
        QStringList adlar;
        for (QAbstractButton* k : kutu) adlar << k->text();
        EXPECT_EQ(adlar, d.kutular) << d.kullanici.dump();
        // For tile i, the first tile of its row is i / 3 * 3 and the top tile of its column is i %
        // 3; for i = 7, that is the same y as tile 6 and the same x as tile 1.
        for (int i = 0; i < kutu.size(); ++i) {
            // Three to a row, each 1.3 times as wide as high.
            EXPECT_EQ(kutu[i]->y(), kutu[i / 3 * 3]->y()) << i;
            EXPECT_EQ(kutu[i]->x(), kutu[i % 3]->x()) << i;
            EXPECT_NEAR(double(kutu[i]->width()) / kutu[i]->height(), 1.3, 0.01) << i;
            // The icon is drawn in the tile's colour.
            const auto* satir = std::find_if(yonetim::kutular.begin(), yonetim::kutular.end(),
                                             [&](const yonetim::Kutu& k) { return kutu[i]->text() == k.ad; });
            ASSERT_NE(satir, yonetim::kutular.end());
            const QImage resim = kutu[i]->grab().toImage();
            // fromRgba followed by rgb drops the alpha, so the table colour compares equal to the
            // pixels' rgb; more than 50 exact matches count as a drawn icon.
            const QRgb renk = QColor::fromRgba(satir->renk).rgb();
            int adet = 0;
            for (int y = 0; y < resim.height(); ++y)
                for (int x = 0; x < resim.width(); ++x) adet += resim.pixelColor(x, y).rgb() == renk;
            EXPECT_GT(adet, 50) << satir->ad;
        }
        // Only the nine-tile case is checked for fitting the window and saved as a screenshot.
        if (adlar.size() == 9) {
            // The whole table fits the till's window without scrolling.
            EXPECT_LE(kutu.last()->mapTo(ekran, QPoint(0, kutu.last()->height())).y(), ekran->height());
            bul::ekranGoruntusu(pencere.get(), "yonetim_sahip");
        }
        // Destroying the window lets the next case's ac open a fresh one under its own login.
        pencere.reset();
    }
}

TEST_F(YonetimEkranTest, YetkiYoksaMetin) {
    YonetimEkran* ekran = ac(Json{{"rol", "kasiyer"}, {"yetkiler", {"odeme_al", "kasa_kullan"}}});
    ASSERT_NE(ekran, nullptr);
    QLabel* metin = bul::etiket("Yonetim yetkiniz yok", ekran);
    ASSERT_NE(metin, nullptr);
    // Masking with AlignCenter lets other alignment flags pass.
    EXPECT_EQ(metin->alignment() & Qt::AlignCenter, Qt::AlignCenter);
    EXPECT_EQ(metin->font().pixelSize(), 16);
    EXPECT_EQ(bul::yaziRengi(metin), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_TRUE(kutular(ekran).isEmpty());
    // Centred in the page below the title bar.
    const QPoint orta = metin->mapTo(ekran, metin->rect().center());
    EXPECT_NEAR(orta.x(), ekran->width() / 2, 2);
    EXPECT_GT(orta.y(), ekran->height() / 2 - 40);
    EXPECT_LT(orta.y(), ekran->height() / 2 + 40);
}

TEST_F(YonetimEkranTest, HerKutuEkraniniAcarGeriHubaDoner) {
    YonetimEkran* ekran = ac(Json{{"rol", "sahip"}});
    ASSERT_NE(ekran, nullptr);
    // Depth 2 is the floor plus the hub, and each tile's screen makes it 3.
    EXPECT_EQ(pencere->derinlik(), 2);
    // Each tile opens its own screen on top; its back arrow returns to the hub.
    const std::pair<const char*, const char*> kutular[] = {
        {"Menu Yonetimi", "MenuYonetim"}, {"Personel ve Yetki", "PersonelYonetim"}, {"Masa ve Bolge", "MasaYonetim"},
        {"Raporlar", "RaporEkran"},       {"Sadakat Programi", "SadakatYonetim"},   {"Z Raporu", "ZRaporEkran"},
        {"Stok Yonetimi", "StokYonetim"}, {"Menu Ayarlari", "MenuAyarEkran"},       {"Magaza", "MagazaYonetim"},
    };
    for (const auto& [kutu, sinif] : kutular) {
        bul::tikla(bul::dugme(kutu, ekran));
        QWidget* acilan = pencere->ustEkran();
        ASSERT_NE(acilan, ekran) << kutu;
        EXPECT_STREQ(acilan->metaObject()->className(), sinif) << kutu;
        EXPECT_EQ(pencere->derinlik(), 3) << kutu;
        bul::tikla(bul::dugme("Geri", acilan));
        // Polled until the hub is on top again at depth 2, before the next tile is tapped.
        ASSERT_TRUE(test::bekle([&] { return pencere->ustEkran() == ekran && pencere->derinlik() == 2; })) << kutu;
    }
    bul::tikla(bul::dugme("Geri", ekran));
    EXPECT_NE(qobject_cast<KasaEkran*>(pencere->ustEkran()), nullptr);
    EXPECT_EQ(pencere->derinlik(), 1);
    // Back on the floor: it loads its tables again, as they may have changed in the hub.
    EXPECT_TRUE(servis->bekle("masalar.php", 2));
}

TEST_F(YonetimEkranTest, BaslikCubuguRengi) {
    YonetimEkran* ekran = ac(Json{{"rol", "garson"}, {"yetkiler", {"menu_duzenle"}}});
    ASSERT_NE(ekran, nullptr);
    QLabel* baslik = bul::etiket("Yonetim", ekran);
    ASSERT_NE(baslik, nullptr);
    EXPECT_EQ(bul::yaziRengi(baslik), QColor(Qt::white));
    QWidget* bar = baslik->parentWidget();
    // Samples the bar at its horizontal middle, 3 px from its top.
    EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() / 2, 3), QColor(0x1E, 0x3A, 0x5F));
    bul::ekranGoruntusu(pencere.get(), "yonetim_garson_menu_duzenle");
}
