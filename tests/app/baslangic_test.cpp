// Start-up and the device settings: a demo till without a printer prints on the screen.
#include "app/baslangic.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "service/bicim.h"
#include "service/depo.h"
#include "tests/support/kasa_test.h"

#include <QFileDialog>
#include <QLocale>
#include <QPushButton>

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

// The toolkit's own dialogs and the calendar speak Turkish, as the till does (the test main
// starts the same way as the program).
TEST(TurkceArayuz, AracTakimininMetinleriVeAyAdlari) {
    EXPECT_EQ(QLocale().language(), QLocale::Turkish);
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("Mart"));
    EXPECT_EQ(QLocale().dayName(1), QStringLiteral("Pazartesi"));
    QFileDialog secici;
    secici.setOption(QFileDialog::DontUseNativeDialog);
    QStringList metinler;
    for (auto* d : secici.findChildren<QPushButton*>()) metinler << d->text();
    EXPECT_TRUE(metinler.contains(QStringLiteral("İptal"))) << metinler.join(u',').toStdString();
    // Numbers never take the locale's comma: they go through the till's own forms.
    EXPECT_EQ(bicim::iki(1234.5), QStringLiteral("1234.50"));
}
