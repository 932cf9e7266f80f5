// Waiter calls (badge, dialog, acknowledgement, the polling loop) and the update check.
#include "app/kasa_app.h"
#include "front/cagri_diyalogu.h"
#include "front/giris_ekran.h"
#include "front/guncelleme_diyalogu.h"
#include "kit/masa_karti.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "service/api.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/yedek_program.h"

#include <QTest>

#include <functional>

namespace {
// The second call has tip "su" and no masa, so its row is the waiter row titled "Masa". The two
// calls together make the badge read "2 Cagri".
const Json ikiCagri = Json::parse(R"([{"id":5,"tip":"hesap","masa":"Masa 3","saat":"14:05"},
                                      {"id":6,"tip":"su","saat":"14:07"}])");
}

// Tests shorten the static poll interval KasaEkran::cagriAraligi. SetUp saves it and TearDown
// restores it, so later tests do not inherit a 50 or 60 ms loop.
class CagriTest : public KatTest {
protected:
    void SetUp() override {
        KatTest::SetUp();
        m_aralik = KasaEkran::cagriAraligi;
    }
    void TearDown() override {
        KasaEkran::cagriAraligi = m_aralik;
        KatTest::TearDown();
    }
    // Returns the first open call dialog anywhere, or null when none exists, since value(0) on an
    // empty list gives a null pointer.
    CagriDiyalogu* diyalog() { return bul::hepsi<CagriDiyalogu>().value(0); }
    std::chrono::milliseconds m_aralik;
};

TEST_F(CagriTest, DiyalogSatirlari) {
    katCevaplari(ornekMasalar(), ikiCagri);
    katiAc();
    bul::tikla(bul::dugme("2 Cagri"));
    ASSERT_TRUE(test::bekle([&] { return diyalog() != nullptr; }));
    auto* d = diyalog();
    EXPECT_EQ(d->windowTitle(), "Bekleyen Cagrilar");
    EXPECT_TRUE(bul::gorunur("Masa 3", d));
    EXPECT_TRUE(bul::gorunur("Hesap istiyor - 14:05", d));
    EXPECT_TRUE(bul::gorunur("Masa", d));  // a call without a table name
    EXPECT_TRUE(bul::gorunur("Garson cagiriyor - 14:07", d));
    int onaylar = 0;
    // Each call row carries one acknowledge button with the tooltip "Goruldu", so two calls give
    // exactly two.
    for (auto* b : bul::hepsi<QAbstractButton>(d)) onaylar += b->toolTip() == "Goruldu";
    EXPECT_EQ(onaylar, 2);
    bul::tikla(bul::dugme("Kapat", d));
    EXPECT_TRUE(test::bekle([&] { return diyalog() == nullptr; }));
    // Closing with Kapat only dismisses the dialog; no acknowledgement request is sent.
    EXPECT_EQ(servis->sayi("cagri_gordum.php"), 0);
}

TEST_F(CagriTest, OnaylaKapatirVeYeniler) {
    katCevaplari(ornekMasalar(), ikiCagri);
    auto* ekran = katiAc();
    bul::tikla(bul::dugme("2 Cagri"));
    ASSERT_TRUE(test::bekle([&] { return diyalog() != nullptr; }));
    // The acknowledgement answer and the one-call floor answer are set before the click, so the
    // reload that follows shows the remaining call only.
    servis->post("cagri_gordum.php", {{"ok", true}});
    katCevaplari(ornekMasalar(), Json::array({ikiCagri[1]}));
    // The count taken here lets the wait below tell a new masalar.php request, made after the
    // acknowledgement, from earlier ones.
    const int once = servis->sayi("masalar.php");
    QList<QAbstractButton*> onaylar;
    for (auto* b : bul::hepsi<QAbstractButton>(diyalog()))
        if (b->toolTip() == "Goruldu") onaylar << b;
    bul::tikla(onaylar[0]);
    ASSERT_TRUE(test::bekle([&] { return diyalog() == nullptr && servis->sayi("masalar.php") > once; }));
    // The request body carries only the id of the clicked call, here 5 for the first row.
    EXPECT_EQ(servis->son("cagri_gordum.php").govde, R"({"id":5})");
    // The badge is rebuilt from the reload, so the test waits for loading to end before looking
    // for "1 Cagri".
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor(); }));
    EXPECT_TRUE(bul::gorunur("1 Cagri"));
}

TEST_F(CagriTest, BasarisizOnayDiyaloguAcikBirakir) {
    katCevaplari(ornekMasalar(), ikiCagri);
    katiAc();
    bul::tikla(bul::dugme("2 Cagri"));
    ASSERT_TRUE(test::bekle([&] { return diyalog() != nullptr; }));
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    // The acknowledgement's connection is dropped; the dialog must not treat this as success.
    servis->cevapla("POST", "cagri_gordum.php", {kopuk});
    for (auto* b : bul::hepsi<QAbstractButton>(diyalog()))
        if (b->toolTip() == "Goruldu") {
            bul::tikla(b);
            break;
        }
    ASSERT_TRUE(servis->bekle("cagri_gordum.php"));
    // The test gives the failure 100 ms of events to be handled before checking that the dialog is
    // still open.
    test::olaylar(100);
    EXPECT_NE(diyalog(), nullptr);
}

TEST_F(CagriTest, DonguRozetiGunceller_VeCikistaDurur) {
    // A 60 ms interval lets the loop run several times within one wait.
    KasaEkran::cagriAraligi = std::chrono::milliseconds(60);
    katCevaplari(ornekMasalar(), Json::array());
    katiAc();
    // With no calls, no badge button exists at all, not even one reading zero.
    EXPECT_EQ(bul::dugme("1 Cagri"), nullptr);
    katCevaplari(ornekMasalar(), Json::array({ikiCagri[0]}));
    // The loop alone brings the new call, without a visible reload: the floor never shows its
    // loading state meanwhile.
    bool yukledi = false;
    ASSERT_TRUE(test::bekle([&] {
        // The flag is accumulated on every check of the wait, so a brief loading state between
        // polls is still caught.
        yukledi = yukledi || kat()->yukleniyor();
        return bul::dugme("1 Cagri") != nullptr;
    }));
    EXPECT_FALSE(yukledi);
    EXPECT_EQ(diyalog(), nullptr);  // it never opens the dialog by itself

    bul::tikla(bul::dugme("Cikis"));
    ASSERT_TRUE(test::bekle([&] { return qobject_cast<GirisEkran*>(pencere->ustEkran()) != nullptr; }));
    // The test lets any poll already in flight finish, then takes the count. Another 400 ms, over
    // six intervals, must add no cagri_liste.php request once the login screen is back.
    test::olaylar(100);
    const int sonra = servis->sayi("cagri_liste.php");
    test::olaylar(400);
    EXPECT_EQ(servis->sayi("cagri_liste.php"), sonra);
}

// The poll refreshes the floor quietly; a reload the cashier asks for ("Yenile", and those that
// selecting a table and closing the panel run) still shows the progress indicator in place of the
// tiles and the panel until the tables have come.
TEST_F(CagriTest, AcikYenilemeGostergeyiGosterirYoklamaGostermez) {
    KasaEkran::cagriAraligi = std::chrono::milliseconds(50);
    katCevaplari();
    katiAc();
    // True while any progress indicator exists anywhere under the window.
    auto gosterge = [&] { return !bul::hepsi<Yukleniyor>(pencere.get()).isEmpty(); };
    auto karo = [&](const QString& ad) -> MasaKarti* {
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == ad) return k;
        return nullptr;
    };

    // A poll brings another till's change without the indicator.
    Json masalar = ornekMasalar();
    // Masa 1 becomes occupied with 45, which turns its tile red; the wait uses that as proof the
    // poll applied the change.
    masalar[0]["durum"] = "dolu";
    masalar[0]["toplam"] = 45;
    katCevaplari(masalar);
    bool gorundu = false;
    ASSERT_TRUE(test::bekle([&] {
        gorundu = gorundu || gosterge() || kat()->yukleniyor();
        return karo("Masa 1") && karo("Masa 1")->renk() == renk::kirmizi;
    }));
    EXPECT_FALSE(gorundu);

    // The empty bill answer lets selecting Masa 2 open the panel.
    servis->get("adisyon.php", Json::parse(R"({"ok":true,"adisyon_id":41,"kalemler":[]})"));
    struct D {
        const char* eylem;
        std::function<void()> yap;
    };
    // The order matters: the table selection opens the panel that the third action closes.
    const D durumlar[] = {
        {"Yenile", [&] { bul::tikla(bul::dugme("Yenile")); }},
        {"masa secimi", [&] { bul::tikla(karo("Masa 2")); }},
        {"panelin Kapat'i", [&] { bul::tikla(bul::dugme("Kapat", panel())); }},
    };
    for (const D& d : durumlar) {
        // Each round starts from a settled floor with no indicator, so the indicator seen later
        // comes from this action.
        ASSERT_TRUE(test::bekle([&] { return !kat()->yukleniyor() && !gosterge(); })) << d.eylem;
        // The tables come slowly: long enough to be seen however loaded the machine.
        SahteServis::Cevap yavas;
        yavas.govde = QByteArray::fromStdString(Json{{"ok", true}, {"masalar", masalar}}.dump());
        yavas.gecikmeMs = 400;
        // The 400 ms delay keeps the reload running long enough to see the indicator replace the
        // tiles and the panel.
        servis->cevapla("GET", "masalar.php", {yavas});
        const int once = servis->sayi("masalar.php");
        d.yap();
        ASSERT_TRUE(test::bekle([&] { return gosterge(); })) << d.eylem;
        EXPECT_TRUE(kat()->yukleniyor()) << d.eylem;
        EXPECT_EQ(karo("Masa 1"), nullptr) << d.eylem;  // only the indicator
        EXPECT_EQ(panel(), nullptr) << d.eylem;
        ASSERT_TRUE(test::bekle([&] { return servis->sayi("masalar.php") > once && !kat()->yukleniyor(); })) << d.eylem;
        EXPECT_FALSE(gosterge()) << d.eylem;
        EXPECT_NE(karo("Masa 1"), nullptr) << d.eylem;
        // The normal floor answer is put back so the next round starts from the same tables.
        katCevaplari(masalar);
    }
    // The last action closed the panel.
    EXPECT_FALSE(kat()->secim().has_value());
}

class SurumTest : public KatTest {
protected:
    GuncellemeDiyalogu* diyalog() { return bul::hepsi<GuncellemeDiyalogu>().value(0); }
    // The version answer is set before the floor opens. The helper waits up to 3000 ms and returns
    // null if no update dialog appeared.
    GuncellemeDiyalogu* ac(const Json& cevap) {
        servis->get("surum.php", cevap);
        katiAc();
        test::bekle([&] { return diyalog() != nullptr; }, 3000);
        return diyalog();
    }
};

TEST_F(SurumTest, ZorunluGuncellemeKapanmaz) {
    // acici records each call it receives as a list of arguments, which the test reads back
    // through cagrilar().
    YedekProgram acici(kAdresAcici);
    auto* d = ac(Json::parse(R"({"ok":true,"surum_kodu":2,"surum":"1.4.0","notlar":"Hizli odeme",
                                "zorunlu":1,"indirme_url":"/indir/kasa-1.4.0.exe"})"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Guncelleme Gerekli");
    EXPECT_TRUE(bul::gorunur("Yeni surum: 1.4.0", d));
    EXPECT_TRUE(bul::gorunur("Hizli odeme", d));
    auto* uyari = bul::etiket("Devam etmek icin guncellemelisiniz.", d);
    ASSERT_NE(uyari, nullptr);
    EXPECT_EQ(bul::yaziRengi(uyari), tema::renk(renk::kirmizi));
    EXPECT_EQ(bul::dugme("Sonra", d), nullptr);
    // Neither Escape nor close() may dismiss a mandatory dialog; after 50 ms of events it still
    // exists.
    QTest::keyClick(d, Qt::Key_Escape);
    d->close();
    test::olaylar(50);
    ASSERT_NE(diyalog(), nullptr);
    bul::tikla(bul::dugme("Indir", d));
    ASSERT_TRUE(test::bekle([&] { return !acici.cagrilar().isEmpty(); }));
    // The relative indirme_url is joined to the service origin.
    EXPECT_EQ(acici.cagrilar()[0], QStringList{servis->origin() + "/indir/kasa-1.4.0.exe"});
    EXPECT_NE(diyalog(), nullptr);  // the dialog stays over the till
}

TEST_F(SurumTest, SecimliGuncellemeVeVarsayilanAdres) {
    YedekProgram acici(kAdresAcici);
    // zorunlu given as the boolean true is not the number 1: optional.
    auto* d = ac(Json::parse(R"({"ok":true,"surum_kodu":3,"surum":"2.0","notlar":"","zorunlu":true})"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Yeni Surum Mevcut");
    EXPECT_TRUE(bul::gorunur("Yeni surum: 2.0", d));
    EXPECT_EQ(bul::etiket("Devam etmek icin guncellemelisiniz.", d), nullptr);
    // Only two labels show, the title and the version line, because an empty notes text is left
    // out.
    EXPECT_EQ(bul::hepsi<QLabel>(d).size(), 2);  // title and the version line: empty notes are not shown
    ASSERT_NE(bul::dugme("Sonra", d), nullptr);
    bul::tikla(bul::dugme("Indir", d));
    // Unlike the mandatory case, the optional dialog closes once Indir is pressed.
    ASSERT_TRUE(test::bekle([&] { return !acici.cagrilar().isEmpty() && diyalog() == nullptr; }));
    EXPECT_EQ(acici.cagrilar()[0], QStringList{servis->origin() + "/indir"});
}

TEST_F(SurumTest, SonraKapatir_GuncellemeYoksaDiyalogYok) {
    auto* d = ac(Json::parse(R"({"ok":true,"surum_kodu":2,"surum":"1.1"})"));
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Sonra", d));
    EXPECT_TRUE(test::bekle([&] { return diyalog() == nullptr; }));
    pencere.reset();
    // The window is reopened with surum_kodu 1. After the second surum.php request and 100 ms of
    // events, no dialog may appear.
    servis->get("surum.php", {{"ok", true}, {"surum_kodu", 1}});
    pencereAc();
    ASSERT_TRUE(servis->bekle("surum.php", 2));
    test::olaylar(100);
    EXPECT_EQ(diyalog(), nullptr);
}
