// The kitchen display opened from the floor, driven by its texts against the fake service.
#include "front/mutfak_ekran.h"
#include "app/kasa_app.h"
#include "front/kasa_ekran.h"
#include "front/mutfak_kurallari.h"
#include "kit/baglanti_gostergesi.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/yukleniyor.h"
#include "service/baglanti.h"
#include "service/http_istemci.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Five lines chosen so that each card rule below shows up once: waiting and in-progress states,
// minutes on both sides of the red limit (14 against 15), a line without "masa" (headed "Paket"),
// extras and a note on one line, and a line with no "dk" and an empty "varyasyon" (shown as "0 dk"
// and "1x Pide").
const Json ornekKalemler = Json::parse(R"([
    {"id":11,"durum":"bekliyor","dk":14,"masa":"Masa 1","adet":2,"urun":"Adana Kebap","varyasyon":"Aci"},
    {"id":12,"durum":"bekliyor","dk":15,"masa":"Masa 2","adet":1,"urun":"Lahmacun"},
    {"id":13,"durum":"hazirlaniyor","dk":3,"adet":1,"urun":"Doner","ekstralar":"Sogan, Biber","not":"Acisiz"},
    {"id":14,"durum":"hazirlaniyor","dk":22,"masa":"Teras 4","adet":3,"urun":"Ayran"},
    {"id":15,"durum":"bekliyor","masa":"Masa 5","adet":1,"urun":"Pide","varyasyon":""}])");

// Wraps lines in the envelope the kitchen list answer carries, so every test can script
// "mutfak.php" from a bare array.
Json liste(const Json& kalemler) {
    return Json{{"ok", true}, {"kalemler", kalemler}};
}

// One scripted answer for `cevapla`; gecikmeMs holds it back so a test can look at the display
// while the request is still on its way.
SahteServis::Cevap cevap(const Json& govde, int gecikmeMs = 0) {
    SahteServis::Cevap c;
    c.govde = QByteArray::fromStdString(govde.dump());
    c.gecikmeMs = gecikmeMs;
    return c;
}

// Reads the colour actually painted, from a fresh grab of the widget, rather than what a style
// sheet asks for.
QColor piksel(QWidget* w, QPoint yer) {
    return w->grab().toImage().pixelColor(yer);
}

}  // namespace

// Each test logs in anew and opens the floor; the two static timings of the display are changed by
// some tests and put back after each one.
class MutfakEkranTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        // The refresh loop stays out of the way unless a test shortens it.
        MutfakEkran::yenilemeAraligi = 1h;
        // The floor behind the display asks for its tables and calls; empty answers keep those
        // requests from mattering here.
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
    }
    // The base teardown runs first, so the display and its loop are gone before the statics return
    // to 5000 ms and 500 ms; being static, a shortened value would otherwise carry into the next
    // test.
    void TearDown() override {
        KasaTest::TearDown();
        MutfakEkran::yenilemeAraligi = 5000ms;
        MutfakEkran::dokunmaKorumasi = 500ms;
    }

    // Logs in as a cook, opens the floor and taps its "Mutfak Ekrani" entry.
    MutfakEkran* ac(bool ilkYuklemeyiBekle = true) {
        // A cook with both rights: the floor's "Mutfak Ekrani" entry is waited for before it is
        // tapped.
        girisYap(Json{{"rol", "sef"}, {"yetkiler", {"kasa_kullan", "mutfak_ekran"}}});
        pencereAc();
        EXPECT_TRUE(test::bekle([this] { return bul::dugme("Mutfak Ekrani") != nullptr; }));
        bul::tikla(bul::dugme("Mutfak Ekrani"));
        // The tap is expected to push the display at once as the window's top screen; nullptr here
        // fails the test but is still returned.
        auto* ekran = qobject_cast<MutfakEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        // Passing false leaves the first load unwaited, for tests that watch the indicator or a
        // failing first load.
        if (ekran && ilkYuklemeyiBekle) {
            // The cards are in place and taps count (they ignore taps just after moving).
            EXPECT_TRUE(test::bekle([ekran] { return !ekran->ilkYukleme() && !ekran->korumada(); }));
        }
        return ekran;
    }
    QList<QWidget*> kartlar() {
        QList<QWidget*> sonuc;
        // Cards are told apart from their inner widgets only by the object name "mutfakKarti".
        for (QWidget* w : bul::hepsi<QWidget>(pencere.get()))
            if (w->objectName() == "mutfakKarti") sonuc << w;
        return sonuc;
    }
    // The card headed by this table name (or "Paket").
    QWidget* kart(const QString& baslik) {
        // The card is taken as the direct parent of its heading label; nullptr when no label
        // carries that text.
        QLabel* e = bul::etiket(baslik, pencere.get());
        return e ? e->parentWidget() : nullptr;
    }
    // The indicator counts as shown whenever any Yukleniyor widget exists under the window.
    bool gostergeGorunur() { return !bul::hepsi<Yukleniyor>(pencere.get()).isEmpty(); }
};

TEST_F(MutfakEkranTest, KartlarGecikmeDurumVeMetinler) {
    servis->get("mutfak.php", liste(ornekKalemler));
    ac();
    EXPECT_TRUE(bul::gorunur("Mutfak Ekrani (KDS)"));
    EXPECT_NE(bul::dugme("Yenile"), nullptr);
    EXPECT_NE(bul::dugme("Kapat"), nullptr);
    EXPECT_FALSE(gostergeGorunur());

    struct D {
        const char* baslik;
        quint32 bant;
        const char* cip;
        quint32 cipArka, cipYazi;
        const char* ana;
        bool basla;
    };
    // Per these rows the top band is red from 15 minutes up whatever the state, amber for a line
    // in preparation below that, and the primary colour for a waiting one; the chip turns red with
    // white text at the same limit, and only waiting lines offer "Basla".
    const D beklenen[] = {
        {"Masa 1", renk::birincil, "14 dk", 0xFFE0E0E0, mutfak::cipYaziNormal, "2x Adana Kebap (Aci)", true},
        {"Masa 2", renk::kirmizi, "15 dk", renk::kirmizi, renk::beyaz, "1x Lahmacun", true},
        {"Paket", renk::amber, "3 dk", 0xFFE0E0E0, mutfak::cipYaziNormal, "1x Doner", false},
        {"Teras 4", renk::kirmizi, "22 dk", renk::kirmizi, renk::beyaz, "3x Ayran", false},
        {"Masa 5", renk::birincil, "0 dk", 0xFFE0E0E0, mutfak::cipYaziNormal, "1x Pide", true},
    };
    for (const D& d : beklenen) {
        QWidget* k = kart(d.baslik);
        ASSERT_NE(k, nullptr) << d.baslik;
        // The band is sampled two pixels down at the middle of the card's top edge.
        EXPECT_EQ(piksel(k, QPoint(k->width() / 2, 2)), QColor::fromRgba(d.bant)) << d.baslik;
        QLabel* cip = bul::etiket(d.cip, k);
        ASSERT_NE(cip, nullptr) << d.baslik;
        EXPECT_EQ(bul::yaziRengi(cip), QColor::fromRgba(d.cipYazi)) << d.baslik;
        // Only RGB is compared, so the chip's alpha does not enter the check.
        EXPECT_EQ(piksel(cip, QPoint(5, cip->height() / 2)).rgb(), QColor::fromRgba(d.cipArka).rgb()) << d.baslik;
        QLabel* ana = bul::etiket(d.ana, k);
        ASSERT_NE(ana, nullptr) << d.baslik;
        EXPECT_EQ(bul::dugme("Basla", k) != nullptr, d.basla) << d.baslik;
        QAbstractButton* hazir = bul::dugme("Hazir", k);
        ASSERT_NE(hazir, nullptr) << d.baslik;
        // "Hazir" alone spans the card's whole content width; beside "Basla" it takes half.
        if (d.basla) {
            EXPECT_LT(hazir->width(), ana->width() / 2) << d.baslik;
            EXPECT_NEAR(bul::dugme("Basla", k)->width(), hazir->width(), 1) << d.baslik;  // an odd pixel
        } else {
            EXPECT_EQ(hazir->x(), ana->x()) << d.baslik;
            EXPECT_EQ(hazir->width(), ana->width()) << d.baslik;
        }
    }
    // Extras in amber, the note in bold red on its light red box.
    QWidget* paket = kart("Paket");
    QLabel* ekstra = bul::etiket("+ Sogan, Biber", paket);
    ASSERT_NE(ekstra, nullptr);
    EXPECT_EQ(bul::yaziRengi(ekstra), QColor::fromRgba(renk::amber));
    QLabel* notKutusu = bul::etiket("NOT: Acisiz", paket);
    ASSERT_NE(notKutusu, nullptr);
    EXPECT_EQ(bul::yaziRengi(notKutusu), QColor::fromRgba(renk::kirmizi));
    EXPECT_TRUE(notKutusu->font().bold());
    // Sampled three pixels into the note box, at its horizontal middle.
    EXPECT_EQ(piksel(notKutusu, QPoint(notKutusu->width() / 2, 3)), QColor(0xFE, 0xF2, 0xF2));
    EXPECT_EQ(bul::etiket("NOT: Acisiz", kart("Masa 1")), nullptr);

    // Four cards to a row in the list's order, 14 apart, each 0.85 times as wide as high.
    const QWidget* k0 = kart("Masa 1");
    const QWidget* k1 = kart("Masa 2");
    const QWidget* k3 = kart("Teras 4");
    const QWidget* k4 = kart("Masa 5");
    // Card index 3 (Teras 4) still shares the first row, and index 4 (Masa 5) starts the second at
    // the first card's x, with a 14 pixel gap both across and down.
    EXPECT_EQ(kartlar().size(), 5);
    EXPECT_EQ(k1->y(), k0->y());
    EXPECT_EQ(k3->y(), k0->y());
    EXPECT_EQ(k1->x() - (k0->x() + k0->width()), 14);
    EXPECT_GT(k3->x(), k1->x());
    EXPECT_EQ(k4->x(), k0->x());
    EXPECT_EQ(k4->y() - (k0->y() + k0->height()), 14);
    EXPECT_NEAR(double(k0->width()) / k0->height(), 0.85, 0.005);
}

TEST_F(MutfakEkranTest, BosListeMetni) {
    // A list with no lines and a refused answer both end in the same empty text; the window is
    // dropped after each pass so the next pass logs in and opens afresh.
    for (const Json& govde : {liste(Json::array()), Json{{"ok", false}, {"hata", "Yetkisiz"}}}) {
        servis->get("mutfak.php", govde);
        ac();
        QLabel* bos = bul::etiket("Bekleyen siparis yok");
        ASSERT_NE(bos, nullptr) << govde.dump();
        EXPECT_TRUE(bos->alignment() & Qt::AlignCenter);
        // Lightness runs 0 to 255; above 180 reads as light.
        EXPECT_GT(bul::yaziRengi(bos).lightness(), 180);  // light text on the dark page
        EXPECT_TRUE(kartlar().isEmpty());
        EXPECT_FALSE(gostergeGorunur());
        pencere.reset();
    }
}

TEST_F(MutfakEkranTest, DugmeDurumGonderirVeSessizYenilenir) {
    struct D {
        const char* baslik;
        int id;
        const char* dugme;
        const char* govde;
    };
    // "Hazir" reports "hazir" and "Basla" reports "hazirlaniyor", each with the line's own id,
    // whatever the line's current state.
    const D durumlar[] = {
        {"Masa 2", 12, "Hazir", R"({"kalem_id":12,"durum":"hazir"})"},
        {"Paket", 13, "Hazir", R"({"kalem_id":13,"durum":"hazir"})"},
        {"Masa 5", 15, "Basla", R"({"kalem_id":15,"durum":"hazirlaniyor"})"},
    };
    for (const D& d : durumlar) {
        servis->get("mutfak.php", liste(ornekKalemler));
        auto* ekran = ac();
        servis->post("mutfak_durum.php", {{"ok", true}});
        // The service's next list lacks the line; it arrives late so the wait can be watched.
        Json sonra = Json::array();
        for (const Json& k : ornekKalemler)
            if (k["id"] != d.id) sonra.push_back(k);
        // The next list leaves out the tapped line and arrives 400 ms late; counting requests
        // before the tap lets `once + 1` prove the tap itself started the reload.
        servis->cevapla("GET", "mutfak.php", {cevap(liste(sonra), 400)});
        const int once = servis->sayi("mutfak.php");

        bul::tikla(bul::dugme(d.dugme, kart(d.baslik)));
        ASSERT_TRUE(servis->bekle("mutfak_durum.php")) << d.baslik;
        EXPECT_EQ(servis->son("mutfak_durum.php").govde, d.govde) << d.baslik;
        ASSERT_TRUE(servis->bekle("mutfak.php", once + 1)) << d.baslik;
        // Silent: no indicator and the cards stay until the new list is there.
        EXPECT_FALSE(gostergeGorunur());
        EXPECT_FALSE(ekran->yukleniyor());
        EXPECT_NE(kart(d.baslik), nullptr) << d.baslik;
        ASSERT_TRUE(test::bekle([&] { return kart(d.baslik) == nullptr; })) << d.baslik;
        EXPECT_EQ(kartlar().size(), 4);
        pencere.reset();
    }
}

TEST_F(MutfakEkranTest, BasarisizDurumYenilemez) {
    servis->get("mutfak.php", liste(ornekKalemler));
    ac();
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    // `kopar` drops the connection on the status report instead of answering it.
    servis->cevapla("POST", "mutfak_durum.php", {kopuk});
    const int once = servis->sayi("mutfak.php");
    bul::tikla(bul::dugme("Hazir", kart("Masa 1")));
    ASSERT_TRUE(servis->bekle("mutfak_durum.php"));
    // Time for any reload the failure might have started, before the count is checked.
    test::olaylar(300);
    // A failed report starts no reload, keeps the card, and leaves the message bar hidden.
    EXPECT_EQ(servis->sayi("mutfak.php"), once);
    EXPECT_NE(kart("Masa 1"), nullptr);
    EXPECT_FALSE(pencere->mesajCubugu()->isVisible());
}

TEST_F(MutfakEkranTest, YenileGostergesizKartlarKalir) {
    servis->get("mutfak.php", liste(ornekKalemler));
    auto* ekran = ac();
    Json yeni = Json::array({ornekKalemler[0]});
    // A single line, arriving 400 ms after "Yenile" is tapped.
    servis->cevapla("GET", "mutfak.php", {cevap(liste(yeni), 400)});
    const int once = servis->sayi("mutfak.php");
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(servis->bekle("mutfak.php", once + 1));
    EXPECT_TRUE(ekran->yukleniyor());  // a visible reload is running...
    EXPECT_FALSE(gostergeGorunur());   // ...but after the first load it shows no indicator
    EXPECT_EQ(kartlar().size(), 5);
    // The five old cards stay until the one-line list lands, then four go.
    ASSERT_TRUE(test::bekle([&] { return kartlar().size() == 1; }));
    EXPECT_FALSE(ekran->yukleniyor());
    EXPECT_NE(kart("Masa 1"), nullptr);
}

TEST_F(MutfakEkranTest, IlkYuklemeBasarisizGostergeKalir) {
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    // The very first list request has its connection dropped.
    servis->cevapla("GET", "mutfak.php", {kopuk});
    auto* ekran = ac(false);
    ASSERT_TRUE(servis->bekle("mutfak.php"));
    test::olaylar(200);
    // With no list ever received the display stays in its first load: indicator up, no empty text,
    // until "Yenile" brings one.
    EXPECT_TRUE(ekran->ilkYukleme());
    EXPECT_TRUE(gostergeGorunur());
    EXPECT_FALSE(bul::gorunur("Bekleyen siparis yok"));
    // "Yenile" is the way out.
    servis->get("mutfak.php", liste(ornekKalemler));
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(test::bekle([&] { return kartlar().size() == 5; }));
    EXPECT_FALSE(gostergeGorunur());
}

TEST_F(MutfakEkranTest, IlkYuklemeGostergesi) {
    // Held back 400 ms so the indicator can be seen with no cards and no empty text beside it.
    servis->cevapla("GET", "mutfak.php", {cevap(liste(ornekKalemler), 400)});
    auto* ekran = ac(false);
    ASSERT_TRUE(servis->bekle("mutfak.php"));
    EXPECT_TRUE(gostergeGorunur());
    EXPECT_TRUE(kartlar().isEmpty());
    EXPECT_FALSE(bul::gorunur("Bekleyen siparis yok"));
    ASSERT_TRUE(test::bekle([ekran] { return !ekran->ilkYukleme(); }));
    EXPECT_FALSE(gostergeGorunur());
    EXPECT_EQ(kartlar().size(), 5);
}

TEST_F(MutfakEkranTest, DonguYoklarVeKapaninciDurur) {
    // With a 30 ms interval, four requests arrive within the wait once the loop is polling.
    MutfakEkran::yenilemeAraligi = 30ms;
    // Closed by its own buttons, or gone with its window (as when the session ends).
    for (const char* kapatan : {"Kapat", "Geri", ""}) {
        servis->get("mutfak.php", liste(ornekKalemler));
        QPointer<MutfakEkran> ekran = ac();
        // The loop keeps polling silently.
        ASSERT_TRUE(servis->bekle("mutfak.php", 4)) << kapatan;
        EXPECT_FALSE(gostergeGorunur());
        if (*kapatan) {
            bul::tikla(bul::dugme(kapatan));
            EXPECT_NE(qobject_cast<KasaEkran*>(pencere->ustEkran()), nullptr) << kapatan;
            // Both buttons pop the display and leave the floor alone on the stack.
            EXPECT_EQ(pencere->derinlik(), 1) << kapatan;
        } else {
            pencere.reset();
            EXPECT_TRUE(ekran.isNull());
        }
        // A request already on its way can't be called back: it is counted once it has landed.
        ASSERT_TRUE(test::bekle([] { return http::bekleyenIstekler() == 0; })) << kapatan;
        const int kapaninca = servis->sayi("mutfak.php");
        // 300 ms is ten 30 ms intervals; no new request in that time shows the loop has stopped.
        test::olaylar(300);  // ten intervals
        EXPECT_EQ(servis->sayi("mutfak.php"), kapaninca) << kapatan;
        // Dropping the window and clearing the service's record start each pass from nothing.
        pencere.reset();
        servis->temizle();
    }
}

TEST_F(MutfakEkranTest, KesintideDonguYavaslarServisDonunceToparlanir) {
    MutfakEkran::yenilemeAraligi = 40ms;
    // Polling slows while the service is unreachable, up to this cap; 320 ms is eight 40 ms
    // intervals.
    baglanti::azamiAralik = 320ms;
    servis->get("mutfak.php", liste(ornekKalemler));
    auto* ekran = ac();
    ASSERT_TRUE(test::bekle([&] { return kartlar().size() == 5; }));
    EXPECT_FALSE(bul::gorunur(BaglantiGostergesi::metin()));

    // From here the service answers nothing until devamEt.
    servis->durdur();
    // The display says it can't reach the service, keeps its cards, and polls less often.
    ASSERT_TRUE(test::bekle([&] { return ekran->yenilemeBeklemesi() == 320ms; }));
    EXPECT_TRUE(bul::gorunur(BaglantiGostergesi::metin()));
    EXPECT_EQ(kartlar().size(), 5);

    // Once the service is back, the first answer brings one line; the warning goes and the wait
    // returns to 40 ms.
    servis->get("mutfak.php", liste(Json::array({ornekKalemler[0]})));
    servis->devamEt();
    ASSERT_TRUE(test::bekle([&] { return kartlar().size() == 1; }));
    EXPECT_FALSE(bul::gorunur(BaglantiGostergesi::metin()));
    EXPECT_TRUE(test::bekle([&] { return ekran->yenilemeBeklemesi() == 40ms; }));
}

TEST_F(MutfakEkranTest, DonguYenilemeleriBeklemez) {
    MutfakEkran::yenilemeAraligi = 30ms;
    // Every answer takes far longer than the interval; the loop goes on regardless.
    servis->cevapla("GET", "mutfak.php", {cevap(liste(ornekKalemler), 5000)});
    auto* ekran = ac(false);
    // Five requests within four seconds, while the first answer is still 5000 ms away, show the
    // loop sends on without waiting for answers.
    EXPECT_TRUE(servis->bekle("mutfak.php", 5, 4000));
    EXPECT_TRUE(ekran->ilkYukleme());  // not one answer has arrived yet
    bul::tikla(bul::dugme("Kapat"));
}

TEST_F(MutfakEkranTest, UzunListeGorundukceYapilir) {
    Json kirk = Json::array();
    // Forty waiting lines with 10 to 49 minutes, more than fit on the screen at once.
    for (int i = 1; i <= 40; ++i)
        kirk.push_back({{"id", 100 + i},
                        {"durum", "bekliyor"},
                        {"dk", i + 9},
                        {"masa", "Masa " + std::to_string(i)},
                        {"adet", 1},
                        {"urun", "Corba"}});
    servis->get("mutfak.php", liste(kirk));
    auto* ekran = ac();
    // Only cards near the visible area exist; Masa 40, at the bottom, is not built yet.
    ASSERT_NE(kart("Masa 1"), nullptr);
    EXPECT_EQ(kart("Masa 40"), nullptr);  // far below: not made yet
    EXPECT_LT(kartlar().size(), 40);

    // The minutes move on for every line; the cards keep their places and show the new figures.
    for (Json& k : kirk) k["dk"] = k["dk"].get<int>() + 1;
    servis->get("mutfak.php", liste(kirk));
    const int once = servis->sayi("mutfak.php");
    bul::tikla(bul::dugme("Yenile"));
    ASSERT_TRUE(servis->bekle("mutfak.php", once + 1));
    // The card is caught before the new list lands, so the pointer check below proves it was
    // updated rather than rebuilt.
    QWidget* besinci = kart("Masa 5");
    ASSERT_TRUE(test::bekle([&] { return bul::etiket("15 dk", besinci) != nullptr; }));
    EXPECT_EQ(kart("Masa 5"), besinci);  // the same card, updated in place
    EXPECT_EQ(piksel(besinci, QPoint(besinci->width() / 2, 2)), QColor::fromRgba(renk::kirmizi));
    EXPECT_EQ(bul::yaziRengi(bul::etiket("15 dk", besinci)), QColor(Qt::white));

    auto* alan = ekran->findChild<QScrollArea*>();
    ASSERT_NE(alan, nullptr);
    // Scrolled to the bottom; 50 ms of events let the cards coming into view be built.
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    test::olaylar(50);
    QWidget* son = kart("Masa 40");
    ASSERT_NE(son, nullptr);
    EXPECT_TRUE(bul::gorunur("50 dk", son));
    const QRect gorunen = alan->viewport()->rect();
    EXPECT_TRUE(gorunen.intersects(QRect(son->mapTo(alan->viewport(), QPoint(0, 0)), son->size())));
    // Its place in the grid follows its place in the list.
    EXPECT_EQ(son->geometry(), mutfak::izgara.yer(son->parentWidget()->width(), 39));
}

TEST_F(MutfakEkranTest, EkranGoruntusu1920x1080) {
    const Json kalemler = Json::parse(R"([
        {"id":1,"durum":"bekliyor","dk":18,"masa":"Masa 4","adet":2,"urun":"Adana Kebap","varyasyon":"Aci",
         "ekstralar":"Ekstra Lavas","not":"Sogansiz olsun"},
        {"id":2,"durum":"hazirlaniyor","dk":7,"masa":"Bahce 2","adet":1,"urun":"Karisik Pizza","varyasyon":"Buyuk",
         "ekstralar":"Ekstra Peynir, Mantar"},
        {"id":3,"durum":"bekliyor","dk":2,"adet":3,"urun":"Ayran"},
        {"id":4,"durum":"hazirlaniyor","dk":12,"masa":"Teras 1","adet":1,"urun":"Mercimek Corbasi",
         "not":"Limon ayri"},
        {"id":5,"durum":"bekliyor","dk":1,"masa":"Masa 11","adet":4,"urun":"Lahmacun"}])");
    servis->get("mutfak.php", liste(kalemler));
    ac();
    // Resized to a full HD screen; 100 ms of events let the grid lay out again for the new width.
    pencere->resize(1920, 1080);
    test::olaylar(100);
    ASSERT_EQ(kartlar().size(), 5);
    const QWidget* k = kart("Masa 4");
    // Each card is exactly one grid cell for the container's width.
    EXPECT_EQ(k->size(), mutfak::izgara.hucre(k->parentWidget()->width()));
    // Every text of a card fits inside it.
    for (QWidget* kart : kartlar())
        for (QLabel* e : kart->findChildren<QLabel*>()) {
            EXPECT_TRUE(kart->rect().contains(e->geometry())) << e->text().toStdString();
            // Wrapped labels need the height their width calls for, others their size hint's
            // height.
            const int gereken = e->wordWrap() ? e->heightForWidth(e->width()) : e->sizeHint().height();
            EXPECT_GE(e->height(), gereken) << e->text().toStdString();
        }
    bul::ekranGoruntusu(pencere.get(), "mutfak_ekrani_1920x1080");
}

TEST_F(MutfakEkranTest, KayanKartaDokunmaIslemez) {
    // Long enough that a loaded machine still presses within it.
    MutfakEkran::dokunmaKorumasi = 2000ms;
    servis->get("mutfak.php", liste(ornekKalemler));
    auto* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    servis->post("mutfak_durum.php", {{"ok", true}});
    Json sonra = Json::array();
    for (const Json& k : ornekKalemler)
        if (k["id"] != 12) sonra.push_back(k);
    servis->get("mutfak.php", liste(sonra));
    QAbstractButton* hazir = bul::dugme("Hazir", kart("Masa 2"));
    ASSERT_NE(hazir, nullptr);
    // The tapped point is kept in display coordinates so the same spot can be hit after the cards
    // move.
    const QPoint yer = hazir->mapTo(ekran, hazir->rect().center());
    QElapsedTimer saat;
    saat.start();
    bul::tikla(hazir);
    // Masa 2 is done and gone: the next card moved into its place under the finger.
    ASSERT_TRUE(test::bekle([&] { return kart("Masa 2") == nullptr; }));
    // At least 150 ms separate the two taps, even when the reload lands sooner.
    if (saat.elapsed() < 150) QTest::qWait(static_cast<int>(150 - saat.elapsed()));
    QPointer<QAbstractButton> altta = qobject_cast<QAbstractButton*>(ekran->childAt(yer));
    ASSERT_NE(altta, nullptr);
    EXPECT_EQ(altta->text(), "Hazir");
    QTest::mouseClick(altta, Qt::LeftButton);
    test::olaylar(50);
    EXPECT_EQ(servis->sayi("mutfak_durum.php"), 1);
    EXPECT_EQ(servis->son("mutfak_durum.php").govde, R"({"kalem_id":12,"durum":"hazir"})");
    // Once the cards have stood still for a moment, a tap counts again.
    ASSERT_TRUE(test::bekle([&] { return !ekran->korumada(); }, 5000));
    QTest::mouseClick(altta, Qt::LeftButton);
    ASSERT_TRUE(servis->bekle("mutfak_durum.php", 2));
    EXPECT_NE(servis->son("mutfak_durum.php").govde, R"({"kalem_id":12,"durum":"hazir"})");
}

// Cards of lines that left are handed on to the lines that came: each then shows and reports
// its new line, never the one it showed before.
TEST_F(MutfakEkranTest, DevredilenKartYeniKaleminiBildirir) {
    servis->get("mutfak.php", liste(ornekKalemler));
    auto* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // Every line gets a new id (21 to 25) and each table name a "Yeni " prefix, so no old line
    // stays; the line without a table keeps its "Paket" heading.
    Json yeniler = ornekKalemler;
    for (Json& k : yeniler) {
        k["id"] = k["id"].get<int>() + 10;
        if (k.contains("masa")) k["masa"] = "Yeni " + k["masa"].get<std::string>();
    }
    servis->get("mutfak.php", liste(yeniler));
    bul::tikla(bul::dugme("Yenile"));
    // The five cards are reused for the new lines; all five must be visible and none still headed
    // by an old name.
    ASSERT_TRUE(test::bekle([&] { return kart("Yeni Masa 2") != nullptr && !ekran->korumada(); }, 5000));
    EXPECT_EQ(kart("Masa 2"), nullptr);
    int gorunen = 0;
    for (QWidget* k : kartlar()) gorunen += k->isVisibleTo(ekran);
    EXPECT_EQ(gorunen, 5);
    servis->post("mutfak_durum.php", {{"ok", true}});
    struct D {
        const char* baslik;
        const char* dugme;
        const char* govde;
    };
    // Reports carry the new ids 22 and 25, proving each card follows its new line and not the one
    // it showed before.
    const D durumlar[] = {{"Yeni Masa 2", "Hazir", R"({"kalem_id":22,"durum":"hazir"})"},
                          {"Yeni Masa 5", "Basla", R"({"kalem_id":25,"durum":"hazirlaniyor"})"}};
    for (const D& d : durumlar) {
        const int once = servis->sayi("mutfak_durum.php");
        bul::tikla(bul::dugme(d.dugme, kart(d.baslik)));
        ASSERT_TRUE(servis->bekle("mutfak_durum.php", once + 1)) << d.baslik;
        EXPECT_EQ(servis->son("mutfak_durum.php").govde, d.govde) << d.baslik;
        // Before the next row, the guard must end and the button must be back and enabled on a
        // card under the same heading.
        ASSERT_TRUE(test::bekle([&] { return !ekran->korumada() && bul::dugme(d.dugme, kart(d.baslik)) &&
                                             bul::dugme(d.dugme, kart(d.baslik))->isEnabled(); }));
    }
}

TEST_F(MutfakEkranTest, RaporSurerkenKartinDugmeleriBekler) {
    servis->get("mutfak.php", liste(ornekKalemler));
    ac();
    // The report is answered 300 ms late so the card's state while it runs can be checked.
    servis->cevapla("POST", "mutfak_durum.php", {cevap(Json{{"ok", true}}, 300)});
    QPointer<QAbstractButton> hazir = bul::dugme("Hazir", kart("Masa 1"));
    bul::tikla(hazir);
    // The tapped button is disabled at once, and a tap on the same card's "Basla" meanwhile sends
    // nothing: only one report reaches the service.
    EXPECT_FALSE(hazir->isEnabled());
    bul::tikla(bul::dugme("Basla", kart("Masa 1")));
    ASSERT_TRUE(servis->bekle("mutfak_durum.php"));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("mutfak_durum.php"), 1);
}
