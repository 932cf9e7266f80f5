// The bill panel on the floor: lines, paid marks, totals, printing and its inputs.
#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/yedek_powershell.h"

#include <QPointer>
#include <QScrollBar>

namespace {

// The lines cover every paid form the panel must read: 1, 0, true, false and absent. Extras are
// null, absent, empty or text. toplam is 137.5 while the lines sum to 30 + 37.5 + 10 + 5 + 20 =
// 102.5, so the panel's total can be told apart from a sum of its lines.
const Json adisyonCevabi = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":137.5,"kalemler":[
    {"id":1,"urun":"Ayran","varyasyon":"Buyuk","ekstralar":null,"adet":2,"fiyat":15,"odendi":1,"kdv_orani":10},
    {"id":2,"urun":"Kofte","varyasyon":"","ekstralar":"Sogan, Aci","not":"az pismis","adet":3,"fiyat":12.5,"odendi":0},
    {"id":3,"urun":"Cay","adet":1,"fiyat":10,"odendi":true},
    {"id":4,"urun":"Su","adet":1,"fiyat":5,"odendi":false},
    {"id":5,"urun":"Pilav","ekstralar":"","adet":1,"fiyat":20}]})");

// A missing label gives false, so a lookup that found nothing fails the comparison instead of
// crashing.
bool ustuCizili(const QLabel* e) {
    return e && e->font().strikeOut();
}

}  // namespace

class AdisyonPanelTest : public KatTest {
protected:
    quint32 mesajRengi() const { return pencere->mesajCubugu()->renk(); }
};

// A bill answer with only ok and no lines gives the empty state with a zero total. Both print
// buttons are absent and Odeme is disabled, while ordering and moving the table stay enabled.
TEST_F(AdisyonPanelTest, BosAdisyon) {
    katiAc();
    auto* p = masaSec("Masa 1", Json{{"ok", true}});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(bul::gorunur("Henuz siparis yok", p));
    EXPECT_TRUE(bul::gorunur("0.00 TL", p));
    EXPECT_TRUE(bul::gorunur("TOPLAM", p));
    EXPECT_EQ(bul::dugme("Mutfak Fisi", p), nullptr);
    EXPECT_EQ(bul::dugme("Adisyon", p), nullptr);
    EXPECT_FALSE(bul::dugme("Odeme", p)->isEnabled());
    EXPECT_TRUE(bul::dugme("Siparis", p)->isEnabled());
    EXPECT_TRUE(bul::dugme("Masa Tasi", p)->isEnabled());
    EXPECT_TRUE(bul::gorunur("Masa 1", p));
}

TEST_F(AdisyonPanelTest, SatirlarOdenmisIsaretiVeTutarlar) {
    katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    ASSERT_NE(p, nullptr);
    struct D {
        const char* metin;
        const char* tutar;
        bool odendi;
    };
    // Amounts are adet × fiyat, for example 3 × 12.5 = 37.50. The variation appears in parentheses
    // only when it is non-empty, so Kofte's "" shows plain "3x Kofte".
    const D satirlar[] = {{"2x Ayran (Buyuk)", "30.00", true},
                          {"3x Kofte", "37.50", false},
                          {"1x Cay", "10.00", true},
                          {"1x Su", "5.00", false},
                          {"1x Pilav", "20.00", false}};
    for (const D& d : satirlar) {
        QLabel* metin = bul::etiket(d.metin, p);
        ASSERT_NE(metin, nullptr) << d.metin;
        EXPECT_EQ(ustuCizili(metin), d.odendi) << d.metin;
        EXPECT_EQ(bul::yaziRengi(metin) == tema::renk(renk::gri), d.odendi) << d.metin;
        // The amount and the badge are searched within the text label's parent, so they belong to
        // the same row.
        QLabel* tutar = bul::etiket(d.tutar, metin->parentWidget());
        ASSERT_NE(tutar, nullptr) << d.tutar;
        EXPECT_EQ(ustuCizili(tutar), d.odendi);
        EXPECT_EQ(bul::etiket("Odendi", metin->parentWidget()) != nullptr, d.odendi) << d.metin;
    }
    // The paid badge itself is neither struck through nor grey, unlike the rest of its row.
    QLabel* rozet = bul::etiket("Odendi", bul::etiket("1x Cay", p)->parentWidget());
    EXPECT_FALSE(ustuCizili(rozet));
    EXPECT_EQ(bul::yaziRengi(rozet), tema::renk(renk::yesil));
    QLabel* ekstra = bul::etiket("+ Sogan, Aci", p);
    ASSERT_NE(ekstra, nullptr);
    EXPECT_EQ(bul::yaziRengi(ekstra), tema::renk(renk::amber));
    // Null, absent and empty extras produce no "+ " line, so Kofte's is the only one.
    const auto etiketler = bul::hepsi<QLabel>(p);
    EXPECT_EQ(std::count_if(etiketler.begin(), etiketler.end(), [](QLabel* e) { return e->text().startsWith("+ "); }),
              1);
    // The total is the service's, not a sum of the lines.
    EXPECT_TRUE(bul::gorunur("137.50 TL", p));
    EXPECT_NE(bul::dugme("Mutfak Fisi", p), nullptr);
    EXPECT_NE(bul::dugme("Adisyon", p), nullptr);
    EXPECT_TRUE(bul::dugme("Odeme", p)->isEnabled());
}

TEST_F(AdisyonPanelTest, EkranGoruntusuSeciliMasaVeCagrilar) {
    // Two open calls make the header read "2 Cagri".
    katCevaplari(ornekMasalar(), Json::parse(R"([{"id":1,"tip":"hesap","masa":"Masa 3","saat":"14:05"},
                                                 {"id":2,"tip":"garson","masa":"Bahce 1","saat":"14:07"}])"));
    katiAc();
    masaSec("Masa 2", adisyonCevabi);
    EXPECT_TRUE(bul::gorunur("2 Cagri"));
    bul::ekranGoruntusu(pencere.get(), "kat_adisyon_paneli");
}

// Ayar::yazici is not set in this test. Both print buttons then refuse in red, and PowerShell is
// never run.
TEST_F(AdisyonPanelTest, YaziciYokkenUyari) {
    YedekPowerShell yedek;
    katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    for (const char* dugme : {"Adisyon", "Mutfak Fisi"}) {
        // Hiding the bar first keeps the first button's message from passing as the second one's.
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme(dugme, p));
        EXPECT_EQ(mesaj(), "Once yazici secin (ust menu yazici ikonu)") << dugme;
        EXPECT_EQ(mesajRengi(), renk::kirmizi);
    }
    EXPECT_TRUE(yedek.cagrilar().isEmpty());
}

TEST_F(AdisyonPanelTest, AdisyonYazdirBeklemedeFisi) {
    YedekPowerShell yedek;
    Ayar::yazici = "Kasa Yazicisi";
    Ayar::genislik = 58;
    katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    // The receipt's time is read somewhere between once and sonra. If a minute boundary falls in
    // between, either value is accepted.
    const QString once = Yazici::_saat();
    bul::tikla(bul::dugme("Adisyon", p));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    const QString sonra = Yazici::_saat();
    EXPECT_EQ(mesaj(), "Adisyon yazdirildi");
    EXPECT_EQ(mesajRengi(), renk::yesil);
    const auto gonderilen = yedek.gonderilenler();
    ASSERT_EQ(gonderilen.size(), 1);
    // Every line, paid ones included; subtotal and total both the bill's total; no discount.
    const Json kalemler = adisyonCevabi["kalemler"];
    EXPECT_TRUE(gonderilen[0] ==
                    *fis::musteriFisi(58, "Deniz Lokanta", kalemler, "Masa 2", "BEKLEMEDE", 137.5, 137.5, 0, once) ||
                gonderilen[0] ==
                    *fis::musteriFisi(58, "Deniz Lokanta", kalemler, "Masa 2", "BEKLEMEDE", 137.5, 137.5, 0, sonra));
    // The third PowerShell argument carries the chosen printer name in single quotes.
    EXPECT_TRUE(yedek.cagrilar()[0].argumanlar.value(2).contains("'Kasa Yazicisi'"));
}

TEST_F(AdisyonPanelTest, MutfakFisiVeYazdirmaHatasi) {
    YedekPowerShell yedek;
    Ayar::yazici = "Mutfak";
    katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    const QString saat = Yazici::_saat();
    bul::tikla(bul::dugme("Mutfak Fisi", p));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Mutfak fisi yazdirildi");
    ASSERT_EQ(yedek.gonderilenler().size(), 1);
    // The expected ticket is built at width 80, although Ayar::genislik is not set in this test.
    const auto beklenen = *fis::mutfakFisi(80, adisyonCevabi["kalemler"], "Masa 2", saat);
    EXPECT_EQ(yedek.gonderilenler()[0], beklenen);

    // With PowerShell answering False, the same print is reported as failed, in red.
    yedek.cevap("False\r\n");
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Mutfak Fisi", p));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Yazdirma hatasi");
    EXPECT_EQ(mesajRengi(), renk::kirmizi);
}

// Closing the panel clears the selection and reloads the tables, which shows as a higher
// masalar.php count. The panel is gone and the floor asks for a table again.
TEST_F(AdisyonPanelTest, KapatSecimiKaldirir) {
    auto* ekran = katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    const int onceki = servis->sayi("masalar.php");
    bul::tikla(bul::dugme("Kapat", p));
    ASSERT_TRUE(test::bekle([&] { return !ekran->secim().has_value() && !ekran->yukleniyor(); }));
    EXPECT_GT(servis->sayi("masalar.php"), onceki);
    EXPECT_EQ(ekran->panel(), nullptr);
    EXPECT_TRUE(bul::gorunur("Bir masa secin"));
}

TEST_F(AdisyonPanelTest, SiparisEkraniKapaninca_AdisyonYenilenir) {
    auto* ekran = katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    // An empty menu lets the order screen open without any products.
    servis->get("menu.php", {{"ok", true}, {"kategoriler", Json::array()}});
    bul::tikla(bul::dugme("Siparis", p));
    ASSERT_TRUE(test::bekle([&] { return qobject_cast<SiparisEkran*>(pencere->ustEkran()) != nullptr; }));
    EXPECT_TRUE(bul::gorunur("Masa 2 - Siparis Ekle"));
    // The bill served after the order screen closes differs only in its total, so "150.00 TL"
    // proves the panel reloaded. The final query shows it asked for table 2.
    Json yeni = adisyonCevabi;
    yeni["toplam"] = 150;
    servis->get("adisyon.php", yeni);
    const int adisyonOnce = servis->sayi("adisyon.php");
    bul::tikla(bul::dugme("Geri"));
    test::olaylar(100);
    // Back from the order screen the window stands at one screen, and the reload does not push
    // another.
    EXPECT_EQ(pencere->derinlik(), 1);
    ASSERT_TRUE(test::bekle([&] { return servis->sayi("adisyon.php") > adisyonOnce && !ekran->yukleniyor(); }));
    ASSERT_TRUE(test::bekle([&] { return ekran->panel() && bul::gorunur("150.00 TL", ekran->panel()); }));
    EXPECT_EQ(pencere->derinlik(), 1);
    EXPECT_EQ(servis->son("adisyon.php").sorgu, "masa=2");
}

// A dropped connection on reload leaves the selected bill as it was, still at 137.5.
TEST_F(AdisyonPanelTest, YenilemeBasarisizsaOncekiAdisyonKalir) {
    auto* ekran = katiAc();
    masaSec("Masa 2", adisyonCevabi);
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("GET", "adisyon.php", {kopuk});
    bekleme::sessiz(ekran->_onYenile());
    // The second request is the refresh; the first came from selecting the table.
    ASSERT_TRUE(servis->bekle("adisyon.php", 2));
    test::olaylar(100);
    ASSERT_TRUE(ekran->secim());
    EXPECT_EQ((*ekran->secim())["adisyon"]["toplam"], 137.5);
}

// The bar overlaps the panel's area, yet none of the four buttons intersects it, and each stays on
// top.
TEST_F(AdisyonPanelTest, MesajCubuguDugmeleriOrtmez) {
    katiAc();
    auto* p = masaSec("Masa 2", adisyonCevabi);
    ::mesaj(QStringLiteral("Siparis gonderildi"), renk::yesil);
    test::olaylar(30);
    ASSERT_TRUE(bul::ustte(pencere->mesajCubugu()));
    const QRect cubuk = bul::ekranYeri(pencere->mesajCubugu());
    for (const char* ad : {"Siparis", "Odeme", "Mutfak Fisi", "Adisyon"}) {
        QAbstractButton* d = bul::dugme(ad, p);
        ASSERT_NE(d, nullptr) << ad;
        EXPECT_FALSE(bul::ekranYeri(d).intersects(cubuk)) << ad;
        EXPECT_TRUE(bul::ustte(d)) << ad;
    }
}

// 30 lines at 10 each give a total of 300 and a list tall enough to scroll. The 30 ms call
// interval makes the poll fire many times during the test.
TEST_F(AdisyonPanelTest, AyniGirdilerleYenidenCizilmezYeriniKorur) {
    Json kalemler = Json::array();
    for (int i = 0; i < 30; ++i)
        kalemler.push_back({{"id", i + 1}, {"urun", "Urun " + std::to_string(i + 1)}, {"adet", 1}, {"fiyat", 10}});
    Json uzun{{"ok", true}, {"adisyon_id", 9}, {"toplam", 300}, {"kalemler", kalemler}};
    KasaEkran::cagriAraligi = std::chrono::milliseconds(30);
    katiAc();
    auto* p = masaSec("Masa 2", uzun);
    auto* liste = p->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    // Waiting until the range exceeds 300 keeps setValue(300) from being clamped.
    ASSERT_TRUE(test::bekle([liste] { return liste->verticalScrollBar()->maximum() > 300; }));
    liste->verticalScrollBar()->setValue(300);
    // A line in view there.
    QPointer<QLabel> satir = bul::hepsi<QLabel>(liste).value(0);
    ASSERT_NE(satir, nullptr);
    // The call poll redraws the floor again and again: the panel and its rows stay as they are.
    const int once = servis->sayi("cagri_liste.php");
    // Three more polls are enough redraws to show that the same row widget survives them and the
    // scroll position is untouched.
    ASSERT_TRUE(servis->bekle("cagri_liste.php", once + 3));
    test::olaylar(30);
    EXPECT_FALSE(satir.isNull());
    EXPECT_EQ(liste->verticalScrollBar()->value(), 300);
    // New inputs (one more line) redraw the rows in the same list, at the same place.
    kalemler.push_back({{"id", 31}, {"urun", "Urun 31"}, {"adet", 1}, {"fiyat", 10}});
    servis->get("adisyon.php", Json{{"ok", true}, {"adisyon_id", 9}, {"toplam", 310}, {"kalemler", kalemler}});
    test::calistir(kat()->_onYenile());
    // The floor's reload shows its panel anew; the new panel of the same table keeps the place.
    ASSERT_TRUE(test::bekle([&] {
        auto* l = kat()->panel() ? kat()->panel()->findChild<SatirListesi*>() : nullptr;
        // 31 rows shows the panel was built from the new answer, not the old one.
        return l && l->sayi() == 31;
    }));
    liste = kat()->panel()->findChild<SatirListesi*>();
    ASSERT_TRUE(test::bekle([liste] { return liste->verticalScrollBar()->value() == 300; }));
    // The interval goes back to 8000 ms once the check is done.
    KasaEkran::cagriAraligi = std::chrono::milliseconds(8000);
}
