// The store screen against the scripted fake service: the cards and their pictures, the item
// dialog and exactly what it sends, deleting, and picture uploads.
#include "management/magaza_yonetim.h"
#include "app/kasa_app.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/servis_resmi.h"
#include "kit/ust_bar.h"
#include "management/magaza_kurallari.h"
#include "management/magaza_urun_diyalogu.h"
#include "tests/management/ortak.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPointer>

using Cevap = SahteServis::Cevap;

namespace {

using yonetim_testi::png;
using yonetim_testi::resimCevabi;

// Three items: one whose picture is scripted in SetUp, one with a null picture, and one whose
// picture path gets no scripted answer and so fails to load.
const Json magazaListesi = Json::parse(R"({"ok":true,"urunler":[
    {"id":1,"ad":"Tormelan Bardak","aciklama":"Seramik, 350 ml","fiyat":149.9,"resim":"/yuklemeler/magaza_a.png"},
    {"id":2,"ad":"Tormelan Tisort","aciklama":"","fiyat":299.0,"resim":null},
    {"id":3,"ad":"Kavanoz","fiyat":85,"resim":"/yuklemeler/kayip.png"}]})");

}  // namespace

TEST(MagazaKurallari, AltYaziVeGovde) {
    struct A {
        const char* urun;
        const char* altYazi;
    };
    // The price is written with two decimals, then a bullet and the description. An empty, null or
    // missing description leaves the price alone, and 0.005 is written as 0.01.
    const A altYazilar[] = {
        {R"({"fiyat":149.9,"aciklama":"Seramik"})", "149.90 TL \u2022 Seramik"},
        {R"({"fiyat":299.0,"aciklama":""})", "299.00 TL"},
        {R"({"fiyat":85,"aciklama":null})", "85.00 TL"},
        {R"({"fiyat":85})", "85.00 TL"},
        {R"({"fiyat":0.005})", "0.01 TL"},
    };
    for (const A& a : altYazilar)
        EXPECT_EQ(magaza::altYazi(Json::parse(a.urun)), QString::fromUtf8(a.altYazi)) << a.urun;

    struct G {
        const char* fiyat;
        const char* govde;  // nullptr: the dialog stays open
    };
    const Json urun = Json::parse(R"({"id":7,"ad":"Kupa","fiyat":10})");
    // A comma works as the decimal point and spaces are trimmed, while words, an empty text and
    // the "1.234,5" form give Eksik::Fiyat. The name and description are trimmed too, tab
    // included, and the price is sent as a floating-point number, such as 20.0.
    const G govdeler[] = {
        {"149,90", R"({"ad":"Kupa","aciklama":"Buyuk","fiyat":149.9,"id":7})"},
        {" 20 ", R"({"ad":"Kupa","aciklama":"Buyuk","fiyat":20.0,"id":7})"},
        {"0", R"({"ad":"Kupa","aciklama":"Buyuk","fiyat":0.0,"id":7})"},
        {"yuz", nullptr},
        {"", nullptr},
        {"1.234,5", nullptr},
    };
    for (const G& g : govdeler) {
        const magaza::Girdi girdi{" Kupa ", " Buyuk\t", QString::fromLatin1(g.fiyat)};
        if (!g.govde) {
            EXPECT_EQ(magaza::eksik(girdi), magaza::Eksik::Fiyat) << g.fiyat;
            continue;
        }
        EXPECT_EQ(magaza::eksik(girdi), magaza::Eksik::Yok) << g.fiyat;
        EXPECT_EQ(magaza::govde(girdi, &urun).dump(), g.govde) << g.fiyat;
    }
    // A blank name gives Eksik::Ad.
    EXPECT_EQ(magaza::eksik({"  ", "", "5"}), magaza::Eksik::Ad);
    // A new item sends no id.
    EXPECT_EQ(magaza::govde({"Kupa", "", "5"}, nullptr).dump(), R"({"ad":"Kupa","aciklama":"","fiyat":5.0})");
    // Starting values as they came.
    const magaza::Girdi b = magaza::baslangic(&urun);
    EXPECT_EQ(b.ad, "Kupa");
    EXPECT_EQ(b.aciklama, "");
    // The price text is the number as the JSON gave it: 10, not 10.00.
    EXPECT_EQ(b.fiyatMetni, "10");
}

class MagazaYonetimTest : public KasaTest {
protected:
    // Every screen test starts with no tables and no calls, the three-item store list, an ok
    // answer for any change, and a red picture for magaza_a only.
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_magaza.php", magazaListesi);
        servis->post("yonetim_magaza.php", {{"ok", true}});
        servis->cevapla("GET", "/yuklemeler/magaza_a.png", {resimCevabi(Qt::red)});
    }
    // Logs in as the owner, goes from Yonetim to Magaza and waits until the list is drawn. It
    // returns null and records a failure when the top screen is not the store.
    MagazaYonetim* ac() {
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Magaza"));
        auto* ekran = qobject_cast<MagazaYonetim*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        EXPECT_TRUE(ekran && ciziliyor(ekran));
        return ekran;
    }
    // Waits until the last load is drawn and shown: one shown row per item the list made (new
    // widgets are shown by the event loop, and the old ones go by it too).
    static bool ciziliyor(MagazaYonetim* e) {
        return test::bekle([e] {
            if (e->yukleniyor()) return false;
            auto* liste = e->findChild<SatirListesi*>();
            // Rows the list has not made yet, far off the view, have no widget, so the widget
            // count is compared with the made rows, not with all items.
            if (!liste || liste->sayi() != static_cast<int>(e->urunler().size())) return false;
            qsizetype yapilan = 0;
            for (int i = 0; i < liste->sayi(); ++i) yapilan += liste->yapilmis(i) != nullptr;
            const auto satirlar = e->findChildren<ListeSatiri*>();
            if (satirlar.size() != yapilan) return false;
            for (ListeSatiri* s : satirlar)
                if (!s->isVisible()) return false;
            return true;
        });
    }
    // An item's card row: its title's parent.
    QWidget* satir(const QString& ad) {
        QLabel* e = bul::etiket(ad, pencere.get());
        return e ? e->parentWidget() : nullptr;
    }
    ServisResmi* resim(const QString& ad) {
        QWidget* s = satir(ad);
        return s ? s->findChild<ServisResmi*>() : nullptr;
    }
    // Waits until the picture has left the loading state, whatever the outcome.
    static bool bitti(ServisResmi* k) {
        return k && test::bekle([k] { return k->durum() != ServisResmi::Durum::Yukleniyor; });
    }
    // Waits for a change and the reload after it; gives the change's body.
    std::string degisiklik(int listeOnce) {
        EXPECT_TRUE(test::bekle([&] { return servis->sayi("yonetim_magaza.php") >= listeOnce + 2; }));
        for (const auto& i : servis->istekler("yonetim_magaza.php"))
            if (i.yontem == "POST") return i.govde.toStdString();
        return {};
    }
};

TEST_F(MagazaYonetimTest, KartlarResimlerVeDugmeler) {
    MagazaYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(servis->son("yonetim_magaza.php").yontem, "GET");
    EXPECT_EQ(servis->son("yonetim_magaza.php").sorgu, "islem=liste");
    UstBar* bar = ekran->findChild<UstBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->baslik(), "Magaza (Marketing)");
    // The bar's colour is sampled two pixels below its top edge, in the middle.
    EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() / 2, 2), QColor::fromRgba(renk::mor));
    EXPECT_NE(bul::dugme("Urun Ekle", ekran), nullptr);
    for (const char* m :
         {"Tormelan Bardak", "149.90 TL \u2022 Seramik, 350 ml", "Tormelan Tisort", "299.00 TL", "Kavanoz", "85.00 TL"})
        EXPECT_TRUE(bul::gorunur(QString::fromUtf8(m), ekran)) << m;
    for (const char* ad : {"Tormelan Bardak", "Tormelan Tisort", "Kavanoz"}) {
        QStringList adlar;
        for (auto* d : bul::hepsi<QToolButton>(satir(ad))) adlar << d->accessibleName();
        EXPECT_EQ(adlar, (QStringList{"Resim", "Duzenle", "Sil"})) << ad;
    }
    // A picture from the service, the shopping bag without one, and the bag when it can't be loaded.
    ASSERT_TRUE(bitti(resim("Tormelan Bardak")) && bitti(resim("Kavanoz")));
    EXPECT_EQ(resim("Tormelan Bardak")->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(resim("Tormelan Tisort")->durum(), ServisResmi::Durum::Yok);
    EXPECT_EQ(resim("Kavanoz")->durum(), ServisResmi::Durum::Hata);
    // An item with no picture and one whose picture failed show the same image.
    EXPECT_EQ(resim("Tormelan Tisort")->pixmap().toImage(), resim("Kavanoz")->pixmap().toImage());
    EXPECT_EQ(resim("Tormelan Bardak")->size(), QSize(56, 56));
    // Picture requests go out without an Authorization header.
    EXPECT_FALSE(servis->son("/yuklemeler/magaza_a.png").baslikVar("Authorization"));
    bul::ekranGoruntusu(pencere.get(), "magaza");
}

TEST_F(MagazaYonetimTest, BosMagazaMetni) {
    // An empty array and a missing urunler key both give the empty-store text. pencere.reset
    // closes the window, so the next round opens a fresh screen.
    for (const Json& cevap : {Json{{"ok", true}, {"urunler", Json::array()}}, Json{{"ok", true}}}) {
        servis->get("yonetim_magaza.php", cevap);
        MagazaYonetim* ekran = ac();
        ASSERT_NE(ekran, nullptr);
        EXPECT_TRUE(test::bekle([ekran] {
            return bul::gorunur(
                "Magaza bos.\n\nKendi urunlerinizi (bardak, tisort, kavanoz vb.) ekleyip QR menude "
                "satisa sunabilirsiniz.",
                ekran);
        })) << cevap.dump();
        EXPECT_TRUE(bul::hepsi<ServisResmi>(ekran).isEmpty());
        pencere.reset();
    }
}

TEST_F(MagazaYonetimTest, YeniUrunGovdesiIdsiz) {
    ac();
    const int once = servis->sayi("yonetim_magaza.php");
    bul::tikla(bul::dugme("Urun Ekle"));
    auto* d = bul::ilk<MagazaUrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Magaza Urunu Ekle");
    for (const char* alan : {"Urun adi (orn: Tormelan Bardak)", "Aciklama", "Fiyat (TL)"})
        EXPECT_EQ(bul::alan(alan, d)->text(), "") << alan;
    EXPECT_NE(bul::dugme("Iptal", d), nullptr);
    bul::alan("Urun adi (orn: Tormelan Bardak)", d)->setText("  Tormelan Kupa ");
    bul::alan("Aciklama", d)->setText(" Emaye ");
    bul::alan("Fiyat (TL)", d)->setText(" 149,90 ");
    bul::tikla(bul::dugme("Kaydet", d));
    // The sent body starts with islem, carries the trimmed values and the comma price read as
    // 149.9, and has no id.
    EXPECT_EQ(degisiklik(once), R"({"islem":"ekle","ad":"Tormelan Kupa","aciklama":"Emaye","fiyat":149.9})");
}

TEST_F(MagazaYonetimTest, DuzenleBaslangicDegerleriIdSonda) {
    ac();
    const int once = servis->sayi("yonetim_magaza.php");
    bul::tikla(bul::dugme("Duzenle", satir("Tormelan Tisort")));
    auto* d = bul::ilk<MagazaUrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Duzenle");
    EXPECT_EQ(bul::alan("Urun adi (orn: Tormelan Bardak)", d)->text(), "Tormelan Tisort");
    EXPECT_EQ(bul::alan("Aciklama", d)->text(), "");
    EXPECT_EQ(bul::alan("Fiyat (TL)", d)->text(), "299.0");  // as it came
    bul::alan("Aciklama", d)->setText("Pamuk");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once),
              R"({"islem":"duzenle","ad":"Tormelan Tisort","aciklama":"Pamuk","fiyat":299.0,"id":2})");
}

TEST_F(MagazaYonetimTest, BosAdGondermezOkunamayanFiyatDiyaloguAcikTutar) {
    ac();
    const int once = servis->sayi("yonetim_magaza.php");
    bul::tikla(bul::dugme("Urun Ekle"));
    auto* d = bul::ilk<MagazaUrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    QPointer<MagazaUrunDiyalogu> izle(d);
    bul::alan("Urun adi (orn: Tormelan Bardak)", d)->setText("Kavanoz");
    bul::alan("Fiyat (TL)", d)->setText("seksen");
    bul::tikla(bul::dugme("Kaydet", d));
    // Not put on sale for nothing by a typo: the dialog stays with its values and says why.
    EXPECT_TRUE(izle && izle->isVisible());
    // The reason for keeping the dialog open is shown inside the dialog itself.
    EXPECT_TRUE(bul::gorunur("Fiyat okunamadi: bir sayi girin (orn: 12,50)", d));
    // With a blank name, the dialog closes and sends nothing; the unchanged count checked at the
    // end of the test shows this.
    bul::alan("Urun adi (orn: Tormelan Bardak)", d)->setText("   ");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull() || !izle->isVisible(); }));
    // Cancelling sends nothing either.
    bul::tikla(bul::dugme("Duzenle", satir("Kavanoz")));
    bul::tikla(bul::dugme("Iptal", bul::ilk<MagazaUrunDiyalogu>()));
    // Runs events for a while, so a stray request would show up before the count is checked.
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_magaza.php"), once);
}

TEST_F(MagazaYonetimTest, SilmeOnayIster) {
    ac();
    const int once = servis->sayi("yonetim_magaza.php");
    // The first delete is cancelled, and the second is confirmed.
    bul::tikla(bul::dugme("Sil", satir("Tormelan Tisort")));
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Sil");
    EXPECT_TRUE(bul::gorunur("Tormelan Tisort silinsin mi?", d));
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_magaza.php"), once);
    bul::tikla(bul::dugme("Sil", satir("Tormelan Tisort")));
    bul::tikla(bul::dugme("Sil", bul::ilk<OnayDiyalogu>()));
    // A delete sends only islem and the id.
    EXPECT_EQ(degisiklik(once), R"({"islem":"sil","id":2})");
}

TEST_F(MagazaYonetimTest, ResimYuklemeSonuclariVeOnbellek) {
    MagazaYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(bitti(resim("Tormelan Bardak")) && bitti(resim("Kavanoz")));
    // The blue PNG written here is the file that every round picks.
    const QString dosya = yol("tisort.png");
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(Qt::blue));
    f.close();
    // After a refusal the list stands; after an upload it is loaded again with the new picture.
    Json yeniListe = magazaListesi;
    // After the successful upload, the reload gives the shirt the new path, which is scripted to
    // answer blue.
    yeniListe["urunler"][1]["resim"] = "/yuklemeler/magaza_b.png";
    servis->cevapla("GET", "/yuklemeler/magaza_b.png", {resimCevabi(Qt::blue)});
    struct D {
        Json cevap;
        const char* mesaj;  // the last message shown
        quint32 renk;
        bool yenilenir;
    };
    // A refusal with a reason shows that reason in red, and a refusal without one shows "Hata" in
    // red. Success leaves "Yukleniyor..." in the default colour and reloads the list.
    const D durumlar[] = {
        {{{"ok", false}, {"hata", "Desteklenmeyen dosya turu (jpg, jpeg, png, webp)"}},
         "Desteklenmeyen dosya turu (jpg, jpeg, png, webp)",
         renk::kirmizi,
         false},
        {{{"ok", false}}, "Hata", renk::kirmizi, false},
        {{{"ok", true}, {"url", "/yuklemeler/magaza_b.png"}}, "Yukleniyor...", renk::mesajVarsayilan, true},
    };
    for (const D& d : durumlar) {
        servis->temizle();
        servis->post("resim_yukle.php", d.cevap, 200);
        if (d.yenilenir) servis->get("yonetim_magaza.php", yeniListe);
        const int once = servis->sayi("yonetim_magaza.php");
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Resim", satir("Tormelan Tisort")));
        ASSERT_TRUE(bul::dosyaSec(dosya)) << d.mesaj;
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Yukleniyor..."; })) << d.mesaj;
        ASSERT_TRUE(servis->bekle("resim_yukle.php"));
        // The upload's query names the magaza type and the shirt's id, 2.
        EXPECT_EQ(servis->son("resim_yukle.php").sorgu, "tip=magaza&id=2");
        if (d.yenilenir) {
            ASSERT_TRUE(test::bekle([&] { return servis->sayi("yonetim_magaza.php") > once; }));
            ASSERT_TRUE(ciziliyor(ekran));
        } else {
            ASSERT_TRUE(test::bekle([&] { return mesaj() == d.mesaj; })) << d.mesaj;
            test::olaylar(50);
            // A refused upload does not reload the list.
            EXPECT_EQ(servis->sayi("yonetim_magaza.php"), once) << d.mesaj;
        }
        EXPECT_EQ(mesaj(), d.mesaj);
        EXPECT_EQ(pencere->mesajCubugu()->renk(), d.renk) << d.mesaj;
    }
    ASSERT_TRUE(bitti(resim("Tormelan Tisort")));
    EXPECT_EQ(resim("Tormelan Tisort")->durum(), ServisResmi::Durum::Resim);
    // Kept while the screen lives: the last reload asked again only for the one that failed.
    ASSERT_TRUE(bitti(resim("Kavanoz")));
    EXPECT_EQ(servis->sayi("/yuklemeler/magaza_a.png"), 0);
    EXPECT_EQ(servis->sayi("/yuklemeler/kayip.png"), 1);
    EXPECT_EQ(resim("Tormelan Bardak")->durum(), ServisResmi::Durum::Resim);
    bul::ekranGoruntusu(pencere.get(), "magaza_resimli");
}

TEST_F(MagazaYonetimTest, KapaninincaGecGelenCevapBirSeyDegistirmez) {
    // The last Cevap field, 400, holds the list answer back so it arrives only after the screen
    // has closed; the event run later in the test is long enough for it to come.
    servis->cevapla("GET", "yonetim_magaza.php",
                    {Cevap{200, "application/json", QByteArray::fromStdString(magazaListesi.dump()), 400}});
    girisYap(Json{{"rol", "sahip"}});
    pencereAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Magaza"));
    QPointer<MagazaYonetim> ekran = qobject_cast<MagazaYonetim*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    // Waits only for the request to reach the service, before its answer comes back.
    ASSERT_TRUE(servis->bekle("yonetim_magaza.php"));
    bul::tikla(bul::dugme("Geri", ekran));
    ASSERT_TRUE(test::bekle([&] { return ekran.isNull(); }));
    test::olaylar(600);
    EXPECT_TRUE(bul::gorunur("Yonetim"));
    // No picture was requested, so the late list drew no cards.
    EXPECT_EQ(servis->sayi("/yuklemeler/magaza_a.png"), 0);
}

// Thousands of items: only about a screenful of rows exist as widgets, an item far down is
// reached and deleted, and the first item's row made again shows its picture from the cache.
TEST_F(MagazaYonetimTest, UzunListedeYalnizGorunenlerYapilir) {
    Json urunler = Json::array();
    // 2000 items, and only the first one has a picture.
    for (int i = 1; i <= 2000; ++i)
        urunler.push_back({{"id", i}, {"ad", "Urun " + std::to_string(i)}, {"fiyat", 10}, {"resim", nullptr}});
    urunler[0]["resim"] = "/yuklemeler/magaza_a.png";
    servis->get("yonetim_magaza.php", {{"ok", true}, {"urunler", urunler}});
    MagazaYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    const auto satirSayisi = [ekran] { return bul::hepsi<ListeSatiri>(ekran).size(); };
    // Fewer than 40 row widgets for 2000 items shows that rows are made only near the view.
    EXPECT_LT(satirSayisi(), 40);
    ASSERT_TRUE(bitti(resim("Urun 1")));
    EXPECT_EQ(resim("Urun 1")->durum(), ServisResmi::Durum::Resim);
    const int resimIstegi = servis->sayi("/yuklemeler/magaza_a.png");
    // Item 1999 is far down the list, so its text is not among the screen's texts yet.
    EXPECT_FALSE(bul::metinler(ekran).contains("Urun 1999"));

    const int once = servis->sayi("yonetim_magaza.php");
    bul::tikla(bul::dugme("Sil", satir("Urun 1999")));
    // Reaching item 1999 does not make the rows in between: the count stays under 40.
    EXPECT_LT(satirSayisi(), 40);
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(bul::gorunur("Urun 1999 silinsin mi?", d));
    bul::tikla(bul::dugme("Sil", d));
    EXPECT_EQ(degisiklik(once), R"({"islem":"sil","id":1999})");
    ASSERT_TRUE(ciziliyor(ekran));

    ServisResmi* ilk = resim("Urun 1");
    ASSERT_NE(ilk, nullptr);
    EXPECT_EQ(ilk->durum(), ServisResmi::Durum::Resim);
    // The first row, made again, brings no new picture request; its picture comes from the
    // screen's cache.
    EXPECT_EQ(servis->sayi("/yuklemeler/magaza_a.png"), resimIstegi);
    EXPECT_LT(satirSayisi(), 40);
}
