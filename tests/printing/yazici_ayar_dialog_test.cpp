// The printer settings dialog, opened from the floor, against the PowerShell stand-in.
#include "printing/yazici_ayar_dialog.h"
#include "app/kasa_app.h"
#include "kit/anahtar.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "printing/fis_kagidi.h"
#include "printing/fis_onizleme_diyalogu.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "service/depo.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/yedek_powershell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>

// Every test sets the printer list answer on yedek before ac, since the dialog asks for the list
// as it opens; yedek is a member, so each test starts with no recorded calls.
class YaziciAyarTest : public KatTest {
protected:
    // Opens the floor and then the dialog. A test that closes the dialog and needs it again calls
    // yenidenAc alone, because the floor is still shown.
    YaziciAyarDialog* ac() {
        katiAc();
        return yenidenAc();
    }
    // Opens the dialog again from the floor already shown.
    YaziciAyarDialog* yenidenAc() {
        bul::tikla(bul::dugme("Yazici Ayarlari"));
        YaziciAyarDialog* d = nullptr;
        // Takes the first YaziciAyarDialog once one exists; if none appears within test::bekle's
        // wait, d stays null and is returned as such.
        test::bekle([&] { return (d = bul::hepsi<YaziciAyarDialog>().value(0)) != nullptr; });
        return d;
    }
    // The first QComboBox inside d is the printer list; value(0) gives null when d has none.
    QComboBox* liste(QWidget* d) { return bul::hepsi<QComboBox>(d).value(0); }
    // Records each PowerShell call and each raw send; cevap sets what the next calls answer.
    YedekPowerShell yedek;
};

// With two printers and none saved, nothing is chosen: index -1 shows the placeholder, "Test
// Yazdir" is absent until a pick is made, and 80mm is the default width.
TEST_F(YaziciAyarTest, YaziciYokkenIpucuVeTestYok) {
    yedek.cevap("Kasa Yazicisi\r\nMutfak\r\n");
    auto* d = ac();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Yazici Ayarlari");
    // The listing arrives asynchronously, so the test waits for both names before it looks at the
    // combo box.
    ASSERT_TRUE(test::bekle([&] { return d->yazicilar().size() == 2; }));
    EXPECT_EQ(liste(d)->currentIndex(), -1);
    EXPECT_EQ(liste(d)->placeholderText(), "Yazici secin");
    EXPECT_TRUE(liste(d)->isEnabled());
    EXPECT_EQ(bul::dugme("Test Yazdir", d), nullptr);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(bul::dugme("80mm", d))->isChecked());
    liste(d)->setCurrentIndex(1);
    // setCurrentIndex does not emit activated in Qt, so the test emits it itself to stand for a
    // user's pick.
    Q_EMIT liste(d)->activated(1);
    test::olaylar(20);
    EXPECT_EQ(d->secilen(), "Mutfak");
    EXPECT_NE(bul::dugme("Test Yazdir", d), nullptr);
}

// Iptal drops the 58mm pick, so Ayar::genislik stays 80; a second opening with Kaydet writes Ayar
// and the stored settings together.
TEST_F(YaziciAyarTest, IptalDegisiklikleriBirakir_KaydetYazar) {
    yedek.cevap("Kasa\r\n");
    auto* d = ac();
    bul::tikla(bul::dugme("58mm", d));
    EXPECT_EQ(d->genislik(), 58);
    bul::tikla(bul::dugme("Iptal", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_EQ(Ayar::genislik, 80);

    bul::tikla(bul::dugme("Yazici Ayarlari"));
    YaziciAyarDialog* d2 = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (d2 = bul::hepsi<YaziciAyarDialog>().value(0)) != nullptr; }));
    ASSERT_TRUE(test::bekle([&] { return d2->yazicilar().size() == 1; }));
    Q_EMIT liste(d2)->activated(0);
    bul::tikla(bul::dugme("58mm", d2));
    // Clicking the customer auto-print switch turns it off; the kitchen switch is left alone and
    // is saved as true.
    bul::tikla(bul::dugme("Musteri fisi otomatik", d2));
    bul::tikla(bul::dugme("Kaydet", d2));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_EQ(Ayar::yazici, "Kasa");
    EXPECT_EQ(Ayar::genislik, 58);
    EXPECT_TRUE(Ayar::otoMutfak);
    EXPECT_FALSE(Ayar::otoMusteri);
    // Depo::ayarlar holds what was written under the keys genislik, yazici and otoMusteri.
    EXPECT_EQ(Depo::ayarlar().value("genislik").toInt(), 58);
    EXPECT_EQ(Depo::ayarlar().value("yazici").toString(), "Kasa");
    EXPECT_FALSE(Depo::ayarlar().value("otoMusteri").toBool());
}

TEST_F(YaziciAyarTest, TestFisiBaytlari) {
    yedek.cevap("Kasa\r\n");
    Ayar::yazici = "Kasa";
    auto* d = ac();
    ASSERT_NE(bul::dugme("Test Yazdir", d), nullptr);
    // This answer is for the send, not the listing; "True" is read as success.
    yedek.cevap("True\r\n");
    bul::tikla(bul::dugme("Test Yazdir", d));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Test fisi gonderildi");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    const auto gonderilen = yedek.gonderilenler();
    ASSERT_EQ(gonderilen.size(), 1);
    const QByteArray& b = gonderilen[0];
    // The length 26 counts 2 control bytes, "TORMELAN KASA\n" (14) and "Test Fisi\n" (10). An
    // explicit length is needed because these literals hold 0x00, which would otherwise end them
    // early.
    EXPECT_TRUE(b.startsWith(QByteArray("\x1B\x40TORMELAN KASA\nTest Fisi\n", 26)));
    EXPECT_TRUE(b.endsWith(QByteArray("\n\n\n\x1D\x56\x00", 6)));
    // What lies between the 26-byte head and the 6-byte tail must be a timestamp of exactly 23
    // characters.
    const QString zaman = QString::fromLatin1(b.mid(26, b.size() - 26 - 6));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$").match(zaman).hasMatch())
        << zaman.toStdString();
    // Settings stay as they were.
    EXPECT_EQ(Ayar::genislik, 80);

    yedek.cevap("False\r\n");
    // Hiding the bar first makes the wait below see it shown again by this send, not still shown
    // by the last one.
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Test Yazdir", d));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Yazdirma basarisiz");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
}

TEST_F(YaziciAyarTest, ListeBosKaydedilenYaziciSeciliKalir) {
    // Empty output with exit code 1 makes the listing fail.
    yedek.cevap("", 1);  // no spooler: the listing fails
    Ayar::yazici = "Eski Yazici";
    auto* d = ac();
    // Waits until the listing has been asked for; olaylar(50) then lets its answer be handled
    // before the checks.
    ASSERT_TRUE(test::bekle([&] { return !yedek.cagrilar().isEmpty(); }));
    test::olaylar(50);
    // Only the printer on the screen is left to choose; the saved name stays chosen.
    EXPECT_TRUE(liste(d)->isEnabled());
    EXPECT_EQ(liste(d)->count(), 1);
    EXPECT_EQ(liste(d)->itemText(0), "Ekran (onizleme)");
    // The saved name is not in the list, so no row is chosen, yet secilen still returns it and
    // Kaydet keeps it.
    EXPECT_EQ(liste(d)->currentIndex(), -1);
    EXPECT_EQ(d->secilen(), "Eski Yazici");
    EXPECT_NE(bul::dugme("Test Yazdir", d), nullptr);
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_EQ(Ayar::yazici, "Eski Yazici");
}

// The printer on the screen comes after the spooler's queues; with it, the test receipt opens its
// window at the width chosen in the dialog, and the dialog reports it sent.
TEST_F(YaziciAyarTest, EkranSecenegiTestFisiniPenceredeGosterir) {
    yedek.cevap("Kasa\r\nMutfak\r\n");
    auto* d = ac();
    ASSERT_TRUE(test::bekle([&] { return d->yazicilar().size() == 2; }));
    // The two queues come first and the screen entry last, at index 2.
    ASSERT_EQ(liste(d)->count(), 3);
    EXPECT_EQ(liste(d)->itemText(0), "Kasa");
    EXPECT_EQ(liste(d)->itemText(2), "Ekran (onizleme)");
    liste(d)->setCurrentIndex(2);
    Q_EMIT liste(d)->activated(2);
    test::olaylar(20);
    EXPECT_EQ(d->secilen(), Yazici::EKRAN);
    bul::tikla(bul::dugme("58mm", d));
    // The call count is taken before the test print; it is unchanged afterwards, which shows
    // nothing went through PowerShell.
    const int cagri = int(yedek.cagrilar().size());
    bul::tikla(bul::dugme("Test Yazdir", d));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Test fisi gonderildi");
    FisOnizlemeDiyalogu* fis = bul::hepsi<FisOnizlemeDiyalogu>().value(0);
    ASSERT_NE(fis, nullptr);
    EXPECT_EQ(fis->kagit()->width(), 464);
    const QStringList satirlar = fis->kagit()->kagit().metin();
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_EQ(satirlar[0], "TORMELAN KASA");
    EXPECT_EQ(satirlar[1], "Test Fisi");
    // Nothing reached the spooler; the settings dialog is still open and usable.
    EXPECT_EQ(yedek.cagrilar().size(), cagri);
    EXPECT_TRUE(d->isVisible());
    // The receipt belongs to the modal dialog, so that dialog does not block it: it scrolls and closes.
    EXPECT_EQ(QApplication::activeModalWidget(), d);
    EXPECT_EQ(fis->parentWidget(), d);
    // QPointer becomes null when its object is deleted, so the wait shows that Kapat destroyed the
    // receipt window and did not only hide it.
    QPointer<FisOnizlemeDiyalogu> kapanan(fis);
    bul::tikla(bul::dugme("Kapat", fis));
    EXPECT_TRUE(test::bekle([&] { return kapanan.isNull(); }));
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_EQ(Ayar::yazici, Yazici::EKRAN);
    // The screen choice is stored under its shown text.
    EXPECT_EQ(Depo::ayarlar().value("yazici").toString(), "Ekran (onizleme)");
}

TEST_F(YaziciAyarTest, CekmeceVeTurkceAnahtarlariKaydedilirVeGeriGelir) {
    yedek.cevap("Kasa\r\n");
    auto* d = ac();
    // qobject_cast gives null if the found button is not an Anahtar; the ASSERTs below stop the
    // test in that case.
    auto* cekmece = qobject_cast<Anahtar*>(bul::dugme("Para cekmecesi", d));
    auto* turkce = qobject_cast<Anahtar*>(bul::dugme("Turkce karakter (PC857)", d));
    ASSERT_NE(cekmece, nullptr);
    ASSERT_NE(turkce, nullptr);
    EXPECT_FALSE(cekmece->isChecked());
    EXPECT_FALSE(turkce->isChecked());
    bul::tikla(cekmece);
    bul::tikla(turkce);
    bul::tikla(bul::dugme("Iptal", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_FALSE(Ayar::paraCekmecesi);
    EXPECT_FALSE(Ayar::turkceKarakter);

    d = yenidenAc();
    bul::tikla(bul::dugme("Para cekmecesi", d));
    bul::tikla(bul::dugme("Turkce karakter (PC857)", d));
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));
    EXPECT_TRUE(Ayar::paraCekmecesi);
    EXPECT_TRUE(Ayar::turkceKarakter);
    EXPECT_TRUE(Depo::ayarlar().value("paraCekmecesi").toBool());
    EXPECT_TRUE(Depo::ayarlar().value("turkceKarakter").toBool());
    // The other settings are written as before.
    EXPECT_EQ(Depo::ayarlar().value("genislik").toInt(), 80);

    // A restart reads them back; the dialog opens with them on.
    Ayar::paraCekmecesi = Ayar::turkceKarakter = false;
    // The flags are cleared first, so only the reload through Ayar::yukle can set them again.
    test::calistir(Ayar::yukle());
    EXPECT_TRUE(Ayar::paraCekmecesi);
    EXPECT_TRUE(Ayar::turkceKarakter);
    d = yenidenAc();
    EXPECT_TRUE(bul::dugme("Para cekmecesi", d)->isChecked());
    EXPECT_TRUE(bul::dugme("Turkce karakter (PC857)", d)->isChecked());
}

// "Cekmeceyi ac" shows up once the drawer switch is on in the dialog, before anything is saved. It
// sends only the 5 bytes below, and since Kaydet is never clicked Ayar::paraCekmecesi stays false.
TEST_F(YaziciAyarTest, CekmeceyiAcYalnizDarbeyiGonderir) {
    yedek.cevap("Kasa\r\n");
    Ayar::yazici = "Kasa";
    auto* d = ac();
    // Offered only for a till with a drawer.
    EXPECT_EQ(bul::dugme("Cekmeceyi ac", d), nullptr);
    bul::tikla(bul::dugme("Para cekmecesi", d));
    ASSERT_NE(bul::dugme("Cekmeceyi ac", d), nullptr);
    yedek.cevap("True\r\n");
    bul::tikla(bul::dugme("Cekmeceyi ac", d));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Cekmece komutu gonderildi");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    const auto gonderilen = yedek.gonderilenler();
    ASSERT_EQ(gonderilen.size(), 1);
    // The explicit length 5 keeps the 0x00 inside the expected bytes.
    EXPECT_EQ(gonderilen[0], QByteArray("\x1B\x70\x00\x19\xFA", 5));
    // Testing changes no setting.
    EXPECT_FALSE(Ayar::paraCekmecesi);

    yedek.cevap("False\r\n");
    pencere->mesajCubugu()->hide();
    // A "False" answer gives the same failure message as a failed print.
    bul::tikla(bul::dugme("Cekmeceyi ac", d));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Yazdirma basarisiz");
}
