/*
 * Extends the till fixture with floor scenarios. SetUp registers the default table and call-list
 * answers, katiAc logs in and waits for the first load, and masaSec registers a bill answer before
 * clicking a table tile and waiting for its panel.
 */
#include "tests/support/kat_fixture.h"

#include "app/kasa_app.h"
#include "kit/masa_karti.h"

void KatTest::SetUp() {
    // The base SetUp runs first because it creates servis, which the answers are registered on.
    KasaTest::SetUp();
    katCevaplari();
}

Json KatTest::ornekMasalar() {
    return Json::parse(R"([
        {"id":1,"ad":"Masa 1","bolge":"Salon","durum":"bos","toplam":0,"hesap_istendi":false},
        {"id":2,"ad":"Masa 2","bolge":"Salon","durum":"dolu","toplam":137.5,"hesap_istendi":false},
        {"id":3,"ad":"Masa 3","bolge":"Salon","durum":"dolu","toplam":60,"hesap_istendi":true},
        {"id":4,"ad":"Bahce 1","bolge":"Bahce","durum":"bos","toplam":0,"hesap_istendi":false}])");
}

void KatTest::katCevaplari(const Json& masalar, const Json& cagrilar) {
    servis->get("masalar.php", {{"ok", true}, {"masalar", masalar}});
    servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", cagrilar}});
}

KasaEkran* KatTest::katiAc(const Json& kullanici) {
    girisYap(kullanici);
    pencereAc();
    auto* ekran = kat();
    EXPECT_NE(ekran, nullptr);
    EXPECT_TRUE(test::bekle([ekran] { return ekran && !ekran->yukleniyor(); }));
    return ekran;
}

AdisyonPanel* KatTest::masaSec(const QString& ad, const Json& adisyon) {
    // The bill answer is set before the click so it is ready for any request the click makes.
    servis->get("adisyon.php", adisyon);
    MasaKarti* karo = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
        if (k->text() == ad) karo = k;
    EXPECT_NE(karo, nullptr) << ad.toStdString();
    bul::tikla(karo);
    auto* ekran = kat();
    EXPECT_TRUE(test::bekle([ekran] { return ekran->panel() && !ekran->yukleniyor(); }));
    return ekran->panel();
}

AdisyonPanel* KatTest::panel() const {
    return kat() ? kat()->panel() : nullptr;
}

KasaEkran* KatTest::kat() const {
    if (!pencere) return nullptr;
    // The floor may be covered by other screens; it is still there.
    const auto ekranlar = pencere->findChildren<KasaEkran*>();
    return ekranlar.isEmpty() ? nullptr : ekranlar.first();
}
