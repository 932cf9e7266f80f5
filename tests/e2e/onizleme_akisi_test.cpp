// The receipt printer on the screen against the reference service: a cash payment with the screen
// chosen opens the receipt's window, with the drawer pulse it would send.
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "printing/fis_kagidi.h"
#include "printing/fis_onizleme_diyalogu.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/e2e/uctan_uca.h"

using test::calistir;

// Each preview test runs as the owner, logged in after the base fixture's setup.
class OnizlemeAkisiTest : public UctanUcaTest {
protected:
    void SetUp() override {
        UctanUcaTest::SetUp();
        oturumAc("sahip");
    }
};

TEST_F(OnizlemeAkisiTest, NakitOdemeFisiEkrandaAcilir) {
    // EKRAN shows the receipt in a window instead of sending it to a printer; with the drawer on,
    // the window also reports the drawer pulse.
    Ayar::yazici = Yazici::EKRAN;
    Ayar::paraCekmecesi = true;
    // An order of one Kola at 60 for Masa 4.
    Json kalem = Json::object();
    kalem["urun_id"] = json::id(urun("Kola"));
    kalem["adet"] = 1;
    kalem["not"] = "";
    kalem["varyasyon_id"] = 0;
    kalem["ekstra_ids"] = Json::array();
    // The order is placed straight through the service, so the test starts from an occupied table
    // without using order entry.
    const Json cevap = calistir(Api::siparisGonder(json::id(masa("Masa 4")), Json::array({kalem})));
    ASSERT_TRUE(json::dogruMu(cevap, "ok")) << cevap.dump();

    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    MasaKarti* karo = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
        if (k->text() == "Masa 4") karo = k;
    ASSERT_NE(karo, nullptr);
    bul::tikla(karo);
    ASSERT_TRUE(test::bekle([&] { return panel() && json::metin(panel()->masa(), "ad") == "Masa 4"; }));
    bul::tikla(bul::dugme("Odeme", panel()));
    auto* d = bul::ilk<OdemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    // Cash is the dialog's default, so no type chip is clicked.
    EXPECT_EQ(d->tip(), "nakit");
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));

    auto* fis = bul::ilk<FisOnizlemeDiyalogu>();
    ASSERT_NE(fis, nullptr);
    // The preview is not modal, so the payment goes on and its message arrives while the preview
    // window is still open.
    EXPECT_FALSE(fis->isModal());
    // The receipt's text lines: the business name first, then the table name.
    const QStringList satirlar = fis->kagit()->kagit().metin();
    const QString isletme = json::metin(*Api::kullanici(), "isletme_ad");
    EXPECT_EQ(satirlar.value(0), isletme);
    EXPECT_EQ(satirlar.value(1), "Masa 4");
    EXPECT_TRUE(satirlar.contains("TOPLAM 60.00 TL")) << satirlar.join('\n').toStdString();
    EXPECT_TRUE(satirlar.contains("Odeme: nakit"));
    EXPECT_TRUE(bul::gorunur("Para cekmecesi acildi", fis));
    // The payment message arrives after the preview has opened, so the test waits for it.
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->metin().startsWith("Odeme alindi"); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Odeme alindi: 60.00 TL");
    bul::ekranGoruntusu(fis, "uctan_uca_fis_onizleme");
}
