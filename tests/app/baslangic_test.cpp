// Start-up and the device settings: a demo till without a printer prints on the screen.
#include "app/baslangic.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "service/depo.h"
#include "tests/support/kasa_test.h"

class BaslangicTest : public KasaTest {};

TEST_F(BaslangicTest, DemoYazicisizseEkranaBasar) {
    Baslangic baslangic;
    ASSERT_EQ(baslangic.hazirla({"tormelan-kasa", "--demo"}), std::nullopt);
    test::calistir(Ayar::yukle());
    ASSERT_FALSE(Ayar::yazici.has_value());
    baslangic.cihazAyarlariniTamamla();
    EXPECT_EQ(Ayar::yazici, Yazici::EKRAN);
    // Chosen for this run only: the store still holds what the cashier saved, which is nothing.
    EXPECT_FALSE(Depo::ayarlar().contains("yazici"));
}

TEST_F(BaslangicTest, DemoKayitliYaziciyiBirakir) {
    Ayar::yazici = "Kasa Yazicisi";
    test::calistir(Ayar::kaydet());
    Baslangic baslangic;
    ASSERT_EQ(baslangic.hazirla({"tormelan-kasa", "--demo"}), std::nullopt);
    test::calistir(Ayar::yukle());
    baslangic.cihazAyarlariniTamamla();
    EXPECT_EQ(Ayar::yazici, "Kasa Yazicisi");
}

TEST_F(BaslangicTest, DemoDisindaYaziciSecilmez) {
    Baslangic baslangic;
    ASSERT_EQ(baslangic.hazirla({"tormelan-kasa", "--servis", "http://127.0.0.1:9"}), std::nullopt);
    test::calistir(Ayar::yukle());
    baslangic.cihazAyarlariniTamamla();
    EXPECT_FALSE(Ayar::yazici.has_value());
}
