// The recipe screen, opened from the menu screen, against the scripted fake service: lines, the
// cost panel, the add dialog, and exactly what it sends and in which order.
#include "management/recete_ekran.h"
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "management/menu_yonetim.h"
#include "management/recete_kalem_diyalogu.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QComboBox>
#include <QFrame>
#include <QPointer>
#include <QTest>

namespace {

// One category holding Cay (11) and Latte (12). The tests open Latte, which is why the recipe path
// asks for urun=12.
const Json receteMenusu = Json::parse(R"({"ok":true,"kategoriler":[
    {"id":1,"ad":"Icecekler","ust_kategori_id":null,"urunler":[
        {"id":11,"ad":"Cay","fiyat":20,"aktif":1,"mutfak_yazici":"bar","kdv_orani":10},
        {"id":12,"ad":"Latte","fiyat":55,"aktif":1,"mutfak_yazici":"bar","kdv_orani":10}]}]})");

// Two recipe lines plus the panel figures. kar_yuzde 24.6 is expected on screen as "%25".
const Json receteCevabi = Json::parse(R"({"ok":true,"recete":[
    {"id":101,"hammadde_id":9,"ad":"Kahve","miktar":18,"birim":"gram","maliyet":14.4},
    {"id":102,"hammadde_id":7,"ad":"Sut","miktar":0.25,"birim":"lt","maliyet":23.1}],
    "toplam_maliyet":37.5,"matrah":50,"kar":12.5,"kar_yuzde":24.6})");

// Raw materials in the order Sut (7), Kahve (9), Seker (8). The add dialog lists them in this
// order, so index 0 is id 7 and index 2 is id 8.
const Json hammaddeCevabi = Json::parse(R"({"ok":true,"hammaddeler":[
    {"id":7,"ad":"Sut","birim":"lt","stok":20,"min_stok":5,"birim_maliyet":92.4,"dusuk":false},
    {"id":9,"ad":"Kahve","birim":"gram","stok":900,"min_stok":500,"birim_maliyet":0.8,"dusuk":false},
    {"id":8,"ad":"Seker","birim":"kg","stok":3,"min_stok":1,"birim_maliyet":40,"dusuk":false}]})");

// Requests are matched on these exact path-and-query texts.
constexpr const char* receteYolu = "yonetim_stok.php?islem=recete&urun=12";
constexpr const char* listeYolu = "yonetim_stok.php?islem=liste";

}  // namespace

class ReceteEkranTest : public KasaTest {
protected:
    // Canned answers for every request the tests cause: the window's tables and calls get empty
    // lists. Any POST to yonetim_stok.php answers ok true, so each change is followed by the
    // reloads that degisiklik waits for.
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_menu.php", receteMenusu);
        servis->get(receteYolu, receteCevabi);
        servis->get(listeYolu, hammaddeCevabi);
        servis->post("yonetim_stok.php", {{"ok", true}});
    }
    // The menu screen, then the recipe of Latte from its row's "Recete".
    ReceteEkran* ac(bool yuklenmisBekle = true) {
        // Logs in with the role sahip, opens the window and reaches the menu screen by button
        // texts.
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Menu Yonetimi"));
        auto* menu = qobject_cast<MenuYonetim*>(pencere->ustEkran());
        // The cast gives null if the top screen is not a MenuYonetim, and then the wait fails.
        // Otherwise it waits for loading to end and for the Latte label to appear.
        EXPECT_TRUE(test::bekle([menu] { return menu && !menu->yukleniyor() && bul::etiket("Latte", menu); }));
        return receteAc(yuklenmisBekle);
    }
    ReceteEkran* receteAc(bool yuklenmisBekle = true) {
        // The label's parent is the product row. The Recete button is searched only inside that
        // row, so Cay's button is never clicked.
        QLabel* latte = bul::etiket("Latte", pencere->ustEkran());
        EXPECT_NE(latte, nullptr);
        // Returning null lets the caller's ASSERT_NE end the test instead of crashing on the
        // label.
        if (!latte) return nullptr;
        bul::tikla(bul::dugme("Recete", latte->parentWidget()));
        auto* ekran = qobject_cast<ReceteEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // With false, this returns at once so a test can see the screen while it is still loading.
        if (yuklenmisBekle) {
            EXPECT_TRUE(test::bekle([this, ekran] { return ekran && cizildi(ekran); }));
        }
        return ekran;
    }
    // Loaded and on screen: what is added to a shown page appears one event-loop turn later.
    bool cizildi(ReceteEkran* ekran) {
        // "Drawn" means loading has ended and a recipe is held. An empty recipe also needs its
        // empty text visible, and each line needs its name label. The panel's "Toplam Maliyet" is
        // required only when ok is true, so a refused answer counts as drawn without a panel.
        if (ekran->yukleniyor() || !ekran->recete()) return false;
        const Json& kalemler = json::dizi(*ekran->recete(), "recete");
        if (kalemler.empty() && !bul::gorunur("Recete bos. Saginda + ile hammadde ekleyin.", ekran)) return false;
        for (const Json& k : kalemler)
            if (!bul::etiket(json::metin(k, "ad"), ekran)) return false;
        return !json::dogruMu(*ekran->recete(), "ok") || bul::gorunur("Toplam Maliyet", ekran);
    }
    // Back to the menu screen.
    void geri() {
        // The QPointer turns null when the recipe screen is deleted, which is how the wait sees
        // that Geri closed it.
        QPointer<QWidget> ekran(pencere->ustEkran());
        bul::tikla(bul::dugme("Geri", ekran));
        EXPECT_TRUE(test::bekle([&] { return ekran.isNull(); }));
    }
    // The GETs to yonetim_stok.php in the order they were sent. The recipe and the material list
    // share this path and differ only in sorgu.
    QList<SahteServis::Istek> getler() const {
        QList<SahteServis::Istek> s;
        for (const auto& i : servis->istekler("yonetim_stok.php"))
            if (i.yontem == "GET") s << i;
        return s;
    }
    // Everything on the path that is not a GET, which here means the POSTs.
    int gonderilen() const { return servis->sayi("yonetim_stok.php") - static_cast<int>(getler().size()); }
    // Waits for a change and both loads after it; gives the change's body.
    std::string degisiklik(ReceteEkran* ekran, int getOnce) {
        // A change is followed by a reload of the recipe and of the list, hence two more GETs than
        // getOnce, and then a redraw.
        EXPECT_TRUE(test::bekle([&] { return getler().size() >= getOnce + 2 && cizildi(ekran); }));
        std::string govde;
        for (const auto& i : servis->istekler("yonetim_stok.php"))
            if (i.yontem == "POST") govde = i.govde.toStdString();
        return govde;
    }
    // The row of a line is the parent of its name label.
    QWidget* satir(const QString& ad) {
        QLabel* e = bul::etiket(ad, pencere->ustEkran());
        return e ? e->parentWidget() : nullptr;
    }
};

TEST_F(ReceteEkranTest, MenudenAcilirSatirlarVeMaliyetPaneli) {
    ReceteEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(ekran->urunId(), 12);
    EXPECT_TRUE(bul::gorunur("Recete: Latte", ekran));
    EXPECT_NE(bul::dugme("Hammadde Ekle", ekran), nullptr);
    // The recipe first, then the raw materials.
    const auto g = getler();
    ASSERT_EQ(g.size(), 2);
    // The recipe is asked for first and the raw materials second.
    EXPECT_EQ(g[0].sorgu, "islem=recete&urun=12");
    EXPECT_EQ(g[1].sorgu, "islem=liste");

    // The subtitle is the quantity as sent, the unit, a bullet and the cost with two decimals
    // (14.4 → 14.40).
    EXPECT_TRUE(bul::gorunur(QString::fromUtf8("18 gram \u2022 Maliyet: 14.40 TL"), ekran));
    EXPECT_TRUE(bul::gorunur(QString::fromUtf8("0.25 lt \u2022 Maliyet: 23.10 TL"), ekran));
    // Kahve stays above Sut as in the answer, although Sut has the lower hammadde_id.
    EXPECT_LT(satir("Kahve")->mapTo(ekran, QPoint()).y(), satir("Sut")->mapTo(ekran, QPoint()).y());
    for (const char* ad : {"Kahve", "Sut"}) {
        QStringList adlar, ipuclari;
        // Each line row has exactly one tool button, named "Sil" for accessibility, with an empty
        // tooltip.
        for (auto* b : bul::hepsi<QToolButton>(satir(ad))) {
            adlar << b->accessibleName();
            ipuclari << b->toolTip();
        }
        EXPECT_EQ(adlar, QStringList{"Sil"}) << ad;
        EXPECT_EQ(ipuclari, QStringList{""}) << ad;
    }

    struct P {
        const char* etiket;
        const char* deger;
        quint32 renk;
        int etiketBoyu;
        int degerBoyu;
    };
    // The label colour and the bold value are common to all three rows. Each value has its own
    // colour, and KAR has a larger label and value; 24.6 is shown as "%25".
    const P panel[] = {{"Toplam Maliyet", "37.50 TL", 0xFFDC2626, 13, 14},
                       {"Satis (KDV haric matrah)", "50.00 TL", 0xFF1E3A5F, 13, 14},
                       {"KAR", "12.50 TL (%25)", 0xFF16A34A, 16, 20}};
    int onceki = -1;
    for (const P& p : panel) {
        QLabel* e = bul::etiket(p.etiket, ekran);
        QLabel* d = bul::etiket(p.deger, ekran);
        ASSERT_TRUE(e && d) << p.etiket;
        EXPECT_EQ(bul::yaziRengi(e), QColor::fromRgba(0xFF616161)) << p.etiket;
        EXPECT_EQ(e->font().pixelSize(), p.etiketBoyu) << p.etiket;
        EXPECT_EQ(bul::yaziRengi(d), QColor::fromRgba(p.renk)) << p.etiket;
        EXPECT_TRUE(d->font().bold()) << p.etiket;
        EXPECT_EQ(d->font().pixelSize(), p.degerBoyu) << p.etiket;
        // Label at the left, value at the right edge of the same line; lines from top to bottom.
        const int y = e->mapTo(ekran, QPoint()).y();
        EXPECT_GT(y, onceki) << p.etiket;
        onceki = y;
        EXPECT_LT(e->mapTo(ekran, QPoint()).x(), d->mapTo(ekran, QPoint()).x()) << p.etiket;
        // The value's right edge lies within 40 pixels of the screen's right edge.
        EXPECT_GT(d->mapTo(ekran, QPoint(d->width(), 0)).x(), ekran->width() - 40) << p.etiket;
    }
    // The panel sits under the list.
    auto* panelKutusu = ekran->findChild<QFrame*>("maliyetPaneli");
    ASSERT_TRUE(panelKutusu && panelKutusu->isVisible());
    EXPECT_GT(panelKutusu->mapTo(ekran, QPoint()).y(), satir("Sut")->mapTo(ekran, QPoint()).y());
    // Saves a screenshot named "recete".
    bul::ekranGoruntusu(pencere.get(), "recete");

    // Back: the menu screen as it was.
    geri();
    EXPECT_NE(qobject_cast<MenuYonetim*>(pencere->ustEkran()), nullptr);
}

TEST_F(ReceteEkranTest, PanelYalnizcaOkDogruykenGorunur) {
    struct D {
        const char* ad;
        Json cevap;
        bool satirlar;
        bool panel;
    };
    // ok as the integer 1 is not the boolean true, so the lines are drawn but the panel is not.
    Json okDegil = receteCevabi;
    okDegil["ok"] = 1;
    Json bosRecete = receteCevabi;
    bosRecete["recete"] = Json::array();
    const D durumlar[] = {
        {"ok not the boolean true: lines, no panel", okDegil, true, false},
        {"ok with an empty recipe: empty text above the panel", bosRecete, false, true},
        {"a refusal without lines", {{"ok", false}, {"hata", "Urun bulunamadi"}}, false, false},
    };
    bool ilk = true;
    for (const D& d : durumlar) {
        // Replaces the recipe answer before each opening; every opening loads the recipe again.
        servis->get(receteYolu, d.cevap);
        // The first case reaches the menu screen from login. Later cases reopen from the menu
        // screen that geri returned to.
        ReceteEkran* ekran = ilk ? ac() : receteAc();
        ilk = false;
        ASSERT_NE(ekran, nullptr) << d.ad;
        EXPECT_EQ(bul::gorunur("Recete bos. Saginda + ile hammadde ekleyin.", ekran), !d.satirlar) << d.ad;
        EXPECT_EQ(bul::etiket("Kahve", ekran) != nullptr, d.satirlar) << d.ad;
        EXPECT_EQ(bul::gorunur("Toplam Maliyet", ekran), d.panel) << d.ad;
        EXPECT_EQ(bul::gorunur("12.50 TL (%25)", ekran), d.panel) << d.ad;
        // With an empty recipe and ok true, the empty text is placed above the panel.
        if (d.panel && !d.satirlar) {
            const QLabel* bos = bul::etiket("Recete bos. Saginda + ile hammadde ekleyin.", ekran);
            EXPECT_LT(bos->mapTo(ekran, QPoint()).y(),
                      bul::etiket("Toplam Maliyet", ekran)->mapTo(ekran, QPoint()).y());
        }
        // Not even a refusal carrying a hata text puts up a message.
        EXPECT_EQ(mesaj(), "") << d.ad;
        geri();
    }
}

TEST_F(ReceteEkranTest, SilmeSorulurVeIkiListeYenilenir) {
    ReceteEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    const int once = static_cast<int>(getler().size());
    QAbstractButton* sil = bul::dugme("Sil", satir("Sut"));
    ASSERT_NE(sil, nullptr);
    // A double tap asks once.
    QTest::mouseClick(sil, Qt::LeftButton);
    QTest::mouseClick(sil, Qt::LeftButton);
    OnayDiyalogu* soru = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; }));
    EXPECT_EQ(bul::hepsi<OnayDiyalogu>().size(), 1);
    EXPECT_TRUE(bul::gorunur("Sut receteden cikarilsin mi?", soru));
    bul::tikla(bul::dugme("Iptal", soru));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OnayDiyalogu>().isEmpty(); }));
    // After Iptal, pending events get to run before the check that nothing was posted.
    test::olaylar(50);
    EXPECT_EQ(gonderilen(), 0);
    // The next deletion needs the Sil button enabled again.
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Sil", satir("Sut"))->isEnabled(); }));

    bul::tikla(bul::dugme("Sil", satir("Sut")));
    ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; }));
    bul::tikla(bul::dugme("Sil", soru));
    // The body carries the recipe line's id (102), not the raw material's id (7).
    EXPECT_EQ(degisiklik(ekran, once), R"({"islem":"recete_sil","id":102})");
    EXPECT_EQ(gonderilen(), 1);
    const auto g = getler();
    // After the change, the recipe is reloaded before the list, at the indices that follow the
    // earlier GETs.
    EXPECT_EQ(g[once].sorgu, "islem=recete&urun=12");
    EXPECT_EQ(g[once + 1].sorgu, "islem=liste");
}

TEST_F(ReceteEkranTest, KalemEkleIlkHammaddeyleBaslar) {
    ReceteEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    int once = static_cast<int>(getler().size());
    bul::tikla(bul::dugme("Hammadde Ekle", ekran));
    auto* d = bul::ilk<ReceteKalemDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Receteye Hammadde Ekle");
    // The first combo box in the dialog is the raw-material choice.
    auto* secim = bul::hepsi<QComboBox>(d).value(0);
    ASSERT_NE(secim, nullptr);
    EXPECT_EQ(secim->accessibleName(), "Hammadde");
    QStringList girdiler;
    for (int i = 0; i < secim->count(); ++i) girdiler << secim->itemText(i);
    // Items are "ad (birim)" in the list answer's order. Index 0 is chosen by default, so an
    // untouched choice sends id 7.
    EXPECT_EQ(girdiler, (QStringList{"Sut (lt)", "Kahve (gram)", "Seker (kg)"}));
    EXPECT_EQ(secim->currentIndex(), 0);
    ASSERT_NE(bul::alan("Miktar (1 urun icin)", d), nullptr);
    EXPECT_TRUE(bul::alan("Miktar (1 urun icin)", d)->text().isEmpty());
    // "0,25" with a decimal comma is sent as 0.25.
    bul::alan("Miktar (1 urun icin)", d)->setText("0,25");
    bul::tumEkranGoruntusu("recete_kalemi");
    bul::tikla(bul::dugme("Ekle", d));
    EXPECT_EQ(degisiklik(ekran, once), R"({"islem":"recete_ekle","urun_id":12,"hammadde_id":7,"miktar":0.25})");

    // Another pick; the same material twice is the service's to decide.
    for (int sira : {2, 2}) {
        // Clearing the recorded requests lets degisiklik count from 0 and makes this the only POST
        // body.
        servis->temizle();
        bul::tikla(bul::dugme("Hammadde Ekle", ekran));
        d = bul::ilk<ReceteKalemDiyalogu>();
        ASSERT_NE(d, nullptr);
        secim = bul::hepsi<QComboBox>(d).value(0);
        secim->setCurrentIndex(sira);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // pick would emit it.
        Q_EMIT secim->activated(sira);
        bul::alan("Miktar (1 urun icin)", d)->setText("10");
        bul::tikla(bul::dugme("Ekle", d));
        EXPECT_EQ(degisiklik(ekran, 0), R"({"islem":"recete_ekle","urun_id":12,"hammadde_id":8,"miktar":10.0})");
    }

    // A quantity of 0 or letters sends nothing.
    servis->temizle();
    // For "0" and "yarim", the dialog closes (its QPointer goes null) but nothing is sent.
    for (const char* m : {"0", "yarim"}) {
        bul::tikla(bul::dugme("Hammadde Ekle", ekran));
        d = bul::ilk<ReceteKalemDiyalogu>();
        ASSERT_NE(d, nullptr);
        QPointer<ReceteKalemDiyalogu> izle(d);
        bul::alan("Miktar (1 urun icin)", d)->setText(m);
        bul::tikla(bul::dugme("Ekle", d));
        ASSERT_TRUE(test::bekle([&] { return izle.isNull(); })) << m;
    }
    test::olaylar(100);
    // Not even a reload reached the service.
    EXPECT_EQ(servis->sayi("yonetim_stok.php"), 0);
}

TEST_F(ReceteEkranTest, HammaddeYokkenDiyalogAcilmaz) {
    // An empty material list makes the add button show a message in the default colour. No dialog
    // opens and nothing is posted.
    servis->get(listeYolu, {{"ok", true}, {"hammaddeler", Json::array()}});
    ReceteEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme("Hammadde Ekle", ekran));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Once hammadde ekleyin (Stok Yonetimi)"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::mesajVarsayilan);
    test::olaylar(50);
    EXPECT_TRUE(bul::hepsi<ReceteKalemDiyalogu>().isEmpty());
    EXPECT_EQ(gonderilen(), 0);
}

TEST_F(ReceteEkranTest, ReceteGelmedenStokIstenmez) {
    // The recipe's answer is not JSON: the raw materials are never asked for, the indicator stays.
    servis->cevapla("GET", receteYolu, {SahteServis::Cevap{200, "text/html", "<html>Bakim</html>"}});
    // The screen would never count as drawn, so the test does not wait for it.
    ReceteEkran* ekran = ac(false);
    ASSERT_NE(ekran, nullptr);
    // Waits until a request on the path has reached the service; the pause that follows gives any
    // second GET time to arrive.
    ASSERT_TRUE(servis->bekle("yonetim_stok.php"));
    test::olaylar(200);
    ASSERT_EQ(getler().size(), 1);
    EXPECT_EQ(getler()[0].sorgu, "islem=recete&urun=12");
    EXPECT_TRUE(ekran->yukleniyor());
    EXPECT_FALSE(bul::hepsi<Yukleniyor>(ekran).isEmpty());
}
