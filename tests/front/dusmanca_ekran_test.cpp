// Hostile answers on the till's screens: nesting far deeper than any record ends as a transport
// failure, an answer over the size ceiling too, and a huge text under the ceiling is shown cut
// with an ellipsis instead of being laid out whole (which stalled the window for minutes).
#include "app/kasa_app.h"
#include "front/giris_ekran.h"
#include "kit/kisaltma.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/ust_bar.h"
#include "service/api.h"
#include "tests/support/dusmanca.h"
#include "tests/support/kat_fixture.h"

namespace {

const QByteArray derin = dusman::derinDizi(100000);
// Under the size ceiling, far over any screen: 2 million letters.
constexpr qsizetype buyuk = 2'000'000;
const QChar uc(0x2026);

QByteArray masalarCevabi(const QByteArray& ad, const QByteArray& ek = "null") {
    return R"({"ok":true,"masalar":[{"id":1,"ad":"Masa 1","bolge":"Salon","durum":"bos"},)"
           R"({"id":2,"ad":)" +
           ad + R"(,"bolge":"Salon","durum":"dolu","toplam":40}],"ek":)" + ek + "}";
}

// Wholly inside `kap` (both widgets shown).
bool icinde(QWidget* w, QWidget* kap) {
    return w && kap && QRect(kap->mapToGlobal(QPoint(0, 0)), kap->size()).contains(bul::ekranYeri(w));
}

}  // namespace

class GirisDusmanTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        pencereAc();
        ASSERT_NE(qobject_cast<GirisEkran*>(pencere->ustEkran()), nullptr);
    }
    // The login card's message once a login with this answer ended.
    QString girisMesaji(const QByteArray& govde) {
        servis->cevapla("POST", "login.php", {dusman::cevap(govde)});
        bul::alan("Kullanici Adi")->setText("kasa");
        bul::alan("Sifre")->setText("1234");
        bul::tikla(bul::dugme("Giris Yap"));
        QLabel* etiket = nullptr;
        test::bekle([&] {
            auto* kutu = pencere->findChild<QWidget*>("girisMesaji");
            etiket = kutu && kutu->isVisible() ? kutu->findChild<QLabel*>() : nullptr;
            return etiket != nullptr;
        });
        return etiket ? etiket->text() : QString();
    }
};

TEST_F(GirisDusmanTest, DerinVeDevCevapBaglantiHatasi) {
    EXPECT_EQ(girisMesaji(R"({"ok":false,"hata":)" + derin + "}"), "Baglanti hatasi");
    EXPECT_EQ(girisMesaji(R"({"ok":true,"token":"t","kullanici":{"isletme_ad":)" + derin + "}}"), "Baglanti hatasi");
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_EQ(girisMesaji(R"({"ok":false,"hata":)" + dusman::uzunMetin(50 * 1024 * 1024) + "}"), "Baglanti hatasi");
    EXPECT_TRUE(bul::dugme("Giris Yap")->isEnabled());
}

TEST_F(GirisDusmanTest, UzunHataKesilir) {
    const QString mesaj = girisMesaji(R"({"ok":false,"hata":)" + dusman::uzunMetin(buyuk) + "}");
    EXPECT_EQ(mesaj, QString(kisalt::paragrafKarakteri - 1, 'a') + uc);
    // The card keeps its width and stands in the window.
    QWidget* kart = pencere->findChild<QWidget*>("girisKarti");
    EXPECT_TRUE(icinde(kart, pencere.get()));
}

class KatDusmanTest : public KatTest {
protected:
    MasaKarti* karo(int sira) { return bul::hepsi<MasaKarti>(pencere.get()).value(sira); }
};

// A floor answer nested too deep (in a table's name or in a key the till never reads) is a
// failed load: the floor keeps its indicator, as for a lost connection.
TEST_F(KatDusmanTest, DerinMasaListesiYuklenmez) {
    for (const QByteArray& govde : {masalarCevabi(derin), masalarCevabi("\"Masa 2\"", derin)}) {
        servis->cevapla("GET", "masalar.php", {dusman::cevap(govde)});
        girisYap();
        pencereAc();
        ASSERT_TRUE(servis->bekle("masalar.php"));
        test::olaylar(100);
        ASSERT_NE(kat(), nullptr);
        EXPECT_TRUE(kat()->yukleniyor());
        pencere.reset();
        servis->temizle();
    }
}

TEST_F(KatDusmanTest, DerinAdisyonMasayiSecmez) {
    katiAc();
    servis->cevapla("GET", "adisyon.php",
                    {dusman::cevap(R"({"ok":true,"adisyon_id":4,"kalemler":[{"id":1,"urun":)" + derin + "}]}")});
    bul::tikla(karo(1));
    ASSERT_TRUE(servis->bekle("adisyon.php"));
    test::olaylar(100);
    EXPECT_FALSE(kat()->secim().has_value());
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(KatDusmanTest, UzunAdlarKesilirEylemlerYerinde) {
    servis->cevapla("GET", "masalar.php", {dusman::cevap(masalarCevabi(dusman::uzunMetin(buyuk)))});
    katiAc(Json{{"rol", "sahip"}, {"isletme_ad", std::string(buyuk, 'b')}});
    const QString kesik = QString(kisalt::satirKarakteri - 1, 'a') + uc;
    ASSERT_NE(karo(1), nullptr);
    EXPECT_EQ(karo(1)->text(), kesik);
    // The business name in the title bar gives way to the bar's actions.
    UstBar* bar = bul::hepsi<UstBar>(pencere.get()).value(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->baslik(), QString(kisalt::satirKarakteri - 1, 'b') + uc);
    EXPECT_TRUE(icinde(bul::dugme("Cikis"), pencere.get()));

    masaSec(kesik, Json::parse(R"({"ok":true,"adisyon_id":4,"kalemler":[]})"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(bul::gorunur(kesik, panel()));
    test::olaylar(30);
    EXPECT_TRUE(icinde(bul::dugme("Kapat", panel()), panel()));
    EXPECT_TRUE(icinde(bul::dugme("Masa Tasi", panel()), panel()));
}

TEST_F(KatDusmanTest, UzunRetMesajiKesilir) {
    katiAc();
    masaSec("Masa 2", Json::parse(R"({"ok":true,"adisyon_id":4,"kalemler":[]})"));
    servis->get("masalar.php", {{"ok", true}, {"masalar", ornekMasalar()}});
    servis->cevapla("POST", "masa_islem.php",
                    {dusman::cevap(R"({"ok":false,"hata":)" + dusman::uzunMetin(buyuk) + "}")});
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    MasaKarti* hedef = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        for (QDialog* d : bul::hepsi<QDialog>())
            if ((hedef = bul::hepsi<MasaKarti>(d).value(0))) return true;
        return false;
    }));
    bul::tikla(hedef);
    MesajCubugu* bar = pencere->mesajCubugu();
    ASSERT_TRUE(test::bekle([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->metin(), QString(kisalt::paragrafKarakteri - 1, 'a') + uc);
    EXPECT_EQ(bar->renk(), renk::kirmizi);
}
