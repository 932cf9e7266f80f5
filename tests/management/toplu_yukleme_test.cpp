// A big CSV file imported in parts, through the menu and stock screens against the scripted fake
// service: what each request carries, the progress shown meanwhile, and the one message at the end.
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "management/menu_yonetim.h"
#include "management/stok_yonetim.h"
#include "management/toplu_ilerleme_diyalogu.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QFile>
#include <QProgressBar>
#include <QTest>

namespace {

// The service's own limits on one import request.
constexpr int servisSatirSiniri = 5000;
constexpr qsizetype servisBaytSiniri = 256 * 1024;

// A product file: the header, then "T;U<i>;1" for i in [0, adet); with `kisaSatir` a blank line
// and a line of two fields stand before row 100.
QByteArray urunDosyasi(int adet, bool kisaSatir) {
    QByteArray b = "Kategori;Urun Adi;Fiyat\n";
    for (int i = 0; i < adet; ++i) {
        if (kisaSatir && i == 100) b += "\nKisa;satir\n";
        b += "T;U" + QByteArray::number(i) + ";1\n";
    }
    return b;
}

SahteServis::Cevap jsonCevap(const char* govde, int durum = 200, int gecikmeMs = 0) {
    return SahteServis::Cevap{durum, "application/json", QByteArray(govde), gecikmeMs};
}

SahteServis::Cevap kopanBaglanti() {
    SahteServis::Cevap c;
    c.kopar = true;
    return c;
}

}  // namespace

class TopluYuklemeTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_menu.php", {{"ok", true}, {"kategoriler", Json::array()}});
        servis->get("yonetim_stok.php", {{"ok", true}, {"hammaddeler", Json::array()}});
    }
    // Opens a management screen from the hub and waits for its first load.
    template <typename Ekran>
    Ekran* ac(const char* kutu) {
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme(kutu));
        auto* ekran = qobject_cast<Ekran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        EXPECT_TRUE(test::bekle([ekran] { return ekran && !ekran->yukleniyor(); }));
        return ekran;
    }
    QString dosya(const QString& ad, const QByteArray& icerik) {
        QFile f(yol(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return f.fileName();
    }
    // Starts the import from the screen's button and picks the file.
    void yukle(const char* dugme, const char* yukleDugmesi, const QString& yol) {
        bul::tikla(bul::dugme(dugme));
        bul::tikla(bul::dugme(yukleDugmesi, bul::ilk<TopluYuklemeDiyalogu>()));
        ASSERT_TRUE(bul::dosyaSec(yol));
    }
    // The run is over: no progress left, the button free again.
    bool bitti(const char* dugme) {
        QAbstractButton* d = bul::dugme(dugme);
        return bul::hepsi<TopluIlerlemeDiyalogu>().isEmpty() && d && d->isEnabled();
    }
    int listeler(const QString& yol) const {
        int n = 0;
        for (const auto& i : servis->istekler(yol)) n += i.yontem == "GET";
        return n;
    }
    // The import requests as sent: each within the service's limits; their rows, in order.
    std::vector<Json> parcalar(const QString& yol) {
        std::vector<Json> p;
        for (const auto& i : servis->istekler(yol)) {
            if (i.yontem != "POST") continue;
            EXPECT_LE(i.govde.size(), servisBaytSiniri);
            const Json govde = i.json();
            EXPECT_LE(json::dizi(govde, "satirlar").size(), static_cast<size_t>(servisSatirSiniri));
            p.push_back(json::dizi(govde, "satirlar"));
        }
        return p;
    }
};

// 12,000 rows: three parts sent one after another while a bar counts the file's lines; one
// message for the whole file names the skipped rows of every part by their line in the file.
TEST_F(TopluYuklemeTest, BuyukDosyaParcalarHalindeTekMesajla) {
    ASSERT_NE(ac<MenuYonetim>("Menu Yonetimi"), nullptr);
    const QString yol = dosya("buyuk.csv", urunDosyasi(12000, true));
    servis->cevapla("POST", "toplu_urun.php",
                    {jsonCevap(R"({"ok":true,"eklenen":4999,"atlanan":1,
                                   "atlananlar":[{"sira":3,"neden":"ayni adli urun var"}]})"),
                     // Slow enough to look at the bar meanwhile.
                     jsonCevap(R"({"ok":true,"eklenen":5000,"atlanan":0,"atlananlar":[]})", 200, 1500),
                     jsonCevap(R"({"ok":true,"eklenen":1998,"atlanan":2,"atlananlar":[
                                   {"sira":1,"neden":"gecersiz fiyat"},{"sira":2000,"neden":"ayni adli urun var"}]})")});
    const int once = listeler("yonetim_menu.php");
    // A double tap opens one dialog.
    QAbstractButton* toplu = bul::dugme("Toplu Ekle (CSV)");
    QTest::mouseClick(toplu, Qt::LeftButton);
    QTest::mouseClick(toplu, Qt::LeftButton);
    ASSERT_NE(bul::ilk<TopluYuklemeDiyalogu>(), nullptr);
    EXPECT_EQ(bul::hepsi<TopluYuklemeDiyalogu>().size(), 1);
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(yol));

    // The first part done: its 5,000 rows and the short line before them, of 12,001 lines.
    ASSERT_TRUE(test::bekle([] { return bul::gorunur("5001 / 12001 satir islendi"); }));
    auto* ilerleme = bul::ilk<TopluIlerlemeDiyalogu>();
    ASSERT_NE(ilerleme, nullptr);
    EXPECT_EQ(ilerleme->windowTitle(), "Toplu Urun Ekle");
    QProgressBar* cubuk = bul::hepsi<QProgressBar>(ilerleme).value(0);
    ASSERT_NE(cubuk, nullptr);
    EXPECT_EQ(cubuk->accessibleName(), "Yukleme ilerlemesi");
    EXPECT_EQ(cubuk->accessibleDescription(), "5001 / 12001 satir islendi");
    EXPECT_NEAR(double(cubuk->value() - cubuk->minimum()) / (cubuk->maximum() - cubuk->minimum()), 5001.0 / 12001,
                0.002);
    // Neither the screen's button nor Escape starts or ends anything meanwhile.
    EXPECT_FALSE(toplu->isEnabled());
    QTest::keyClick(ilerleme, Qt::Key_Escape);
    EXPECT_TRUE(ilerleme->isVisible());

    ASSERT_TRUE(test::bekle([&] {
        return mesaj() ==
               "11997 urun eklendi, 4 atlandi\nAtlanan satirlar: 4 (ayni adli urun var), 103 (eksik alan), "
               "10004 (gecersiz fiyat), 12003 (ayni adli urun var)";
    })) << mesaj().toStdString();
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_TRUE(bul::hepsi<TopluIlerlemeDiyalogu>().isEmpty());
    // Every row once, in file order, in parts of at most 5,000.
    const std::vector<Json> p = parcalar("toplu_urun.php");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].size(), 5000u);
    EXPECT_EQ(p[1].size(), 5000u);
    EXPECT_EQ(p[2].size(), 2000u);
    int sonraki = 0;
    for (const Json& parca : p)
        for (const Json& satir : parca)
            EXPECT_EQ(satir.dump(), Json::array({"T", "U" + std::to_string(sonraki++), "1", "mutfak", "10"}).dump());
    EXPECT_EQ(sonraki, 12000);
    EXPECT_TRUE(test::bekle([&] { return listeler("yonetim_menu.php") > once && bitti("Toplu Ekle (CSV)"); }));
}

// Long rows go in more parts than their count needs: each body within the service's size.
TEST_F(TopluYuklemeTest, UzunSatirlarBoyutaGoreParcalanir) {
    ASSERT_NE(ac<StokYonetim>("Stok Yonetimi"), nullptr);
    QByteArray b = "Hammadde Adi;Birim\n";
    for (int i = 0; i < 1500; ++i) b += "Hammadde " + QByteArray(180, 'x') + QByteArray::number(i) + ";kg;1;1;1\n";
    const QString yol = dosya("uzun.csv", b);
    servis->cevapla(
        "POST", "yonetim_stok.php",
        {jsonCevap(R"({"ok":true,"eklenen":1,"atlanan":0})"), jsonCevap(R"({"ok":true,"eklenen":2,"atlanan":0})")});
    yukle("Toplu Ekle", "Yukle", yol);
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "3 hammadde eklendi, 0 atlandi"; })) << mesaj().toStdString();
    const std::vector<Json> p = parcalar("yonetim_stok.php");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size() + p[1].size(), 1500u);
    EXPECT_EQ(p[1][0][0], "Hammadde " + std::string(180, 'x') + std::to_string(p[0].size()));
    for (const auto& i : servis->istekler("yonetim_stok.php")) {
        if (i.yontem == "POST") {
            EXPECT_EQ(i.json()["islem"], "toplu_yukle");
        }
    }
    EXPECT_TRUE(test::bekle([&] { return bitti("Toplu Ekle"); }));
}

// A part that fails stops the rest; the message says why and how far the file got, and the screen
// reloads when anything was added. A connection lost before anything was done ends silently.
TEST_F(TopluYuklemeTest, BasarisizParcaKalaniDurdurur) {
    ASSERT_NE(ac<MenuYonetim>("Menu Yonetimi"), nullptr);
    // Parts of 5,000, 5,000 and 1,000 rows; row i on line i + 2.
    const QString yol = dosya("orta.csv", urunDosyasi(11000, false));
    const SahteServis::Cevap ilkParca = jsonCevap(R"({"ok":true,"eklenen":5000,"atlanan":0})");
    struct D {
        const char* ad;
        QList<SahteServis::Cevap> cevaplar;
        int istek;
        const char* mesaj;
        bool yenilenir;
    };
    const D durumlar[] = {
        {"the service stopping half way through the second part",
         {ilkParca, jsonCevap(R"({"ok":false,"hata":"Servis kapaniyor","eklenen":1200,"atlanan":1,
                                  "atlananlar":[{"sira":7,"neden":"ayni adli urun var"}]})",
                              503)},
         2,
         "Servis kapaniyor\nYukleme yarida kaldi: 6201 / 11000 satir islendi, 6200 urun eklendi, 1 atlandi\n"
         "Atlanan satirlar: 5008 (ayni adli urun var)",
         true},
        {"the connection lost in the second part",
         {ilkParca, kopanBaglanti()},
         2,
         "Baglanti hatasi\nYukleme yarida kaldi: 5000 / 11000 satir islendi, 5000 urun eklendi, 0 atlandi",
         true},
        {"the first part refused", {jsonCevap(R"({"ok":false,"hata":"Yetkiniz yok"})", 403)}, 1, "Yetkiniz yok", false},
        {"the connection lost before anything was done", {kopanBaglanti()}, 1, "", false},
    };
    for (const D& d : durumlar) {
        servis->temizle();
        pencere->mesajCubugu()->hide();
        servis->cevapla("POST", "toplu_urun.php", d.cevaplar);
        yukle("Toplu Ekle (CSV)", "CSV Yukle", yol);
        ASSERT_TRUE(test::bekle([&] { return bitti("Toplu Ekle (CSV)") && servis->sayi("toplu_urun.php") > 0; }))
            << d.ad;
        test::olaylar(100);
        EXPECT_EQ(mesaj().toStdString(), d.mesaj) << d.ad;
        if (*d.mesaj) {
            EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi) << d.ad;
        }
        EXPECT_EQ(servis->sayi("toplu_urun.php"), d.istek) << d.ad;
        EXPECT_EQ(listeler("yonetim_menu.php"), d.yenilenir ? 1 : 0) << d.ad;
    }
}
