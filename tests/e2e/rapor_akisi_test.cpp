// Closing a day through the window against the reference service: payments taken at the till
// show in the sales report and the Z report, and the Z report is taken exactly once.
#include "app/kasa_app.h"
#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "management/rapor_ekran.h"
#include "management/z_rapor_ekran.h"
#include "service/api.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/e2e/uctan_uca.h"

using test::calistir;

namespace {
// A list as one line, so a failure reads.
std::string liste(const QStringList& l) {
    return l.join(" / ").toStdString();
}
const char* const zDugmesi = "Z Raporu Al (Gun Sonu Kapat)";
}  // namespace

class RaporAkisiTest : public UctanUcaTest {
protected:
    void SetUp() override {
        UctanUcaTest::SetUp();
        oturumAc("sahip");
    }
    // Takes the bill of the table in full at the till, by the payment type's chip.
    void ode(const QString& masaAdi, const QString& tip, const QString& beklenen) {
        MasaKarti* karo = nullptr;
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == masaAdi) karo = k;
        ASSERT_NE(karo, nullptr) << masaAdi.toStdString();
        bul::tikla(karo);
        ASSERT_TRUE(test::bekle(
            [&] { return panel() && !kat()->yukleniyor() && json::metin(panel()->masa(), "ad") == masaAdi; }));
        bul::tikla(bul::dugme("Odeme", panel()));
        OdemeDiyalogu* d = nullptr;
        ASSERT_TRUE(test::bekle([&] { return (d = bul::hepsi<OdemeDiyalogu>().value(0)) != nullptr; }));
        bul::tikla(bul::dugme(tip, d));
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Tahsil Et + Fis", d));
        ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }, 20000));
        EXPECT_EQ(mesaj(), beklenen);
        ASSERT_TRUE(test::bekle([this] { return !kat()->secim() && !kat()->yukleniyor(); }));
    }
    // Texts of every card, then of every row, on the screen.
    QStringList kartlar(QWidget* ekran) {
        QStringList s;
        for (GolgeliKart* k : bul::hepsi<GolgeliKart>(ekran)) s << bul::metinler(k).join('|');
        return s;
    }
    QStringList satirlar(QWidget* ekran) {
        // A list that makes only the rows in view is read scrolling down.
        if (auto* l = ekran->findChild<SatirListesi*>()) return bul::satirMetinleri(l, "ListeSatiri");
        QStringList s;
        for (ListeSatiri* r : bul::hepsi<ListeSatiri>(ekran)) s << bul::metinler(r).join('|');
        return s;
    }
    ZRaporEkran* zEkrani() {
        auto* z = qobject_cast<ZRaporEkran*>(pencere->ustEkran());
        EXPECT_TRUE(z && test::bekle([z] { return !z->yukleniyor() && bul::dugme(zDugmesi, z); }));
        return z;
    }
};

TEST_F(RaporAkisiTest, OdemelerRaporaVeZRaporunaGelirZBirKezAlinir) {
    siparis("Masa 1", {"Adana Kebap", "Kola"});  // 280 at 10 %, 60 at 20 %
    siparis("Masa 2", {"Kola", "Cay"});          // 60 at 20 %, 20 at 10 %
    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    ode("Masa 1", "Nakit", "Odeme alindi: 340.00 TL");
    ode("Masa 2", "Kart", "Odeme alindi: 80.00 TL");

    // Today's report.
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Raporlar"));
    auto* rapor = qobject_cast<RaporEkran*>(pencere->ustEkran());
    ASSERT_NE(rapor, nullptr);
    const QString bugun = RaporEkran::_f(QDate::currentDate());
    ASSERT_TRUE(test::bekle([&] { return !rapor->yukleniyor() && bul::gorunur("En Cok Satan Urunler", rapor); }));
    EXPECT_NE(bul::dugme("Bas: " + bugun, rapor), nullptr);
    EXPECT_NE(bul::dugme("Bit: " + bugun, rapor), nullptr);
    EXPECT_EQ(liste(kartlar(rapor)), liste({"Ciro|420 TL", "Islem|2", "Gider|0 TL", "Net Kar|420 TL"}));
    // Payment types in the service's order; best sellers by quantity, then amount.
    EXPECT_EQ(liste(satirlar(rapor)), liste({"Nakit|340.00 TL", "Kart|80.00 TL", "Yemek Karti|0.00 TL", "Diger|0.00 TL",
                                             "Kola|2 adet|120 TL", "Adana Kebap|1 adet|280 TL", "Cay|1 adet|20 TL"}));
    bul::ekranGoruntusu(pencere.get(), "uctan_uca_raporlar");
    bul::tikla(bul::dugme("Geri", rapor));

    // The Z preview: VAT included per line, 280 and 20 at 10 %, 60 and 60 at 20 %.
    ASSERT_TRUE(test::bekle([] { return bul::dugme("Z Raporu") != nullptr; }));
    bul::tikla(bul::dugme("Z Raporu"));
    ZRaporEkran* z = zEkrani();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(liste(kartlar(z)),
              liste({"CIRO|Toplam Ciro|420.00 TL|Islem Sayisi|2",
                     "ODEME TIPLERI|Nakit|340.00 TL|Kart|80.00 TL|Yemek Karti|0.00 TL|Diger|0.00 TL",
                     "KDV DAGILIMI|KDV %10 (Matrah: 272.73)|27.27 TL|KDV %20 (Matrah: 100.00)|20.00 TL",
                     "DIGER|Iskonto Toplam|0.00 TL|Ikram Toplam|0.00 TL|Iptal Sayisi|0"}));
    bul::ekranGoruntusu(pencere.get(), "uctan_uca_z_raporu");

    // Taken: number 1, and the next preview starts empty.
    bul::tikla(bul::dugme(zDugmesi, z));
    OnayDiyalogu* onay = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (onay = bul::hepsi<OnayDiyalogu>().value(0)) != nullptr; }));
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Z Raporu Al", onay));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Z Raporu alindi (No: 1)");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    ASSERT_TRUE(test::bekle([&] { return bul::gorunur("0.00 TL", z) && bul::dugme(zDugmesi, z); }));
    EXPECT_EQ(liste(kartlar(z)),
              liste({"CIRO|Toplam Ciro|0.00 TL|Islem Sayisi|0",
                     "ODEME TIPLERI|Nakit|0.00 TL|Kart|0.00 TL|Yemek Karti|0.00 TL|Diger|0.00 TL", "KDV DAGILIMI",
                     "DIGER|Iskonto Toplam|0.00 TL|Ikram Toplam|0.00 TL|Iptal Sayisi|0"}));

    // A second Z with no sale since: refused in red, no second report.
    bul::tikla(bul::dugme(zDugmesi, z));
    ASSERT_TRUE(test::bekle([&] { return (onay = bul::hepsi<OnayDiyalogu>().value(0)) != nullptr; }));
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Z Raporu Al", onay));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Son Z raporundan bu yana satis yok");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    // The day's figures are kept: today's report still counts both payments.
    const Json gun = calistir(Api::ynRapor(bugun, bugun));
    EXPECT_EQ(json::metinBicimi(gun, "islem"), "2");
}
