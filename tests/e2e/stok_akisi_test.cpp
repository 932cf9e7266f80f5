// Stock and recipes through the window against the reference service: raw materials added by
// hand and from the template, a recipe built from the menu screen, and an order that takes its
// materials out of stock.
#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "management/hammadde_diyalogu.h"
#include "management/hareket_diyalogu.h"
#include "management/menu_yonetim.h"
#include "management/recete_ekran.h"
#include "management/recete_kalem_diyalogu.h"
#include "management/stok_yonetim.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "tests/e2e/uctan_uca.h"

#include <QComboBox>

class StokAkisiTest : public UctanUcaTest {
protected:
    template <typename T>
    T* ekran() {
        T* e = nullptr;
        test::bekle([&] { return (e = qobject_cast<T*>(pencere->ustEkran())) && !e->yukleniyor(); });
        return e;
    }
    // Screens show what they add one event-loop turn later: wait for it.
    static bool gor(const char* metin, QWidget* kok) {
        // A whole order and the stock screen's load on a loaded sanitizer run can take a while.
        return test::bekle([&] { return bul::gorunur(QString::fromUtf8(metin), kok); }, 30000);
    }
    void geri() {
        QPointer<QWidget> ust(pencere->ustEkran());
        bul::tikla(bul::dugme("Geri", ust));
        ASSERT_TRUE(test::bekle([&] { return ust.isNull(); }));
    }
    // Picks an entry of a drop-down by its text, as a user would.
    static void sec(QComboBox* kutu, const QString& metin) {
        const int i = kutu->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        kutu->setCurrentIndex(i);
        Q_EMIT kutu->activated(i);
    }
    void hammaddeEkle(StokYonetim* stok, const char* ad, const char* birim, const char* miktar, const char* min,
                      const char* maliyet) {
        bul::tikla(bul::dugme("Hammadde Ekle", stok));
        auto* d = bul::ilk<HammaddeDiyalogu>();
        ASSERT_NE(d, nullptr);
        bul::alan("Ad (orn: Sut)", d)->setText(ad);
        sec(bul::hepsi<QComboBox>(d).value(0), birim);
        bul::alan("Baslangic stok", d)->setText(miktar);
        bul::alan("Min stok (uyari esigi)", d)->setText(min);
        bul::alan("Birim maliyet (TL)", d)->setText(maliyet);
        bul::tikla(bul::dugme("Kaydet", d));
        ASSERT_TRUE(test::bekle([&] { return !stok->yukleniyor() && bul::etiket(ad, stok); })) << ad;
    }
    void receteyeEkle(ReceteEkran* recete, const char* hammadde, const char* miktar) {
        bul::tikla(bul::dugme("Hammadde Ekle", recete));
        auto* d = bul::ilk<ReceteKalemDiyalogu>();
        ASSERT_NE(d, nullptr);
        sec(bul::hepsi<QComboBox>(d).value(0), hammadde);
        bul::alan("Miktar (1 urun icin)", d)->setText(miktar);
        bul::tikla(bul::dugme("Ekle", d));
    }
};

TEST_F(StokAkisiTest, HammaddeSablonReceteVeSiparisStoktanDuser) {
    oturumAc("sahip");
    pencereAc();
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Stok Yonetimi"));
    StokYonetim* stok = ekran<StokYonetim>();
    ASSERT_NE(stok, nullptr);
    // The seeded Lavas is under its minimum.
    EXPECT_TRUE(gor("1 hammadde dusuk stokta!", stok));

    // Two by hand, a decimal comma among them.
    hammaddeEkle(stok, "Cay Yapragi", "Gram", "1000", "100", "0,4");
    hammaddeEkle(stok, "Limon", "Adet", "30", "5", "1.5");
    EXPECT_TRUE(gor("Stok: 1000 gram \u2022 Min: 100 \u2022 Maliyet: 0.4 TL/gram", stok));
    EXPECT_TRUE(gor("Stok: 30 adet \u2022 Min: 5 \u2022 Maliyet: 1.5 TL/adet", stok));

    // The template, saved and then imported unchanged.
    const QString sablon = yol("hammadde_sablonu.csv");
    bul::tikla(bul::dugme("Toplu Ekle", stok));
    bul::tikla(bul::dugme("Sablon", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(sablon));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Sablon kaydedildi"; }));
    bul::tikla(bul::dugme("Toplu Ekle", stok));
    bul::tikla(bul::dugme("Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
    ASSERT_TRUE(bul::dosyaSec(sablon));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "2 hammadde eklendi, 0 atlandi"; }));
    ASSERT_TRUE(test::bekle([&] { return !stok->yukleniyor() && bul::etiket("Kahve Cekirdegi", stok); }));
    EXPECT_TRUE(gor("Stok: 5000 ml \u2022 Min: 1000 \u2022 Maliyet: 0.05 TL/ml", stok));

    // A count to zero is recorded: Limon ran out and joins the low ones.
    ASSERT_TRUE(gor("Limon", stok));
    bul::tikla(bul::dugme("Stok Hareketi", bul::etiket("Limon", stok)->parentWidget()));
    auto* hareket = bul::ilk<HareketDiyalogu>();
    ASSERT_NE(hareket, nullptr);
    sec(bul::hepsi<QComboBox>(hareket).value(0), "Sayim (Mevcudu Duzelt)");
    bul::alan("Sayilan miktar", hareket)->setText("0");
    bul::tikla(bul::dugme("Uygula", hareket));
    ASSERT_TRUE(test::bekle([&] { return !stok->yukleniyor() && bul::gorunur("2 hammadde dusuk stokta!", stok); }));
    EXPECT_TRUE(gor("Stok: 0 adet \u2022 Min: 5 \u2022 Maliyet: 1.5 TL/adet", stok));
    geri();

    // Cay's recipe from the menu screen: 5 gram of leaves and 20 ml of milk.
    bul::tikla(bul::dugme("Menu Yonetimi"));
    MenuYonetim* menu = ekran<MenuYonetim>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(gor("Cay", menu));
    bul::tikla(bul::dugme("Recete", bul::etiket("Cay", menu)->parentWidget()));
    ReceteEkran* recete = ekran<ReceteEkran>();
    ASSERT_NE(recete, nullptr);
    EXPECT_TRUE(gor("Recete: Cay", recete));
    EXPECT_TRUE(gor("Recete bos. Saginda + ile hammadde ekleyin.", recete));
    receteyeEkle(recete, "Cay Yapragi (gram)", "5");
    ASSERT_TRUE(test::bekle([&] { return !recete->yukleniyor() && bul::etiket("Cay Yapragi", recete); }));
    receteyeEkle(recete, "Sut (ml)", "20");
    ASSERT_TRUE(test::bekle([&] { return !recete->yukleniyor() && bul::etiket("Sut", recete); }));
    EXPECT_TRUE(gor("5 gram \u2022 Maliyet: 2.00 TL", recete));
    EXPECT_TRUE(gor("20 ml \u2022 Maliyet: 1.00 TL", recete));
    // 20 TL at 10% VAT: 18.18 without it; 18.18 - 3.00 = 15.18, 83.50% of it.
    EXPECT_TRUE(gor("3.00 TL", recete));
    EXPECT_TRUE(gor("18.18 TL", recete));
    EXPECT_TRUE(gor("15.18 TL (%84)", recete));
    bul::ekranGoruntusu(pencere.get(), "recete_uctan_uca");
    geri();
    geri();
    geri();

    // Two teas for Masa 1 through the order screen.
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    MasaKarti* karo = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == "Masa 1") karo = k;
        return karo != nullptr;
    }));
    bul::tikla(karo);
    ASSERT_TRUE(test::bekle([this] { return panel() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Siparis", panel()));
    auto* siparis = ekran<SiparisEkran>();
    ASSERT_NE(siparis, nullptr);
    ASSERT_TRUE(test::bekle([&] { return bul::dugme("Cay", siparis) != nullptr; }));
    bul::tikla(bul::dugme("Cay", siparis));
    bul::tikla(bul::dugme("Cay", siparis));
    ASSERT_TRUE(test::bekle([siparis] { return !siparis->sepet().empty(); }));
    QPointer<SiparisEkran> izle(siparis);
    bul::tikla(bul::dugme("Siparisi Gonder", siparis));
    ASSERT_TRUE(test::bekle([&] { return izle.isNull(); }, 20000));

    // The stock screen shows the recipe taken out twice.
    ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Stok Yonetimi"));
    stok = ekran<StokYonetim>();
    ASSERT_NE(stok, nullptr);
    EXPECT_TRUE(gor("Stok: 990 gram \u2022 Min: 100 \u2022 Maliyet: 0.4 TL/gram", stok));
    EXPECT_TRUE(gor("Stok: 4960 ml \u2022 Min: 1000 \u2022 Maliyet: 0.05 TL/ml", stok));
    bul::ekranGoruntusu(pencere.get(), "stok_uctan_uca");
}
