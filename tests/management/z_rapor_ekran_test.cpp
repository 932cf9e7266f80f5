// The Z report screen against the scripted fake service: the preview as sent, and taking the Z
// report exactly once.
#include "management/z_rapor_ekran.h"
#include "app/kasa_app.h"
#include "kit/golgeli_kart.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/ozet_satiri.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "tests/management/ortak.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QPointer>

namespace {

using yonetim_testi::liste;

// A list as one line, so a failure reads.
const Json onizleme = Json::parse(R"({"ok":true,"rapor":{"ciro":1234.5,"islem":7,"nakit":1000,"kart":200.5,
    "yemek_karti":34,"diger":0,"kdv":{"1":{"matrah":50,"kdv":0},"8":{"matrah":100,"kdv":8},
    "10":{"matrah":1110.45,"kdv":111.05}},"iskonto":12.5,"ikram":60,"iptal":0}})");

// Label of the Z button, found by its text; the preview has this button only while a report is
// shown, so finding it is also how the tests tell a report from "Veri yok".
const char* const zDugmesi = "Z Raporu Al (Gun Sonu Kapat)";

}  // namespace

// Each test runs against the scripted fake service from KasaTest; SetUp gives an answer to every
// request made on the way to this screen, and each test replaces single answers before or during
// its run.
class ZRaporEkranTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        // The screen's clock is replaced so the date it shows is 2025-03-07, which the preview
        // test then looks up as a label.
        ZRaporEkran::_simdi = [] { return QDateTime(QDate(2025, 3, 7), QTime(23, 10)); };
        // Empty table and call lists, so the main window loads with nothing on it before the test
        // walks to the management screen.
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("z_rapor.php", onizleme);
        // Default answer to taking a Z; tests that check other answers replace it before pressing.
        servis->post("z_rapor.php", {{"ok", true}, {"z_no", 7}});
    }
    void TearDown() override {
        KasaTest::TearDown();
        // Put back to the current time after the base teardown, so the fixed date cannot carry
        // over into other tests.
        ZRaporEkran::_simdi = [] { return QDateTime::currentDateTime(); };
    }
    // Logs in as a cashier whose only permission is gun_sonu, opens the window and walks Yonetim
    // then Z Raporu; the result is null if the top screen is not a ZRaporEkran, and the test fails
    // if the screen never finishes drawing.
    ZRaporEkran* ac() {
        girisYap(Json{{"rol", "kasiyer"}, {"yetkiler", {"gun_sonu"}}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Z Raporu"));
        auto* ekran = qobject_cast<ZRaporEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        EXPECT_TRUE(test::bekle([ekran] { return ekran && cizildi(ekran); }));
        return ekran;
    }
    // Loaded and drawn: widgets added to a shown page appear an event later.
    static bool cizildi(ZRaporEkran* e) {
        // A screen that is still loading counts as not drawn even if old widgets remain; once it
        // has loaded, either the Z button or the "Veri yok" label must be there.
        return !e->yukleniyor() && (bul::dugme(zDugmesi, e) || bul::gorunur("Veri yok", e));
    }
    // Both counts look only at z_rapor.php, so the table and call-list loads made on the way in
    // are never counted; GET is the preview and POST is taking the Z.
    int onizlemeler() const { return static_cast<int>(istekler("GET").size()); }
    int zIstekleri() const { return static_cast<int>(istekler("POST").size()); }
    QList<SahteServis::Istek> istekler(const QByteArray& yontem) const {
        QList<SahteServis::Istek> s;
        for (const auto& i : servis->istekler("z_rapor.php"))
            if (i.yontem == yontem) s << i;
        return s;
    }
    // Waits for the first confirmation dialog anywhere in the application; if none appears within
    // the wait, the result is null and callers assert on it.
    OnayDiyalogu* onay() {
        OnayDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<OnayDiyalogu>().value(0)) != nullptr; });
        return d;
    }
    // Each section: its title and its rows' texts.
    QStringList bolumler(QWidget* ekran) {
        QStringList s;
        for (GolgeliKart* k : bul::hepsi<GolgeliKart>(ekran)) s << bul::metinler(k).join('|');
        return s;
    }
};

TEST_F(ZRaporEkranTest, OnizlemeBolumleri) {
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    ASSERT_EQ(onizlemeler(), 1);
    // The preview is requested with the query islem=onizle; taking the Z later uses islem=al.
    EXPECT_EQ(istekler("GET")[0].sorgu, "islem=onizle");
    EXPECT_TRUE(bul::gorunur("Z Raporu (Gun Sonu)", ekran));
    EXPECT_NE(bul::dugme("Yenile", ekran), nullptr);
    EXPECT_TRUE(bul::gorunur("GUN SONU OZETI", ekran));
    QLabel* tarih = bul::etiket("2025-03-07", ekran);
    ASSERT_NE(tarih, nullptr);
    EXPECT_EQ(bul::yaziRengi(tarih), QColor::fromRgba(renk::gri));
    // Only the rate 10: "1" has no VAT, "8" is never shown.
    EXPECT_EQ(liste(bolumler(ekran)),
              liste(QStringList{"CIRO|Toplam Ciro|1234.50 TL|Islem Sayisi|7",
                                "ODEME TIPLERI|Nakit|1000.00 TL|Kart|200.50 TL|Yemek Karti|34.00 TL|Diger|0.00 TL",
                                "KDV DAGILIMI|KDV %10 (Matrah: 1110.45)|111.05 TL",
                                "DIGER|Iskonto Toplam|12.50 TL|Ikram Toplam|60.00 TL|Iptal Sayisi|0"}));
    EXPECT_EQ(bul::yaziRengi(bul::etiket("CIRO", ekran)), QColor::fromRgba(renk::birincil));
    EXPECT_TRUE(bul::etiket("CIRO", ekran)->font().bold());
    // The large row: larger, green value.
    QLabel* ciro = bul::etiket("1234.50 TL", ekran);
    QLabel* nakit = bul::etiket("1000.00 TL", ekran);
    EXPECT_EQ(bul::yaziRengi(ciro), QColor::fromRgba(renk::yesil));
    // Sizes are compared against the cash row, so the test holds whatever the exact pixel sizes
    // are.
    EXPECT_GT(ciro->font().pixelSize(), nakit->font().pixelSize());
    EXPECT_GT(bul::etiket("Toplam Ciro", ekran)->font().pixelSize(), bul::etiket("Nakit", ekran)->font().pixelSize());
    EXPECT_EQ(bul::yaziRengi(nakit), QColor::fromRgba(renk::yazi87));
    EXPECT_TRUE(nakit->font().bold());
    QAbstractButton* z = bul::dugme(zDugmesi, ekran);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->height(), 54);
    // The colour is sampled six pixels in from the left edge at half height, where the button's
    // red fill shows rather than its text.
    EXPECT_EQ(z->grab().toImage().pixelColor(6, z->height() / 2), QColor::fromRgba(renk::kirmizi));
    // Saves a screenshot of the whole window under the name z_raporu.
    bul::ekranGoruntusu(pencere.get(), "z_raporu");
}

TEST_F(ZRaporEkranTest, RaporYoksaVeriYok) {
    // The first preview already has no report, so the screen opens on "Veri yok" and the loop
    // starts from that state.
    servis->get("z_rapor.php", Json::parse(R"({"ok":true})"));
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // Refreshed onto other answers without a report, and from a shown report to none.
    for (const char* cevap :
         {R"({"ok":true})", R"({"ok":true,"rapor":null})", R"({"ok":false,"hata":"Yetkiniz yok"})", "yenile"}) {
        // The "yenile" case first brings back a full report with the Z button and only then queues
        // a null report, so the last round checks the change from a shown report to none.
        if (std::string_view(cevap) == "yenile") {
            servis->get("z_rapor.php", onizleme);
            bul::tikla(bul::dugme("Yenile", ekran));
            ASSERT_TRUE(test::bekle([&] { return bul::dugme(zDugmesi, ekran) != nullptr; }));
            servis->get("z_rapor.php", Json::parse(R"({"ok":true,"rapor":null})"));
        } else {
            servis->get("z_rapor.php", Json::parse(cevap));
        }
        // Counted before the press; waiting for exactly one more preview and a drawn screen makes
        // sure the checks below see this press's answer and not the earlier state.
        const int once = onizlemeler();
        bul::tikla(bul::dugme("Yenile", ekran));
        ASSERT_TRUE(test::bekle([&] { return onizlemeler() == once + 1 && cizildi(ekran); })) << cevap;
        // Only the title and "Veri yok" are left: no section card remains from a report shown
        // earlier.
        EXPECT_EQ(liste(bul::metinler(ekran)), liste(QStringList{"Z Raporu (Gun Sonu)", "Veri yok"})) << cevap;
        EXPECT_EQ(bul::dugme(zDugmesi, ekran), nullptr);
        QLabel* veriYok = bul::etiket("Veri yok", ekran);
        const QPoint orta = veriYok->mapTo(ekran, veriYok->rect().center());
        // The label's centre, mapped into the screen, must lie within two pixels of the screen's
        // horizontal middle.
        EXPECT_NEAR(orta.x(), ekran->width() / 2, 2);
    }
}

TEST_F(ZRaporEkranTest, OnayIptaliHicbirSeyGondermez) {
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme(zDugmesi, ekran));
    OnayDiyalogu* d = onay();
    ASSERT_NE(d, nullptr);
    // Pressing Z only asks; nothing is sent until the dialog's own "Z Raporu Al" button is
    // pressed.
    EXPECT_EQ(d->windowTitle(), "Z Raporu Al");
    EXPECT_TRUE(bul::gorunur("Gun sonu Z raporu alinacak ve kalici kaydedilecek. Devam edilsin mi?", d));
    QAbstractButton* evet = bul::dugme("Z Raporu Al", d);
    ASSERT_NE(evet, nullptr);
    EXPECT_EQ(evet->grab().toImage().pixelColor(6, evet->height() / 2), QColor::fromRgba(renk::kirmizi));
    // Asked once: the button is off while the question is open.
    EXPECT_FALSE(bul::dugme(zDugmesi, ekran)->isEnabled());
    bul::tikla(bul::dugme("Iptal", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OnayDiyalogu>().isEmpty(); }));
    // Waited for, because the button comes back once the dialog is gone rather than at the same
    // moment.
    ASSERT_TRUE(test::bekle([&] { return bul::dugme(zDugmesi, ekran)->isEnabled(); }));
    EXPECT_EQ(zIstekleri(), 0);
    // Closed another way: no too.
    bul::tikla(bul::dugme(zDugmesi, ekran));
    ASSERT_NE(onay(), nullptr);
    // Closing the window instead of pressing Iptal must also count as a no.
    onay()->close();
    ASSERT_TRUE(test::bekle([&] { return bul::dugme(zDugmesi, ekran)->isEnabled(); }));
    EXPECT_EQ(zIstekleri(), 0);
    // Neither way of saying no reloads the preview.
    EXPECT_EQ(onizlemeler(), 1);
}

TEST_F(ZRaporEkranTest, BasariliZNumarasiVeYenidenYukleme) {
    struct D {
        Json cevap;
        const char* mesaj;
    };
    // The number is shown as the service sends it, whether it is a JSON number or a string.
    const D durumlar[] = {{{{"ok", true}, {"z_no", 7}}, "Z Raporu alindi (No: 7)"},
                          {{{"ok", true}, {"z_no", "Z-0042"}}, "Z Raporu alindi (No: Z-0042)"}};
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    for (const D& d : durumlar) {
        servis->post("z_rapor.php", d.cevap);
        // Clears the recorded requests so the counts below cover only this case; the answer set
        // just before stays in place.
        servis->temizle();
        // Hidden so that the previous case's message cannot satisfy the wait below.
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme(zDugmesi, ekran));
        bul::tikla(bul::dugme("Z Raporu Al", onay()));
        ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); })) << d.mesaj;
        EXPECT_EQ(mesaj(), d.mesaj);
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
        ASSERT_EQ(zIstekleri(), 1);
        const SahteServis::Istek al = istekler("POST")[0];
        EXPECT_EQ(al.sorgu, "islem=al");
        // The request carries nothing beyond its query: the body is an empty JSON object.
        EXPECT_EQ(al.govde, "{}");
        // And the preview again.
        ASSERT_TRUE(test::bekle([&] { return onizlemeler() == 1 && cizildi(ekran); })) << d.mesaj;
        EXPECT_TRUE(bul::dugme(zDugmesi, ekran)->isEnabled());
    }
}

TEST_F(ZRaporEkranTest, RetKirmiziOnizlemeKalir) {
    struct D {
        Json cevap;
        const char* mesaj;
    };
    // Without a hata text the message falls back to "Hata"; ok sent as the number 1 rather than
    // true also counts as a refusal, even when a z_no is present.
    const D durumlar[] = {
        {{{"ok", false}, {"hata", "Son Z raporundan bu yana satis yok"}}, "Son Z raporundan bu yana satis yok"},
        {{{"ok", false}}, "Hata"},
        {{{"ok", 1}, {"z_no", 8}}, "Hata"}};
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    for (const D& d : durumlar) {
        servis->post("z_rapor.php", d.cevap);
        servis->temizle();
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme(zDugmesi, ekran));
        bul::tikla(bul::dugme("Z Raporu Al", onay()));
        ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); })) << d.mesaj;
        EXPECT_EQ(mesaj(), d.mesaj);
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        ASSERT_TRUE(test::bekle([&] { return bul::dugme(zDugmesi, ekran)->isEnabled(); }));
        // A refusal causes no reload, and the earlier preview stays on screen with its amounts.
        EXPECT_EQ(onizlemeler(), 0);
        EXPECT_TRUE(bul::gorunur("1234.50 TL", ekran));
    }
}

// A second press while the request runs sends nothing: not from the button, not after a refresh
// redrew it.
TEST_F(ZRaporEkranTest, IstekSurerkenIkinciBasisGondermez) {
    // The answer is delayed by 800 ms, long enough for the presses and the refresh below to happen
    // while the request is still open.
    SahteServis::Cevap yavas{200, "application/json", R"({"ok":true,"z_no":1})", 800};
    servis->cevapla("POST", "z_rapor.php", {yavas});
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme(zDugmesi, ekran));
    bul::tikla(bul::dugme("Z Raporu Al", onay()));
    // Two z_rapor.php requests: the preview made on opening and the POST that takes the Z.
    ASSERT_TRUE(servis->bekle("z_rapor.php", 2));
    EXPECT_TRUE(ekran->zSuruyor());
    EXPECT_FALSE(bul::dugme(zDugmesi, ekran)->isEnabled());
    bul::tikla(bul::dugme(zDugmesi, ekran));
    // A disabled button opens no dialog.
    EXPECT_TRUE(bul::hepsi<OnayDiyalogu>().isEmpty());
    // The refresh draws the button again, still off; pressing it (or asking in code) does nothing.
    bul::tikla(bul::dugme("Yenile", ekran));
    ASSERT_TRUE(test::bekle([&] { return onizlemeler() == 2 && cizildi(ekran); }));
    ASSERT_TRUE(ekran->zSuruyor());
    EXPECT_FALSE(bul::dugme(zDugmesi, ekran)->isEnabled());
    // Calling the take action directly while a request is running must not open a dialog either.
    test::calistir(ekran->_zAl());
    EXPECT_TRUE(bul::hepsi<OnayDiyalogu>().isEmpty());
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Z Raporu alindi (No: 1)"; }));
    // Three previews: on opening, from the refresh, and the reload after the answer; only one POST
    // was ever sent.
    ASSERT_TRUE(test::bekle([&] { return onizlemeler() == 3 && cizildi(ekran); }));
    EXPECT_EQ(zIstekleri(), 1);
    EXPECT_FALSE(ekran->zSuruyor());
    EXPECT_TRUE(bul::dugme(zDugmesi, ekran)->isEnabled());
}

// The screen closed while the request runs: the late answer lands on nothing.
TEST_F(ZRaporEkranTest, KapanincaGecCevapBirseyYapmaz) {
    SahteServis::Cevap yavas{200, "application/json", R"({"ok":true,"z_no":1})", 300};
    servis->cevapla("POST", "z_rapor.php", {yavas});
    // Held in a QPointer, which becomes null once the screen is deleted after Geri.
    QPointer<ZRaporEkran> ekran = ac();
    ASSERT_TRUE(ekran);
    bul::tikla(bul::dugme(zDugmesi, ekran));
    bul::tikla(bul::dugme("Z Raporu Al", onay()));
    ASSERT_TRUE(servis->bekle("z_rapor.php", 2));
    bul::tikla(bul::dugme("Geri", ekran));
    ASSERT_TRUE(test::bekle([&] { return ekran.isNull(); }));
    // Long enough for the answer to arrive: the request finishing is what the fake can't tell.
    test::olaylar(500);
    // The late answer shows no success message, and no preview is requested after the screen is
    // gone.
    EXPECT_TRUE(mesaj().isEmpty());
    EXPECT_EQ(onizlemeler(), 1);
    // The window stays on the management page it went back to.
    EXPECT_TRUE(bul::gorunur("Yonetim"));
}

// A request that can't be completed ends without a message and gives the button back: whether it
// was taken is for the next preview to tell, and the service refuses a Z with no sale since.
TEST_F(ZRaporEkranTest, KopanIstekDugmeyiGeriVerir) {
    SahteServis::Cevap kopuk;
    // The fake breaks the connection instead of answering.
    kopuk.kopar = true;
    servis->cevapla("POST", "z_rapor.php", {kopuk});
    ZRaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme(zDugmesi, ekran));
    bul::tikla(bul::dugme("Z Raporu Al", onay()));
    ASSERT_TRUE(servis->bekle("z_rapor.php", 2));
    // Waited for, because the button is given back only after the failure arrives.
    ASSERT_TRUE(test::bekle([&] { return !ekran->zSuruyor(); }));
    EXPECT_TRUE(bul::dugme(zDugmesi, ekran)->isEnabled());
    EXPECT_TRUE(mesaj().isEmpty());
    EXPECT_EQ(onizlemeler(), 1);
}
