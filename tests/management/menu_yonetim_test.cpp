// The menu screen against the scripted fake service: what it shows and exactly what it sends.
#include "management/menu_yonetim.h"
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/yukleniyor.h"
#include "management/kategori_diyalogu.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "management/urun_diyalogu.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {

// The scripted menu answer. Categories 1 and 2 are main ones: 1 has a null parent and 2 has no
// parent key. Categories 3 and 5 sit under 1, and 4 sits under 3, which makes it a third level.
// Limonata is off and is the only product with a description. Salep's printer "kasa" and rate 8
// are not among the product dialog's choices, so the test starting at the BilinmeyenYer case finds
// both boxes unselected.
const Json menuCevabi = Json::parse(R"({"ok":true,"kategoriler":[
    {"id":1,"ad":"Icecekler","ust_kategori_id":null,"urunler":[
        {"id":11,"ad":"Cay","fiyat":20,"aktif":1,"mutfak_yazici":"bar","kdv_orani":10},
        {"id":12,"ad":"Limonata","fiyat":45.5,"aktif":0,"mutfak_yazici":"bar","kdv_orani":20,"aciklama":"Ev yapimi"}]},
    {"id":2,"ad":"Tatlilar","urunler":[]},
    {"id":3,"ad":"Sicak","ust_kategori_id":1,"urunler":[
        {"id":31,"ad":"Salep","fiyat":60,"aktif":1,"mutfak_yazici":"kasa","kdv_orani":8}]},
    {"id":4,"ad":"Cok Derin","ust_kategori_id":3,"urunler":[{"id":41,"ad":"Gizli","fiyat":1,"aktif":1}]},
    {"id":5,"ad":"Soguk","ust_kategori_id":1,"urunler":[]}]})");

// One category of `adet` products on sale, "Urun 1" to "Urun <adet>": more than a view holds.
Json uzunMenu(int adet) {
    // Each product's id equals its number, so "Urun 50" is id 50. The single category has no
    // parent, so every row is a main row with five buttons.
    Json urunler = Json::array();
    for (int i = 1; i <= adet; ++i)
        urunler.push_back({{"id", i}, {"ad", "Urun " + std::to_string(i)}, {"fiyat", 10}, {"aktif", 1}});
    // The body has no aciklama, mutfak_yazici or kdv_orani; the rows are built without them.
    return {{"ok", true}, {"kategoriler", {{{"id", 1}, {"ad", "Uzun"}, {"urunler", urunler}}}}};
}

}  // namespace

// Each test gets a logged-out session and a service that answers with the scripts set in SetUp. A
// test can replace the menu answer by calling servis->get again before ac(), as the long-menu
// tests do.
class MenuYonetimTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        // The window asks for tables and calls when it opens. Empty lists let it open without
        // anything else being scripted.
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_menu.php", menuCevabi);
        // Every POST to the menu endpoint is answered ok, so each change is followed by a reload
        // of the list.
        servis->post("yonetim_menu.php", {{"ok", true}});
    }
    // Logs in with the owner role, opens the window and walks Yonetim, then Menu Yonetimi. It uses
    // EXPECT rather than ASSERT because gtest's ASSERT only returns from void functions. Callers
    // ASSERT on the result themselves.
    MenuYonetim* ac() {
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Menu Yonetimi"));
        auto* ekran = qobject_cast<MenuYonetim*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // If the top screen is not a MenuYonetim, hazir() stays false and this wait fails instead
        // of crashing.
        EXPECT_TRUE(test::bekle([this] { return hazir(); }));
        return ekran;
    }
    // Loaded, and the rows in view made.
    bool hazir() {
        auto* ekran = qobject_cast<MenuYonetim*>(pencere->ustEkran());
        // The screen counts as ready only once it is the top screen and its load has finished. A
        // reload makes this false again until the new list has arrived.
        return ekran && !ekran->yukleniyor();
    }
    // The row of a product: its title's parent.
    QWidget* satir(const QString& ad) {
        QLabel* e = bul::etiket(ad, pencere.get());
        // Returns null when no label with that text is found, for example while a reload is
        // rebuilding the rows.
        return e ? e->parentWidget() : nullptr;
    }
    QStringList dugmeler(QWidget* satir) {
        QStringList adlar;
        // Returns the accessible names in the order bul::hepsi yields them. The tests compare
        // these lists against the button order on a row.
        for (auto* d : bul::hepsi<QToolButton>(satir)) adlar << d->accessibleName();
        return adlar;
    }
    // Waits for a change and the reload after it; gives the change's body.
    std::string degisiklik(int listeOnce) {
        // Waits for the change request to reach the service before counting anything.
        EXPECT_TRUE(servis->bekle("yonetim_menu.php", 0));
        // A change adds two requests: the POST and the GET that reloads the list. For example,
        // with once = 1 after the first load, this waits for 3 and for the rebuilt rows.
        EXPECT_TRUE(test::bekle([&] { return servis->sayi("yonetim_menu.php") >= listeOnce + 2 && hazir(); }));
        for (const auto& i : servis->istekler("yonetim_menu.php"))
            if (i.yontem == "POST") return i.govde.toStdString();
        // Without a POST the result is empty, so the caller's body comparison fails.
        return {};
    }
};

// Main categories are Icecekler and Tatlilar; Sicak and Soguk are sub-categories and carry the
// arrow prefix; Cok Derin is a third level. Prices show two decimals, followed by the kitchen
// printer after a bullet. The first request must be a GET with query islem=liste.
TEST_F(MenuYonetimTest, IkiSeviyeKategoriVeSatirlar) {
    MenuYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(servis->son("yonetim_menu.php").sorgu, "islem=liste");
    EXPECT_EQ(servis->son("yonetim_menu.php").yontem, "GET");
    for (const char* metin : {"Menu Yonetimi", "Icecekler", "Tatlilar", "\u21b3 Sicak", "\u21b3 Soguk", "Cay",
                              "20.00 TL \u2022 bar", "45.50 TL \u2022 bar", "Salep", "60.00 TL"})
        EXPECT_TRUE(bul::gorunur(QString::fromUtf8(metin), ekran)) << metin;
    // A third level is shown nowhere; an empty category or sub-category says so.
    EXPECT_FALSE(bul::gorunur("Gizli", ekran));
    int urunYok = 0;
    // Counts exact "Urun yok" labels. Tatlilar and Soguk are the two empty shown categories; Cok
    // Derin is not shown at all.
    for (QLabel* e : bul::hepsi<QLabel>(ekran)) urunYok += e->text() == "Urun yok";
    EXPECT_EQ(urunYok, 2);
    EXPECT_NE(bul::dugme("Toplu Ekle (CSV)"), nullptr);
    EXPECT_NE(bul::dugme("Kategori Ekle"), nullptr);

    // Main rows: on/off, Resim, Recete, edit, delete; sub-category rows: edit, delete.
    EXPECT_EQ(dugmeler(satir("Cay")), (QStringList{"Satista (kapat)", "Resim", "Recete", "Duzenle", "Sil"}));
    // The on/off button names the current state. Limonata has aktif 0, so it reads "Satista degil
    // (ac)".
    EXPECT_EQ(dugmeler(satir("Limonata")), (QStringList{"Satista degil (ac)", "Resim", "Recete", "Duzenle", "Sil"}));
    // Salep sits in sub-category Sicak, and its row has only edit and delete.
    EXPECT_EQ(dugmeler(satir("Salep")), (QStringList{"Duzenle", "Sil"}));
    // An off product: grey and struck through.
    QLabel* kapali = bul::etiket("Limonata", ekran);
    // An off product is marked by a struck-out font and the grey colour; the product that is on
    // keeps a plain font.
    EXPECT_TRUE(kapali->font().strikeOut());
    EXPECT_EQ(bul::yaziRengi(kapali), QColor::fromRgba(renk::gri));
    EXPECT_FALSE(bul::etiket("Cay", ekran)->font().strikeOut());
    bul::ekranGoruntusu(pencere.get(), "menu_yonetimi");
}

// Switching a product on or off sends only the operation and the id, then reloads the list.
TEST_F(MenuYonetimTest, AcKapatServiseBirakilirVeYenilenir) {
    ac();
    // The count taken after loading lets degisiklik wait for exactly the POST and the reload that
    // follows it.
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Satista degil (ac)", satir("Limonata")));
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_aktif","id":12})");
}

TEST_F(MenuYonetimTest, UrunDuzenleBaslangicDegerleriVeGovde) {
    ac();
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Duzenle", satir("Limonata")));
    auto* d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Urun Duzenle");
    EXPECT_EQ(bul::alan("Urun adi", d)->text(), "Limonata");
    EXPECT_EQ(bul::alan("Aciklama (istege bagli)", d)->text(), "Ev yapimi");
    // The edit field shows the price as received, 45.5, not in the two-decimal list form.
    EXPECT_EQ(bul::alan("Fiyat", d)->text(), "45.5");
    const auto kutular = bul::hepsi<QComboBox>(d);
    ASSERT_EQ(kutular.size(), 2);
    // The boxes show labels for the stored values: printer "bar" appears as "Bar" and rate 20 as
    // "%20".
    EXPECT_EQ(kutular[0]->currentText(), "Bar");
    EXPECT_EQ(kutular[1]->currentText(), "%20");
    // A comma is accepted as the decimal separator: "12,50" is sent as 12.5.
    bul::alan("Fiyat", d)->setText("12,50");
    bul::tikla(bul::dugme("Kaydet", d));
    // aktif goes back unchanged before the rate; prices and rates are reals.
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_duzenle","id":12,"ad":"Limonata","aciklama":"Ev yapimi",)"
                                R"("fiyat":12.5,"mutfak_yazici":"bar","aktif":0,"kdv_orani":20.0})");
}

TEST_F(MenuYonetimTest, BilinmeyenYerVeOranSeciliDegilVeKorunur) {
    ac();
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Duzenle", satir("Salep")));
    auto* d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    // Neither box matches "kasa" or rate 8, so both start with no selection.
    for (QComboBox* k : bul::hepsi<QComboBox>(d)) EXPECT_EQ(k->currentIndex(), -1);
    // The name is trimmed before sending: "  Sahlep " goes as "Sahlep". The missing description
    // goes as an empty text, and the stored printer and rate go back unchanged.
    bul::alan("Urun adi", d)->setText("  Sahlep ");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_duzenle","id":31,"ad":"Sahlep","aciklama":"","fiyat":60.0,)"
                                R"("mutfak_yazici":"kasa","aktif":1,"kdv_orani":8.0})");
}

TEST_F(MenuYonetimTest, YeniUrunKategorisineEklenir) {
    ac();
    const int once = servis->sayi("yonetim_menu.php");
    // The plus of the Tatlilar header.
    QWidget* baslik = bul::etiket("Tatlilar")->parentWidget();
    // The add button sits on the category header, which is the label's parent. The category it
    // belongs to becomes kategori_id 2 in the body.
    bul::tikla(bul::dugme("Urun Ekle", baslik));
    auto* d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Urun Ekle");
    // A new product starts with the "Mutfak" printer and the 10 percent rate.
    EXPECT_EQ(bul::hepsi<QComboBox>(d)[0]->currentText(), "Mutfak");
    EXPECT_EQ(bul::hepsi<QComboBox>(d)[1]->currentText(), "%10");
    bul::alan("Urun adi", d)->setText("Kek");
    bul::alan("Fiyat", d)->setText("90");
    auto* yer = bul::hepsi<QComboBox>(d)[0];
    yer->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt emits only for user picks. It is emitted
    // by hand so the dialog takes the pick, and index 2 is sent as "yok".
    Q_EMIT yer->activated(2);
    bul::tikla(bul::dugme("Kaydet", d));
    // An add carries no id and no aktif, unlike an edit.
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_ekle","kategori_id":2,"ad":"Kek","aciklama":"","fiyat":90.0,)"
                                R"("mutfak_yazici":"yok","kdv_orani":10.0})");
}

TEST_F(MenuYonetimTest, BosAdGondermezOkunamayanFiyatDiyaloguAcikTutar) {
    ac();
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Urun Ekle", bul::etiket("Tatlilar")->parentWidget()));
    auto* d = bul::ilk<UrunDiyalogu>();
    ASSERT_NE(d, nullptr);
    // The QPointer turns null if the dialog is deleted on closing, so the later checks never touch
    // a freed object.
    QPointer<UrunDiyalogu> izle(d);
    bul::alan("Urun adi", d)->setText("Kek");
    // An unreadable price keeps the dialog open with its values and shows how to type a number.
    bul::alan("Fiyat", d)->setText("doksan");
    bul::tikla(bul::dugme("Kaydet", d));
    // Not sold for nothing by a typo: the dialog stays with its values and says why.
    EXPECT_TRUE(izle && izle->isVisible());
    EXPECT_TRUE(bul::gorunur("Fiyat okunamadi: bir sayi girin (orn: 12,50)", d));
    EXPECT_EQ(bul::alan("Urun adi", d)->text(), "Kek");
    // A blank name closes the dialog without a request. The wait accepts either a hidden or a
    // deleted dialog, and the 100 ms of events give any stray request time to show in the count.
    bul::alan("Urun adi", d)->setText("   ");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull() || !izle->isVisible(); }));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_menu.php"), once);
}

TEST_F(MenuYonetimTest, KategoriEkleUstSecimi) {
    ASSERT_NE(ac(), nullptr);
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Kategori Ekle"));
    auto* d = bul::ilk<KategoriDiyalogu>();
    ASSERT_NE(d, nullptr);
    auto* ust = bul::hepsi<QComboBox>(d).value(0);
    QStringList girdiler;
    for (int i = 0; i < ust->count(); ++i) girdiler << ust->itemText(i);
    // Only main categories can be parents.
    EXPECT_EQ(girdiler, (QStringList{"Ana kategori (ust yok)", "Icecekler altina", "Tatlilar altina"}));
    EXPECT_EQ(ust->currentIndex(), 0);
    // The name field takes focus once the dialog is shown, so typing can start at once.
    ASSERT_TRUE(test::bekle([d] { return bul::alan("Kategori adi", d)->hasFocus(); }));
    // The name is trimmed to "Kekler" before it is sent.
    bul::alan("Kategori adi", d)->setText(" Kekler ");
    ust->setCurrentIndex(2);
    Q_EMIT ust->activated(2);
    bul::tikla(bul::dugme("Ekle", d));
    EXPECT_EQ(degisiklik(once), R"({"islem":"kat_ekle","ad":"Kekler","ust_kategori_id":2})");
    // A blank name sends nothing.
    ASSERT_TRUE(test::bekle([this] { return hazir(); }));
    // The count is retaken after the reload, so only a request from the blank dialog could change
    // it.
    const int sonra = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Kategori Ekle"));
    d = bul::ilk<KategoriDiyalogu>();
    bul::tikla(bul::dugme("Ekle", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_menu.php"), sonra);
}

TEST_F(MenuYonetimTest, SilmeOnayIster) {
    ac();
    const int once = servis->sayi("yonetim_menu.php");
    // Delete first asks for confirmation. Cancelling sends nothing, so once still holds for the
    // confirmed delete that follows.
    bul::tikla(bul::dugme("Sil", satir("Cay")));
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Urun Sil");
    EXPECT_TRUE(bul::gorunur("Cay silinsin mi?", d));
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_menu.php"), once);
    bul::tikla(bul::dugme("Sil", satir("Cay")));
    // This "Sil" is the confirm button inside the dialog, not the one on the row.
    bul::tikla(bul::dugme("Sil", bul::ilk<OnayDiyalogu>()));
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_sil","id":11})");
}

TEST_F(MenuYonetimTest, ResimYuklemeMesajlari) {
    ac();
    const QString resim = yol("cay.png");
    QFile f(resim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file that only begins like a PNG is enough here; the service's scripted answer decides the
    // outcome.
    f.write("\x89PNG\r\n\x1a\n");
    f.close();
    struct D {
        Json cevap;
        const char* mesaj;
        quint32 renk;
        bool yenilenir;
    };
    // Three answers are tried in turn. Success shows a green message and reloads; a refusal shows
    // its own "hata" text in red; a refusal without text shows "Hata". Neither refusal reloads.
    const D durumlar[] = {
        {{{"ok", true}}, "Urun resmi yuklendi", renk::yesil, true},
        {{{"ok", false}, {"hata", "Dosya resim degil"}}, "Dosya resim degil", renk::kirmizi, false},
        {{{"ok", false}}, "Hata", renk::kirmizi, false},
    };
    for (const D& d : durumlar) {
        servis->post("resim_yukle.php", d.cevap, 200);
        const int once = servis->sayi("yonetim_menu.php");
        // Hiding the message bar keeps the previous case's text from satisfying this case's waits.
        pencere->mesajCubugu()->hide();
        // After a reload the row is drawn anew.
        ASSERT_TRUE(test::bekle([&] { return satir("Cay") && bul::dugme("Resim", satir("Cay")); })) << d.mesaj;
        bul::tikla(bul::dugme("Resim", satir("Cay")));
        ASSERT_TRUE(bul::dosyaSec(resim)) << d.mesaj;
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Yukleniyor..."; })) << d.mesaj;
        ASSERT_TRUE(servis->bekle("resim_yukle.php"));
        // The upload names the target in the query: the type urun and id 11 for Cay.
        EXPECT_EQ(servis->son("resim_yukle.php").sorgu, "tip=urun&id=11");
        ASSERT_TRUE(test::bekle([&] { return mesaj() == d.mesaj; })) << d.mesaj;
        EXPECT_EQ(pencere->mesajCubugu()->renk(), d.renk);
        test::olaylar(50);
        EXPECT_EQ(servis->sayi("yonetim_menu.php") > once, d.yenilenir) << d.mesaj;
        // The service's request counts start again at zero. The last check relies on this, since
        // earlier cases had already posted uploads.
        servis->temizle();
    }
    // Cancelling the picker sends nothing.
    bul::tikla(bul::dugme("Resim", satir("Cay")));
    // An empty path stands for a cancelled picker, and it must send no upload at all.
    ASSERT_TRUE(bul::dosyaSec(QString()));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("resim_yukle.php"), 0);
}

TEST_F(MenuYonetimTest, TopluEkleSablonVeYukleme) {
    ASSERT_NE(ac(), nullptr);
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    auto* d = bul::ilk<TopluYuklemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Toplu Urun Ekle");
    for (const char* m : {"1. Once sablonu indirin (CSV)", "2. Excel'de acin, urunlerinizi doldurun",
                          "3. Kaydedip yukleyin (CSV olarak)", "Format: Kategori ; Urun Adi ; Fiyat ; Hazirlama",
                          "Kategori yoksa otomatik olusturulur, ayni urun atlanir."})
        EXPECT_TRUE(bul::gorunur(m, d)) << m;
    bul::tikla(bul::dugme("Sablon Indir", d));
    const QString sablon = yol("sablon.csv");
    ASSERT_TRUE(bul::dosyaSec(sablon));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Sablon kaydedildi"; }));
    QFile f(sablon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved template is exactly the bytes of csv::sablon for the product template.
    EXPECT_EQ(f.readAll(), csv::sablon(csv::urunSablonu));

    // The template itself plus a Turkish-Windows line, in one request; the counts shown, then a reload.
    const QString dolu = yol("dolu.csv");
    QFile y(dolu);
    ASSERT_TRUE(y.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape eats every hex digit after it: "\xC7ay" would read
    // as one escape. Byte 0xC7 is not valid UTF-8, so the whole file is read as Windows-1254 and
    // the row arrives as "Çay".
    y.write(csv::sablon(csv::urunSablonu) + QByteArray("Icecekler;\xC7"
                                                       "ay;20\n"));
    y.close();
    servis->post("toplu_urun.php", {{"ok", true},
                                    {"eklenen", 3},
                                    {"atlanan", 1},
                                    {"atlananlar", {{{"sira", 2}, {"neden", "ayni adli urun var"}}}}});
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(dolu));
    ASSERT_TRUE(servis->bekle("toplu_urun.php"));
    EXPECT_EQ(servis->son("toplu_urun.php").sorgu, "islem=yukle");
    // All rows go in one request. The three-column row is filled in with "mutfak" and "10", the
    // same as the template rows' last two columns.
    EXPECT_EQ(servis->son("toplu_urun.php").json().dump(),
              R"({"satirlar":[["Sicak Icecekler","Turk Kahvesi","45","bar","10"],)"
              R"(["Tatlilar","Cheesecake","90","mutfak","10"],["Icecekler","Çay","20","mutfak","10"]]})");
    // The skipped row by its line in the file, and the code page the file was read in.
    ASSERT_TRUE(test::bekle([&] {
        return mesaj() == "3 urun eklendi, 1 atlandi\nAtlanan satirlar: 3 (ayni adli urun var)\n"
                          "Dosya UTF-8 degil: Windows-1254 (Turkce) olarak okundu";
    })) << mesaj().toStdString();
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_TRUE(test::bekle([&] { return servis->sayi("yonetim_menu.php") > once && hazir(); }));

    // A file with only its header: nothing sent; a refusal in red and no reload.
    const QString bos = yol("bos.csv");
    QFile b(bos);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("Kategori;Urun Adi;Fiyat\r\n");
    b.close();
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(bos));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Gecerli satir bulunamadi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::mesajVarsayilan);
    // Still 1, from the earlier upload: a file with only a header line sends nothing.
    EXPECT_EQ(servis->sayi("toplu_urun.php"), 1);
    // A comma-separated file is told its separator.
    const QString virgullu = yol("virgullu.csv");
    QFile v(virgullu);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("Kategori,Urun Adi,Fiyat\nTatlilar,Kunefe,200\n");
    v.close();
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(virgullu));
    ASSERT_TRUE(test::bekle([&] {
        // With no ";" the file yields no valid rows, and the message names the separator it found
        // instead.
        return mesaj() == "Gecerli satir bulunamadi: alanlar \";\" ile ayrilmali, bu dosyada \",\" kullanilmis";
    })) << mesaj().toStdString();
    EXPECT_EQ(servis->sayi("toplu_urun.php"), 1);
    servis->post("toplu_urun.php", {{"ok", false}, {"hata", "Yetkiniz yok"}});
    const int sonra = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
    bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(dolu));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Yetkiniz yok"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    test::olaylar(50);
    // A refusal shows the service's text in red and does not reload the list.
    EXPECT_EQ(servis->sayi("yonetim_menu.php"), sonra);
}

TEST_F(MenuYonetimTest, KapaninincaGecGelenCevapBirseyDegistirmez) {
    // The list answer is scripted to arrive only after the screen has closed; waiting 600 ms
    // further below lets it land.
    servis->cevapla("GET", "yonetim_menu.php",
                    {SahteServis::Cevap{200, "application/json", QByteArray::fromStdString(menuCevabi.dump()), 400}});
    girisYap(Json{{"rol", "sahip"}});
    pencereAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Menu Yonetimi"));
    QPointer<MenuYonetim> ekran = qobject_cast<MenuYonetim*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(servis->bekle("yonetim_menu.php"));
    // While the answer is pending the screen shows its loading indicator.
    EXPECT_FALSE(bul::hepsi<Yukleniyor>(ekran).isEmpty());
    bul::tikla(bul::dugme("Geri", ekran));
    // Back removes the screen; the QPointer going null shows it was deleted, not merely hidden.
    ASSERT_TRUE(test::bekle([&] { return ekran.isNull(); }));
    test::olaylar(600);  // the late answer lands on nothing
    EXPECT_TRUE(bul::gorunur("Yonetim"));
}

// Tab walks the buttons in list order, row after row, making and scrolling to rows not made yet;
// Shift+Tab walks back.
TEST_F(MenuYonetimTest, TabSatirdanSatiraKaydirir) {
    servis->get("yonetim_menu.php", uzunMenu(60));
    MenuYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    auto* liste = ekran->findChild<SatirListesi*>();
    QAbstractButton* sil = bul::dugme("Sil", satir("Urun 1"));
    ASSERT_NE(sil, nullptr);
    sil->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sil, Qt::Key_Tab);
    // From the last button of one row, Tab moves to the first button of the next row.
    EXPECT_EQ(QApplication::focusWidget(), bul::dugme("Satista (kapat)", satir("Urun 2")));
    // Five buttons a row, to the last one of the last product.
    for (int i = 0; i < 5 * 58 + 4 && QApplication::focusWidget(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* odak = QApplication::focusWidget();
    ASSERT_NE(odak, nullptr);
    EXPECT_EQ(odak->accessibleName(), "Sil");
    // A row's accessible name is its product's name, so the row is checked through the button's
    // parent.
    EXPECT_EQ(odak->parentWidget()->accessibleName(), "Urun 60");
    EXPECT_TRUE(bul::gorunumde(liste, odak));
    QTest::keyClick(odak, Qt::Key_Backtab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Shift+Tab from Sil goes back to the button before it on the same row.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Duzenle");
}

// A change far down a long menu: after the reload the list stands where it was, the row in view.
TEST_F(MenuYonetimTest, UzunMenuYenileninceYeriniKorur) {
    servis->get("yonetim_menu.php", uzunMenu(80));
    ASSERT_NE(ac(), nullptr);
    auto* liste = pencere->ustEkran()->findChild<SatirListesi*>();
    const int once = servis->sayi("yonetim_menu.php");
    bul::tikla(bul::dugme("Satista (kapat)", satir("Urun 50")));
    // Reaching Urun 50 leaves the list scrolled; its position is taken before the change.
    const int yer = liste->verticalScrollBar()->value();
    EXPECT_GT(yer, 0);
    EXPECT_EQ(degisiklik(once), R"({"islem":"urun_aktif","id":50})");
    EXPECT_EQ(liste->verticalScrollBar()->value(), yer);
    bool gorunuyor = false;
    // The row must be both made and shown after the reload; a label among the list's children
    // proves it was built.
    for (QLabel* e : bul::hepsi<QLabel>(liste)) gorunuyor |= e->text() == "Urun 50";
    EXPECT_TRUE(gorunuyor);
}
