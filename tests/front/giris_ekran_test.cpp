// The login screen driven by its visible texts against the fake service.
#include "front/giris_ekran.h"
#include "app/kasa_app.h"
#include "kit/yukleniyor.h"
#include "front/kasa_ekran.h"
#include "service/api.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QTest>

// Every test starts on the login screen; SetUp fails if the window opens on anything else.
class GirisEkranTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        pencereAc();
        ASSERT_NE(qobject_cast<GirisEkran*>(pencere->ustEkran()), nullptr);
    }
    // During a request the button loses its text and shows a Yukleniyor child. The helper also
    // matches that state, so the same button is found before and during the request.
    QAbstractButton* girisDugmesi() {
        for (auto* d : bul::hepsi<QPushButton>(pencere.get()))
            if (d->text() == "Giris Yap" || d->findChild<Yukleniyor*>()) return d;
        return nullptr;
    }
    void yaz(const QString& kullanici, const QString& sifre) {
        bul::alan("Kullanici Adi")->setText(kullanici);
        bul::alan("Sifre")->setText(sifre);
    }
    // Returns null when the message box is missing or hidden, so null means no message is shown.
    QLabel* mesajEtiketi() {
        auto* kutu = pencere->findChild<QWidget*>("girisMesaji");
        return kutu && kutu->isVisible() ? kutu->findChild<QLabel*>() : nullptr;
    }
};

TEST_F(GirisEkranTest, AcilistaImlecKullaniciAdinda) {
    // Focus may arrive after the window is shown, so the test waits up to 2000 ms before
    // asserting.
    test::bekle([] { return bul::alan("Kullanici Adi")->hasFocus(); }, 2000);
    EXPECT_TRUE(bul::alan("Kullanici Adi")->hasFocus());
    EXPECT_TRUE(bul::gorunur("Tormelan Kasa"));
    EXPECT_EQ(bul::alan("Sifre")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(mesajEtiketi(), nullptr);
    bul::ekranGoruntusu(pencere.get(), "giris");
}

TEST_F(GirisEkranTest, KullaniciAdiKirpilirSifreKirpilmaz) {
    servis->post("login.php", {{"ok", false}, {"hata", "Kullanici bulunamadi"}});
    yaz("  ahmet\t ", "  s1 ");
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(servis->bekle("login.php"));
    // The username loses its surrounding spaces and tab, while the password is sent exactly as
    // typed. The cihaz field is always "windows-kasa".
    EXPECT_EQ(servis->son("login.php").govde, R"({"kullanici_adi":"ahmet","sifre":"  s1 ","cihaz":"windows-kasa"})");
}

TEST_F(GirisEkranTest, BasarisizGirisMesajlari) {
    struct D {
        Json cevap;
        bool kopar;
        const char* mesaj;
    };
    // If the server gives a hata text, it is shown as is; without one, the message is "Giris
    // basarisiz". ok given as 1, not true, also fails even with a token. A dropped connection
    // gives "Baglanti hatasi".
    const D durumlar[] = {
        {{{"ok", false}, {"hata", "Sifre hatali"}}, false, "Sifre hatali"},
        {{{"ok", false}}, false, "Giris basarisiz"},
        {{{"ok", 1}, {"token", "x"}}, false, "Giris basarisiz"},
        {nullptr, true, "Baglanti hatasi"},
    };
    for (const D& d : durumlar) {
        SahteServis::Cevap c;
        c.govde = QByteArray::fromStdString(d.cevap.dump());
        c.kopar = d.kopar;
        servis->cevapla("POST", "login.php", {c});
        yaz("kasa", "1234");
        bul::tikla(girisDugmesi());
        ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() != nullptr; })) << d.mesaj;
        EXPECT_EQ(mesajEtiketi()->text(), d.mesaj);
        // Failure messages are drawn in red.
        EXPECT_EQ(bul::yaziRengi(mesajEtiketi()), QColor(0xDC, 0x26, 0x26));
        EXPECT_TRUE(girisDugmesi()->isEnabled());
        EXPECT_EQ(girisDugmesi()->text(), "Giris Yap");
        EXPECT_EQ(bul::alan("Sifre")->text(), "1234");  // fields keep their texts
        EXPECT_FALSE(Api::token().has_value());
    }
}

TEST_F(GirisEkranTest, BaglantiYokkenBaglantiHatasi) {
    // With no service at all, the request cannot connect and the message is the connection error.
    servis.reset();
    yaz("kasa", "1234");
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() != nullptr; }));
    EXPECT_EQ(mesajEtiketi()->text(), "Baglanti hatasi");
    EXPECT_TRUE(girisDugmesi()->isEnabled());
}

TEST_F(GirisEkranTest, BosAlanlarGonderilirHataGosterilir) {
    servis->post("login.php", {{"ok", false}, {"hata", "Kullanici adi gerekli"}});
    // Empty fields are still sent, and the server's error text is shown.
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() != nullptr; }));
    EXPECT_EQ(servis->son("login.php").json()["kullanici_adi"], "");
    EXPECT_EQ(mesajEtiketi()->text(), "Kullanici adi gerekli");
}

TEST_F(GirisEkranTest, BasarisizdanSonraBasariliGiris) {
    servis->post("login.php", {{"ok", false}, {"hata", "Sifre hatali"}});
    yaz("kasa", "yanlis");
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() != nullptr; }));

    servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
    servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
    // The 300 ms delay keeps the login running, so the busy button can be checked right after the
    // click.
    servis->post("login.php",
                 {{"ok", true}, {"token", "tok"}, {"kullanici", {{"rol", "kasiyer"}, {"isletme_ad", "Deniz"}}}}, 300);
    yaz("kasa", "dogru");
    bul::tikla(girisDugmesi());
    // The message goes as soon as the second attempt starts; the button is busy.
    EXPECT_EQ(mesajEtiketi(), nullptr);
    auto* dugme = girisDugmesi();
    EXPECT_FALSE(dugme->isEnabled());
    EXPECT_EQ(dugme->text(), "");
    EXPECT_TRUE(dugme->findChild<Yukleniyor*>()->isVisible());

    ASSERT_TRUE(test::bekle([&] { return qobject_cast<KasaEkran*>(pencere->ustEkran()) != nullptr; }));
    // The login screen is replaced, not stacked, so the window's depth is 1.
    EXPECT_EQ(pencere->derinlik(), 1);  // no way back to the login
    EXPECT_EQ(Api::token(), "tok");
    // The business name from the login answer appears on the till once the floor builds.
    test::bekle([] { return bul::etiket("Deniz") != nullptr; }, 3000);
    EXPECT_TRUE(bul::gorunur("Deniz"));
}

TEST_F(GirisEkranTest, EnterAlanlarArasindaIlerlerVeGirisYapar) {
    servis->post("login.php", {{"ok", false}, {"hata", "Hayir"}});
    auto* kullanici = bul::alan("Kullanici Adi");
    kullanici->setFocus();
    QTest::keyClicks(kullanici, "kasa");
    // Return in the username field moves focus to the password. Return in the password field
    // submits.
    QTest::keyClick(kullanici, Qt::Key_Return);
    EXPECT_TRUE(bul::alan("Sifre")->hasFocus());
    QTest::keyClicks(bul::alan("Sifre"), "1234");
    QTest::keyClick(bul::alan("Sifre"), Qt::Key_Return);
    ASSERT_TRUE(servis->bekle("login.php"));
    EXPECT_EQ(servis->son("login.php").json()["sifre"], "1234");
}

TEST_F(GirisEkranTest, HataKutusuGelipGidinceKartYerindeKalir) {
    QWidget* kart = pencere->findChild<QWidget*>("girisKarti");
    ASSERT_NE(kart, nullptr);
    // Pending layout is processed before recording the card's geometry, so later comparisons are
    // not thrown off by the first layout pass.
    test::olaylar(30);
    const QRect once = kart->geometry();
    servis->post("login.php", {{"ok", false}, {"hata", "Sifre hatali"}});
    yaz("kasa", "1234");
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() != nullptr; }));
    test::olaylar(30);
    EXPECT_EQ(kart->geometry(), once);
    // A new attempt hides the box while it runs; the card still doesn't move.
    servis->cevapla("POST", "login.php", {SahteServis::Cevap{200, "application/json", R"({"ok":false})", 300}});
    bul::tikla(girisDugmesi());
    ASSERT_TRUE(test::bekle([&] { return mesajEtiketi() == nullptr; }));
    test::olaylar(30);
    EXPECT_EQ(kart->geometry(), once);
}
