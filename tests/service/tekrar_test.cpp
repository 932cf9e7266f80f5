// Nothing is retried: a POST whose connection closes without an answer is not sent again
// (it could be a payment the service already took).
#include "service/api.h"
#include "tests/support/kasa_test.h"

TEST_F(KasaTest, KopanPostTekrarGonderilmez) {
    for (int gecikme : {0, 200}) {
        SahteServis::Cevap kopuk;
        kopuk.kopar = true;
        kopuk.gecikmeMs = gecikme;
        servis->cevapla("POST", "odeme.php", {kopuk});
        servis->cevapla("POST", "kismi_odeme.php", {kopuk});
        const int odeme = servis->sayi("odeme.php"), kismi = servis->sayi("kismi_odeme.php");
        EXPECT_THROW(test::calistir(Api::odemeAl(1, "nakit", Json::array(), "yok", 0, 0, 0)), ServisHatasi);
        EXPECT_THROW(test::calistir(Api::kismiOdeme(1, 10.0)), ServisHatasi);
        test::olaylar(300);
        EXPECT_EQ(servis->sayi("odeme.php"), odeme + 1) << gecikme;
        EXPECT_EQ(servis->sayi("kismi_odeme.php"), kismi + 1) << gecikme;
    }
    // The body still goes whole.
    servis->post("odeme.php", {{"ok", true}});
    test::calistir(Api::odemeAl(7, "kart", Json::array(), "yok", 0, 0, 0));
    EXPECT_EQ(servis->son("odeme.php").json()["adisyon_id"], 7);
}
