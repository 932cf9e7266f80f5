// An order sent from order entry reaches the kitchen user's display; "Basla" then
// "Hazir" takes it off. The service refuses kitchen operations to users without the right.
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "front/giris_ekran.h"
#include "front/mutfak_ekran.h"
#include "front/siparis_ekran.h"
#include "service/api.h"
#include "tests/e2e/uctan_uca.h"

using test::calistir;

class MutfakAkisiTest : public UctanUcaTest {};

TEST_F(MutfakAkisiTest, SiparisMutfakEkranindaBaslaVeHazir) {
    oturumAc("kasiyer");
    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    MasaKarti* karo = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
        if (k->text() == "Teras 2") karo = k;
    bul::tikla(karo);
    ASSERT_TRUE(test::bekle([this] { return panel() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Siparis", panel()));
    auto* siparis = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_NE(siparis, nullptr);
    ASSERT_TRUE(test::bekle([siparis] { return !siparis->yukleniyor(); }));
    bul::tikla(bul::dugme("Sutlac", siparis));
    ASSERT_TRUE(test::bekle([siparis] { return siparis->sepet().size() == 1; }));
    QPointer<SiparisEkran> izle(siparis);
    bul::tikla(bul::dugme("Siparisi Gonder", siparis));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));

    // The cashier has no kitchen display; the kitchen user logs in on the same till.
    EXPECT_EQ(bul::dugme("Mutfak Ekrani"), nullptr);
    bul::tikla(bul::dugme("Cikis"));
    ASSERT_TRUE(test::bekle([this] { return qobject_cast<GirisEkran*>(pencere->ustEkran()) != nullptr; }));
    bul::alan("Kullanici Adi")->setText("mutfak");
    bul::alan("Sifre")->setText("mutfak123");
    bul::tikla(bul::dugme("Giris Yap"));
    // The kitchen's account may not use the till: its kitchen display opens by itself.
    MutfakEkran* mutfak = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (mutfak = qobject_cast<MutfakEkran*>(pencere->ustEkran())) != nullptr; }, 15000));
    ASSERT_TRUE(test::bekle([mutfak] { return !mutfak->ilkYukleme() && !mutfak->korumada(); }));
    auto kart = [this]() -> QWidget* {
        QLabel* e = bul::etiket("1x Sutlac", pencere.get());
        return e ? e->parentWidget() : nullptr;
    };
    ASSERT_NE(kart(), nullptr);
    EXPECT_TRUE(bul::gorunur("Teras 2", kart()));
    bul::tikla(bul::dugme("Basla", kart()));
    ASSERT_TRUE(test::bekle([&] { return kart() && !bul::dugme("Basla", kart()); }));
    EXPECT_NE(bul::dugme("Hazir", kart()), nullptr);
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Hazir", kart())->isEnabled() && !mutfak->korumada(); }));
    bul::tikla(bul::dugme("Hazir", kart()));
    ASSERT_TRUE(test::bekle([&] { return kart() == nullptr; }));
}

TEST_F(MutfakAkisiTest, YetkisizKullaniciMutfagaErisemez) {
    oturumAc("kasiyer");
    Json kalem = Json::parse(R"({"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]})");
    kalem["urun_id"] = json::id(urun("Cay"));
    ASSERT_TRUE(json::dogruMu(calistir(Api::siparisGonder(json::id(masa("Masa 9")), Json::array({kalem}))), "ok"));
    oturumAc("mutfak");
    const Json liste = calistir(Api::mutfakListe());
    ASSERT_FALSE(liste.empty());
    oturumAc("garson");  // the waiter preset has no kitchen permission
    EXPECT_TRUE(calistir(Api::mutfakListe()).empty());
    // Called directly, the service refuses the state change: the list stays as it was.
    for (const Json& k : liste) calistir(Api::mutfakDurum(json::id(k), "hazir"));
    oturumAc("mutfak");
    EXPECT_EQ(calistir(Api::mutfakListe()).size(), liste.size());
}
