// The stock screen against the scripted fake service: the band, the cards and their colours,
// the dialogs, and exactly what it sends.
#include "management/stok_yonetim.h"
#include "app/kasa_app.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "management/csv.h"
#include "management/hammadde_diyalogu.h"
#include "management/hareket_diyalogu.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPointer>

namespace {

// Three materials: Sut not low, Lavas and Kahve low by the boolean flag, so the band counts 2;
// Kahve's "paket" is not among the dialog's units.
const Json stokCevabi = Json::parse(R"({"ok":true,"hammaddeler":[
    {"id":7,"ad":"Sut","birim":"ml","stok":5000,"min_stok":1000,"birim_maliyet":0.05,"dusuk":false},
    {"id":8,"ad":"Lavas","birim":"adet","stok":40,"min_stok":50,"birim_maliyet":2.5,"dusuk":true},
    {"id":9,"ad":"Kahve","birim":"paket","stok":0.5,"min_stok":2,"birim_maliyet":120.0,"dusuk":true}]})");

// The colour a glyph icon is drawn in: that of its fully opaque pixels.
QColor ikonRengi(const QLabel* e) {
    // Converting to ARGB32 lets qAlpha read every pixel the same way, whatever format the pixmap
    // had.
    const QImage resim = e->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // Takes the first fully opaque pixel, row by row; anti-aliased edges are partly transparent
    // and blend colours. An invalid colour comes back if no pixel is opaque.
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) == 255) return resim.pixelColor(x, y);
    return {};
}

}  // namespace

class StokYonetimTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        // Every test loads the three-material list unless it rescripts the GET first; changes
        // answer plain success.
        servis->get("yonetim_stok.php", stokCevabi);
        servis->post("yonetim_stok.php", {{"ok", true}});
    }
    // Opened, not waited for.
    StokYonetim* ekranAc() {
        // The sahip role reaches Stok Yonetimi with no listed permissions.
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Stok Yonetimi"));
        // Returned straight after the click, before the list arrives, for tests that wait on their
        // own condition.
        auto* ekran = qobject_cast<StokYonetim*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        return ekran;
    }
    StokYonetim* ac() {
        StokYonetim* ekran = ekranAc();
        // The pointer is captured by value so the wait can still use it after ekranAc has
        // returned.
        EXPECT_TRUE(test::bekle([this, ekran] { return ekran && cizildi(ekran); }));
        return ekran;
    }
    // Loaded and on screen: cards added to a shown list appear one event-loop turn later.
    bool cizildi(StokYonetim* ekran) {
        // Nothing counts as drawn while loading; an empty list counts only once its empty message
        // is visible.
        if (ekran->yukleniyor()) return false;
        if (ekran->hammaddeler().empty()) return bul::gorunur("Hammadde yok. Saginda + ile ekleyin.", ekran);
        // Each name in the loaded list must have a label on screen; one missing means cards are
        // still pending.
        for (const Json& h : ekran->hammaddeler())
            if (!bul::etiket(json::metin(h, "ad"), ekran)) return false;
        return true;
    }
    // The row of a raw material: its title's parent.
    QWidget* satir(const QString& ad) {
        // The label's parent is the card holding the icon and buttons, which the tests search for
        // kutuIkonu, Sil and Duzenle.
        QLabel* e = bul::etiket(ad, pencere.get());
        return e ? e->parentWidget() : nullptr;
    }
    int listeler() const {
        int n = 0;
        // Counts only GETs, each adding 1 through the bool comparison.
        for (const auto& i : servis->istekler("yonetim_stok.php")) n += i.yontem == "GET";
        return n;
    }
    // Waits for a change and the load after it; gives the change's body.
    std::string degisiklik(int listeOnce) {
        // Every change is followed by a reload, so one GET beyond listeOnce means the POST was
        // sent and answered.
        EXPECT_TRUE(test::bekle([&] { return listeler() >= listeOnce + 1; }));
        std::string govde;
        // The last POST body is kept, which is the change just made when a test makes one change
        // at a time.
        for (const auto& i : servis->istekler("yonetim_stok.php"))
            if (i.yontem == "POST") govde = i.govde.toStdString();
        return govde;
    }
    // Requests to the stock service minus list loads gives the number of changes sent.
    int gonderilen() const { return servis->sayi("yonetim_stok.php") - listeler(); }
    static void sec(QComboBox* kutu, int i) {
        // setCurrentIndex does not emit activated, a signal Qt sends only for user picks, so it is
        // raised by hand as a real pick would raise it.
        kutu->setCurrentIndex(i);
        Q_EMIT kutu->activated(i);
    }
};

TEST_F(StokYonetimTest, BantKartlarVeRenkler) {
    StokYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(servis->son("yonetim_stok.php").yontem, "GET");
    // The load names its operation in the query.
    EXPECT_EQ(servis->son("yonetim_stok.php").sorgu, "islem=liste");
    EXPECT_TRUE(bul::gorunur("Stok Yonetimi", ekran));
    EXPECT_NE(bul::dugme("Toplu Ekle", ekran), nullptr);
    EXPECT_NE(bul::dugme("Hammadde Ekle", ekran), nullptr);

    QLabel* bant = bul::etiket("2 hammadde dusuk stokta!", ekran);
    ASSERT_NE(bant, nullptr);
    EXPECT_TRUE(bant->font().bold());
    EXPECT_EQ(bul::yaziRengi(bant), QColor::fromRgba(0xFF92400E));
    auto* bantKutusu = ekran->findChild<QFrame*>("dusukStokBandi");
    ASSERT_NE(bantKutusu, nullptr);
    EXPECT_EQ(bantKutusu->grab().toImage().pixelColor(2, 2), QColor::fromRgba(0xFFFEF3C7));
    // The band runs across the full width, above the list.
    EXPECT_EQ(bantKutusu->width(), ekran->width());

    for (const char* alt : {"Stok: 5000 ml \u2022 Min: 1000 \u2022 Maliyet: 0.05 TL/ml",
                            "Stok: 40 adet \u2022 Min: 50 \u2022 Maliyet: 2.5 TL/adet",
                            "Stok: 0.5 paket \u2022 Min: 2 \u2022 Maliyet: 120.0 TL/paket"})
        EXPECT_TRUE(bul::gorunur(QString::fromUtf8(alt), ekran)) << alt;
    struct D {
        const char* ad;
        quint32 renk;
    };
    // The icon colour follows the dusuk flag alone: Sut green, both low materials red.
    for (const D& d : {D{"Sut", renk::yesil}, D{"Lavas", renk::kirmizi}, D{"Kahve", renk::kirmizi}}) {
        QWidget* s = satir(d.ad);
        ASSERT_NE(s, nullptr) << d.ad;
        auto* kutu = s->findChild<QLabel*>("kutuIkonu");
        ASSERT_NE(kutu, nullptr) << d.ad;
        EXPECT_EQ(ikonRengi(kutu), QColor::fromRgba(d.renk)) << d.ad;
        // Movement, edit, delete; only the movement has a tooltip.
        QStringList adlar, ipuclari;
        for (auto* b : bul::hepsi<QToolButton>(s)) {
            adlar << b->accessibleName();
            ipuclari << b->toolTip();
        }
        EXPECT_EQ(adlar, (QStringList{"Stok Hareketi", "Duzenle", "Sil"})) << d.ad;
        EXPECT_EQ(ipuclari, (QStringList{"Stok Hareketi", "", ""})) << d.ad;
    }
    // Cards in the order received.
    EXPECT_LT(satir("Sut")->mapTo(ekran, QPoint()).y(), satir("Lavas")->mapTo(ekran, QPoint()).y());
    EXPECT_LT(satir("Lavas")->mapTo(ekran, QPoint()).y(), satir("Kahve")->mapTo(ekran, QPoint()).y());
    bul::ekranGoruntusu(pencere.get(), "stok_yonetimi");
}

TEST_F(StokYonetimTest, BantYokVeBosListe) {
    Json hicDusuk = stokCevabi;
    // Every material is set not low, then Lavas gets the integer 1: the band must stay hidden and
    // its icon green.
    for (Json& h : hicDusuk["hammaddeler"]) h["dusuk"] = false;
    hicDusuk["hammaddeler"][1]["dusuk"] = 1;  // only the boolean true counts
    servis->get("yonetim_stok.php", hicDusuk);
    StokYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_FALSE(ekran->findChild<QFrame*>("dusukStokBandi")->isVisible());
    EXPECT_EQ(ikonRengi(satir("Lavas")->findChild<QLabel*>("kutuIkonu")), QColor::fromRgba(renk::yesil));
    EXPECT_FALSE(bul::gorunur("Hammadde yok. Saginda + ile ekleyin.", ekran));

    // After a change the load shows the service's last answer: no list at all here.
    servis->get("yonetim_stok.php", {{"ok", false}});
    // Delete asks first; the Sil button of the confirmation sends the change, which is followed by
    // the reload.
    bul::tikla(bul::dugme("Sil", satir("Sut")));
    bul::tikla(bul::dugme("Sil", bul::ilk<OnayDiyalogu>()));
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur("Hammadde yok. Saginda + ile ekleyin.", ekran); }));
    EXPECT_EQ(bul::yaziRengi(bul::etiket("Hammadde yok. Saginda + ile ekleyin.", ekran)), QColor::fromRgba(renk::gri));
    EXPECT_FALSE(ekran->findChild<QFrame*>("dusukStokBandi")->isVisible());
    EXPECT_EQ(bul::etiket("Sut", ekran), nullptr);
}

TEST_F(StokYonetimTest, YeniHammaddeGovdesi) {
    ac();
    // Loads so far; degisiklik waits for one more, the reload after the change.
    const int once = listeler();
    bul::tikla(bul::dugme("Hammadde Ekle"));
    auto* d = bul::ilk<HammaddeDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Hammadde Ekle");
    struct A {
        const char* ad;
        const char* deger;
    };
    // The name starts empty and the three figures "0", and each label must stay visible over its
    // filled field.
    for (const A& a : {A{"Ad (orn: Sut)", ""}, A{"Baslangic stok", "0"}, A{"Min stok (uyari esigi)", "0"},
                       A{"Birim maliyet (TL)", "0"}}) {
        ASSERT_NE(bul::alan(a.ad, d), nullptr) << a.ad;
        EXPECT_EQ(bul::alan(a.ad, d)->text(), a.deger) << a.ad;
        // The label stays visible over a filled field.
        EXPECT_TRUE(bul::gorunur(a.ad, d)) << a.ad;
    }
    auto* birim = bul::hepsi<QComboBox>(d).value(0);
    ASSERT_NE(birim, nullptr);
    QStringList birimler;
    for (int i = 0; i < birim->count(); ++i) birimler << birim->itemText(i);
    // Shown names differ from the codes sent: "Kg" at index 2 goes as "kg", and "Litre" at index 4
    // as "lt".
    EXPECT_EQ(birimler, (QStringList{"Adet", "Gram", "Kg", "ml", "Litre"}));
    EXPECT_EQ(birim->currentText(), "Adet");
    bul::alan("Ad (orn: Sut)", d)->setText("  Un ");
    sec(birim, 2);
    // Unreadable text for the stock makes Kaydet show the error inside the dialog and send
    // nothing.
    bul::alan("Baslangic stok", d)->setText("bes kilo");
    bul::alan("Min stok (uyari esigi)", d)->setText("5");
    bul::alan("Birim maliyet (TL)", d)->setText("1,5");
    // A figure that can't be read is refused in the dialog, which stays; nothing is sent.
    const int istekler = servis->sayi("yonetim_stok.php");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_TRUE(bul::gorunur("Baslangic stok okunamadi: bir sayi girin (orn: 12,50)", d));
    bul::tumEkranGoruntusu("hammadde_diyalogu");
    test::olaylar(50);
    EXPECT_EQ(servis->sayi("yonetim_stok.php"), istekler);
    EXPECT_TRUE(d->isVisible());
    // Left empty, the stock starts at the integer 0; reals for the figures.
    bul::alan("Baslangic stok", d)->setText("");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once),
              R"({"islem":"hammadde_ekle","ad":"Un","birim":"kg","min_stok":5.0,"birim_maliyet":1.5,"stok":0})");
}

TEST_F(StokYonetimTest, DuzenlemeStokGondermezBilinmeyenBirimKorunur) {
    ac();
    int once = listeler();
    bul::tikla(bul::dugme("Duzenle", satir("Kahve")));
    auto* d = bul::ilk<HammaddeDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Hammadde Duzenle");
    // Editing has no stock field at all, so the edit body never carries a stock.
    EXPECT_EQ(bul::alan("Baslangic stok", d), nullptr);
    EXPECT_FALSE(bul::gorunur("Baslangic stok", d));
    EXPECT_EQ(bul::alan("Ad (orn: Sut)", d)->text(), "Kahve");
    EXPECT_EQ(bul::alan("Min stok (uyari esigi)", d)->text(), "2");
    // Kahve's cost is shown as received, decimal included.
    EXPECT_EQ(bul::alan("Birim maliyet (TL)", d)->text(), "120.0");
    // "paket" matches no item, so nothing is selected and the unit is sent back as it came.
    EXPECT_EQ(bul::hepsi<QComboBox>(d).value(0)->currentIndex(), -1);
    bul::alan("Birim maliyet (TL)", d)->setText("ucuz");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_TRUE(bul::gorunur("Birim maliyet okunamadi: bir sayi girin (orn: 12,50)", d));
    // An empty cost is accepted and goes as 0.0.
    bul::alan("Birim maliyet (TL)", d)->setText("");
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once),
              R"({"islem":"hammadde_duzenle","ad":"Kahve","birim":"paket","min_stok":2.0,"birim_maliyet":0.0,"id":9})");

    // A known unit starts selected; picking another sends it.
    ASSERT_TRUE(test::bekle([&] { return satir("Sut") != nullptr; }));
    once = listeler();
    bul::tikla(bul::dugme("Duzenle", satir("Sut")));
    d = bul::ilk<HammaddeDiyalogu>();
    ASSERT_NE(d, nullptr);
    auto* birim = bul::hepsi<QComboBox>(d).value(0);
    EXPECT_EQ(birim->currentText(), "ml");
    // Index 4 is "Litre", sent as "lt".
    sec(birim, 4);
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once),
              R"({"islem":"hammadde_duzenle","ad":"Sut","birim":"lt","min_stok":1000.0,"birim_maliyet":0.05,"id":7})");
}

TEST_F(StokYonetimTest, BosAdVeIptalGondermez) {
    ac();
    for (const char* dugme : {"Kaydet", "Iptal"}) {
        bul::tikla(bul::dugme("Hammadde Ekle"));
        auto* d = bul::ilk<HammaddeDiyalogu>();
        ASSERT_NE(d, nullptr);
        QPointer<HammaddeDiyalogu> izle(d);
        // Kaydet with a name of only spaces, and Iptal with a valid name, must both close the
        // dialog without sending anything.
        bul::alan("Ad (orn: Sut)", d)->setText(dugme == std::string("Kaydet") ? "   " : "Tuz");
        bul::tikla(bul::dugme(dugme, d));
        // The QPointer covers both a deleted dialog and a hidden one.
        ASSERT_TRUE(test::bekle([&] { return izle.isNull() || !izle->isVisible(); })) << dugme;
    }
    test::olaylar(100);
    // No change was sent and no message shown.
    EXPECT_EQ(gonderilen(), 0);
    EXPECT_EQ(mesaj(), "");
}

TEST_F(StokYonetimTest, HareketEtiketiTureUyar) {
    ac();
    bul::tikla(bul::dugme("Stok Hareketi", satir("Sut")));
    auto* d = bul::ilk<HareketDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Sut - Stok Hareketi");
    QLabel* mevcut = bul::etiket("Mevcut: 5000 ml", d);
    ASSERT_NE(mevcut, nullptr);
    EXPECT_TRUE(mevcut->font().bold());
    auto* tip = bul::hepsi<QComboBox>(d).value(0);
    QStringList tipler;
    for (int i = 0; i < tip->count(); ++i) tipler << tip->itemText(i);
    // Four kinds; picking the last one, the count, relabels the quantity field.
    EXPECT_EQ(tipler, (QStringList{"Giris (Alim)", "Cikis", "Fire (Zayi)", "Sayim (Mevcudu Duzelt)"}));
    EXPECT_EQ(tip->currentText(), "Giris (Alim)");
    ASSERT_NE(bul::alan("Miktar", d), nullptr);
    EXPECT_TRUE(bul::alan("Miktar", d)->text().isEmpty());
    bul::alan("Miktar", d)->setText("12");
    // The label follows the kind at once, typed text kept.
    sec(tip, 3);
    // After the count is picked no field is labelled "Miktar", and the one labelled "Sayilan
    // miktar" still carries the typed 12.
    EXPECT_EQ(bul::alan("Miktar", d), nullptr);
    ASSERT_NE(bul::alan("Sayilan miktar", d), nullptr);
    EXPECT_TRUE(bul::gorunur("Sayilan miktar", d));
    EXPECT_EQ(bul::alan("Sayilan miktar", d)->accessibleName(), "Sayilan miktar");
    EXPECT_EQ(bul::alan("Sayilan miktar", d)->text(), "12");
    bul::tumEkranGoruntusu("stok_hareketi");
    // Back on fire, "Miktar" returns and the count label is gone.
    sec(tip, 2);
    EXPECT_NE(bul::alan("Miktar", d), nullptr);
    EXPECT_FALSE(bul::gorunur("Sayilan miktar", d));
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(gonderilen(), 0);
}

TEST_F(StokYonetimTest, HareketGovdeleriVeSifirSayim) {
    StokYonetim* ekran = ac();
    struct D {
        int tip;
        const char* miktar;
        const char* beklenen;  // nullptr: nothing sent
    };
    // Every round works on Lavas, id 8: giris "2,5" sends 2.5, cikis "10" sends 10.0, fire 0 and
    // letters send nothing, sayim 0 sends 0.0, and sayim empty sends nothing.
    const D durumlar[] = {
        {0, "2,5", R"({"islem":"hareket","hammadde_id":8,"tip":"giris","miktar":2.5})"},
        {1, "10", R"({"islem":"hareket","hammadde_id":8,"tip":"cikis","miktar":10.0})"},
        {2, "0", nullptr},
        {0, "abc", nullptr},
        // The material ran out: a count of 0 is sent.
        {3, "0", R"({"islem":"hareket","hammadde_id":8,"tip":"sayim","miktar":0.0})"},
        {3, "", nullptr},
    };
    for (const D& d : durumlar) {
        // Clearing the record lets each round count from zero, so degisiklik(0) waits for the
        // first load after this round's change.
        servis->temizle();
        // The previous round's reload rebuilds the cards; this wait keeps the click from landing
        // before Lavas is back.
        ASSERT_TRUE(test::bekle([&] { return cizildi(ekran); }));
        bul::tikla(bul::dugme("Stok Hareketi", satir("Lavas")));
        auto* dlg = bul::ilk<HareketDiyalogu>();
        ASSERT_NE(dlg, nullptr);
        QPointer<HareketDiyalogu> izle(dlg);
        sec(bul::hepsi<QComboBox>(dlg).value(0), d.tip);
        bul::hepsi<QLineEdit>(dlg).value(0)->setText(d.miktar);
        bul::tikla(bul::dugme("Uygula", dlg));
        if (d.beklenen) {
            EXPECT_EQ(degisiklik(0), d.beklenen);
        } else {
            // A rejected movement still closes and deletes the dialog; letting events run
            // afterwards catches any request that would follow.
            ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
            test::olaylar(100);
            EXPECT_EQ(servis->sayi("yonetim_stok.php"), 0) << d.tip << " " << d.miktar;
        }
    }
}

TEST_F(StokYonetimTest, SilmeOnayIster) {
    ac();
    const int once = listeler();
    bul::tikla(bul::dugme("Sil", satir("Lavas")));
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Sil");
    // The question names the material being deleted.
    EXPECT_TRUE(bul::gorunur("Lavas silinsin mi?", d));
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(gonderilen(), 0);
    bul::tikla(bul::dugme("Sil", satir("Lavas")));
    bul::tikla(bul::dugme("Sil", bul::ilk<OnayDiyalogu>()));
    // A delete sends only the id.
    EXPECT_EQ(degisiklik(once), R"({"islem":"hammadde_sil","id":8})");
}

TEST_F(StokYonetimTest, TopluHammaddeSablonVeYukleme) {
    StokYonetim* ekran = ac();
    bul::tikla(bul::dugme("Toplu Ekle"));
    auto* d = bul::ilk<TopluYuklemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Toplu Hammadde Ekle");
    for (const char* m : {"1. Sablonu indirin (CSV)", "2. Excel'de doldurun, kaydedin", "3. Yukleyin",
                          "Format: Ad ; Birim ; Stok ; Min Stok ; Maliyet", "Iptal", "Sablon", "Yukle"})
        EXPECT_TRUE(bul::gorunur(m, d)) << m;
    EXPECT_EQ(bul::yaziRengi(bul::etiket("Format: Ad ; Birim ; Stok ; Min Stok ; Maliyet", d)),
              QColor::fromRgba(0xFF1E3A5F));
    bul::tikla(bul::dugme("Sablon", d));
    const QString sablon = yol("hammadde_sablonu.csv");
    ASSERT_TRUE(bul::dosyaSec(sablon));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Sablon kaydedildi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    QFile f(sablon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray baytlar = f.readAll();
    // The saved template is compared byte for byte: three leading bytes, the semicolon header and
    // two example lines, each ending in a bare newline.
    EXPECT_EQ(baytlar, QByteArray("\xEF\xBB\xBF"
                                  "Hammadde Adi;Birim (adet/gram/kg/ml/lt);Baslangic Stok;Min Stok;Birim Maliyet (TL)\n"
                                  "Sut;ml;5000;1000;0.05\n"
                                  "Kahve Cekirdegi;gram;2000;500;0.80\n"));
    // Saving the template sends nothing.
    EXPECT_EQ(gonderilen(), 0);

    // The unchanged template, plus a line with a name and a unit only: one request, then a load.
    const QString dolu = yol("dolu.csv");
    QFile y(dolu);
    ASSERT_TRUE(y.open(QIODevice::WriteOnly));
    // After the header the lines are Sut 2, Kahve 3, "Seker;kg" 4 and "Tuz" 5; Tuz has one field
    // and is left out, while Seker keeps its name and unit.
    y.write(baytlar + "Seker;kg\nTuz\n");
    y.close();
    // The service reports 3 added and 1 skipped; the message adds the Tuz line left out before
    // sending, for 2 skipped.
    servis->post("yonetim_stok.php", {{"ok", true}, {"eklenen", 3}, {"atlanan", 1}});
    const int once = listeler();
    bul::tikla(bul::dugme("Toplu Ekle"));
    bul::tikla(bul::dugme("Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(dolu));
    // The line left out for its one field counts as skipped, named by its line in the file.
    ASSERT_TRUE(test::bekle([&] {
        return mesaj() == "3 hammadde eklendi, 2 atlandi\nAtlanan satirlar: 5 (eksik alan)";
    })) << mesaj().toStdString();
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    // Rows go as strings exactly as written, "0.80" unchanged, and Seker's missing figures are
    // filled with "0".
    EXPECT_EQ(degisiklik(once), R"({"islem":"toplu_yukle","satirlar":[["Sut","ml","5000","1000","0.05"],)"
                                R"(["Kahve Cekirdegi","gram","2000","500","0.80"],["Seker","kg","0","0","0"]]})");
    ASSERT_TRUE(test::bekle([&] { return cizildi(ekran); }));

    // Only a header and blank CR LF lines: nothing sent.
    const QString bos = yol("bos.csv");
    QFile b(bos);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // CR LF endings and a line of spaces both count as blank, so after the header no row is left
    // and nothing is sent.
    b.write("Hammadde Adi;Birim\r\n\r\n  \r\n");
    b.close();
    const int sonra = servis->sayi("yonetim_stok.php");
    bul::tikla(bul::dugme("Toplu Ekle"));
    bul::tikla(bul::dugme("Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(bos));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Gecerli satir yok"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::mesajVarsayilan);
    EXPECT_EQ(servis->sayi("yonetim_stok.php"), sonra);

    // A refusal: its hata, or "Hata", in red, and no load.
    struct R {
        Json cevap;
        const char* mesaj;
    };
    // A refused upload shows its hata or "Hata" in red, and no reload follows.
    for (const R& r : {R{{{"ok", false}, {"hata", "Yetkiniz yok"}}, "Yetkiniz yok"}, R{{{"ok", false}}, "Hata"}}) {
        servis->post("yonetim_stok.php", r.cevap);
        pencere->mesajCubugu()->hide();
        const int listeOnce = listeler();
        bul::tikla(bul::dugme("Toplu Ekle"));
        bul::tikla(bul::dugme("Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
        ASSERT_TRUE(bul::dosyaSec(dolu));
        ASSERT_TRUE(test::bekle([&] { return mesaj() == r.mesaj; })) << r.mesaj;
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        test::olaylar(100);
        EXPECT_EQ(listeler(), listeOnce);
    }
}

// Thousands of raw materials: only a screenful of rows is made, and one far down is scrolled to
// and its buttons work.
TEST_F(StokYonetimTest, UzunListeYalnizGorunenSatirlariYapar) {
    Json hammaddeler = Json::array();
    // 2000 materials numbered from 1, with stock equal to the number and only 1 to 9 low, so the
    // band reads 9.
    for (int i = 1; i <= 2000; ++i)
        hammaddeler.push_back({{"id", i},
                               {"ad", "Hammadde " + std::to_string(i)},
                               {"birim", "adet"},
                               {"stok", i},
                               {"min_stok", 10},
                               {"birim_maliyet", 1.5},
                               {"dusuk", i < 10}});
    servis->get("yonetim_stok.php", {{"ok", true}, {"hammaddeler", hammaddeler}});
    StokYonetim* ekran = ekranAc();
    ASSERT_NE(ekran, nullptr);
    // The plain drawn check is used here, since requiring a label for each of 2000 names would
    // fail when only visible rows exist.
    ASSERT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor() && bul::cizildi(ekran); }));
    auto* liste = ekran->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(bul::gorunur("9 hammadde dusuk stokta!", ekran));
    // Rows are the ListeSatiri children of the list; fewer than 40 shows that rows are made only
    // for the visible part.
    const auto satirSayisi = [liste] { return bul::hepsi<ListeSatiri>(liste).size(); };
    EXPECT_GT(satirSayisi(), 0);
    EXPECT_LT(satirSayisi(), 40);

    // Looking up a row far down brings it into view, and the count stays under 40, so the rows in
    // between are not all made.
    QWidget* s = satir("Hammadde 1990");
    ASSERT_NE(s, nullptr);
    EXPECT_LT(satirSayisi(), 40);
    EXPECT_TRUE(bul::gorunumde(liste, s));
    EXPECT_TRUE(bul::gorunur("Stok: 1990 adet \u2022 Min: 10 \u2022 Maliyet: 1.5 TL/adet", s));
    const int once = listeler();
    bul::tikla(bul::dugme("Sil", s));
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(bul::gorunur("Hammadde 1990 silinsin mi?", d));
    bul::tikla(bul::dugme("Sil", d));
    // The id sent is the row's own, 1990.
    EXPECT_EQ(degisiklik(once), R"({"islem":"hammadde_sil","id":1990})");
}
