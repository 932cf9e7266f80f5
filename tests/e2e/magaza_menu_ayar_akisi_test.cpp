// The QR menu settings and store screens against the reference service: what they save is
// what the service then holds, and pictures go up and come back from the service.
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/servis_resmi.h"
#include "management/magaza_urun_diyalogu.h"
#include "management/magaza_yonetim.h"
#include "management/menu_ayar_ekran.h"
#include "service/api.h"
#include "tests/e2e/uctan_uca.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>

using test::calistir;

// Opens management screens as the owner. Adds helpers to make single-colour PNG files, wait for
// titled dialogs and pictures, and sample a widget's centre colour.
class MagazaMenuAyarAkisiTest : public UctanUcaTest {
protected:
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value. Callers therefore check the returned pointer themselves.
    template <typename T>
    T* ekranAc(const char* kutu) {
        oturumAc("sahip");
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme(kutu));
        auto* ekran = qobject_cast<T*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // Waits up to 15000 ms for the screen's first load to finish. The lambda tests for null
        // itself, so a missing screen only fails the wait.
        EXPECT_TRUE(test::bekle([ekran] { return ekran && !ekran->yukleniyor(); }, 15000));
        return ekran;
    }
    // A single fill colour means the picture's centre pixel shows that colour, which orta()
    // compares once the picture comes back from the service.
    QString resimDosyasi(const QString& ad, QColor renk) {
        QImage resim(QSize(120, 60), QImage::Format_RGB32);
        resim.fill(renk);
        // this-> is needed because the local yol is already in scope in its own initializer, and
        // an unqualified call would name that QString.
        const QString yol = this->yol(ad);
        EXPECT_TRUE(resim.save(yol, "PNG"));
        return yol;
    }
    template <typename T>
    static T* diyalog(const QString& baslik) {
        T* d = nullptr;
        // The wait's result is ignored, so the function returns null when no matching dialog
        // appears in time.
        test::bekle([&] { return (d = qobject_cast<T*>(bul::diyalog(baslik))) != nullptr; });
        return d;
    }
    static bool bitti(ServisResmi* k) {
        // Any state other than Yukleniyor counts as finished, an error included, so callers check
        // durum separately.
        return k && test::bekle([k] { return k->durum() != ServisResmi::Durum::Yukleniyor; });
    }
    static QColor orta(QWidget* w) {
        // Renders the widget and reads its middle pixel, where a single-colour picture shows its
        // fill.
        const QImage resim = w->grab().toImage();
        return resim.pixelColor(resim.width() / 2, resim.height() / 2);
    }
};

TEST_F(MagazaMenuAyarAkisiTest, MenuAyarlariKaydedilirGeriOkunurLogoYuklenir) {
    auto* ekran = ekranAc<MenuAyarEkran>("Menu Ayarlari");
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(ekran->tema(), "premium");
    ASSERT_TRUE(test::bekle([ekran] { return bul::dugme("Minimal", ekran) != nullptr; }));
    for (const char* t : {"Premium", "Klasik", "Modern", "Sicak", "Minimal"})
        EXPECT_NE(bul::dugme(t, ekran), nullptr) << t;
    EXPECT_EQ(bul::alan("Orn: Cafe Mavi", ekran)->text(), "Tormelan Demo Lokanta");

    // The spaces around the title are deliberate. The read-back below expects the title, address
    // and link trimmed, while the newline inside the address stays.
    bul::alan("Orn: Cafe Mavi", ekran)->setText("  Cafe Mavi ");
    bul::tikla(bul::dugme("Klasik", ekran));
    QPlainTextEdit* adres = nullptr;
    for (auto* a : bul::hepsi<QPlainTextEdit>(ekran))
        if (a->accessibleName() == "Adres") adres = a;
    ASSERT_NE(adres, nullptr);
    adres->setPlainText("Moda Cad. No: 12\nKadikoy ");
    bul::alan("Instagram linki", ekran)->setText(" https://instagram.com/cafemavi ");
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }));

    // Reads the settings straight from the service rather than from the screen, so the checks show
    // what the save stored.
    const Json okunan = calistir(Api::menuAyar());
    const Json& ayar = okunan["ayar"];
    EXPECT_EQ(ayar["qr_baslik"], "Cafe Mavi");
    EXPECT_EQ(ayar["qr_tema"], "klasik");
    EXPECT_EQ(ayar["adres"], "Moda Cad. No: 12\nKadikoy");
    EXPECT_EQ(ayar["instagram"], "https://instagram.com/cafemavi");
    EXPECT_EQ(ayar["qr_aciklama"], "Ocakbasi lezzetleri, taze pide ve ev tatlilari");  // sent back unchanged
    EXPECT_EQ(ayar["telefon"], "+90 216 555 00 00");

    // The logo goes up at once and comes back from the service.
    bul::tikla(bul::dugme("Logo Yukle", ekran));
    ASSERT_TRUE(bul::dosyaSec(resimDosyasi("logo.png", Qt::red)));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Logo yuklendi"; }));
    ASSERT_TRUE(ekran->logo().has_value());
    // The service stores the logo under /yuklemeler/ with a logo_ prefix.
    EXPECT_TRUE(ekran->logo()->startsWith("/yuklemeler/logo_"));
    ASSERT_TRUE(bitti(ekran->logoKutusu()));
    EXPECT_EQ(ekran->logoKutusu()->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(ekran->logoKutusu()), QColor(Qt::red));
    // The service's settings already hold the same path the screen shows, with no further Kaydet
    // pressed.
    EXPECT_EQ(json::metin(calistir(Api::menuAyar())["ayar"], "logo"), *ekran->logo());

    // A file that only claims to be a picture: the service's reason in red, no cover.
    const QString sahte = yol("kapak.png");
    // The file has a .png name but plain text inside, so the refusal shows that the service judges
    // the content, not the name.
    QFile f(sahte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bu bir resim degil");
    f.close();
    bul::tikla(bul::dugme("Kapak", ekran));
    ASSERT_TRUE(bul::dosyaSec(sahte));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Dosya icerigi turuyle uyusmuyor"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_FALSE(ekran->kapak().has_value());
    // A real picture uploads normally after the refusal, so one failed upload does not block the
    // next.
    bul::tikla(bul::dugme("Kapak", ekran));
    ASSERT_TRUE(bul::dosyaSec(resimDosyasi("kapak2.png", Qt::darkCyan)));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kapak yuklendi"; }));
    ASSERT_TRUE(bitti(ekran->kapakKutusu()));
    EXPECT_EQ(orta(ekran->kapakKutusu()), QColor(Qt::darkCyan));
    bul::ekranGoruntusu(pencere.get(), "menu_ayarlari_servis");
}

TEST_F(MagazaMenuAyarAkisiTest, MagazaUrunuEkleDuzenleResimSil) {
    auto* ekran = ekranAc<MagazaYonetim>("Magaza");
    ASSERT_NE(ekran, nullptr);
    // Waits for the line of a product already on the service; its price and description are joined
    // by a bullet.
    ASSERT_TRUE(test::bekle([ekran] { return bul::gorunur("149.90 TL \u2022 Seramik, 350 ml", ekran); }));
    EXPECT_TRUE(bul::gorunur("299.00 TL", ekran));

    bul::tikla(bul::dugme("Urun Ekle", ekran));
    auto* d = diyalog<MagazaUrunDiyalogu>("Magaza Urunu Ekle");
    ASSERT_NE(d, nullptr);
    bul::alan("Urun adi (orn: Tormelan Bardak)", d)->setText(" Tormelan Kavanoz ");
    bul::alan("Aciklama", d)->setText("Ev yapimi recel");
    // The price is typed with a decimal comma. The list shows it as 89.50, and the edit dialog
    // reads it back as 89.5.
    bul::alan("Fiyat (TL)", d)->setText("89,50");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur("89.50 TL \u2022 Ev yapimi recel", ekran); }));
    // A product row is taken to be the parent of the label carrying its name. It is null when no
    // such label shows.
    auto satir = [&](const QString& ad) -> QWidget* {
        QLabel* e = bul::etiket(ad, ekran);
        return e ? e->parentWidget() : nullptr;
    };

    bul::tikla(bul::dugme("Duzenle", satir("Tormelan Kavanoz")));
    d = diyalog<MagazaUrunDiyalogu>("Duzenle");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(bul::alan("Fiyat (TL)", d)->text(), "89.5");
    bul::alan("Urun adi (orn: Tormelan Bardak)", d)->setText("Tormelan Recel");
    bul::alan("Fiyat (TL)", d)->setText("95");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur("95.00 TL \u2022 Ev yapimi recel", ekran); }));
    // The old name is gone, so the edit renamed the product rather than adding a second one.
    EXPECT_FALSE(bul::gorunur("Tormelan Kavanoz", ekran));

    // Its picture: up to the service, then shown from it on the card.
    bul::tikla(bul::dugme("Resim", satir("Tormelan Recel")));
    ASSERT_TRUE(bul::dosyaSec(resimDosyasi("recel.png", Qt::magenta)));
    ServisResmi* resim = nullptr;
    // The row is looked up again on each turn, and the wait lasts until its picture widget holds a
    // path from the service.
    ASSERT_TRUE(test::bekle([&] {
        QWidget* s = satir("Tormelan Recel");
        resim = s ? s->findChild<ServisResmi*>() : nullptr;
        return resim && resim->yol().has_value();
    }));
    ASSERT_TRUE(bitti(resim));
    EXPECT_EQ(resim->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(resim), QColor(Qt::magenta));
    bul::ekranGoruntusu(pencere.get(), "magaza_servis");

    // A file that is no picture at all: refused with the service's reason, in red.
    const QString metin = yol("not.txt.png");
    QFile f(metin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html>resim degil</html>");
    f.close();
    // The refused file is offered on another existing product's row.
    bul::tikla(bul::dugme("Resim", satir("Tormelan Tisort")));
    ASSERT_TRUE(bul::dosyaSec(metin));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Dosya icerigi turuyle uyusmuyor"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);

    bul::tikla(bul::dugme("Sil", satir("Tormelan Recel")));
    auto* onay = diyalog<OnayDiyalogu>("Sil");
    ASSERT_NE(onay, nullptr);
    bul::tikla(bul::dugme("Sil", onay));
    // The row must be gone and the screen done loading before the service's list is read.
    ASSERT_TRUE(test::bekle([&] { return !bul::gorunur("Tormelan Recel", ekran) && !ekran->yukleniyor(); }));

    QStringList adlar;
    const Json liste = calistir(Api::ynMagaza("liste"));
    for (const Json& u : json::dizi(liste, "urunler")) adlar << json::metin(u, "ad");
    // Only the two products that were there before the test remain, so the added and then edited
    // product was deleted on the service.
    EXPECT_EQ(adlar, (QStringList{"Tormelan Bardak", "Tormelan Tisort"}));
}
