// The sales report against the scripted fake service: the range it asks for, the date picker's
// bounds, and how it lays the answer out.
#include "kit/satir_listesi.h"
#include "management/rapor_ekran.h"
#include "app/kasa_app.h"
#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tarih_secici.h"
#include "kit/yukleniyor.h"
#include "tests/management/ortak.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QCalendarWidget>
#include <QPointer>

namespace {

using yonetim_testi::liste;

// A list as one line, so a failure reads.
const Json raporCevabi = Json::parse(R"({"ok":true,"ciro":1234.5,"islem":12,"gider":99.5,"net_kar":1135,
    "tipler":{"nakit":"150","kart":1084.5,"yemek_karti":"yok","diger":0},
    "en_cok_satan":[{"urun_ad":"Adana Kebap","adet":3,"tutar":840.5},{"urun_ad":"Cay","adet":20,"tutar":400}]})");

}  // namespace

class RaporEkranTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        // Opened on 7 March 2025, in the afternoon.
        RaporEkran::_simdi = [] { return QDateTime(QDate(2025, 3, 7), QTime(15, 40)); };
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_rapor.php", raporCevabi);
    }
    void TearDown() override {
        KasaTest::TearDown();
        RaporEkran::_simdi = [] { return QDateTime::currentDateTime(); };
    }
    RaporEkran* ac() {
        girisYap(Json{{"rol", "sahip"}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Raporlar"));
        auto* ekran = qobject_cast<RaporEkran*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        EXPECT_TRUE(test::bekle([ekran] { return ekran && cizildi(ekran); }));
        return ekran;
    }
    // Loaded and drawn: widgets added to a shown page appear an event later.
    static bool cizildi(RaporEkran* e) { return !e->yukleniyor() && bul::dugme("Bit: " + RaporEkran::_f(e->bit()), e); }
    // The queries of every report request, in order.
    QStringList sorgular() const {
        QStringList s;
        for (const auto& i : servis->istekler("yonetim_rapor.php")) s << i.sorgu;
        return s;
    }
    TarihSecici* secici() {
        TarihSecici* s = nullptr;
        test::bekle([&] { return (s = bul::hepsi<TarihSecici>().value(0)) != nullptr; });
        return s;
    }
    // Picks a day on the picker the button opens and waits for the reload.
    void sec(RaporEkran* ekran, const QString& dugme, const QDate& gun) {
        const int once = servis->sayi("yonetim_rapor.php");
        bul::tikla(bul::dugme(dugme, ekran));
        TarihSecici* s = secici();
        ASSERT_NE(s, nullptr) << dugme.toStdString();
        s->takvim()->setSelectedDate(gun);
        bul::tikla(bul::dugme("Tamam", s));
        ASSERT_TRUE(servis->bekle("yonetim_rapor.php", once + 1));
        ASSERT_TRUE(test::bekle([ekran] { return cizildi(ekran); }));
    }
    // Texts of the rows under the screen, in order.
    QStringList satirlar(QWidget* ekran) { return bul::satirMetinleri(ekran->findChild<SatirListesi*>(), "ListeSatiri"); }
};

TEST_F(RaporEkranTest, BugununAraligiVeRakamlar) {
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // Today, twice, as a GET with the two date texts.
    EXPECT_EQ(liste(sorgular()), liste(QStringList{"bas=2025-03-07&bit=2025-03-07"}));
    EXPECT_EQ(servis->son("yonetim_rapor.php").yontem, "GET");
    EXPECT_TRUE(bul::gorunur("Raporlar", ekran));
    EXPECT_EQ(bul::yaziRengi(bul::etiket("Raporlar", ekran)), QColor(Qt::white));
    QAbstractButton* bas = bul::dugme("Bas: 2025-03-07", ekran);
    QAbstractButton* bit = bul::dugme("Bit: 2025-03-07", ekran);
    ASSERT_TRUE(bas && bit);
    EXPECT_EQ(bas->width(), bit->width());
    EXPECT_EQ(bas->y(), bit->y());

    // The four cards: title, value and its colour.
    struct K {
        const char* baslik;
        const char* deger;
        quint32 renk;
    };
    const K kartlar[] = {{"Ciro", "1235 TL", 0xFF16A34A},
                         {"Islem", "12", 0xFF1E3A5F},
                         {"Gider", "100 TL", 0xFFDC2626},
                         {"Net Kar", "1135 TL", 0xFF7C3AED}};
    const QList<GolgeliKart*> kutular = bul::hepsi<GolgeliKart>(ekran);
    ASSERT_EQ(kutular.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(liste(bul::metinler(kutular[i])), liste(QStringList{kartlar[i].baslik, kartlar[i].deger}));
        EXPECT_EQ(bul::yaziRengi(bul::etiket(kartlar[i].deger, kutular[i])), QColor::fromRgba(kartlar[i].renk));
        EXPECT_EQ(bul::yaziRengi(bul::etiket(kartlar[i].baslik, kutular[i])), QColor(0x75, 0x75, 0x75));
    }
    // Two cards a row, sharing it equally.
    EXPECT_EQ(kutular[0]->width(), kutular[1]->width());
    EXPECT_EQ(kutular[0]->y(), kutular[1]->y());
    EXPECT_GT(kutular[2]->mapTo(ekran, QPoint()).y(), kutular[0]->mapTo(ekran, QPoint()).y());

    // Payment types with two decimals in the order received; best sellers with whole lira.
    EXPECT_TRUE(bul::gorunur("Odeme Tipleri", ekran));
    EXPECT_TRUE(bul::gorunur("En Cok Satan Urunler", ekran));
    EXPECT_EQ(liste(satirlar(ekran)),
              liste(QStringList{"Nakit|150.00 TL", "Kart|1084.50 TL", "Yemek Karti|0.00 TL", "Diger|0.00 TL",
                                "Adana Kebap|3 adet|841 TL", "Cay|20 adet|400 TL"}));
    EXPECT_TRUE(bul::etiket("1084.50 TL", ekran)->font().bold());
    EXPECT_TRUE(bul::etiket("Odeme Tipleri", ekran)->font().bold());
    bul::ekranGoruntusu(pencere.get(), "raporlar");
}

TEST_F(RaporEkranTest, TarihSecimiEtiketiDegistirirVeYenidenYukler) {
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // The picker opens on the bound's day, from 1 January 2024 to today.
    bul::tikla(bul::dugme("Bas: 2025-03-07", ekran));
    TarihSecici* s = secici();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->takvim()->selectedDate(), QDate(2025, 3, 7));
    EXPECT_EQ(s->takvim()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(s->takvim()->maximumDate(), QDate(2025, 3, 7));
    bul::tumEkranGoruntusu("raporlar_tarih_secici");
    bul::tikla(bul::dugme("Iptal", s));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<TarihSecici>().isEmpty(); }));

    sec(ekran, "Bas: 2025-03-07", QDate(2025, 2, 1));
    EXPECT_NE(bul::dugme("Bas: 2025-02-01", ekran), nullptr);
    EXPECT_NE(bul::dugme("Bit: 2025-03-07", ekran), nullptr);
    EXPECT_EQ(ekran->bas(), QDate(2025, 2, 1));
    // The end picker starts on the end's own day.
    bul::tikla(bul::dugme("Bit: 2025-03-07", ekran));
    s = secici();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->takvim()->selectedDate(), QDate(2025, 3, 7));
    bul::tikla(bul::dugme("Iptal", s));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<TarihSecici>().isEmpty(); }));
    // An end before the start is sent as it is.
    sec(ekran, "Bit: 2025-03-07", QDate(2025, 1, 15));
    EXPECT_NE(bul::dugme("Bit: 2025-01-15", ekran), nullptr);
    EXPECT_EQ(liste(sorgular()), liste(QStringList{"bas=2025-03-07&bit=2025-03-07", "bas=2025-02-01&bit=2025-03-07",
                                                   "bas=2025-02-01&bit=2025-01-15"}));

    // The range lives with the screen: reopened, it is today again.
    QPointer<RaporEkran> eski(ekran);
    bul::tikla(bul::dugme("Geri", ekran));
    ASSERT_TRUE(test::bekle([&] { return eski.isNull(); }));
    bul::tikla(bul::dugme("Raporlar"));
    auto* yeni = qobject_cast<RaporEkran*>(pencere->ustEkran());
    ASSERT_NE(yeni, nullptr);
    ASSERT_TRUE(test::bekle([yeni] { return cizildi(yeni); }));
    EXPECT_EQ(sorgular().value(3), "bas=2025-03-07&bit=2025-03-07");
    EXPECT_NE(bul::dugme("Bas: 2025-03-07", yeni), nullptr);
}

TEST_F(RaporEkranTest, IptalHicbirSeyGondermez) {
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme("Bas: 2025-03-07", ekran));
    TarihSecici* s = secici();
    ASSERT_NE(s, nullptr);
    s->takvim()->setSelectedDate(QDate(2024, 5, 5));
    QPointer<TarihSecici> izle(s);
    bul::tikla(bul::dugme("Iptal", s));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }));
    test::olaylar(50);
    EXPECT_EQ(servis->sayi("yonetim_rapor.php"), 1);
    EXPECT_NE(bul::dugme("Bas: 2025-03-07", ekran), nullptr);
    EXPECT_FALSE(ekran->yukleniyor());
}

// An answer whose ok is not exactly true shows the date buttons and nothing else, and no message:
// the figures of an earlier answer go too.
TEST_F(RaporEkranTest, OkDogruDegilseYalnizcaDugmeler) {
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(bul::gorunur("Ciro", ekran));
    struct D {
        const char* cevap;
        QDate gun;
        QStringList metinler;
    };
    const D durumlar[] = {
        {R"({"ok":false,"hata":"Yetkiniz yok","ciro":5})",
         QDate(2025, 3, 1),
         {"Raporlar", "Bas: 2025-03-01", "Bit: 2025-03-07"}},
        {R"({"ok":1,"ciro":5,"tipler":{"a":1}})",
         QDate(2025, 3, 2),
         {"Raporlar", "Bas: 2025-03-02", "Bit: 2025-03-07"}},
        {R"({"ok":"true","ciro":5})", QDate(2025, 3, 3), {"Raporlar", "Bas: 2025-03-03", "Bit: 2025-03-07"}},
    };
    for (const D& d : durumlar) {
        servis->get("yonetim_rapor.php", Json::parse(d.cevap));
        sec(ekran, "Bas: " + RaporEkran::_f(ekran->bas()), d.gun);
        EXPECT_EQ(bul::metinler(ekran).join(" / ").toStdString(), d.metinler.join(" / ").toStdString()) << d.cevap;
        EXPECT_FALSE(pencere->mesajCubugu()->isVisible()) << d.cevap;
    }
}

TEST_F(RaporEkranTest, BosListelerBasliklariylaKalir) {
    servis->get("yonetim_rapor.php", Json::parse(R"({"ok":true,"ciro":0,"islem":0,"gider":0,"net_kar":0,
        "tipler":{},"en_cok_satan":[]})"));
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(liste(bul::metinler(ekran)),
              liste(QStringList{"Raporlar", "Bas: 2025-03-07", "Bit: 2025-03-07", "Ciro", "0 TL", "Islem", "0", "Gider",
                                "0 TL", "Net Kar", "0 TL", "Odeme Tipleri", "En Cok Satan Urunler"}));
}

// No answer: the indicator alone stays, with no way to start a second load.
TEST_F(RaporEkranTest, ServisYoksaGostergeKalir) {
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("GET", "yonetim_rapor.php", {kopuk});
    girisYap(Json{{"rol", "sahip"}});
    pencereAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Raporlar"));
    QPointer<RaporEkran> ekran = qobject_cast<RaporEkran*>(pencere->ustEkran());
    ASSERT_TRUE(ekran);
    ASSERT_TRUE(servis->bekle("yonetim_rapor.php"));
    test::olaylar(100);
    EXPECT_TRUE(ekran->yukleniyor());
    EXPECT_FALSE(bul::hepsi<Yukleniyor>(ekran).isEmpty());
    EXPECT_EQ(bul::dugme("Bas: 2025-03-07", ekran), nullptr);
}

// A range with thousands of products sold: the figures and the first rows are drawn at once,
// only a screenful of rows is made, and the last product is reached by scrolling.
TEST_F(RaporEkranTest, BinlerceUrunYalnizGorunenSatirlariYapar) {
    Json cevap = raporCevabi;
    for (int i = 3; i <= 3000; ++i)
        cevap["en_cok_satan"].push_back({{"urun_ad", "Urun " + std::to_string(i)}, {"adet", 1}, {"tutar", i}});
    servis->get("yonetim_rapor.php", cevap);
    RaporEkran* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    auto* liste = ekran->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    const auto satirSayisi = [liste] { return bul::hepsi<ListeSatiri>(liste).size(); };
    EXPECT_EQ(bul::hepsi<GolgeliKart>(ekran).size(), 4);
    EXPECT_TRUE(bul::gorunur("1084.50 TL", ekran));
    EXPECT_GT(satirSayisi(), 0);
    EXPECT_LT(satirSayisi(), 40);

    ASSERT_TRUE(bul::gorunur("Urun 3000", ekran));
    EXPECT_TRUE(bul::gorunumde(liste, bul::etiket("Urun 3000", ekran)));
    EXPECT_TRUE(bul::gorunur("3000 TL", ekran));
    EXPECT_LT(satirSayisi(), 40);
    // Far down, the date buttons are let go with the rows above; back at the top they work.
    ASSERT_NE(bul::dugme("Bas: 2025-03-07", ekran), nullptr);
}
