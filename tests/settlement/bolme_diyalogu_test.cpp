// Bill splitting and table move/merge over the bill panel, against the fake service.
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/masa_tasi_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "settlement/urun_bol_diyalogu.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "tests/support/yedek_powershell.h"
#include "tests/support/kat_fixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

namespace {

const Json bolunecekAdisyon = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":100,"kalemler":[
    {"id":21,"urun":"Kofte","adet":1,"fiyat":25,"odendi":0},
    {"id":22,"urun":"Pilav","adet":1,"fiyat":15.5,"odendi":0},
    {"id":23,"urun":"Ayran","adet":2,"fiyat":29.75,"odendi":0},
    {"id":24,"urun":"Cay","adet":1,"fiyat":5,"odendi":1}]})");

}  // namespace

class BolmeTest : public KatTest {
protected:
    // Payment dialog → Bol → the chosen split.
    void bol(const QString& secim) {
        katiAc();
        masaSec("Masa 2", bolunecekAdisyon);
        servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}});
        bul::tikla(bul::dugme("Odeme", panel()));
        bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
        bul::tikla(bul::dugme(secim, bul::ilk<BolmeSecici>()));
    }
};

TEST_F(BolmeTest, EsitBolPayVeSinirlar) {
    bol("Esit Bol (kisi sayisina)");
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Esit Bol");
    EXPECT_TRUE(bul::gorunur("Toplam: 100.00 TL", d));
    EXPECT_TRUE(bul::gorunur("2 kisi", d));
    EXPECT_TRUE(bul::gorunur("Kisi basi: 50.00 TL", d));
    EXPECT_TRUE(bul::gorunur("50.00 Tahsil", d));
    EXPECT_TRUE(bul::gorunur("Her kisi icin ayri ayri 'Tahsil Et' basin", d));
    bul::tikla(bul::dugme("Azalt", d));
    bul::tikla(bul::dugme("Azalt", d));
    EXPECT_EQ(d->kisi(), 1);  // never below 1
    EXPECT_TRUE(bul::gorunur("100.00 Tahsil", d));
    for (int i = 0; i < 3; ++i) bul::tikla(bul::dugme("Artir", d));
    EXPECT_TRUE(bul::gorunur("4 kisi", d));
    EXPECT_TRUE(bul::gorunur("25.00 Tahsil", d));
}

TEST_F(BolmeTest, EsitPaylarAcikKalirSonuncuKapatir) {
    bol("Esit Bol (kisi sayisina)");
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Artir", d));  // 3 persons: 33.33 each
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", false}, {"kalan", 66.66666666666667}});
    const int adisyonOnce = servis->sayi("adisyon.php");
    bul::tikla(bul::dugme("33.33 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Odendi. Kalan: 66.67 TL");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::birincil);
    EXPECT_EQ(servis->son("kismi_odeme.php").govde,
              R"({"adisyon_id":41,"tutar":33.333333333333336,"tip":"nakit","kalem_idler":[],)"
              R"("odenmemis_kalem_idler":[21,22,23]})");
    EXPECT_EQ(bul::hepsi<EsitBolDiyalogu>().value(0), d);  // stays open, same persons
    EXPECT_EQ(d->kisi(), 3);
    EXPECT_EQ(servis->sayi("adisyon.php"), adisyonOnce);  // the panel isn't reloaded

    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", true}, {"kalan", 0.0}});
    pencere->mesajCubugu()->hide();
    // The next guest's share once the button is back from its rest: the button says what the
    // service records for it (33.33 + 33.34 + 33.33 make the bill), while the share stays 33.33.
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("33.34 Tahsil", d) != nullptr; }));
    EXPECT_TRUE(bul::gorunur("Kisi basi: 33.33 TL", d));
    bul::tikla(bul::dugme("33.34 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hesap tamamen odendi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    ASSERT_TRUE(test::bekle([&] { return !kat()->secim() && !kat()->yukleniyor(); }));
    EXPECT_GT(servis->sayi("adisyon.php"), adisyonOnce);  // reloaded, then closed
    EXPECT_TRUE(bul::hepsi<EsitBolDiyalogu>().isEmpty());
}

TEST_F(BolmeTest, EsitPayBolunmemisBolumGonderilir) {
    katiAc();
    masaSec("Masa 2",
            Json::parse(R"({"ok":true,"adisyon_id":5,"kalemler":[{"id":1,"urun":"Menu","adet":1,"fiyat":100}]})"));
    servis->get("sadakat_ayar.php", {{"ok", true}});
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<EsitBolDiyalogu>();
    bul::tikla(bul::dugme("Artir", d));
    EXPECT_TRUE(bul::gorunur("33.33 Tahsil", d));
    servis->post("kismi_odeme.php", {{"ok", false}, {"hata", "Kapali"}});
    bul::tikla(bul::dugme("33.33 Tahsil", d));
    ASSERT_TRUE(servis->bekle("kismi_odeme.php"));
    EXPECT_EQ(
        servis->son("kismi_odeme.php").govde,
        R"({"adisyon_id":5,"tutar":33.333333333333336,"tip":"nakit","kalem_idler":[],"odenmemis_kalem_idler":[1]})");
    test::olaylar(100);
    EXPECT_EQ(mesaj(), "");  // a refused share: nothing shown, the dialog stays
    EXPECT_FALSE(bul::hepsi<EsitBolDiyalogu>().isEmpty());
}

// Another till ordered on the bill (or paid lines of it) while the shares were being taken: the share
// names the unpaid lines it was worked out on, the service refuses it, and the cashier sees why and
// the bill as it is now instead of a dialog that keeps offering the old share.
TEST_F(BolmeTest, EsitPayEskiAdisyondaReddedilirPanelTazelenir) {
    bol("Esit Bol (kisi sayisina)");
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    QPointer<EsitBolDiyalogu> izle(d);
    Json yeni = bolunecekAdisyon;
    yeni["kalemler"].push_back(Json::parse(R"({"id":25,"urun":"Kola","adet":1,"fiyat":60,"odendi":0})"));
    servis->get("adisyon.php", yeni);
    servis->post("kismi_odeme.php",
                 {{"ok", false}, {"hata", "Adisyonun kalemleri degisti"}, {"adisyon_degisti", true}});
    const int masalarOnce = servis->sayi("masalar.php");
    bul::tikla(bul::dugme("50.00 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Adisyonun kalemleri degisti"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_EQ(servis->son("kismi_odeme.php").json()["odenmemis_kalem_idler"], Json::parse("[21,22,23]"));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    // The floor and the bill were loaded again: the panel shows the line the other till added.
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat()->yukleniyor() && panel()->kalemler().size() == 5; }));
    EXPECT_GT(servis->sayi("masalar.php"), masalarOnce);
    EXPECT_TRUE(bul::gorunur("1x Kola", panel()));
    EXPECT_EQ(servis->sayi("kismi_odeme.php"), 1);
}

TEST_F(BolmeTest, UruneGoreSecimVeYenidenAcilis) {
    bol("Urune Gore Bol (kim ne yedi)");
    auto* d = bul::ilk<UrunBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    // Watched from the start: its reopened successor may be allocated at the same address.
    QPointer<UrunBolDiyalogu> eski(d);
    EXPECT_EQ(d->windowTitle(), "Urune Gore Bol");
    EXPECT_TRUE(bul::gorunur("Bu kisinin yedigi urunleri secin", d));
    EXPECT_TRUE(bul::gorunur("Secilen: 0.00 TL", d));
    EXPECT_FALSE(bul::dugme("Tahsil Et", d)->isEnabled());
    EXPECT_EQ(bul::dugme("1x Cay", d), nullptr);  // only the unpaid lines were handed over
    bul::tikla(bul::dugme("1x Pilav", d));
    bul::tikla(bul::dugme("1x Kofte", d));
    EXPECT_TRUE(bul::gorunur("Secilen: 40.50 TL", d));
    ASSERT_TRUE(bul::dugme("Tahsil Et", d)->isEnabled());

    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", false}, {"kalan", 59.5}});
    Json sonra = bolunecekAdisyon;
    sonra["kalemler"][0]["odendi"] = 1;
    sonra["kalemler"][1]["odendi"] = 1;
    servis->get("adisyon.php", sonra);
    bul::tikla(bul::dugme("Tahsil Et", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Odendi. Kalan: 59.50 TL"; }));
    EXPECT_EQ(servis->son("kismi_odeme.php").govde,
              R"({"adisyon_id":41,"tutar":40.5,"tip":"nakit","kalem_idler":[22,21]})");
    // Reopened over the reloaded panel with every line, the paid ones struck through. The old
    // dialog must be gone first.
    UrunBolDiyalogu* yeni = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        yeni = bul::hepsi<UrunBolDiyalogu>().value(0);
        return !eski && yeni && bul::dugme("1x Cay", yeni);
    }));
    EXPECT_TRUE(yeni->secili().empty());
    EXPECT_EQ(yeni->parentWidget(), kat()->panel());
    auto* kofte = qobject_cast<QCheckBox*>(bul::dugme("1x Kofte", yeni));
    ASSERT_NE(kofte, nullptr);
    EXPECT_FALSE(kofte->isEnabled());
    EXPECT_TRUE(kofte->font().strikeOut());
    EXPECT_TRUE(bul::dugme("2x Ayran", yeni)->isEnabled());
    EXPECT_NE(bul::etiket("Odendi", yeni), nullptr);
}

// A bill of thousands of lines: the split dialog makes only the lines in view; a line far down
// is ticked, stays ticked when scrolled away and back, and is what is sent.
TEST_F(BolmeTest, BinlerceKalemdeUzaktakiSecilir) {
    Json bill = {{"ok", true}, {"adisyon_id", 41}, {"toplam", 0}, {"kalemler", Json::array()}};
    for (int i = 1; i <= 3000; ++i)
        bill["kalemler"].push_back({{"id", i}, {"urun", "Urun " + std::to_string(i)}, {"adet", 1}, {"fiyat", 10}, {"odendi", 0}});
    katiAc();
    masaSec("Masa 2", bill);
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}});
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Urune Gore Bol (kim ne yedi)", bul::ilk<BolmeSecici>()));
    auto* d = bul::ilk<UrunBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    const auto kutular = [d] { return bul::hepsi<QCheckBox>(d).size(); };
    EXPECT_GT(kutular(), 0);
    EXPECT_LT(kutular(), 40);
    bul::tikla(bul::dugme("1x Urun 2990", d));
    EXPECT_TRUE(bul::gorunur("Secilen: 10.00 TL", d));
    EXPECT_LT(kutular(), 40);
    auto* liste = d->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    d->setFocus();
    liste->satirGoster(0);
    test::olaylar(20);
    EXPECT_EQ(liste->yapilmis(2989), nullptr);
    auto* yeniden = qobject_cast<QCheckBox*>(bul::dugme("1x Urun 2990", d));
    ASSERT_NE(yeniden, nullptr);
    EXPECT_TRUE(yeniden->isChecked());
    EXPECT_EQ(d->secili(), std::vector<qint64>{2990});
}

TEST_F(BolmeTest, SonParcaKapatirAcilmaz) {
    bol("Urune Gore Bol (kim ne yedi)");
    auto* d = bul::ilk<UrunBolDiyalogu>();
    for (const char* s : {"1x Kofte", "1x Pilav", "2x Ayran"}) bul::tikla(bul::dugme(s, d));
    EXPECT_TRUE(bul::gorunur("Secilen: 100.00 TL", d));
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", true}, {"kalan", 0}});
    bul::tikla(bul::dugme("Tahsil Et", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hesap tamamen odendi"; }));
    ASSERT_TRUE(test::bekle([&] { return !kat()->secim() && !kat()->yukleniyor(); }));
    test::olaylar(100);
    EXPECT_TRUE(bul::hepsi<UrunBolDiyalogu>().isEmpty());
}

TEST_F(BolmeTest, ReddedilenParcaDiyaloguBirakir) {
    bol("Urune Gore Bol (kim ne yedi)");
    auto* d = bul::ilk<UrunBolDiyalogu>();
    bul::tikla(bul::dugme("1x Kofte", d));
    servis->post("kismi_odeme.php", {{"ok", false}, {"hata", "Yetki yok"}}, 200);
    bul::tikla(bul::dugme("Tahsil Et", d));
    EXPECT_FALSE(bul::dugme("Tahsil Et", d)->isEnabled());  // no second take while the first runs
    ASSERT_TRUE(servis->bekle("kismi_odeme.php"));
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Tahsil Et", d)->isEnabled(); }));
    EXPECT_EQ(servis->sayi("kismi_odeme.php"), 1);
    EXPECT_EQ(mesaj(), "");
    EXPECT_EQ(bul::hepsi<UrunBolDiyalogu>().value(0), d);
    EXPECT_EQ(d->secili(), (std::vector<qint64>{21}));
}

// A part whose answer was lost may have been taken: the cashier is told to check, the dialog
// closes and the bill is reloaded. Nothing is sent again.
TEST_F(BolmeTest, CevabiKaybolanParcaUyarirVeAdisyonuYeniler) {
    for (const char* secim : {"Urune Gore Bol (kim ne yedi)", "Esit Bol (kisi sayisina)"}) {
        bol(secim);
        SahteServis::Cevap kopuk;
        kopuk.kopar = true;
        servis->cevapla("POST", "kismi_odeme.php", {kopuk});
        servis->temizle();
        if (QString(secim).startsWith("Urune")) {
            auto* urun = bul::ilk<UrunBolDiyalogu>();
            bul::tikla(bul::dugme("1x Kofte", urun));
            bul::tikla(bul::dugme("Tahsil Et", urun));
        } else {
            bul::tikla(bul::dugme("50.00 Tahsil", bul::ilk<EsitBolDiyalogu>()));
        }
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Baglanti hatasi: odeme durumunu kontrol edin"; })) << secim;
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        ASSERT_TRUE(servis->bekle("adisyon.php")) << secim;
        ASSERT_TRUE(test::bekle([&] { return kat()->panel() && !kat()->yukleniyor(); }));
        test::olaylar(50);
        EXPECT_TRUE(bul::hepsi<UrunBolDiyalogu>().isEmpty()) << secim;
        EXPECT_TRUE(bul::hepsi<EsitBolDiyalogu>().isEmpty()) << secim;
        EXPECT_EQ(servis->sayi("kismi_odeme.php"), 1) << secim;
    }
}

class MasaTasiTest : public KatTest {
protected:
    MasaTasiDiyalogu* ac() {
        katiAc();
        masaSec("Masa 2", bolunecekAdisyon);
        bul::tikla(bul::dugme("Masa Tasi", panel()));
        MasaTasiDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<MasaTasiDiyalogu>().value(0)) != nullptr; });
        return d;
    }
    MasaKarti* karo(QWidget* d, const QString& ad) {
        for (auto* k : bul::hepsi<MasaKarti>(d))
            if (k->text() == ad) return k;
        return nullptr;
    }
};

TEST_F(MasaTasiTest, HedeflerVeEtiketler) {
    auto* d = ac();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Masa Tasi / Birlestir");
    EXPECT_EQ(karo(d, "Masa 2"), nullptr);  // never the source
    ASSERT_NE(karo(d, "Masa 1"), nullptr);
    EXPECT_EQ(karo(d, "Masa 1")->altYazi(), "Tasi");
    EXPECT_EQ(karo(d, "Masa 1")->renk(), renk::yesil);
    EXPECT_EQ(karo(d, "Masa 3")->altYazi(), "Birlestir");
    EXPECT_EQ(karo(d, "Masa 3")->renk(), renk::kirmizi);
    EXPECT_EQ(bul::hepsi<MasaKarti>(d).size(), 3);
    const QSize boyut = karo(d, "Masa 1")->size();
    EXPECT_NEAR(static_cast<double>(boyut.width()) / boyut.height(), 1.3, 0.02);
}

TEST_F(MasaTasiTest, BirlestirBasariliPaneliKapatir) {
    auto* d = ac();
    servis->post("masa_islem.php", {{"ok", true}});
    bul::tikla(karo(d, "Masa 3"));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Islem tamam"; }));
    EXPECT_EQ(servis->son("masa_islem.php").govde, R"({"islem":"birlestir","kaynak_masa":2,"hedef_masa":3,"adisyon_id":41})");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_TRUE(bul::hepsi<MasaTasiDiyalogu>().isEmpty());
    ASSERT_TRUE(test::bekle([&] { return !kat()->secim() && !kat()->yukleniyor(); }));
}

TEST_F(MasaTasiTest, TasiReddiKirmiziPanelKalir) {
    auto* d = ac();
    servis->post("masa_islem.php", {{"ok", false}, {"hata", "Hedef masa dolu"}});
    bul::tikla(karo(d, "Bahce 1"));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    // The target was shown free: the service is told so.
    EXPECT_EQ(servis->son("masa_islem.php").govde,
              R"({"islem":"tasi","kaynak_masa":2,"hedef_masa":4,"adisyon_id":41,"hedef_adisyon_id":null})");
    EXPECT_EQ(mesaj(), "Hedef masa dolu");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_TRUE(kat()->secim().has_value());
}

// The target's bill as its tile showed it goes with the request; a refusal because that bill (or
// the source's) changed at another till shows the service's words and loads the floor and the bill
// again, the panel staying on its table.
TEST_F(MasaTasiTest, HedefinGorulenAdisyonuGonderilirDegistiyseYenilenir) {
    Json masalar = ornekMasalar();
    masalar[1]["adisyon_id"] = 41;
    masalar[2]["adisyon_id"] = 43;
    masalar[3]["adisyon_id"] = nullptr;
    katCevaplari(masalar);
    struct D {
        const char* karo;
        const char* govde;
    };
    const D durumlar[] = {
        {"Masa 3", R"({"islem":"birlestir","kaynak_masa":2,"hedef_masa":3,"adisyon_id":41,"hedef_adisyon_id":43})"},
        {"Bahce 1", R"({"islem":"tasi","kaynak_masa":2,"hedef_masa":4,"adisyon_id":41,"hedef_adisyon_id":null})"},
        {"Masa 1", R"({"islem":"tasi","kaynak_masa":2,"hedef_masa":1,"adisyon_id":41,"hedef_adisyon_id":null})"},
    };
    auto* d = ac();
    ASSERT_NE(d, nullptr);
    for (const D& durum : durumlar) {
        if (!d) {
            bul::tikla(bul::dugme("Masa Tasi", panel()));
            ASSERT_TRUE(test::bekle([&] { return (d = bul::hepsi<MasaTasiDiyalogu>().value(0)) != nullptr; }));
        }
        servis->post("masa_islem.php",
                     {{"ok", false}, {"hata", "Hedef masanin adisyonu kapali"}, {"adisyon_degisti", true}});
        pencere->mesajCubugu()->hide();
        const int adisyonOnce = servis->sayi("adisyon.php");
        const int masalarOnce = servis->sayi("masalar.php");
        bul::tikla(karo(d, durum.karo));
        d = nullptr;
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hedef masanin adisyonu kapali"; })) << durum.karo;
        EXPECT_EQ(servis->son("masa_islem.php").govde, durum.govde);
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        ASSERT_TRUE(test::bekle([&] {
            return servis->sayi("adisyon.php") > adisyonOnce && servis->sayi("masalar.php") > masalarOnce && panel() &&
                   !kat()->yukleniyor();
        })) << durum.karo;
        EXPECT_EQ(json::metin(kat()->secim().value(), "ad"), "Masa 2");
    }
}

TEST_F(MasaTasiTest, ListeAlinamazsaBosSecici) {
    katiAc();
    masaSec("Masa 1", Json{{"ok", true}});  // a table without a bill can open the chooser
    servis->get("masalar.php", {{"ok", false}});
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    MasaTasiDiyalogu* d = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (d = bul::hepsi<MasaTasiDiyalogu>().value(0)) != nullptr; }));
    EXPECT_TRUE(bul::hepsi<MasaKarti>(d).isEmpty());
    bul::tikla(bul::dugme("Iptal", d));
    EXPECT_TRUE(test::bekle([] { return bul::hepsi<MasaTasiDiyalogu>().isEmpty(); }));
    EXPECT_EQ(servis->sayi("masa_islem.php"), 0);
}

TEST_F(BolmeTest, EsitPayCiftDokunmaIkinciPayAlmaz) {
    bol("Esit Bol (kisi sayisina)");
    auto* d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Artir", d));
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", false}, {"kalan", 66.67}});
    QPointer<QAbstractButton> tahsil = bul::dugme("33.33 Tahsil", d);
    ASSERT_NE(tahsil, nullptr);
    QElapsedTimer saat;
    saat.start();
    bul::tikla(tahsil);
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    // The second half of a double tap, 150 ms after the first (or at once if the answer was slower).
    if (saat.elapsed() < 150) QTest::qWait(static_cast<int>(150 - saat.elapsed()));
    EXPECT_EQ(tahsil->text(), "Tahsil edildi");
    QTest::mouseClick(tahsil, Qt::LeftButton);
    test::olaylar(50);
    EXPECT_EQ(servis->sayi("kismi_odeme.php"), 1);
    // A moment later the next guest pays their share.
    ASSERT_TRUE(test::bekle([&] { return tahsil && tahsil->isEnabled(); }));
    EXPECT_EQ(tahsil->text(), "33.34 Tahsil");  // the second share, as the service records it
    bul::tikla(tahsil);
    ASSERT_TRUE(servis->bekle("kismi_odeme.php", 2));
}

// A part paid by items: the guest's receipt of those lines prints at the amount recorded (cash:
// the drawer opens), and the reloaded panel shows what is left beside what was paid.
TEST_F(BolmeTest, UrunParcasiFisiBasilirPanelKalaniGosterir) {
    YedekPowerShell yedek;
    yedek.cevap("True\r\n");
    Ayar::yazici = "Kasa";
    Ayar::paraCekmecesi = true;
    bol("Urune Gore Bol (kim ne yedi)");
    auto* d = bul::ilk<UrunBolDiyalogu>();
    bul::tikla(bul::dugme("1x Pilav", d));
    bul::tikla(bul::dugme("1x Kofte", d));
    servis->post("kismi_odeme.php", {{"ok", true}, {"kapandi", false}, {"kalan", 59.5}, {"odenen", 40.5}});
    Json sonra = bolunecekAdisyon;
    sonra["kalemler"][0]["odendi"] = 1;
    sonra["kalemler"][1]["odendi"] = 1;
    sonra["odenen"] = 40.5;
    sonra["kalan"] = 59.5;
    servis->get("adisyon.php", sonra);
    bul::tikla(bul::dugme("Tahsil Et", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Odendi. Kalan: 59.50 TL"; }));
    ASSERT_EQ(yedek.gonderilenler().size(), 1);
    const Json satirlar = Json::array({bolunecekAdisyon["kalemler"][0], bolunecekAdisyon["kalemler"][1]});
    EXPECT_EQ(yedek.gonderilenler()[0], *fis::musteriFisi(80, "Deniz Lokanta", satirlar, "Masa 2", "nakit", 40.5, 40.5,
                                                          0.0, Yazici::_saat(), {.cekmece = true}));
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur("KALAN", panel()); }));
    EXPECT_TRUE(bul::gorunur("59.50 TL", panel()));
    EXPECT_TRUE(bul::gorunur("Toplam 100.00 TL, odenen 40.50 TL", panel()));
}
