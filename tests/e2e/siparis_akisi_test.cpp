// Order entry on the real floor against the reference service; the kitchen ticket goes
// to the test printer behind a private CUPS daemon.
#include "service/ayar.h"
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "front/secenek_diyalogu.h"
#include "front/siparis_ekran.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "tests/e2e/uctan_uca.h"
#include "tests/printing/test_yazici.h"

#include <QRadioButton>

// secenekDiyalogu waits for the options dialog of a product and returns null if none opens within
// the wait.
class SiparisAkisiTest : public UctanUcaTest {
protected:
    SecenekDiyalogu* secenekDiyalogu() {
        SecenekDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<SecenekDiyalogu>().value(0)) != nullptr; });
        return d;
    }
};

TEST_F(SiparisAkisiTest, IkiUrunAdisyondaVeMutfakFisiYazicida) {
    TestYazici yazici;
    ASSERT_TRUE(yazici.start()) << yazici.hata().toStdString();
    // The kitchen ticket goes to the test printer's queue.
    Ayar::yazici = yazici.kuyruk();
    // The expected ticket below is built at this same width of 58.
    Ayar::genislik = 58;
    oturumAc("kasiyer");
    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    MasaKarti* karo = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
        if (k->text() == "Masa 1") karo = k;
    ASSERT_NE(karo, nullptr);
    bul::tikla(karo);
    ASSERT_TRUE(test::bekle([this] { return panel() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Siparis", panel()));
    auto* ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor(); }));

    // Kasarli Pide, Buyuk, with Sucuk.
    bul::tikla(bul::dugme("Kasarli Pide", ekran));
    auto* d = secenekDiyalogu();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Buyuk", d));
    bul::tikla(bul::dugme("Sucuk", bul::hepsi<SecenekDiyalogu>().value(0)));
    // The price shown already includes the Buyuk size and the Sucuk extra.
    EXPECT_TRUE(bul::gorunur("255.00 TL", bul::hepsi<SecenekDiyalogu>().value(0)));
    bul::tikla(bul::dugme("Sepete Ekle", bul::hepsi<SecenekDiyalogu>().value(0)));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->sepet().size() == 1; }));
    // Cay has no options: straight into the cart.
    bul::tikla(bul::dugme("Cay", ekran));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->sepet().size() == 2; }));

    QPointer<SiparisEkran> izle(ekran);
    // The ticket prints the time it was sent, so the time is taken just before the order goes out
    // and used to build the expected bytes.
    const QString saat = Yazici::_saat();
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    // Order entry closes once the order is accepted, and the QPointer turns null when the screen
    // is destroyed.
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }, 20000));

    const Json satirlar =
        Json::parse(R"([{"adet":1,"urun":"Kasarli Pide","varyasyon":"Buyuk","ekstralar":"Sucuk","not":""},
                                          {"adet":1,"urun":"Cay","varyasyon":null,"ekstralar":null,"not":""}])");
    const QByteArray beklenen = *fis::mutfakFisi(58, satirlar, "Masa 1", saat);
    // Reads exactly as many bytes as the expected ticket, then compares them byte for byte.
    const QByteArray alinan = yazici.alinan(beklenen.size());
    EXPECT_EQ(alinan, beklenen);

    // Back on the floor the panel shows the bill as the service holds it.
    ASSERT_TRUE(test::bekle([this] { return panel() && bul::gorunur("275.00 TL", panel()); }, 10000));
    EXPECT_TRUE(bul::gorunur("1x Kasarli Pide (Buyuk)", panel()));
    EXPECT_TRUE(bul::gorunur("+ Sucuk", panel()));
    EXPECT_TRUE(bul::gorunur("1x Cay", panel()));
    EXPECT_TRUE(bul::gorunur("255.00", panel()));
    EXPECT_TRUE(bul::gorunur("20.00", panel()));
}
