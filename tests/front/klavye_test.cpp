// A cashier at a keyboard: from the floor to an order and a cash payment with keys alone,
// and Enter / Escape in the dialogs. Keys go where a real keyboard sends them: to the
// focused control of the active window.
#include "app/kasa_app.h"
#include "front/secenek_diyalogu.h"
#include "front/siparis_ekran.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "management/ad_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/support/kat_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

const Json klavyeBosAdisyon = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":0,"kalemler":[]})");
const Json klavyeDoluAdisyon = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":210,"kalemler":[
    {"id":11,"urun":"Ayran","adet":1,"fiyat":15,"odendi":0,"kdv_orani":10},
    {"id":12,"urun":"Ayran","adet":1,"fiyat":15,"odendi":0,"kdv_orani":10},
    {"id":13,"urun":"Adana Kebap","varyasyon":"Tek","adet":1,"fiyat":180,"odendi":0,"kdv_orani":10}]})");
const Json klavyeMenusu = Json::parse(R"({"ok":true,"kategoriler":[
    {"ad":"Icecekler","urunler":[{"id":7,"ad":"Ayran","fiyat":15},{"id":8,"ad":"\u00c7ay","fiyat":10}]},
    {"ad":"Izgara","urunler":[{"id":9,"ad":"Adana Kebap","fiyat":180},{"id":10,"ad":"Kanat","fiyat":150}]}]})");

SahteServis::Cevap klavyeCevabi(const Json& govde, int gecikmeMs = 0) {
    SahteServis::Cevap c;
    c.govde = QByteArray::fromStdString(govde.dump());
    c.gecikmeMs = gecikmeMs;
    return c;
}

}  // namespace

class KlavyeTest : public KatTest {
protected:
    // Where the keyboard types now. When a dialog closes, a desktop's window manager makes the
    // window under it active again; the offscreen platform has none, so that is done here.
    static QWidget* hedef() {
        if (!QApplication::activeWindow() && !bul::pencereler().isEmpty()) {
            QWidget* ust = bul::pencereler().last();
            ust->activateWindow();
            test::bekle([ust] { return QApplication::activeWindow() == ust; });
        }
        if (QWidget* f = QApplication::focusWidget()) return f;
        return QApplication::activeWindow();
    }
    static void bas(Qt::Key tus) {
        QWidget* h = hedef();
        ASSERT_NE(h, nullptr) << "no window takes the keyboard";
        QTest::keyClick(h, tus);
    }
    static void yaz(const QString& metin) {
        QWidget* h = hedef();
        ASSERT_NE(h, nullptr) << "no window takes the keyboard";
        QTest::keyClicks(h, metin);
    }
    // The table under the keyboard's cursor, by the ring drawn on its tile; empty when none.
    QString imlecteki() {
        QString ad;
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->imlec()) ad += k->text();
        return ad;
    }
};

TEST_F(KlavyeTest, SiparisVeNakitOdemeYalnizKlavyeyle) {
    auto* kat = katiAc();
    servis->cevapla("GET", "adisyon.php", {klavyeCevabi(klavyeBosAdisyon), klavyeCevabi(klavyeDoluAdisyon)});
    servis->get("menu.php", klavyeMenusu);
    servis->get("urun_secenek.php?urun=7",
                {{"ok", true}, {"varyasyonlar", Json::array()}, {"ekstralar", Json::array()}});
    servis->get("urun_secenek.php?urun=9", Json::parse(R"({"ok":true,"ekstralar":[],"varyasyonlar":[
        {"id":3,"ad":"Tek","fark":0},{"id":4,"ad":"Bir bucuk","fark":60}]})"));
    servis->post("siparis.php", {{"ok", true}});
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}});
    // The answer takes a moment, as it does over a network: room for a second Enter.
    servis->cevapla("POST", "odeme.php",
                    {klavyeCevabi({{"ok", true}, {"ara_toplam", 210.0}, {"iskonto", 0.0}, {"net", 210.0}}, 150)});

    // The floor: the first arrow shows the cursor on the first table; Right moves it on.
    EXPECT_EQ(imlecteki(), "");
    bas(Qt::Key_Right);
    EXPECT_EQ(imlecteki(), "Masa 1");
    bas(Qt::Key_Right);
    EXPECT_EQ(imlecteki(), "Masa 2");
    EXPECT_EQ(kat->imlec(), 2);
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat->yukleniyor(); }));
    EXPECT_EQ(json::tamsayi(panel()->masa(), "id"), 2);
    EXPECT_EQ(imlecteki(), "Masa 2");  // the cursor stays where it was

    // F2: order entry. Typing finds products, Enter adds the highlighted one.
    bas(Qt::Key_F2);
    SiparisEkran* siparis = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (siparis = qobject_cast<SiparisEkran*>(pencere->ustEkran())) != nullptr; }));
    ASSERT_TRUE(test::bekle([&] { return !siparis->yukleniyor(); }));
    yaz("ayr");
    EXPECT_EQ(siparis->vurgulu(), "Ayran");
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([&] { return siparis->sepet().size() == 1; }));
    bas(Qt::Key_Return);  // the text stays: Enter again is a second one
    ASSERT_TRUE(test::bekle([&] { return siparis->sepet().size() == 2; }));
    // Typing replaces the last search; a product with options opens its dialog, where Enter
    // confirms "Sepete Ekle" with the first variation.
    yaz("kebap");
    EXPECT_EQ(siparis->vurgulu(), "Adana Kebap");
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([] { return !bul::hepsi<SecenekDiyalogu>().isEmpty(); }));
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([&] { return siparis->sepet().size() == 3; }));
    EXPECT_EQ(siparis->sepet()[2].varyasyonAd, "Tek");
    EXPECT_TRUE(bul::hepsi<SecenekDiyalogu>().isEmpty());
    // F2 sends the cart; order entry closes and the panel shows the new bill.
    QPointer<SiparisEkran> izle(siparis);
    bas(Qt::Key_F2);
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    EXPECT_EQ(servis->sayi("siparis.php"), 1);
    EXPECT_EQ(servis->son("siparis.php").govde,
              R"({"masa_id":2,"kalemler":[{"urun_id":7,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]},)"
              R"({"urun_id":7,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]},)"
              R"({"urun_id":9,"adet":1,"not":"","varyasyon_id":3,"ekstra_ids":[]}],"adisyon_id":41})");
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat->yukleniyor() && panel()->kalemler().size() == 3; }));

    // F4: the payment dialog, once however often the key is struck; Enter takes cash.
    bas(Qt::Key_F4);
    bas(Qt::Key_F4);
    ASSERT_TRUE(test::bekle([] { return !bul::hepsi<OdemeDiyalogu>().isEmpty(); }));
    auto* odeme = bul::hepsi<OdemeDiyalogu>().value(0);
    ASSERT_TRUE(test::bekle([&] { return QApplication::activeWindow() == odeme; }));
    EXPECT_EQ(odeme->tip(), "nakit");
    bas(Qt::Key_Return);
    bas(Qt::Key_Return);  // a second strike while the first is under way is not a second payment
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }));
    EXPECT_EQ(mesaj(), "Odeme alindi: 210.00 TL");
    EXPECT_EQ(servis->sayi("odeme.php"), 1);
    EXPECT_EQ(servis->sayi("sadakat_ayar.php"), 1);
    EXPECT_EQ(servis->son("odeme.php").govde,
              R"({"adisyon_id":41,"tip":"nakit","iskonto_tip":"yok","iskonto_deger":0.0,"ikram_idler":[],)"
              R"("musteri_id":0,"kullan_puan":0,"kalem_idler":[11,12,13]})");
    ASSERT_TRUE(test::bekle([&] { return !panel() && bul::gorunur("Bir masa secin"); }));
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
}

TEST_F(KlavyeTest, KatOklariVeEscPaneliKapatir) {
    auto* kat = katiAc();
    // Salon: Masa 1, Masa 2, Masa 3 in one row; Bahce 1 below, under its own heading.
    bas(Qt::Key_Down);
    EXPECT_EQ(imlecteki(), "Masa 1");
    bas(Qt::Key_Down);
    EXPECT_EQ(imlecteki(), "Bahce 1");
    bas(Qt::Key_Up);
    EXPECT_EQ(imlecteki(), "Masa 1");
    bas(Qt::Key_Left);
    EXPECT_EQ(imlecteki(), "Masa 1");
    // A tap moves the cursor to the tapped table without drawing it; the next key goes on from there.
    masaSec("Masa 3", klavyeBosAdisyon);
    EXPECT_EQ(imlecteki(), "");
    bas(Qt::Key_Left);  // shows the cursor where it stands
    EXPECT_EQ(imlecteki(), "Masa 3");
    bas(Qt::Key_Left);
    EXPECT_EQ(imlecteki(), "Masa 2");
    // Escape closes the bill panel, as its close button does.
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(bul::dugme("Kapat", panel())->toolTip(), "Kapat (Esc)");
    bas(Qt::Key_Escape);
    ASSERT_TRUE(test::bekle([&] { return !kat->secim() && !kat->yukleniyor(); }));
    EXPECT_TRUE(bul::gorunur("Bir masa secin"));
}

TEST_F(KlavyeTest, PanelTuslariIpuclarindaVeOdemeBirKez) {
    katiAc();
    masaSec("Masa 2", klavyeDoluAdisyon);
    struct D {
        const char* dugme;
        const char* ipucu;
    };
    for (const D& d : {D{"Siparis", "Siparis (F2)"}, D{"Odeme", "Odeme (F4)"}, D{"Adisyon", "Adisyon (F3)"}}) {
        ASSERT_NE(bul::dugme(d.dugme, panel()), nullptr) << d.dugme;
        EXPECT_EQ(bul::dugme(d.dugme, panel())->toolTip(), d.ipucu);
    }
    // F3 prints the bill as the button does: no printer, so the button's message.
    bas(Qt::Key_F3);
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Once yazici secin (ust menu yazici ikonu)");
    // A double tap on "Odeme" opens one dialog.
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", Json::object()}}, 100);
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Odeme", panel()));
    ASSERT_TRUE(test::bekle([] { return !bul::hepsi<OdemeDiyalogu>().isEmpty(); }));
    EXPECT_EQ(servis->sayi("sadakat_ayar.php"), 1);
    // (a dialog is both a window and a child of its panel: counted once)
    const QList<OdemeDiyalogu*> acik = bul::hepsi<OdemeDiyalogu>();
    EXPECT_EQ(QSet<OdemeDiyalogu*>(acik.begin(), acik.end()).size(), 1);
    // Escape cancels the dialog without a payment.
    auto* d = bul::hepsi<OdemeDiyalogu>().value(0);
    ASSERT_TRUE(test::bekle([&] { return QApplication::activeWindow() == d; }));
    bas(Qt::Key_Escape);
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OdemeDiyalogu>().isEmpty(); }));
    EXPECT_EQ(servis->sayi("odeme.php"), 0);
    EXPECT_NE(panel(), nullptr);  // only the dialog closed
}

TEST_F(KlavyeTest, TelefonAlanindaEnterMusteriArar) {
    katiAc();
    masaSec("Masa 2", klavyeDoluAdisyon);
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", {{"puan_aktif", 1}}}});
    servis->post("musteri_bul.php", {{"ok", false}});
    bas(Qt::Key_F4);
    ASSERT_TRUE(test::bekle([] { return !bul::hepsi<OdemeDiyalogu>().isEmpty(); }));
    auto* d = bul::hepsi<OdemeDiyalogu>().value(0);
    ASSERT_TRUE(test::bekle([&] { return QApplication::activeWindow() == d; }));
    QLineEdit* telefon = bul::alan("Telefon (05XX...)", d);
    ASSERT_NE(telefon, nullptr);
    telefon->setFocus();
    yaz("05321234567");
    bas(Qt::Key_Return);
    ASSERT_TRUE(servis->bekle("musteri_bul.php"));
    EXPECT_EQ(servis->son("musteri_bul.php").json()["telefon"], "05321234567");
    EXPECT_EQ(servis->sayi("odeme.php"), 0);
    EXPECT_FALSE(bul::hepsi<OdemeDiyalogu>().isEmpty());
}

TEST_F(KlavyeTest, SiparisEkraniAramasiVeOklar) {
    katiAc();
    masaSec("Masa 2", klavyeBosAdisyon);
    servis->get("menu.php", klavyeMenusu);
    bas(Qt::Key_F2);
    SiparisEkran* ekran = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran())) != nullptr; }));
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor(); }));
    EXPECT_EQ(bul::dugme("Siparisi Gonder", ekran)->toolTip(), "Siparisi Gonder (F2)");
    // Nothing highlighted without a text: a stray Enter adds nothing.
    EXPECT_EQ(ekran->vurgulu(), "");
    bas(Qt::Key_Return);
    // Turkish letters need not be typed; a category with nothing found is hidden.
    yaz("cay");
    EXPECT_EQ(ekran->vurgulu(), "\u00c7ay");
    EXPECT_TRUE(bul::gorunur("Icecekler", ekran));
    EXPECT_FALSE(bul::gorunur("Izgara", ekran));
    EXPECT_FALSE(bul::gorunur("Ayran", ekran));
    // The arrows move among the products shown.
    bas(Qt::Key_Escape);
    EXPECT_EQ(bul::alan("Urun ara", ekran)->text(), "");
    EXPECT_TRUE(bul::gorunur("Izgara", ekran));
    yaz("a");
    EXPECT_EQ(ekran->vurgulu(), "Ayran");
    ASSERT_TRUE(test::bekle([&] { return bul::cizildi(ekran); }));
    bas(Qt::Key_Right);
    EXPECT_EQ(ekran->vurgulu(), "\u00c7ay");
    bas(Qt::Key_Down);
    EXPECT_EQ(ekran->vurgulu(), "Kanat");  // the nearest of the row below
    bas(Qt::Key_Left);
    EXPECT_EQ(ekran->vurgulu(), "Adana Kebap");
    EXPECT_TRUE(ekran->sepet().empty());
    // With an empty search and an empty cart, Escape goes back to the floor.
    bas(Qt::Key_Escape);
    QPointer<SiparisEkran> izle(ekran);
    bas(Qt::Key_Escape);
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    EXPECT_EQ(servis->sayi("siparis.php"), 0);
}

TEST_F(KlavyeTest, DiyaloglardaEnterOnaylarEscIptal) {
    pencereAc();
    struct D {
        const char* ad;
        Qt::Key tus;
        const char* odak;  // the button given the focus first; nullptr: as the dialog opens
        bool tekrar;       // only the repeats of a key held down
        int sonuc;         // -1: still open
    };
    const D durumlar[] = {
        {"Enter", Qt::Key_Return, nullptr, false, QDialog::Accepted},
        {"keypad Enter", Qt::Key_Enter, nullptr, false, QDialog::Accepted},
        {"Escape", Qt::Key_Escape, nullptr, false, QDialog::Rejected},
        {"Enter on a focused Iptal", Qt::Key_Return, "Iptal", false, QDialog::Rejected},
        {"held Enter", Qt::Key_Return, nullptr, true, -1},
    };
    for (const D& d : durumlar) {
        auto* diyalog = new OnayDiyalogu("Sil", "Silinsin mi?", "Sil", renk::kirmizi, pencere.get());
        int sonuc = -1;
        QObject::connect(diyalog, &QDialog::finished, pencere.get(), [&sonuc](int r) { sonuc = r; });
        diyalog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(diyalog));
        ASSERT_TRUE(test::bekle([&] { return QApplication::activeWindow() == diyalog; }));
        EXPECT_EQ(bul::dugme("Sil", diyalog)->toolTip(), "Kisayol: Enter") << d.ad;
        EXPECT_EQ(bul::dugme("Iptal", diyalog)->toolTip(), "Kisayol: Esc") << d.ad;
        if (d.odak) bul::dugme(d.odak, diyalog)->setFocus(Qt::TabFocusReason);
        if (d.tekrar) {
            QKeyEvent tekrar(QEvent::KeyPress, d.tus, Qt::NoModifier, {}, true);
            QApplication::sendEvent(diyalog, &tekrar);
        } else {
            bas(d.tus);
        }
        EXPECT_EQ(sonuc, d.sonuc) << d.ad;
        if (diyalog->isVisible()) diyalog->reject();
        ASSERT_TRUE(test::bekle([&] { return bul::hepsi<OnayDiyalogu>().isEmpty(); }));
    }
}

TEST_F(KlavyeTest, AdDiyalogundaEnterOnaylamaz) {
    // The region and table name dialogs: Enter in the field confirms nothing; Escape cancels.
    pencereAc();
    auto* d = new AdDiyalogu("Bolge Ekle", "Bolge adi (orn: Salon)", pencere.get());
    int sonuc = -1;
    QObject::connect(d, &QDialog::finished, pencere.get(), [&sonuc](int r) { sonuc = r; });
    d->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    ASSERT_TRUE(test::bekle([&] { return QApplication::focusWidget() == bul::alan("Bolge adi (orn: Salon)", d); }));
    yaz("Teras");
    bas(Qt::Key_Return);
    bas(Qt::Key_Enter);
    EXPECT_EQ(sonuc, -1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(bul::dugme("Ekle", d)->toolTip().isEmpty());
    bas(Qt::Key_Escape);
    EXPECT_EQ(sonuc, QDialog::Rejected);
}
