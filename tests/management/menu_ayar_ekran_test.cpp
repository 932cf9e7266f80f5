// The QR menu settings screen against the scripted fake service: what it shows, the theme
// tiles, exactly what "Kaydet" sends, and the logo and cover uploads shown from the service.
#include "management/menu_ayar_ekran.h"
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/servis_resmi.h"
#include "kit/yukleniyor.h"
#include "tests/management/ortak.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>

using Cevap = SahteServis::Cevap;

namespace {

using yonetim_testi::png;
using yonetim_testi::resimCevabi;

// The load answer that SetUp scripts for menu_ayar.php. It carries a logo path that SetUp also
// answers with a red picture, a null cover, the saved theme key "modern", a two-line address, and
// six themes whose order the tile test expects to see kept on screen.
const Json ayarCevabi = Json::parse(R"({"ok":true,
    "ayar":{"logo":"/yuklemeler/logo_1.png","kapak":null,"qr_tema":"modern","qr_baslik":"Cafe Mavi",
            "qr_aciklama":"Taze kahve","adres":"Cadde 1\nKat 2","telefon":"+90 555 111 22 33",
            "instagram":"https://instagram.com/cafemavi","google_harita":"https://maps.example/x"},
    "temalar":{"premium":"Premium","klasik":"Klasik","modern":"Modern","sicak":"Sicak","minimal":"Minimal",
               "gece":"Gece Modu"}})");

// How many pixels of exactly this colour the widget shows.
int pikselSayisi(QWidget* w, QColor renk) {
    // grab renders the widget as it would be painted, so only exactly equal pixels count. Blended
    // edges and rounded corners fall out, which is why the callers' thresholds are lower bounds
    // rather than exact counts.
    const QImage resim = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x) n += resim.pixelColor(x, y) == renk;
    return n;
}

// Reads the centre pixel. The picture tests compare it with the single colour each scripted
// picture is made of: red for the loaded logo, blue for the uploaded one, green for the cover.
QColor orta(QWidget* w) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

}  // namespace

// Checks the pure reading and body-building rules of menuayar without any window or service.
TEST(MenuAyarKurallari, OkumaVeGovde) {
    struct D {
        const char* cevap;
        std::optional<QString> logo, kapak;
        const char* tema;
        const char* baslik;
    };
    // The last two rows have no usable "ayar" object, one having only "ok":false and one having an
    // array, yet both read as the defaults. So oku does not look at "ok", and it treats a
    // non-object "ayar" like a missing one.
    const D durumlar[] = {
        {R"({"ayar":{"logo":"/y/l.png","kapak":"/y/k.png","qr_tema":"klasik","qr_baslik":"A"}})", "/y/l.png",
         "/y/k.png", "klasik", "A"},
        // No picture when the path is null or empty; an empty theme key counts as none.
        {R"({"ayar":{"logo":null,"kapak":"","qr_tema":"","qr_baslik":null}})", std::nullopt, std::nullopt, "premium",
         ""},
        {R"({"ok":false})", std::nullopt, std::nullopt, "premium", ""},
        {R"({"ayar":[1,2]})", std::nullopt, std::nullopt, "premium", ""},
    };
    for (const D& d : durumlar) {
        // Each field is compared on its own so a failure names the response that caused it; unset
        // pictures must be nullopt, not an empty string.
        const menuayar::Ayar a = menuayar::oku(Json::parse(d.cevap));
        EXPECT_EQ(a.logo, d.logo) << d.cevap;
        EXPECT_EQ(a.kapak, d.kapak) << d.cevap;
        EXPECT_EQ(a.tema, d.tema) << d.cevap;
        EXPECT_EQ(a.baslik, d.baslik) << d.cevap;
    }
    // Themes in the order given; none without an object.
    const auto temalar = menuayar::temalar(Json::parse(R"({"temalar":{"sicak":"Sicak","premium":"Premium"}})"));
    // The order follows the object, not the keys: "sicak" comes first even though "premium" sorts
    // before it. The array form on the next check gives no themes at all.
    ASSERT_EQ(temalar.size(), 2u);
    EXPECT_EQ(temalar[0].anahtar, "sicak");
    EXPECT_EQ(temalar[1].ad, "Premium");
    EXPECT_TRUE(menuayar::temalar(Json::parse(R"({"temalar":["premium"]})")).empty());

    // Only some fields come from a default Ayar; the rest are set here. The logo is set but must
    // not appear in the body, because pictures are saved through their own upload and not through
    // Kaydet.
    menuayar::Ayar a;
    a.logo = "/y/l.png";
    a.tema = "minimal";
    a.baslik = " Cafe ";
    a.aciklama = "Bir\nIki\n";
    a.adres = "  ";
    a.telefon = " 0 555 ";
    a.instagram = "\thttps://i/x ";
    a.harita = " https://m/y";
    // Each text is trimmed at both ends, tabs and trailing newlines included, while inner newlines
    // stay. For example, " Cafe " becomes "Cafe", "Bir\nIki\n" becomes "Bir\nIki", and the
    // all-space address is sent as "" rather than left out. Keys keep this fixed order.
    EXPECT_EQ(menuayar::kaydetGovdesi(a).dump(),
              R"({"qr_baslik":"Cafe","qr_aciklama":"Bir\nIki","qr_tema":"minimal","adres":"","telefon":"0 555",)"
              R"("instagram":"https://i/x","google_harita":"https://m/y"})");
}

// Screen tests share one scripted service. The main window's table and call lists answer empty,
// and the settings load, the save and the logo picture have fixed answers that single tests
// override.
class MenuAyarEkranTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("menu_ayar.php", ayarCevabi);
        servis->post("menu_ayar.php", {{"ok", true}});
        // Gives the loaded logo path a red picture, so orta can prove the logo box shows what the
        // service returned.
        servis->cevapla("GET", "/yuklemeler/logo_1.png", {resimCevabi(Qt::red)});
    }
    MenuAyarEkran* ac() {
        // The owner role reaches the screen through Yonetim then Menu Ayarlari; ustEkran is the
        // screen on top, and the cast gives null if it is another type.
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Menu Ayarlari"));
        auto* ekran = qobject_cast<MenuAyarEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // Loaded, and the theme tiles made for it shown (the event loop shows new widgets).
        EXPECT_TRUE(test::bekle([ekran] {
            // The wait repeats while the load is pending, and then until each checkable button,
            // that is each theme tile, is visible.
            if (!ekran || ekran->yukleniyor()) return false;
            for (auto* d : ekran->findChildren<QAbstractButton*>())
                if (d->isCheckable() && !d->isVisible()) return false;
            return true;
        }));
        return ekran;
    }
    // The multi-line fields are told apart by accessibleName, "Aciklama" or "Adres"; gives null
    // when none matches.
    static QPlainTextEdit* cokSatir(const QString& ad, QWidget* kok) {
        for (auto* a : bul::hepsi<QPlainTextEdit>(kok))
            if (a->accessibleName() == ad) return a;
        return nullptr;
    }
    // Lists the checkable buttons' texts in the order found, with a star after the checked one;
    // right after the load it gives "Modern*" in third place.
    static QStringList temalar(QWidget* kok) {
        QStringList adlar;
        for (QAbstractButton* d : bul::hepsi<QAbstractButton>(kok))
            if (d->isCheckable()) adlar << d->text() + (d->isChecked() ? "*" : "");
        return adlar;
    }
    // Done means any state but Yukleniyor, whether Resim, Yok or Hata; false only if the wait runs
    // out.
    static bool bitti(ServisResmi* k) {
        return test::bekle([k] { return k->durum() != ServisResmi::Durum::Yukleniyor; });
    }
    // Writes a blue PNG for the file picker to return. The screen is expected to show the picture
    // the service sends back, not this file.
    QString resimDosyasi() {
        const QString yol = this->yol("logo.png");
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(png(Qt::blue));
        return yol;
    }
};

TEST_F(MenuAyarEkranTest, AyarlarVeTemalarGosterilir) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(servis->son("menu_ayar.php").yontem, "GET");
    for (const char* m : {"Menu Ayarlari", "Logo", "Logo Yukle", "Kapak Fotografi (genis banner)",
                          "Kapak yuklerseniz logo yerine genis banner gosterilir", "Kapak", "Kapak yok", "Menu Basligi",
                          "Aciklama", "Menu Temasi", "Iletisim Bilgileri", "Kaydet"})
        EXPECT_TRUE(bul::gorunur(m, ekran)) << m;
    EXPECT_EQ(bul::alan("Orn: Cafe Mavi", ekran)->text(), "Cafe Mavi");
    EXPECT_EQ(cokSatir("Aciklama", ekran)->placeholderText(), "Orn: Taze kahve ve lezzetli atistirmaliklar");
    EXPECT_EQ(cokSatir("Aciklama", ekran)->toPlainText(), "Taze kahve");
    EXPECT_EQ(cokSatir("Adres", ekran)->toPlainText(), "Cadde 1\nKat 2");
    EXPECT_EQ(bul::alan("Telefon (orn: +90 5XX XXX XX XX)", ekran)->text(), "+90 555 111 22 33");
    EXPECT_EQ(bul::alan("Instagram linki", ekran)->text(), "https://instagram.com/cafemavi");
    EXPECT_EQ(bul::alan("Google Harita linki", ekran)->text(), "https://maps.example/x");
    // The tiles in the service's order, the saved one marked.
    EXPECT_EQ(temalar(ekran), (QStringList{"Premium", "Klasik", "Modern*", "Sicak", "Minimal", "Gece Modu"}));
    // tema() gives the key, not the tile's label.
    EXPECT_EQ(ekran->tema(), "modern");

    // Each tile shows its two swatches (40 by 40, rounded); a key the till doesn't know, grey and black.
    struct D {
        const char* ad;
        quint32 zemin, vurgu;
    };
    const D ornekler[] = {{"Premium", 0xFF0F0F12, 0xFFD4AF37}, {"Klasik", 0xFFF5F3EF, 0xFF8B5A2B},
                          {"Modern", 0xFFF7F9F8, 0xFF16A34A},  {"Sicak", 0xFFFFF8F3, 0xFFEA580C},
                          {"Minimal", 0xFFFFFFFF, 0xFF1A1A1A}, {"Gece Modu", 0xFF9E9E9E, 0xFF000000}};
    for (const D& d : ornekler) {
        QAbstractButton* kutu = bul::dugme(d.ad, ekran);
        ASSERT_NE(kutu, nullptr) << d.ad;
        // A full 40 by 40 swatch has 1600 pixels, so more than 1300 exact matches for each colour
        // means both swatches are drawn whole.
        EXPECT_GT(pikselSayisi(kutu, QColor::fromRgba(d.zemin)), 1300) << d.ad;
        EXPECT_GT(pikselSayisi(kutu, QColor::fromRgba(d.vurgu)), 1300) << d.ad;
    }
    // The chosen tile: a thick border in the primary colour and the check mark.
    EXPECT_GT(pikselSayisi(bul::dugme("Modern", ekran), QColor::fromRgba(renk::birincil)),
              pikselSayisi(bul::dugme("Klasik", ekran), QColor::fromRgba(renk::birincil)) + 300);

    // The logo from the service origin followed by its path; no cover.
    ASSERT_TRUE(bitti(ekran->logoKutusu()));
    EXPECT_EQ(ekran->logoKutusu()->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(ekran->logoKutusu()), QColor(Qt::red));
    // Pictures are fetched by path from the service origin with no Authorization header.
    EXPECT_FALSE(servis->son("/yuklemeler/logo_1.png").baslikVar("Authorization"));
    // A null cover means no request and the Yok state.
    EXPECT_EQ(ekran->kapakKutusu()->durum(), ServisResmi::Durum::Yok);
    bul::ekranGoruntusu(pencere.get(), "menu_ayarlari");
}

// Choosing a tile changes the mark and tema() at once, with no request; only Kaydet sends, and
// what it sends is the trimmed text fields plus the chosen key.
TEST_F(MenuAyarEkranTest, TemaHemenKayarKaydetKirpilmisGovdeGonderir) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme("Sicak", ekran));
    EXPECT_EQ(temalar(ekran), (QStringList{"Premium", "Klasik", "Modern", "Sicak*", "Minimal", "Gece Modu"}));
    EXPECT_EQ(ekran->tema(), "sicak");
    // Tapping the marked tile again keeps it marked.
    bul::tikla(bul::dugme("Sicak", ekran));
    // A second tap on the chosen tile does not clear it, so one tile stays marked.
    EXPECT_EQ(temalar(ekran), (QStringList{"Premium", "Klasik", "Modern", "Sicak*", "Minimal", "Gece Modu"}));
    bul::alan("Orn: Cafe Mavi", ekran)->setText("  Cafe Lacivert ");
    cokSatir("Aciklama", ekran)->setPlainText("\n Kahve ve tatli \n");
    cokSatir("Adres", ekran)->setPlainText(" Deniz Sok. 5\nKadikoy  ");
    bul::alan("Instagram linki", ekran)->setText(" https://instagram.com/lacivert ");
    bul::alan("Google Harita linki", ekran)->setText("\thttps://maps.example/y ");
    // Lets queued events run, so a request started by the edits would already be counted below.
    test::olaylar(100);
    EXPECT_EQ(servis->istekler("menu_ayar.php").size(), 1);  // only the load: nothing sent yet

    // The save answer is delayed, so the busy state can be checked while the request is pending.
    servis->cevapla("POST", "menu_ayar.php", {Cevap{200, "application/json", R"({"ok":true})", 300}});
    bul::tikla(bul::dugme("Kaydet", ekran));
    // Busy: a white indicator instead of the text, and neither Kaydet nor the uploads can be pressed.
    QAbstractButton* kaydet = bul::dugme("Kaydet", ekran);
    ASSERT_NE(kaydet, nullptr);
    EXPECT_TRUE(ekran->mesgul());
    EXPECT_FALSE(kaydet->isEnabled());
    // While busy, the button's text is emptied and a single Yukleniyor child takes its place.
    EXPECT_TRUE(kaydet->text().isEmpty());
    EXPECT_EQ(bul::hepsi<Yukleniyor>(kaydet).size(), 1);
    EXPECT_FALSE(bul::dugme("Logo Yukle", ekran)->isEnabled());
    EXPECT_FALSE(bul::dugme("Kapak", ekran)->isEnabled());
    // Tapped while disabled; the count of two requests below shows no second POST went out.
    bul::tikla(kaydet);  // a second tap sends nothing more
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_FALSE(ekran->mesgul());
    EXPECT_TRUE(kaydet->isEnabled());
    EXPECT_EQ(kaydet->text(), "Kaydet");
    EXPECT_TRUE(bul::hepsi<Yukleniyor>(kaydet).isEmpty());
    const auto istekler = servis->istekler("menu_ayar.php");
    ASSERT_EQ(istekler.size(), 2);
    EXPECT_EQ(istekler[1].yontem, "POST");
    // The phone was not edited, so it is sent as loaded; every edited field arrives trimmed, and
    // the address keeps its inner newline.
    EXPECT_EQ(istekler[1].govde.toStdString(),
              R"({"qr_baslik":"Cafe Lacivert","qr_aciklama":"Kahve ve tatli","qr_tema":"sicak",)"
              R"("adres":"Deniz Sok. 5\nKadikoy","telefon":"+90 555 111 22 33",)"
              R"("instagram":"https://instagram.com/lacivert","google_harita":"https://maps.example/y"})");
}

TEST_F(MenuAyarEkranTest, EksikCevapBosAlanlarVePremium) {
    struct D {
        Json cevap;
        QStringList temalar;
    };
    const D durumlar[] = {
        // Nothing saved yet: the offered premium tile is marked.
        {Json{{"ok", true}, {"temalar", {{"premium", "Premium"}, {"klasik", "Klasik"}}}}, {"Premium*", "Klasik"}},
        // Neither key: no tiles at all; ok isn't looked at.
        {Json{{"ok", false}}, {}},
    };
    // Each case opens a fresh window on its own load answer and closes it with pencere.reset at
    // the end.
    for (const D& d : durumlar) {
        servis->get("menu_ayar.php", d.cevap);
        MenuAyarEkran* ekran = ac();
        ASSERT_NE(ekran, nullptr);
        EXPECT_EQ(temalar(ekran), d.temalar);
        // Both cases fall back to the "premium" key, even the one that offers no tiles at all.
        EXPECT_EQ(ekran->tema(), "premium");
        EXPECT_EQ(bul::alan("Orn: Cafe Mavi", ekran)->text(), "");
        EXPECT_EQ(cokSatir("Adres", ekran)->toPlainText(), "");
        EXPECT_EQ(ekran->logoKutusu()->durum(), ServisResmi::Durum::Yok);
        // The Yok state still paints something, the add-photo icon, so the pixmap is not null.
        EXPECT_FALSE(ekran->logoKutusu()->pixmap().isNull());  // the add-photo icon
        EXPECT_TRUE(bul::gorunur("Kapak yok", ekran));
        // The save is scripted again after clearing, so son and bekle see only this case's save.
        servis->temizle();
        servis->post("menu_ayar.php", {{"ok", true}});
        bul::tikla(bul::dugme("Kaydet", ekran));
        ASSERT_TRUE(servis->bekle("menu_ayar.php"));
        // With nothing loaded, every text key is still sent as an empty string, and the theme goes
        // as "premium".
        EXPECT_EQ(servis->son("menu_ayar.php").govde.toStdString(),
                  R"({"qr_baslik":"","qr_aciklama":"","qr_tema":"premium","adres":"","telefon":"",)"
                  R"("instagram":"","google_harita":""})");
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }));
        pencere.reset();
    }
}

TEST_F(MenuAyarEkranTest, LogoYuklenincePaylasilanAdrestenGosterilir) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(bitti(ekran->logoKutusu()));
    // The delayed upload answer keeps the screen busy long enough to check Kaydet and the message
    // bar before it arrives.
    servis->cevapla("POST", "resim_yukle.php",
                    {Cevap{200, "application/json", R"({"ok":true,"url":"/yuklemeler/logo_yeni.png"})", 300}});
    servis->cevapla("GET", "/yuklemeler/logo_yeni.png", {resimCevabi(Qt::blue)});
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Logo Yukle", ekran));
    // Answers the file dialog that Logo Yukle opened; the upload starts only after a file is
    // chosen.
    ASSERT_TRUE(bul::dosyaSec(resimDosyasi()));
    ASSERT_TRUE(servis->bekle("resim_yukle.php"));
    // Busy instead of "Yukleniyor...".
    EXPECT_TRUE(ekran->mesgul());
    EXPECT_FALSE(bul::dugme("Kaydet", ekran)->isEnabled());
    EXPECT_NE(mesaj(), "Yukleniyor...");
    EXPECT_EQ(servis->son("resim_yukle.php").sorgu, "tip=logo");
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Logo yuklendi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_FALSE(ekran->mesgul());
    // The new path comes from the upload answer's "url", and the logo box then fetches that path,
    // which is scripted blue.
    EXPECT_EQ(ekran->logo(), "/yuklemeler/logo_yeni.png");
    ASSERT_TRUE(bitti(ekran->logoKutusu()));
    EXPECT_EQ(ekran->logoKutusu()->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(ekran->logoKutusu()), QColor(Qt::blue));
    EXPECT_FALSE(servis->son("/yuklemeler/logo_yeni.png").baslikVar("Authorization"));
    // Pictures don't go with "Kaydet".
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(servis->bekle("menu_ayar.php", 2));
    // The second request is the save, and its body has no "logo" key.
    EXPECT_FALSE(servis->son("menu_ayar.php").json().contains("logo"));
}

TEST_F(MenuAyarEkranTest, KapakYuklemeSonuclari) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    servis->cevapla("GET", "/yuklemeler/kapak_1.png", {resimCevabi(Qt::green)});
    struct D {
        Json cevap;
        const char* mesaj;
        quint32 renk;
        std::optional<QString> kapak;
    };
    const D durumlar[] = {
        // Refusals keep the old cover (none yet).
        {{{"ok", false}, {"hata", "Dosya icerigi turuyle uyusmuyor"}},
         "Dosya icerigi turuyle uyusmuyor",
         renk::kirmizi,
         std::nullopt},
        {{{"ok", false}}, "Hata", renk::kirmizi, std::nullopt},
        {{{"ok", true}, {"url", "/yuklemeler/kapak_1.png"}}, "Kapak yuklendi", renk::yesil, "/yuklemeler/kapak_1.png"},
        {{{"ok", "true"}, {"url", "/yuklemeler/baska.png"}}, "Hata", renk::kirmizi, "/yuklemeler/kapak_1.png"},
    };
    const QString dosya = resimDosyasi();
    for (const D& d : durumlar) {
        // Each case scripts its own upload answer before the picker is opened again with the same
        // file.
        servis->post("resim_yukle.php", d.cevap);
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Kapak", ekran));
        ASSERT_TRUE(bul::dosyaSec(dosya)) << d.mesaj;
        ASSERT_TRUE(test::bekle([&] { return mesaj() == d.mesaj; })) << d.mesaj;
        EXPECT_EQ(pencere->mesajCubugu()->renk(), d.renk) << d.mesaj;
        EXPECT_EQ(servis->son("resim_yukle.php").sorgu, "tip=kapak");
        EXPECT_EQ(ekran->kapak(), d.kapak) << d.mesaj;
        EXPECT_FALSE(ekran->mesgul());
    }
    ASSERT_TRUE(bitti(ekran->kapakKutusu()));
    EXPECT_EQ(ekran->kapakKutusu()->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(ekran->kapakKutusu()), QColor(Qt::green));
    EXPECT_FALSE(bul::gorunur("Kapak yok", ekran));
    bul::ekranGoruntusu(pencere.get(), "menu_ayarlari_kapak");
    // Cancelling the picker sends nothing and leaves the screen as it was.
    servis->temizle();
    bul::tikla(bul::dugme("Logo Yukle", ekran));
    // An empty path stands for a cancelled picker.
    ASSERT_TRUE(bul::dosyaSec(QString()));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("resim_yukle.php"), 0);
    EXPECT_FALSE(ekran->mesgul());
}

TEST_F(MenuAyarEkranTest, YuklenemeyenResimGriResimIkonu) {
    // A 200 answer whose content is HTML is not a picture, so the logo box must end in Hata just
    // like the unanswered cover path.
    Cevap html;
    html.icerikTipi = "text/html";
    html.govde = "<html>giris yapin</html>";
    servis->cevapla("GET", "/yuklemeler/logo_1.png", {html});
    Json cevap = ayarCevabi;
    cevap["ayar"]["kapak"] = "/yuklemeler/kapak_yok.png";  // answered 404 by the fake service
    servis->get("menu_ayar.php", cevap);
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    for (ServisResmi* k : {ekran->logoKutusu(), ekran->kapakKutusu()}) {
        ASSERT_TRUE(bitti(k));
        EXPECT_EQ(k->durum(), ServisResmi::Durum::Hata);
        // A grey picture icon: some grey, nothing of a picture.
        EXPECT_GT(pikselSayisi(k, QColor::fromRgba(renk::gri)), 20);
    }
    // Once a cover path is set, "Kapak yok" stays hidden even though the picture failed to load.
    EXPECT_FALSE(bul::gorunur("Kapak yok", ekran));
}

TEST_F(MenuAyarEkranTest, KapaninincaGecKaydetCevabiBirSeyDegistirmez) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    QPointer<MenuAyarEkran> izle(ekran);
    // The save answer is delayed by 400, and the 600 waited after closing lets it arrive after the
    // screen is gone.
    servis->cevapla("POST", "menu_ayar.php", {Cevap{200, "application/json", R"({"ok":true})", 400}});
    bul::tikla(bul::dugme("Kaydet", ekran));
    // The second request is the save; it must be in flight before Geri is tapped.
    ASSERT_TRUE(servis->bekle("menu_ayar.php", 2));
    bul::tikla(bul::dugme("Geri", ekran));
    // Geri destroys the screen, and the QPointer turns null.
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    test::olaylar(600);
    // The late answer must change nothing on the window, not even the message bar.
    EXPECT_NE(mesaj(), "Kaydedildi");
}

// "Kaydedildi" only when the service kept it; a refusal is said in red and the edits stay. The
// fields take no more than the service keeps.
TEST_F(MenuAyarEkranTest, ReddedilenKayitKaydedildiDemezAlanlarSiniriAsmaz) {
    MenuAyarEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    QLineEdit* baslik = bul::alan("Orn: Cafe Mavi", ekran);
    // The title field caps input at 100 characters, so 150 set from code come back as 100.
    baslik->setText(QString(150, u'a'));
    EXPECT_EQ(baslik->text().size(), 100);
    struct Sinir {
        const char* ad;
        int azami;
    };
    for (const Sinir& s : {Sinir{"Telefon (orn: +90 5XX XXX XX XX)", 30}, Sinir{"Instagram linki", 300},
                           Sinir{"Google Harita linki", 1000}}) {
        QLineEdit* alan = bul::alan(s.ad, ekran);
        ASSERT_NE(alan, nullptr) << s.ad;
        alan->setText(QString(s.azami + 5, u'5'));
        EXPECT_EQ(alan->text().size(), s.azami) << s.ad;
    }
    for (const Sinir& s : {Sinir{"Aciklama", 500}, Sinir{"Adres", 300}}) {
        QPlainTextEdit* alan = cokSatir(s.ad, ekran);
        ASSERT_NE(alan, nullptr) << s.ad;
        // The multi-line fields are expected to cut text set from code to their limit as well, 40
        // characters past it here.
        alan->setPlainText(QString(s.azami + 40, u'x'));
        EXPECT_EQ(alan->toPlainText().size(), s.azami) << s.ad;
    }
    baslik->setText("Cafe");
    // The refusal's "hata" text is shown in red. The edited title stays, and Kaydet is pressable
    // again for a retry.
    servis->post("menu_ayar.php", {{"ok", false}, {"hata", "Gecersiz istek (qr_baslik)"}});
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Gecersiz istek (qr_baslik)"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_EQ(baslik->text(), "Cafe");
    EXPECT_TRUE(bul::dugme("Kaydet", ekran)->isEnabled());
}
