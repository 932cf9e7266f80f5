// A service outage on the floor: the sign in the top bar comes and goes with the requests,
// the call loop goes on (slower) and brings the calls back by itself, and nothing that
// failed is sent again.
#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/baglanti_gostergesi.h"
#include "kit/mesaj_cubugu.h"
#include "service/baglanti.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/support/kat_fixture.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {
const Json kesintideCagrilar = Json::parse(R"([{"id":5,"tip":"hesap","masa":"Masa 3","saat":"14:05"},
                                      {"id":6,"tip":"su","saat":"14:07"}])");
const Json kesintiAdisyonu = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":137.5,"kalemler":[
    {"id":11,"urun":"Adana Kebap","adet":1,"fiyat":120,"odendi":0,"kdv_orani":10},
    {"id":12,"urun":"Kola","adet":1,"fiyat":17.5,"odendi":0,"kdv_orani":20}]})");
}  // namespace

class KesintiTest : public KatTest {
protected:
    void SetUp() override {
        KatTest::SetUp();
        m_aralik = KasaEkran::cagriAraligi;
        KasaEkran::cagriAraligi = 40ms;
        baglanti::azamiAralik = 320ms;
    }
    void TearDown() override {
        KasaEkran::cagriAraligi = m_aralik;
        KatTest::TearDown();
    }
    bool isaretVar() { return bul::gorunur(BaglantiGostergesi::metin()); }
    std::chrono::milliseconds m_aralik;
};

TEST_F(KesintiTest, CagriRozetiServisDonuncaKendiGelir) {
    auto* ekran = katiAc();
    EXPECT_FALSE(isaretVar());
    EXPECT_EQ(bul::dugme("2 Cagri"), nullptr);

    servis->durdur();
    ASSERT_TRUE(test::bekle([&] { return isaretVar(); }));
    // The loop goes on through the outage, pausing longer each time up to the ceiling.
    std::vector<std::chrono::milliseconds> beklemeler;
    ASSERT_TRUE(test::bekle([&] {
        if (beklemeler.empty() || beklemeler.back() != ekran->cagriBeklemesi())
            beklemeler.push_back(ekran->cagriBeklemesi());
        return ekran->cagriBeklemesi() == 320ms;
    }));
    EXPECT_EQ(beklemeler.back(), 320ms);
    EXPECT_TRUE(std::is_sorted(beklemeler.begin(), beklemeler.end()));
    EXPECT_GE(beklemeler.size(), 2u);
    bul::ekranGoruntusu(pencere.get(), "kat_servise_ulasilamiyor");

    // Guests call meanwhile; the service comes back: the badge follows without a reload.
    katCevaplari(ornekMasalar(), kesintideCagrilar);
    servis->devamEt();
    bool yukledi = false;
    ASSERT_TRUE(test::bekle([&] {
        yukledi = yukledi || ekran->yukleniyor();
        return bul::dugme("2 Cagri") != nullptr;
    }));
    EXPECT_FALSE(isaretVar());
    EXPECT_EQ(ekran->cagriBeklemesi(), 40ms);
    EXPECT_FALSE(yukledi);
    EXPECT_FALSE(ekran->yukleniyor());
}

TEST_F(KesintiTest, KopanOdemeTekrarGonderilmez) {
    katiAc();
    masaSec("Masa 2", kesintiAdisyonu);
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}});
    bul::tikla(bul::dugme("Odeme"));
    ASSERT_TRUE(test::bekle([] { return !bul::hepsi<OdemeDiyalogu>().isEmpty(); }));
    QPointer<OdemeDiyalogu> d = bul::hepsi<OdemeDiyalogu>().value(0);
    // The network drops: the payment reaches the service but its answer never comes back,
    // and the call polls find nothing either.
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("POST", "odeme.php", {kopuk});
    servis->cevapla("GET", "cagri_liste.php", {kopuk});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(servis->bekle("odeme.php"));
    ASSERT_TRUE(test::bekle([&] { return isaretVar(); }));
    // Left to the cashier, who is told to check: the dialog closes (the bill's reload waits for
    // the service like every other request).
    ASSERT_TRUE(test::bekle([&] { return d.isNull(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Baglanti hatasi: odeme durumunu kontrol edin");

    // The service answers again: the next poll clears the sign; the payment is not resent.
    katCevaplari();
    ASSERT_TRUE(test::bekle([&] { return !isaretVar(); }));
    const int yoklama = servis->sayi("cagri_liste.php");
    ASSERT_TRUE(servis->bekle("cagri_liste.php", yoklama + 3));
    EXPECT_EQ(servis->sayi("odeme.php"), 1);
}

TEST_F(KesintiTest, GonderilemeyenSiparisSiparisEkranindaGorunur) {
    katiAc();
    masaSec("Masa 2", kesintiAdisyonu);
    servis->get("menu.php", Json::parse(R"({"ok":true,"kategoriler":[{"ad":"Icecek","urunler":[
        {"id":7,"ad":"Ayran","fiyat":15}]}]})"));
    servis->get("urun_secenek.php", {{"ok", true}, {"varyasyonlar", Json::array()}, {"ekstralar", Json::array()}});
    bul::tikla(bul::dugme("Siparis"));
    auto* ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor(); }));
    QAbstractButton* ayran = nullptr;
    for (auto* b : bul::hepsi<QAbstractButton>(ekran))
        if (b->text() == "Ayran") ayran = b;
    ASSERT_NE(ayran, nullptr);
    bul::tikla(ayran);
    ASSERT_TRUE(test::bekle([&] { return ekran->sepet().size() == 1; }));

    servis->durdur();
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    // The floor is covered: order entry's own bar says why nothing happened.
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur(BaglantiGostergesi::metin(), ekran); }));
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Siparisi Gonder", ekran)->isEnabled(); }));
    EXPECT_EQ(ekran->sepet().size(), 1u);
    EXPECT_EQ(pencere->ustEkran(), ekran);

    katCevaplari();
    servis->devamEt();
    const int yoklama = servis->sayi("cagri_liste.php");
    // The floor's loop goes on under order entry and finds the service again.
    ASSERT_TRUE(servis->bekle("cagri_liste.php", yoklama + 2));
    ASSERT_TRUE(test::bekle([&] { return !bul::gorunur(BaglantiGostergesi::metin(), ekran); }));
    EXPECT_EQ(servis->sayi("siparis.php"), 0);
    EXPECT_EQ(ekran->sepet().size(), 1u);
}

TEST_F(KesintiTest, CevapVarsaDonguHizindaKalir) {
    // An answer that is not JSON fails the poll, but the service is there: no sign, no slowing.
    auto* ekran = katiAc();
    SahteServis::Cevap html;
    html.icerikTipi = "text/html";
    html.govde = "<html>bakim</html>";
    servis->cevapla("GET", "cagri_liste.php", {html});
    const int once = servis->sayi("cagri_liste.php");
    ASSERT_TRUE(servis->bekle("cagri_liste.php", once + 4));
    EXPECT_EQ(ekran->cagriBeklemesi(), 40ms);
    EXPECT_FALSE(isaretVar());
    // And the loop takes the calls up again as soon as they are readable.
    katCevaplari(ornekMasalar(), kesintideCagrilar);
    EXPECT_TRUE(test::bekle([&] { return bul::dugme("2 Cagri") != nullptr; }));
}
