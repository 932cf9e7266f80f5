// The floor driven by its visible texts against the fake service.
#include "front/kasa_ekran.h"
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "front/giris_ekran.h"
#include "front/mutfak_ekran.h"
#include "service/ayar.h"
#include "service/baglanti.h"
#include "service/api.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <algorithm>

#include <QScrollBar>
#include <QToolButton>

namespace {

// Five sample tables, one for each tile case: Masa 1 is free, Masa 2 is occupied with 245.5, Bahce
// 1 asks for the bill, Paket has no region and no total, and Masa 3's "Dolu" differs from "dolu"
// only in case. The tests expect Masa 3 to be drawn as a free table.
const Json ornekMasalar = Json::parse(R"([
    {"id":1,"ad":"Masa 1","bolge":"Salon","durum":"bos","toplam":0,"hesap_istendi":false},
    {"id":2,"ad":"Masa 2","bolge":"Salon","durum":"dolu","toplam":245.5,"hesap_istendi":false},
    {"id":3,"ad":"Bahce 1","bolge":"Bahce","durum":"dolu","toplam":80,"hesap_istendi":true},
    {"id":4,"ad":"Paket","durum":"bos"},
    {"id":5,"ad":"Masa 3","bolge":"Salon","durum":"Dolu","toplam":10}])");

}  // namespace

// The helpers share the fake service and window from KasaTest. Call kat before ac or before a
// reload, because the floor loads whatever answers were registered last.
class KasaEkranTest : public KasaTest {
protected:
    // Registers answers for both GET requests the floor makes. Calling it again replaces them,
    // which is how tests change the floor between the first load and a press of Yenile.
    void kat(const Json& masalar = ornekMasalar, const Json& cagrilar = Json::array()) {
        servis->get("masalar.php", {{"ok", true}, {"masalar", masalar}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", cagrilar}});
    }
    // Logs in, opens the window and waits for the first load to finish. The default user has no
    // permission list but has a business name, which becomes the floor's title.
    KasaEkran* ac(const Json& kullanici = Json{{"rol", "kasiyer"}, {"isletme_ad", "Deniz Lokanta"}}) {
        girisYap(kullanici);
        pencereAc();
        // qobject_cast gives null when the top screen is not the floor. EXPECT_NE does not stop
        // the test, so callers may get null back.
        auto* ekran = qobject_cast<KasaEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        EXPECT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor(); }));
        return ekran;
    }
    // Returns the first tile whose visible text matches. Null means no tile with that text was
    // built, which the long-floor test relies on.
    MasaKarti* karo(const QString& ad) {
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == ad) return k;
        return nullptr;
    }
    // Collects every QLabel in the scrolled content, so the expectations assume region headings
    // are the only visible labels there.
    QStringList basliklar() {
        // Region headings in the table area, top to bottom.
        auto* ekran = pencere->ustEkran();
        auto* alan = ekran->findChild<QScrollArea*>();
        std::vector<std::pair<int, QString>> yerler;
        for (auto* e : alan->widget()->findChildren<QLabel*>())
            if (e->isVisibleTo(alan)) yerler.emplace_back(e->mapTo(alan->widget(), QPoint(0, 0)).y(), e->text());
        // Sorts by y only, so labels on the same row keep the order findChildren returned.
        std::stable_sort(yerler.begin(), yerler.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList sonuc;
        for (const auto& y : yerler) sonuc << y.second;
        return sonuc;
    }
};

TEST_F(KasaEkranTest, KarolarRenkVeBolgeler) {
    kat();
    ac();
    // Regions follow the order the list first names them, and the table with no region comes last
    // under an empty heading.
    EXPECT_EQ(basliklar(), (QStringList{"Salon", "Bahce", ""}));
    struct D {
        const char* ad;
        quint32 renk;
        const char* alt;
    };
    // The subtitle rounds the total, so 245.5 becomes "246 TL". Free tables, Masa 3 with "Dolu"
    // included, have no subtitle.
    const D beklenen[] = {{"Masa 1", renk::yesil, ""},
                          {"Masa 2", renk::kirmizi, "246 TL"},
                          {"Bahce 1", renk::amber, "80 TL"},
                          {"Paket", renk::yesil, ""},
                          {"Masa 3", renk::yesil, ""}};
    for (const D& d : beklenen) {
        MasaKarti* k = karo(d.ad);
        ASSERT_NE(k, nullptr) << d.ad;
        EXPECT_EQ(k->renk(), d.renk) << d.ad;
        EXPECT_EQ(k->altYazi(), d.alt) << d.ad;
        EXPECT_EQ(k->size(), QSize(130, 90));
    }
    // Within a region the tables keep their order.
    const auto salon = karo("Masa 1")->parentWidget();
    EXPECT_EQ(karo("Masa 3")->parentWidget(), salon);
    // Reading order is compared as y times 10000 plus x. The row decides first, and x only breaks
    // ties within a row while it stays below 10000.
    EXPECT_LT(karo("Masa 2")->x() + karo("Masa 2")->y() * 10000, karo("Masa 3")->x() + karo("Masa 3")->y() * 10000);
    // With nothing selected the panel shows its placeholder, and the title comes from the user's
    // isletme_ad.
    EXPECT_TRUE(bul::gorunur("Bir masa secin"));
    EXPECT_TRUE(bul::gorunur("Deniz Lokanta"));
    bul::ekranGoruntusu(pencere.get(), "kat_plani");
}

TEST_F(KasaEkranTest, BosListeBaslikYok) {
    kat(Json::array());
    ac();
    EXPECT_TRUE(basliklar().isEmpty());
    EXPECT_TRUE(bul::hepsi<MasaKarti>(pencere.get()).isEmpty());
}

TEST_F(KasaEkranTest, CagriRozeti) {
    kat(ornekMasalar,
        Json::parse(R"([{"id":1,"tip":"hesap","masa":"Masa 2","saat":"14:05"},{"id":2,"tip":"garson"}])"));
    ac();
    EXPECT_TRUE(bul::gorunur("2 Cagri"));
    // Reloading with an empty call list must remove the badge. The loop below also rules out any
    // leftover badge, such as one with a zero count.
    kat(ornekMasalar, Json::array());
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(test::bekle([this] { return !qobject_cast<KasaEkran*>(pencere->ustEkran())->yukleniyor(); }));
    EXPECT_FALSE(bul::gorunur("2 Cagri"));
    for (auto* d : bul::hepsi<QPushButton>(pencere.get())) EXPECT_FALSE(d->text().endsWith(" Cagri"));
}

TEST_F(KasaEkranTest, UstBarEylemleriYetkiyeGore) {
    struct D {
        Json kullanici;
        bool mutfak;
        const char* baslik;
    };
    // The kitchen button appears for the sef, whose permissions include mutfak_ekran, and for role
    // "sahip" even without a list. It does not appear for "Sahip" with a capital letter. The title
    // is isletme_ad when given, otherwise "Tormelan Kasa".
    const D durumlar[] = {
        {Json{{"rol", "kasiyer"}, {"yetkiler", {"kasa_kullan"}}}, false, "Tormelan Kasa"},
        {Json{{"rol", "sef"}, {"yetkiler", {"kasa_kullan", "mutfak_ekran"}}, {"isletme_ad", "Kebapci"}}, true, "Kebapci"},
        {Json{{"rol", "sahip"}}, true, "Tormelan Kasa"},
        {Json{{"rol", "Sahip"}}, false, "Tormelan Kasa"},
    };
    for (const D& d : durumlar) {
        kat();
        ac(d.kullanici);
        EXPECT_EQ(bul::dugme("Mutfak Ekrani") != nullptr, d.mutfak) << d.kullanici.dump();
        // The other four top bar buttons must appear for every one of these users.
        for (const char* her : {"Yazici Ayarlari", "Yenile", "Yonetim", "Cikis"})
            EXPECT_NE(bul::dugme(her), nullptr) << her;
        EXPECT_TRUE(bul::gorunur(d.baslik)) << d.baslik;
        // Closing the window lets the next case log in and open a fresh floor.
        pencere.reset();
    }
}

TEST_F(KasaEkranTest, TokenVarKullaniciYokBaslikVarsayilan) {
    // A stored token with no user record still opens the floor, with the default title and no
    // kitchen button.
    girisYap(nullptr);
    kat();
    pencereAc();
    ASSERT_NE(qobject_cast<KasaEkran*>(pencere->ustEkran()), nullptr);
    EXPECT_TRUE(bul::gorunur("Tormelan Kasa"));
    EXPECT_EQ(bul::dugme("Mutfak Ekrani"), nullptr);
}

TEST_F(KasaEkranTest, MasaSecimiAdisyonlaBirlikte) {
    kat();
    auto* ekran = ac();
    // The bill answer is registered before the click. Its adisyon_id of 77 ends up under the
    // selection's "adisyon" key, beside the table's own fields.
    servis->get("adisyon.php", {{"ok", true}, {"adisyon_id", 77}, {"kalemler", Json::array()}, {"toplam", 245.5}});
    bul::tikla(karo("Masa 2"));
    // A selection counts as done only when secim is set and the reload that follows it has
    // finished.
    ASSERT_TRUE(test::bekle([ekran] { return ekran->secim().has_value() && !ekran->yukleniyor(); }));
    // The request names the table by its id, masa=2, not by its name.
    EXPECT_EQ(servis->son("adisyon.php").sorgu, "masa=2");
    EXPECT_EQ((*ekran->secim())["adisyon"]["adisyon_id"], 77);
    EXPECT_EQ((*ekran->secim())["ad"], "Masa 2");
    EXPECT_TRUE(karo("Masa 2")->secili());
    EXPECT_FALSE(karo("Masa 1")->secili());
    // Selecting reloads the floor afterwards.
    EXPECT_GE(servis->sayi("masalar.php"), 2);
}

// Tiles are kept from one reload to the next: after a reload with other tables and regions, each
// tile shows, describes and opens the table now in its place, and none is left over.
TEST_F(KasaEkranTest, YeniYerlesimdeKaroKendiMasasiniAcar) {
    kat();
    auto* ekran = ac();
    // The new list drops Masa 1, Masa 2 and Paket, makes Masa 3 occupied, moves Bahce 1 (id 3) to
    // a new Teras region as free, and adds Teras 2.
    kat(Json::parse(R"([
        {"id":5,"ad":"Masa 3","bolge":"Salon","durum":"dolu","toplam":10},
        {"id":3,"ad":"Bahce 1","bolge":"Teras","durum":"bos"},
        {"id":9,"ad":"Teras 2","bolge":"Teras","durum":"bos"}])"));
    bul::tikla(bul::dugme("Yenile"));
    // Waiting until Teras 2 exists and Masa 1 is gone makes sure the new list is on screen.
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor() && karo("Teras 2") && !karo("Masa 1"); }));
    EXPECT_EQ(basliklar(), (QStringList{"Salon", "Teras"}));
    int gorunen = 0;
    // Tiles from the old layout may still exist but hidden, so only visible tiles are counted;
    // three tables give three.
    for (auto* k : bul::hepsi<MasaKarti>(pencere.get())) gorunen += k->isVisibleTo(pencere.get());
    EXPECT_EQ(gorunen, 3);
    EXPECT_EQ(karo("Masa 3")->renk(), renk::kirmizi);
    EXPECT_EQ(karo("Bahce 1")->renk(), renk::yesil);
    EXPECT_EQ(karo("Bahce 1")->accessibleDescription(), "bos");
    servis->get("adisyon.php", {{"ok", true}, {"toplam", 0}});
    bul::tikla(karo("Bahce 1"));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->secim() && !ekran->yukleniyor(); }));
    // The reused tile asks for id 3, the table now in its place, not for whatever it showed
    // before.
    EXPECT_EQ(servis->son("adisyon.php").sorgu, "masa=3");
    EXPECT_EQ((*ekran->secim())["ad"], "Bahce 1");
}

// A floor far longer than the window makes the tiles in view, not one per table; scrolling
// down brings the last tables' tiles, which open their own tables.
TEST_F(KasaEkranTest, UzunKatGorunenKadarKaroYapar) {
    Json masalar = Json::array();
    // 2000 free tables: ids 1 to 1000 in Salon, the rest in Teras.
    for (int i = 1; i <= 2000; ++i)
        masalar.push_back({{"id", i}, {"ad", "Masa " + std::to_string(i)}, {"bolge", i <= 1000 ? "Salon" : "Teras"},
                           {"durum", "bos"}});
    kat(masalar);
    auto* ekran = ac();
    // Only tiles for the visible part are built: more than none, fewer than 500, and none yet for
    // Masa 2000.
    const qsizetype yapilan = bul::hepsi<MasaKarti>(pencere.get()).size();
    EXPECT_GT(yapilan, 0);
    EXPECT_LT(yapilan, 500);
    EXPECT_EQ(karo("Masa 2000"), nullptr);
    auto* alan = ekran->findChild<QScrollArea*>();
    // Laid out in rows of several tiles, not one tall column.
    EXPECT_LT(alan->widget()->height(), 2000 * 102 / 3);
    // Scrolling to the end must build Masa 2000's tile and drop Masa 1's. Both headings still
    // count because basliklar does not depend on the scroll position.
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    ASSERT_TRUE(test::bekle([&] { return karo("Masa 2000") != nullptr && karo("Masa 2000")->isVisible(); }));
    EXPECT_EQ(karo("Masa 1"), nullptr);
    EXPECT_EQ(basliklar(), (QStringList{"Salon", "Teras"}));
    servis->get("adisyon.php", {{"ok", true}, {"toplam", 0}});
    bul::tikla(karo("Masa 2000"));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->secim() && !ekran->yukleniyor(); }));
    EXPECT_EQ(servis->son("adisyon.php").sorgu, "masa=2000");
}

TEST_F(KasaEkranTest, ReddedilenAdisyonSecmez) {
    kat();
    auto* ekran = ac();
    servis->get("adisyon.php", {{"ok", false}, {"hata", "Masa bulunamadi"}});
    bul::tikla(karo("Masa 1"));
    ASSERT_TRUE(servis->bekle("adisyon.php"));
    // Events run for a while after the request, so any late reaction to the refusal shows up
    // before the checks.
    test::olaylar(100);
    EXPECT_FALSE(ekran->secim().has_value());
    EXPECT_TRUE(bul::gorunur("Bir masa secin"));
    EXPECT_FALSE(pencere->mesajCubugu()->isVisible());
}

TEST_F(KasaEkranTest, IkinciSecimCevapGelenceBekler) {
    kat();
    auto* ekran = ac();
    servis->get("adisyon.php", {{"ok", true}, {"toplam", 1}});
    bul::tikla(karo("Masa 1"));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->secim() && !ekran->yukleniyor(); }));
    // The second answer gets a delay of 400 from the fake service, more than the 150 of events run
    // next. The first selection must therefore still be in place while the answer is pending.
    servis->get("adisyon.php", {{"ok", true}, {"toplam", 2}}, 400);
    bul::tikla(karo("Masa 2"));
    test::olaylar(150);
    EXPECT_EQ((*ekran->secim())["id"], 1);  // the first stays selected until the answer arrives
    ASSERT_TRUE(test::bekle([ekran] { return (*ekran->secim())["id"] == 2; }));
}

TEST_F(KasaEkranTest, SecimAnlikKopyaKalir) {
    kat();
    auto* ekran = ac();
    servis->get("adisyon.php", {{"ok", true}, {"toplam", 0}});
    bul::tikla(karo("Masa 1"));
    ASSERT_TRUE(test::bekle([ekran] { return ekran->secim() && !ekran->yukleniyor(); }));
    // Masa 1 turns occupied with a total of 50 on the next reload. The tile follows the new list,
    // but secim keeps the record as it was when selected.
    Json degisti = ornekMasalar;
    degisti[0]["durum"] = "dolu";
    degisti[0]["toplam"] = 50;
    kat(degisti);
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor() && karo("Masa 1")->renk() == renk::kirmizi; }));
    EXPECT_EQ((*ekran->secim())["durum"], "bos");  // the tile changed, the selection did not
    EXPECT_TRUE(karo("Masa 1")->secili());
}

TEST_F(KasaEkranTest, YuklemeGostergesiVeBasarisizYenileme) {
    kat();
    auto* ekran = ac();
    // A good but slow answer. While it is pending the tiles are removed and only the loading
    // indicator shows.
    SahteServis::Cevap yavas;
    yavas.govde = QByteArray::fromStdString(Json{{"ok", true}, {"masalar", ornekMasalar}}.dump());
    yavas.gecikmeMs = 300;
    servis->cevapla("GET", "masalar.php", {yavas});
    bul::tikla(bul::dugme("Yenile"));
    EXPECT_TRUE(ekran->yukleniyor());
    EXPECT_EQ(karo("Masa 1"), nullptr);  // only the indicator while loading
    EXPECT_FALSE(bul::hepsi<Yukleniyor>(pencere.get()).isEmpty());
    ASSERT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor(); }));

    // A dropped connection. The test waits for the third masalar.php request (first load, slow
    // reload, this one). Then a good answer and another Yenile must clear the indicator.
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("GET", "masalar.php", {kopuk});
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(servis->bekle("masalar.php", 3));
    test::olaylar(200);
    EXPECT_TRUE(ekran->yukleniyor());  // a failed reload leaves the indicator
    kat();
    bul::tikla(bul::dugme("Yenile"));
    EXPECT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor(); }));
}

TEST_F(KasaEkranTest, ReddedilenOturumBosKat) {
    // Both answers have ok set to false and kat is not called. The floor still opens and finishes
    // loading, with no tiles.
    servis->get("masalar.php", {{"ok", false}, {"hata", "Oturum gecersiz"}});
    servis->get("cagri_liste.php", {{"ok", false}});
    ac();
    EXPECT_TRUE(bul::hepsi<MasaKarti>(pencere.get()).isEmpty());
}

TEST_F(KasaEkranTest, CikisGiriseDoner) {
    kat();
    ac();
    // Logging out leaves the login screen as the only screen, drops the token, empties the user
    // name field and sends no logout.php request.
    bul::tikla(bul::dugme("Cikis"));
    ASSERT_TRUE(test::bekle([this] { return qobject_cast<GirisEkran*>(pencere->ustEkran()) != nullptr; }));
    EXPECT_EQ(pencere->derinlik(), 1);
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_EQ(bul::alan("Kullanici Adi")->text(), "");
    EXPECT_EQ(servis->sayi("logout.php"), 0);
}

// A session the service refuses (401 to a request with the token, as for a stored session of
// another service): back to the login screen with the service's words, the session gone.
TEST_F(KasaEkranTest, ReddedilenOturumGiriseMesajlaDoner) {
    // Both floor requests get a 401 with a JSON body. The login screen then shows the service's
    // hata followed by ": tekrar giris yapin".
    SahteServis::Cevap red;
    red.durum = 401;
    red.govde = R"({"ok":false,"hata":"Oturum gecersiz"})";
    servis->cevapla("GET", "masalar.php", {red});
    servis->cevapla("GET", "cagri_liste.php", {red});
    girisYap(Json{{"rol", "kasiyer"}});
    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return qobject_cast<GirisEkran*>(pencere->ustEkran()) != nullptr; }));
    EXPECT_TRUE(test::bekle([] { return bul::gorunur("Oturum gecersiz: tekrar giris yapin"); }));
    EXPECT_EQ(pencere->derinlik(), 1);
    EXPECT_FALSE(Api::token().has_value());
}

// The first load found no service: once the service answers again (the call poll), the floor
// loads by itself instead of spinning for ever.
TEST_F(KasaEkranTest, ServisDonunceKatKendiYuklenir) {
    // cagriAraligi is static and shared by every floor. It is shortened to 40 ms so the poll runs
    // quickly, and put back at the end.
    const auto aralik = KasaEkran::cagriAraligi;
    KasaEkran::cagriAraligi = std::chrono::milliseconds(40);
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    // Both requests drop, so the first load fails and Baglanti reports the service unreachable
    // while the floor keeps its indicator.
    servis->cevapla("GET", "masalar.php", {kopuk});
    servis->cevapla("GET", "cagri_liste.php", {kopuk});
    girisYap(Json{{"rol", "kasiyer"}});
    pencereAc();
    auto* ekran = qobject_cast<KasaEkran*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(servis->bekle("masalar.php"));
    ASSERT_TRUE(test::bekle([] { return !Baglanti::ornek().ulasilabilir(); }));
    EXPECT_TRUE(ekran->yukleniyor());
    // Good answers registered now are found by the next call poll, which loads the floor without a
    // press of Yenile.
    kat();
    EXPECT_TRUE(test::bekle([&] { return !ekran->yukleniyor() && karo("Masa 1") != nullptr; }));
    KasaEkran::cagriAraligi = aralik;
}

// The kitchen's account has no till permission: no blank floor, but the reason, and the
// kitchen display when the account may open it.
TEST_F(KasaEkranTest, KasaYetkisizHesapMasalariGormez) {
    kat();
    // An account with an empty permission list gets the reason instead of a floor and sends no
    // masalar.php request.
    girisYap(Json{{"rol", "garson"}, {"yetkiler", Json::array()}});
    pencereAc();
    EXPECT_TRUE(test::bekle([] { return bul::gorunur("Bu hesabin kasa yetkisi yok: masalar gosterilmez."); }));
    EXPECT_TRUE(bul::hepsi<MasaKarti>(pencere.get()).isEmpty());
    EXPECT_EQ(servis->sayi("masalar.php"), 0);
    pencere.reset();

    // An account holding only mutfak_ekran goes straight to the kitchen display and still never
    // asks for tables.
    girisYap(Json{{"rol", "mutfak"}, {"yetkiler", {"mutfak_ekran"}}});
    pencereAc();
    EXPECT_TRUE(test::bekle([this] { return qobject_cast<MutfakEkran*>(pencere->ustEkran()) != nullptr; }));
    EXPECT_EQ(servis->sayi("masalar.php"), 0);
}

// Automatic printing with no printer chosen is said once, in the bar's default colour.
TEST_F(KasaEkranTest, YazicisizOtomatikYazdirmaBirKezSoylenir) {
    const char* not_ = "Otomatik yazdirma acik ama yazici secilmedi (ust menu yazici ikonu)";
    // These settings and the flag are static. The flag is cleared first so this floor gives the
    // note, and it then keeps the note from coming again after the reload.
    Ayar::otoMusteri = true;
    Ayar::yazici.reset();
    KasaEkran::yaziciNotuVerildi = false;
    kat();
    auto* ekran = ac();
    EXPECT_EQ(mesaj(), not_);
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::mesajVarsayilan);
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Yenile"));
    // Two masalar.php requests mean the first load plus the reload. After the reload no message is
    // shown.
    ASSERT_TRUE(test::bekle([&] { return servis->sayi("masalar.php") == 2 && !ekran->yukleniyor(); }));
    EXPECT_EQ(mesaj(), "");
}

// Back from the management hub the floor shows the tables as they are now (changed in there).
TEST_F(KasaEkranTest, YonetimdenDonunceKatYenilenir) {
    kat();
    // The owner role is used so the management hub can be opened from the top bar.
    auto* ekran = ac(Json{{"rol", "sahip"}});
    EXPECT_EQ(karo("Masa 9"), nullptr);
    bul::tikla(bul::dugme("Yonetim"));
    ASSERT_TRUE(test::bekle([this] { return qobject_cast<KasaEkran*>(pencere->ustEkran()) == nullptr; }));
    Json yeni = ornekMasalar;
    yeni.push_back({{"id", 9}, {"ad", "Masa 9"}, {"bolge", "Teras"}, {"durum", "bos"}});
    kat(yeni);
    // The count taken before going back lets the test require exactly one reload on return.
    const int once = servis->sayi("masalar.php");
    bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
    // Going back returns to the same floor object, not a new one.
    ASSERT_TRUE(test::bekle([&] { return pencere->ustEkran() == ekran; }));
    EXPECT_TRUE(test::bekle([&] { return karo("Masa 9") != nullptr && !ekran->yukleniyor(); }));
    EXPECT_EQ(servis->sayi("masalar.php"), once + 1);
}
