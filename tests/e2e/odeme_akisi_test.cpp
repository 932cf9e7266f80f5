// Taking money and reshaping bills on the real floor against the reference service.
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/ozet_satiri.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/masa_tasi_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "settlement/urun_bol_diyalogu.h"
#include "tests/e2e/uctan_uca.h"
#include "tests/printing/test_yazici.h"

#include <QComboBox>
#include <QPointer>

using test::calistir;

// Shared steps for the payment tests. SetUp logs in as the owner before any test body runs, ac
// opens the window and waits for the floor, sec picks a table on the floor, and dolu asks the
// service, not the screen, whether a table is occupied.
class OdemeAkisiTest : public UctanUcaTest {
protected:
    void SetUp() override {
        UctanUcaTest::SetUp();
        // Runs after the base fixture's setup, so each test starts with the owner's session
        // already open.
        oturumAc("sahip");
    }
    void ac() {
        pencereAc();
        // Waits until the floor exists and has finished loading, so the table cards that sec
        // searches for are present.
        ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    }
    void sec(const QString& masaAdi) {
        MasaKarti* karo = nullptr;
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == masaAdi && !qobject_cast<QDialog*>(k->window())) karo = k;
        ASSERT_NE(karo, nullptr) << masaAdi.toStdString();
        bul::tikla(karo);
        // The wait matches on the table's name, so a panel still showing an earlier table does not
        // end it.
        ASSERT_TRUE(test::bekle(
            [&] { return panel() && !kat()->yukleniyor() && json::metin(panel()->masa(), "ad") == masaAdi; }));
    }
    // Reads the table's durum from the service through masa(ad) and compares it with "dolu".
    bool dolu(const QString& ad) { return json::metinEsit(masa(ad), "durum", "dolu"); }
};

// One figure for the money: 1.125 % of 340.00 is 3.825, so 3.83 off. The dialog shows the kurus the
// service charges and the receipt prints (it used to show 336.18 and charge 336.17).
TEST_F(OdemeAkisiTest, YarimKurusluIskontoEkrandaTahsilatteFisteAyni) {
    TestYazici yazici;
    ASSERT_TRUE(yazici.start()) << yazici.hata().toStdString();
    // Sends the customer receipt to the private test printer's queue so its bytes can be read
    // back.
    Ayar::yazici = yazici.kuyruk();
    siparis("Masa 1", {"Adana Kebap", "Kola"});  // 340.00
    ac();
    sec("Masa 1");
    bul::tikla(bul::dugme("Odeme", panel()));
    auto* d = bul::ilk<OdemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    auto* tip = bul::hepsi<QComboBox>(d).value(0);
    tip->setCurrentIndex(tip->findText("Yuzde %"));
    // The value is typed with a decimal comma, as the owner would type it; the expected -3.83
    // needs it read as 1.125.
    bul::alan("Deger", d)->setText("1,125");
    // Returns the value text of the first visible summary row with this label, and an empty string
    // when there is none; hidden rows are skipped.
    auto satirDegeri = [d](const QString& etiket) {
        for (auto* satir : bul::hepsi<OzetSatiri>(d))
            if (satir->isVisible() && satir->etiket()->text() == etiket) return satir->deger()->text();
        return QString();
    };
    // The summary is filled in after the value is typed, so the three figures are read only once
    // the Iskonto row has a value.
    ASSERT_TRUE(test::bekle([&] { return !satirDegeri("Iskonto").isEmpty(); }));
    EXPECT_EQ(satirDegeri("Ara Toplam"), "340.00 TL");
    EXPECT_EQ(satirDegeri("Iskonto"), "-3.83 TL");
    EXPECT_EQ(satirDegeri("NET"), "336.17 TL");
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }, 20000));
    EXPECT_EQ(mesaj(), "Odeme alindi: 336.17 TL");
    const QByteArray fis = yazici.alinan();  // the whole job
    for (const char* parca : {"340.00", "-3.83", "336.17 TL"}) EXPECT_TRUE(fis.contains(parca)) << parca;
}

// The receipt of a payment with a discount and points adds up: Ara Toplam 340.00 - Iskonto 49.00
// (34.00 off and 150 points worth 15.00) = TOPLAM 291.00.
TEST_F(OdemeAkisiTest, YuzdeIskontoVePuanlaOdemeFisiToplanir) {
    TestYazici yazici;
    ASSERT_TRUE(yazici.start()) << yazici.hata().toStdString();
    Ayar::yazici = yazici.kuyruk();
    siparis("Masa 1", {"Adana Kebap", "Kola"});  // 280 at 10 %, 60 at 20 %
    ac();
    sec("Masa 1");
    bul::tikla(bul::dugme("Odeme", panel()));
    auto* d = bul::ilk<OdemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::alan("Telefon (05XX...)", d)->setText("05321234567");
    bul::tikla(bul::dugme("Bul", d));
    // The points button only makes sense once the phone lookup has found the customer.
    ASSERT_TRUE(test::bekle([d] { return d->musteri().has_value(); }));
    // 150 points take 15.00 off; with the 10 % (34.00) that makes the 49.00 discount, and 340.00 -
    // 49.00 = 291.00.
    bul::tikla(bul::dugme("150 puani kullan (-15 TL)", d));
    auto* tip = bul::hepsi<QComboBox>(d).value(0);
    tip->setCurrentIndex(tip->findText("Yuzde %"));
    bul::alan("Deger", d)->setText("10");
    // The receipt prints the time, and the clock may change during the payment, so the expected
    // bytes are built for the time both before and after it.
    const QString once = Yazici::_saat();
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }, 20000));
    const QString sonra = Yazici::_saat();
    EXPECT_EQ(mesaj(), "Odeme alindi: 291.00 TL");

    const Json satirlar =
        Json::parse(R"([{"urun":"Adana Kebap","varyasyon":"Normal","adet":1,"fiyat":280.0,"kdv_orani":10},
                                          {"urun":"Kola","varyasyon":"","adet":1,"fiyat":60.0,"kdv_orani":20}])");
    const QString isletme = json::metin(*Api::kullanici(), "isletme_ad");
    auto beklenen = [&](const QString& saat) {
        // Width 80, subtotal 340.0, total 291.0, discount 49.0 and payment type "nakit", the same
        // figures as the message.
        return *fis::musteriFisi(80, isletme, satirlar, "Masa 1", "nakit", 340.0, 291.0, 49.0, saat);
    };
    // Reads as many bytes as the expected receipt holds; either timestamp gives a match.
    const QByteArray alinan = yazici.alinan(beklenen(once).size());
    EXPECT_TRUE(alinan == beklenen(once) || alinan == beklenen(sonra)) << alinan.toHex().toStdString();
    // The three figures as printed, read back from the bytes.
    for (const char* parca : {"340.00", "-49.00", "291.00 TL"}) EXPECT_TRUE(alinan.contains(parca)) << parca;
    // After a full payment the floor clears its selection and reloads; only then does the service
    // show the table as free.
    ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_FALSE(dolu("Masa 1"));
}

TEST_F(OdemeAkisiTest, UceEsitBolunenHesapUcuncuPaydaKapanir) {
    siparis("Masa 5", {"Sutlac", "Cay"});  // 90 + 20 = 110
    ac();
    sec("Masa 5");
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    // One press makes the three people the shares below assume.
    bul::tikla(bul::dugme("Artir", d));
    // 110.00 among three: the button names each share as the service records it, in kurus that
    // add up to the bill.
    const std::pair<const char*, const char*> paylar[] = {{"36.67 Tahsil", "Odendi. Kalan: 73.33 TL"},
                                                         {"36.66 Tahsil", "Odendi. Kalan: 36.67 TL"}};
    // Pays the first two shares. 110.00 is split as 36.67 + 36.66 + 36.67, so after each share
    // 73.33 and then 36.67 remain, and the table stays occupied while money is owed.
    for (const auto& [dugme, beklenen] : paylar) {
        // With the bar hidden, the wait below ends only on the message for this payment, not on
        // the previous one.
        pencere->mesajCubugu()->hide();
        ASSERT_TRUE(test::bekle([&] { return bul::dugme(dugme, d) != nullptr; })) << beklenen;
        bul::tikla(bul::dugme(dugme, d));
        ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); })) << beklenen;
        EXPECT_EQ(mesaj(), beklenen);
        EXPECT_TRUE(dolu("Masa 5"));
    }
    pencere->mesajCubugu()->hide();
    // The last share is 36.67 again, and it closes the bill.
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("36.67 Tahsil", d) != nullptr; }));
    bul::tikla(bul::dugme("36.67 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hesap tamamen odendi"; }));
    ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_FALSE(dolu("Masa 5"));
}

TEST_F(OdemeAkisiTest, UruneGoreBolmeKalanlarlaYenidenAcilir) {
    siparis("Masa 6", {"Cay", "Lahmacun", "Sutlac"});
    ac();
    sec("Masa 6");
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Urune Gore Bol (kim ne yedi)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<UrunBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    // Watched from the start: its reopened successor may be allocated at the same address.
    QPointer<UrunBolDiyalogu> eski(d);
    // Pays only the Cay (20.00); with Lahmacun and Sutlac left, 180.00 remains.
    bul::tikla(bul::dugme("1x Cay", d));
    bul::tikla(bul::dugme("Tahsil Et", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Odendi. Kalan: 180.00 TL"; }));
    UrunBolDiyalogu* yeni = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        yeni = bul::hepsi<UrunBolDiyalogu>().value(0);
        // The QPointer becomes null only when the old dialog is destroyed, so a new dialog at the
        // same address is not mistaken for the old one.
        return !eski && yeni;
    }));
    // In the reopened dialog the item already paid is disabled and marked Odendi.
    EXPECT_FALSE(bul::dugme("1x Cay", yeni)->isEnabled());
    EXPECT_NE(bul::etiket("Odendi", yeni), nullptr);
    bul::tikla(bul::dugme("1x Lahmacun", yeni));
    bul::tikla(bul::dugme("1x Sutlac", yeni));
    EXPECT_TRUE(bul::gorunur("Secilen: 180.00 TL", yeni));
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Tahsil Et", yeni));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hesap tamamen odendi"; }));
    ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_FALSE(dolu("Masa 6"));
    // Once the bill is closed, no split dialog is left open.
    EXPECT_TRUE(bul::hepsi<UrunBolDiyalogu>().isEmpty());
}

TEST_F(OdemeAkisiTest, TasimaVeBirlestirme) {
    siparis("Masa 7", {"Cay"});
    ac();
    sec("Masa 7");
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    auto* d = bul::ilk<MasaTasiDiyalogu>();
    ASSERT_NE(d, nullptr);
    MasaKarti* hedef = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(d))
        if (k->text() == "Masa 8") hedef = k;
    ASSERT_NE(hedef, nullptr);
    // An empty target offers "Tasi", which moves the bill; a target that already has a bill shows
    // "Birlestir" below.
    EXPECT_EQ(hedef->altYazi(), "Tasi");
    bul::tikla(hedef);
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Islem tamam"; }));
    ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_FALSE(dolu("Masa 7"));
    EXPECT_TRUE(dolu("Masa 8"));

    sec("Masa 8");
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    d = bul::ilk<MasaTasiDiyalogu>();
    for (auto* k : bul::hepsi<MasaKarti>(d))
        if (k->text() == "Masa 3") hedef = k;
    EXPECT_EQ(hedef->altYazi(), "Birlestir");
    pencere->mesajCubugu()->hide();
    bul::tikla(hedef);
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Islem tamam"; }));
    ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_FALSE(dolu("Masa 8"));
    // The merge is checked at the service: Masa 3's bill must now hold the Cay that came from Masa
    // 8.
    const Json birlesik = calistir(Api::adisyon(json::id(masa("Masa 3"))));
    bool cayVar = false;
    for (const Json& k : birlesik["kalemler"]) cayVar = cayVar || json::metin(k, "urun") == "Cay";
    EXPECT_TRUE(cayVar);
}
