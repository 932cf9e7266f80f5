// Order entry driven by its visible texts: menu, options dialog, cart and sending.
#include "front/siparis_ekran.h"

#include <QScrollArea>
#include <QScrollBar>
#include "app/kasa_app.h"
#include "front/secenek_diyalogu.h"
#include "kit/kutu_akisi.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/yedek_powershell.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Pizza (7), Lahmacun (8) and Ayran (3) are the ids that later show up in the options query and in
// the sent order body; Lahmacun's 45.5 checks that prices are shown with two decimals.
const Json menuCevabi = Json::parse(R"({"ok":true,"kategoriler":[
    {"ad":"Pizzalar","urunler":[{"id":7,"ad":"Pizza","fiyat":50},{"id":8,"ad":"Lahmacun","fiyat":45.5}]},
    {"ad":"Icecekler","urunler":[{"id":3,"ad":"Ayran","fiyat":15}]}]})");

// Checked price examples: Pizza 50 with Kucuk (-5) gives 45.00 and with Orta (0) gives 50.00;
// Kucuk plus Mantar (4) and Sucuk (3) gives 52.00.
const Json pizzaSecenekleri = Json::parse(R"({"ok":true,
    "varyasyonlar":[{"id":1,"ad":"Kucuk","fark":-5},{"id":2,"ad":"Orta","fark":0}],
    "ekstralar":[{"id":10,"ad":"Sucuk","fiyat":3},{"id":11,"ad":"Mantar","fiyat":4}]})");

// An options answer with no variations and no extras; the tests expect the product to go straight
// into the cart with no dialog.
const Json seceneksiz = Json::parse(R"({"ok":true,"varyasyonlar":[],"ekstralar":[]})");

// 40 categories of 25 products: "Urun 1" to "Urun 1000".
Json buyukMenu() {
    // Builds a 1000-product menu, far more than fit on one screen, for the tests on making tiles
    // only when they come into view.
    Json kategoriler = Json::array();
    for (int k = 0; k < 40; ++k) {
        Json urunler = Json::array();
        // Ids and names run from 1 to 1000 with no gaps: category k holds k*25+1 to k*25+25, so
        // the last one (k=39, u=25) is 1000.
        for (int u = 1; u <= 25; ++u)
            urunler.push_back({{"id", k * 25 + u}, {"ad", "Urun " + std::to_string(k * 25 + u)}, {"fiyat", 10}});
        kategoriler.push_back({{"ad", "Kategori " + std::to_string(k + 1)}, {"urunler", urunler}});
    }
    return {{"ok", true}, {"kategoriler", kategoriler}};
}

}  // namespace

// Fixture helpers reach the order screen the way a user does (floor, table, "Siparis" button) and
// read its state back through widgets and the screen's cart.
class SiparisEkranTest : public KatTest {
protected:
    // The menu answer is registered before the floor opens, so the screen's menu request finds it;
    // Masa 2's bill id 9 is the adisyon_id the send test later expects in the body.
    SiparisEkran* ac(const Json& menu = menuCevabi) {
        servis->get("menu.php", menu);
        katiAc();
        masaSec("Masa 2", Json{{"ok", true}, {"adisyon_id", 9}, {"toplam", 0}});
        bul::tikla(bul::dugme("Siparis", panel()));
        // qobject_cast gives nullptr when the top screen is not a SiparisEkran, which the
        // non-fatal EXPECT_NE reports.
        auto* ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // Returns only after loading has ended, so callers can look for product tiles at once.
        EXPECT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor(); }));
        return ekran;
    }
    QAbstractButton* urun(const QString& ad) { return bul::dugme(ad, pencere->ustEkran()); }
    // Polls until the first options dialog exists; QList::value(0) gives nullptr on an empty list,
    // so d stays null if the wait runs out.
    SecenekDiyalogu* diyalogBekle() {
        SecenekDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<SecenekDiyalogu>().value(0)) != nullptr; });
        return d;
    }
    // Reads the cart total label by its object name "sepetToplami".
    QString sepetToplami() { return pencere->ustEkran()->findChild<QLabel*>("sepetToplami")->text(); }
    // Sets an empty options answer and then waits for the cart to grow past its earlier size,
    // because the product is added only after the asynchronous options reply; callers check the
    // resulting size themselves.
    void seceneksizEkle(const QString& ad) {
        servis->get("urun_secenek.php", seceneksiz);
        const int once = static_cast<int>(qobject_cast<SiparisEkran*>(pencere->ustEkran())->sepet().size());
        bul::tikla(urun(ad));
        test::bekle(
            [&] { return static_cast<int>(qobject_cast<SiparisEkran*>(pencere->ustEkran())->sepet().size()) > once; });
    }
};

// A fresh screen shows the table title, both category headers, an empty cart at 0.00 TL and a
// disabled send button.
TEST_F(SiparisEkranTest, MenuKategorilereGore) {
    auto* ekran = ac();
    EXPECT_TRUE(bul::gorunur("Masa 2 - Siparis Ekle"));
    EXPECT_TRUE(bul::gorunur("Pizzalar", ekran));
    EXPECT_TRUE(bul::gorunur("Icecekler", ekran));
    ASSERT_NE(urun("Lahmacun"), nullptr);
    EXPECT_TRUE(bul::gorunur("Sepet bos", ekran));
    EXPECT_EQ(sepetToplami(), "0.00 TL");
    EXPECT_FALSE(bul::dugme("Siparisi Gonder", ekran)->isEnabled());
}

TEST_F(SiparisEkranTest, SeceneksizUrunDogrudanSepete) {
    auto* ekran = ac();
    seceneksizEkle("Lahmacun");
    // "urun=8" is Lahmacun's id from menuCevabi, so the options query names the tapped product.
    EXPECT_EQ(servis->son("urun_secenek.php").sorgu, "urun=8");
    EXPECT_TRUE(bul::hepsi<SecenekDiyalogu>().isEmpty());
    ASSERT_EQ(ekran->sepet().size(), 1u);
    // With no variations the cart line's variation id is 0 and its extras list is empty.
    EXPECT_EQ(ekran->sepet()[0].varyasyonId, 0);
    EXPECT_TRUE(ekran->sepet()[0].ekstraIds.empty());
    EXPECT_TRUE(bul::gorunur("Lahmacun", ekran));
    EXPECT_TRUE(bul::gorunur("45.50", ekran));
    EXPECT_EQ(sepetToplami(), "45.50 TL");
    EXPECT_TRUE(bul::dugme("Siparisi Gonder", ekran)->isEnabled());
    // Saves a screenshot of the filled cart under "siparis_sepeti".
    bul::ekranGoruntusu(pencere.get(), "siparis_sepeti");
}

// Walks through the options dialog: the price labels for each variation and extra, a live price
// that updates as choices change, and the cart line built from the choices.
TEST_F(SiparisEkranTest, SecenekDiyalogu_FiyatVeSepetSatiri) {
    auto* ekran = ac();
    servis->get("urun_secenek.php", pizzaSecenekleri);
    bul::tikla(urun("Pizza"));
    auto* d = diyalogBekle();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Pizza");
    EXPECT_TRUE(bul::gorunur("Boy / Secenek", d));
    EXPECT_TRUE(bul::gorunur("Ekstralar", d));
    EXPECT_TRUE(bul::gorunur("-5 TL", d));
    EXPECT_TRUE(bul::gorunur("+0 TL", d));
    EXPECT_TRUE(bul::gorunur("+3 TL", d));
    // The first variation is chosen from the start.
    auto* kucuk = qobject_cast<QRadioButton*>(bul::dugme("Kucuk", d));
    ASSERT_NE(kucuk, nullptr);
    // Kucuk is the first variation and starts checked, so the opening price is already 50 - 5 =
    // 45.00.
    EXPECT_TRUE(kucuk->isChecked());
    EXPECT_TRUE(bul::gorunur("45.00 TL", d));
    // Extras in tick order: Mantar then Sucuk.
    bul::tikla(bul::dugme("Mantar", d));
    bul::tikla(bul::dugme("Sucuk", d));
    EXPECT_TRUE(bul::gorunur("52.00 TL", d));
    bul::tikla(bul::dugme("Sepete Ekle", d));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->sepet().size() == 1; }));
    const auto& s = ekran->sepet()[0];
    EXPECT_DOUBLE_EQ(s.fiyat, 52.0);
    EXPECT_EQ(s.varyasyonId, 1);
    // Extra ids keep tick order (Mantar 11, then Sucuk 10), not the order in the answer.
    EXPECT_EQ(s.ekstraIds, (std::vector<qint64>{11, 10}));
    EXPECT_TRUE(bul::gorunur("Pizza (Kucuk)", ekran));
    EXPECT_TRUE(bul::gorunur("+Mantar, Sucuk", ekran));
    EXPECT_TRUE(bul::gorunur("52.00", ekran));
    // Adding closes the dialog.
    EXPECT_TRUE(bul::hepsi<SecenekDiyalogu>().isEmpty());
}

TEST_F(SiparisEkranTest, SecenekDiyaloguIptalEklemez) {
    auto* ekran = ac();
    servis->get("urun_secenek.php", pizzaSecenekleri);
    bul::tikla(urun("Pizza"));
    auto* d = diyalogBekle();
    ASSERT_NE(d, nullptr);
    // Orta (fark 0) brings the price back to 50.00 before the dialog is cancelled.
    bul::tikla(bul::dugme("Orta", d));
    EXPECT_TRUE(bul::gorunur("50.00 TL", bul::hepsi<SecenekDiyalogu>().value(0)));
    bul::tikla(bul::dugme("Iptal", bul::hepsi<SecenekDiyalogu>().value(0)));
    // Events are processed so that any add triggered by the cancel would have happened before the
    // cart is checked.
    test::olaylar(50);
    EXPECT_TRUE(ekran->sepet().empty());
}

// An ok:false options answer opens no dialog, adds nothing and shows no message, even though it
// carries an error text.
TEST_F(SiparisEkranTest, ReddedilenSeceneklerHicbirSeyEklemez) {
    auto* ekran = ac();
    servis->get("urun_secenek.php", {{"ok", false}, {"hata", "Urun pasif"}});
    bul::tikla(urun("Pizza"));
    ASSERT_TRUE(servis->bekle("urun_secenek.php"));
    test::olaylar(100);
    EXPECT_TRUE(ekran->sepet().empty());
    EXPECT_TRUE(bul::hepsi<SecenekDiyalogu>().isEmpty());
    EXPECT_EQ(mesaj(), "");
}

// The same product tapped twice gives two separate cart lines; 15 + 15 + 45.5 = 75.50.
TEST_F(SiparisEkranTest, AyniUrunIkiSatirVeCikarma) {
    auto* ekran = ac();
    seceneksizEkle("Ayran");
    seceneksizEkle("Ayran");
    seceneksizEkle("Lahmacun");
    ASSERT_EQ(ekran->sepet().size(), 3u);
    EXPECT_EQ(sepetToplami(), "75.50 TL");
    QList<QAbstractButton*> cikarlar;
    for (auto* b : bul::hepsi<QAbstractButton>(ekran))
        if (b->toolTip() == "Sepetten cikar") cikarlar << b;
    ASSERT_EQ(cikarlar.size(), 3);
    // Removing the second line (one Ayran) keeps the order of the others and leaves 15 + 45.5 =
    // 60.50.
    bul::tikla(cikarlar[1]);
    ASSERT_EQ(ekran->sepet().size(), 2u);
    EXPECT_EQ(ekran->sepet()[0].ad, "Ayran");
    EXPECT_EQ(ekran->sepet()[1].ad, "Lahmacun");
    EXPECT_EQ(sepetToplami(), "60.50 TL");
}

// Pizza gets Kucuk by default plus Sucuk only, so the body carries varyasyon_id 1 and ekstra_ids
// [10]; Ayran goes with 0 and [].
TEST_F(SiparisEkranTest, GonderimGovdesiMutfakFisiVeKapanis) {
    YedekPowerShell yedek;
    Ayar::yazici = "Mutfak Yazicisi";
    auto* ekran = ac();
    QPointer<SiparisEkran> izle(ekran);
    servis->get("urun_secenek.php", pizzaSecenekleri);
    bul::tikla(urun("Pizza"));
    auto* d = diyalogBekle();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Sucuk", d));
    bul::tikla(bul::dugme("Sepete Ekle", bul::hepsi<SecenekDiyalogu>().value(0)));
    seceneksizEkle("Ayran");
    servis->post("siparis.php", {{"ok", true}});
    // The bill request count is taken before sending, so the reload on returning to the floor can
    // be seen as an increase.
    const int adisyonOnce = servis->sayi("adisyon.php");
    // The time text is taken before sending so the expected kitchen receipt is built with the same
    // time as the printed one.
    const QString saat = Yazici::_saat();
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    // QPointer turns null once the screen is deleted, so a successful send closes the order
    // screen.
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    EXPECT_EQ(servis->son("siparis.php").govde,
              R"({"masa_id":2,"kalemler":[{"urun_id":7,"adet":1,"not":"","varyasyon_id":1,"ekstra_ids":[10]},)"
              R"({"urun_id":3,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}],"adisyon_id":9})");
    EXPECT_EQ(mesaj(), "Siparis gonderildi");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    // Seen, not only set: the floor that came back is not drawn over it.
    test::olaylar(30);
    EXPECT_TRUE(bul::ustte(pencere->mesajCubugu()));
    ASSERT_EQ(yedek.gonderilenler().size(), 1);
    // Ayran's variation and extras are null on the receipt, while Pizza's are its chosen names.
    const Json fisSatirlari =
        Json::parse(R"([{"adet":1,"urun":"Pizza","varyasyon":"Kucuk","ekstralar":"Sucuk","not":""},
                                             {"adet":1,"urun":"Ayran","varyasyon":null,"ekstralar":null,"not":""}])");
    // Exactly one print job goes out, and it matches an 80-wide kitchen receipt for Masa 2.
    EXPECT_EQ(yedek.gonderilenler()[0], *fis::mutfakFisi(80, fisSatirlari, "Masa 2", saat));
    // Back on the floor, the panel reloads the bill.
    EXPECT_TRUE(test::bekle([&] { return servis->sayi("adisyon.php") > adisyonOnce; }));
}

// With automatic kitchen printing on but no printer name set in this test, the order is still sent
// and no PowerShell call is made.
TEST_F(SiparisEkranTest, YaziciYokkenFisYokAmaGonderilir) {
    YedekPowerShell yedek;
    Ayar::otoMutfak = true;
    auto* ekran = ac();
    QPointer<SiparisEkran> izle(ekran);
    seceneksizEkle("Ayran");
    servis->post("siparis.php", {{"ok", true}});
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    EXPECT_EQ(mesaj(), "Siparis gonderildi");
    EXPECT_TRUE(yedek.cagrilar().isEmpty());
}

// With a printer set but automatic kitchen printing off, a successful send prints nothing.
TEST_F(SiparisEkranTest, OtoMutfakKapaliysaFisYok) {
    YedekPowerShell yedek;
    Ayar::yazici = "Mutfak";
    Ayar::otoMutfak = false;
    auto* ekran = ac();
    QPointer<SiparisEkran> izle(ekran);
    seceneksizEkle("Ayran");
    servis->post("siparis.php", {{"ok", true}});
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    EXPECT_TRUE(yedek.cagrilar().isEmpty());
}

// A rejected order shows the service's error text in red, keeps the cart and the screen, and
// enables the send button again.
TEST_F(SiparisEkranTest, ReddedilenSiparisSepetiKorur) {
    auto* ekran = ac();
    seceneksizEkle("Ayran");
    servis->post("siparis.php", {{"ok", false}, {"hata", "Masa kapali"}});
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Masa kapali");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_EQ(ekran->sepet().size(), 1u);
    EXPECT_EQ(pencere->ustEkran(), ekran);
    EXPECT_TRUE(bul::dugme("Siparisi Gonder", ekran)->isEnabled());

    // Without an error text the message falls back to "Hata"; the bar is hidden first so the wait
    // is not met by the earlier message.
    servis->post("siparis.php", {{"ok", false}});
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Hata");
}

TEST_F(SiparisEkranTest, CiftDokunusIkiSiparisGondermez) {
    auto* ekran = ac();
    seceneksizEkle("Ayran");
    // The answer is held back 300 ms, which keeps the first send pending while the second tap and
    // the direct call are tried.
    servis->post("siparis.php", {{"ok", false}, {"hata", "Yogunluk"}}, 300);
    auto* gonder = bul::dugme("Siparisi Gonder", ekran);
    bul::tikla(gonder);
    EXPECT_FALSE(gonder->isEnabled());  // waiting for the answer
    bul::tikla(gonder);
    bekleme::sessiz(ekran->_gonder());  // even a direct second call sends nothing
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    // Only one request reached the service despite the three attempts, and the button comes back
    // once the answer arrives.
    EXPECT_EQ(servis->sayi("siparis.php"), 1);
    EXPECT_TRUE(bul::dugme("Siparisi Gonder", ekran)->isEnabled());

    // A request that can't be completed frees the button and keeps the cart, silently.
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("POST", "siparis.php", {kopuk});
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    ASSERT_TRUE(servis->bekle("siparis.php", 2));
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Siparisi Gonder", ekran)->isEnabled(); }));
    EXPECT_EQ(ekran->sepet().size(), 1u);
    EXPECT_EQ(mesaj(), "");
}

// When the menu request gets no answer the loading indicator stays up, and the back button still
// returns to the floor (depth 1).
TEST_F(SiparisEkranTest, MenuGelmezseGostergeKalir) {
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("GET", "menu.php", {kopuk});
    katiAc();
    masaSec("Masa 2", Json{{"ok", true}});
    bul::tikla(bul::dugme("Siparis", panel()));
    auto* ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_TRUE(servis->bekle("menu.php"));
    test::olaylar(100);
    EXPECT_TRUE(ekran->yukleniyor());
    EXPECT_FALSE(bul::hepsi<Yukleniyor>(ekran).isEmpty());
    bul::tikla(bul::dugme("Geri"));
    EXPECT_TRUE(test::bekle([&] { return pencere->derinlik() == 1; }));
}

// Twenty-five lines make the cart list scroll; adding a line and removing the fourth one must both
// leave the scroll position at 200.
TEST_F(SiparisEkranTest, SepetSatirEklenipCikarilincaYeriniKorur) {
    auto* ekran = ac();
    for (int i = 0; i < 25; ++i) seceneksizEkle("Ayran");
    auto* alan = ekran->findChild<QScrollArea*>("sepetListesi");
    ASSERT_NE(alan, nullptr);
    ASSERT_TRUE(test::bekle([alan] { return alan->verticalScrollBar()->maximum() > 200; }));
    alan->verticalScrollBar()->setValue(200);
    seceneksizEkle("Lahmacun");
    test::olaylar(30);
    EXPECT_EQ(alan->verticalScrollBar()->value(), 200);
    QList<QAbstractButton*> cikarlar;
    for (auto* b : bul::hepsi<QAbstractButton>(ekran))
        if (b->toolTip() == "Sepetten cikar") cikarlar << b;
    bul::tikla(cikarlar.value(3));
    test::olaylar(30);
    EXPECT_EQ(ekran->sepet().size(), 25u);
    EXPECT_EQ(alan->verticalScrollBar()->value(), 200);
}

// The back arrow never throws away an unsent cart without asking; an empty cart leaves at once.
TEST_F(SiparisEkranTest, GeriGonderilmemisSepetiSorar) {
    auto* ekran = ac();
    QPointer<SiparisEkran> izle(ekran);
    seceneksizEkle("Ayran");
    ASSERT_EQ(ekran->sepet().size(), 1u);
    bul::tikla(bul::dugme("Geri", ekran));
    OnayDiyalogu* soru = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; }));
    EXPECT_TRUE(bul::gorunur("Sepetteki urunler gonderilmedi. Sepet silinsin ve cikilsin mi?", soru));
    EXPECT_EQ(bul::hepsi<OnayDiyalogu>().size(), 1);
    // A second tap of the arrow while asked asks nothing more.
    bul::tikla(bul::dugme("Geri", ekran));
    EXPECT_EQ(bul::hepsi<OnayDiyalogu>().size(), 1);
    bul::tikla(bul::dugme("Iptal", soru));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OnayDiyalogu>().isEmpty(); }));
    EXPECT_EQ(pencere->ustEkran(), ekran);
    EXPECT_EQ(ekran->sepet().size(), 1u);

    // Confirming with "Sil ve Cik" closes the screen back to the floor and sends no order.
    bul::tikla(bul::dugme("Geri", ekran));
    ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; }));
    bul::tikla(bul::dugme("Sil ve Cik", soru));
    ASSERT_TRUE(test::bekle([&] { return pencere->derinlik() == 1 && izle.isNull(); }));
    EXPECT_EQ(servis->sayi("siparis.php"), 0);
}

// A big menu: tiles exist for what is in view (and a row around it) only; scrolling, the arrows and
// a resize make the ones that come into view, and a tile made so is tapped like any other.
TEST_F(SiparisEkranTest, BuyukMenuYalnizGorunenKartlarla) {
    auto* ekran = ac(buyukMenu());
    auto* akis = ekran->findChild<KutuAkisi*>();
    ASSERT_NE(akis, nullptr);
    QWidget* gorunum = akis->viewport();
    // Only product tiles are counted: category headers start with "Kategori", not "Urun ".
    const auto kartlar = [&] {
        QList<QAbstractButton*> sonuc;
        for (auto* b : bul::hepsi<QAbstractButton>(ekran))
            if (b->text().startsWith("Urun ")) sonuc << b;
        return sonuc;
    };
    const auto adlar = [&] {
        QStringList sonuc;
        for (auto* b : kartlar()) sonuc << b->text();
        return sonuc;
    };
    // Made tiles stand in the view or in the row reaching into it from either side, none over another.
    const auto yerindeler = [&] {
        // The allowed area reaches 200 px above and below the viewport, so the row on each side
        // that is made ahead of time is accepted.
        const QRect alan = gorunum->rect().adjusted(0, -200, 0, 200);
        QList<QRect> yerler;
        for (auto* b : kartlar()) {
            const QRect r(b->mapTo(gorunum, QPoint(0, 0)), b->size());
            if (!alan.contains(r)) return false;
            for (const QRect& o : yerler)
                if (o.intersects(r)) return false;
            yerler << r;
        }
        // An empty list counts as a failure, so a view with no tiles cannot pass.
        return !yerler.isEmpty();
    };
    ASSERT_TRUE(test::bekle([&] { return bul::cizildi(ekran); }));
    EXPECT_TRUE(adlar().contains("Urun 1"));
    EXPECT_FALSE(adlar().contains("Urun 1000"));
    // Under 100 of the 1000 tiles exist at the top of the menu.
    EXPECT_LT(kartlar().size(), 100);
    EXPECT_TRUE(yerindeler());

    // The wheel scrolls the menu, and the bar takes it to the end.
    const QPointF yer(gorunum->width() / 2.0, gorunum->height() / 2.0);
    // An angle delta of -120 is one wheel notch downward.
    QWheelEvent teker(yer, gorunum->mapToGlobal(yer), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(gorunum, &teker);
    EXPECT_GT(akis->verticalScrollBar()->value(), 0);
    // At the bottom the last product has a tile and the first one has none, so tiles are made and
    // removed as the view moves.
    akis->verticalScrollBar()->setValue(akis->verticalScrollBar()->maximum());
    EXPECT_TRUE(adlar().contains("Urun 1000"));
    EXPECT_TRUE(bul::gorunur("Kategori 40", ekran));
    EXPECT_FALSE(adlar().contains("Urun 1"));
    EXPECT_TRUE(yerindeler());

    // The search brings the first product found in view, far up as it is; the arrows go on from
    // there, row by row, the view following.
    QLineEdit* arama = bul::alan("Urun ara", ekran);
    // The lowercase search still highlights "Urun 5" as the first match.
    arama->setText("urun 5");
    EXPECT_EQ(ekran->vurgulu(), "Urun 5");
    // Twelve down-arrow presses move the highlight several rows on; the checks below need its tile
    // to exist and to sit wholly inside the viewport.
    for (int i = 0; i < 12; ++i) QTest::keyClick(arama, Qt::Key_Down);
    const QString vurgulu = ekran->vurgulu();
    EXPECT_NE(vurgulu, "Urun 5");
    ASSERT_TRUE(adlar().contains(vurgulu));
    for (auto* b : kartlar()) {
        if (b->text() == vurgulu) {
            EXPECT_TRUE(gorunum->rect().contains(QRect(b->mapTo(gorunum, QPoint(0, 0)), b->size())))
                << vurgulu.toStdString();
        }
    }
    // While the search is active, every tile that exists contains a '5', so non-matching products
    // are not shown.
    for (const QString& ad : adlar()) EXPECT_TRUE(ad.contains('5')) << ad.toStdString();

    // A narrower window: fewer tiles a row, none left where the old rows stood.
    arama->clear();
    // After the search is cleared and the window is narrowed, tiles must be laid out again with no
    // overlap and nothing left in the old rows.
    pencere->resize(1024, 768);
    ASSERT_TRUE(test::bekle([&] { return gorunum->width() < 700 && bul::cizildi(ekran); }));
    EXPECT_TRUE(yerindeler());

    // A tile made after the resize adds its own product, id 1000, like any other.
    seceneksizEkle("Urun 1000");
    ASSERT_EQ(ekran->sepet().size(), 1u);
    EXPECT_EQ(ekran->sepet()[0].urunId, 1000);
}
