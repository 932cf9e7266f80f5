// The owner sets the restaurant up through the window against the reference service: staff and
// their permissions, regions and tables, and the loyalty programme, and the till follows.
#include "app/kasa_app.h"
#include "demo/yetkiler.h"
#include "kit/anahtar.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "management/masa_yonetim.h"
#include "management/personel_ekle_diyalogu.h"
#include "management/personel_yonetim.h"
#include "management/sadakat_yonetim.h"
#include "management/yetki_diyalogu.h"
#include "management/yonetim_ekran.h"
#include "service/api.h"
#include "service/yetki.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/e2e/uctan_uca.h"

#include <QCheckBox>
#include <QPointer>

class YonetimAkisiTest : public UctanUcaTest {
protected:
    void SetUp() override {
        UctanUcaTest::SetUp();
        oturumAc("sahip");
    }
    void ac() {
        pencereAc();
        ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    }
    // Opens a management screen from the floor through the hub and waits for its first load.
    template <typename T>
    T* yonetimAc(const QString& kutu) {
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme(kutu));
        auto* ekran = qobject_cast<T*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr) << kutu.toStdString();
        EXPECT_TRUE(hazir(ekran));
        return ekran;
    }
    // Loaded and drawn.
    static bool hazir(YonetimSayfasi* ekran) {
        QPointer<YonetimSayfasi> e(ekran);
        return test::bekle([e] { return e && !e->yukleniyor() && bul::cizildi(e); }, 10000);
    }
    // Back from a management screen and the hub to the floor.
    void katadon() {
        bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
        ASSERT_TRUE(test::bekle([this] { return qobject_cast<YonetimEkran*>(pencere->ustEkran()) != nullptr; }));
        bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
        // Back from the hub the floor loads again; a selected table's panel comes back with it.
        ASSERT_TRUE(test::bekle([this] { return kat() && pencere->ustEkran() == kat() && !kat()->yukleniyor(); }));
    }
    // The subtitle of a staff card, found by its name.
    QString altYazi(const QString& ad) {
        QLabel* e = bul::etiket(ad, pencere.get());
        if (!e) return {};
        const QList<QLabel*> etiketler = bul::hepsi<QLabel>(e->parentWidget());
        const qsizetype i = etiketler.indexOf(e);
        return i >= 0 && i + 1 < etiketler.size() ? etiketler[i + 1]->text() : QString();
    }
    static QCheckBox* kutu(QWidget* d, const QString& etiket) {
        for (QCheckBox* k : bul::hepsi<QCheckBox>(d))
            if (k->text() == etiket) return k;
        return nullptr;
    }
    // Opens the payment dialog of the selected table; says whether it shows the customer section,
    // and, with a customer found, what the customer box reads.
    struct MusteriBolumu {
        bool var = false;
        bool puan = false;
        bool puanKullan = false;
        bool damga = false;
    };
    MusteriBolumu odemeyeBak() {
        MusteriBolumu b;
        EXPECT_TRUE(test::bekle([this] { return panel() && bul::dugme("Odeme", panel()); }));
        bul::tikla(bul::dugme("Odeme", panel()));
        auto* d = bul::ilk<OdemeDiyalogu>();
        EXPECT_NE(d, nullptr);
        if (!d) return b;
        QPointer<OdemeDiyalogu> izle(d);
        b.var = bul::gorunur("Musteri (Sadakat)", d);
        if (b.var) {
            bul::alan("Telefon (05XX...)", d)->setText("05321234567");
            bul::tikla(bul::dugme("Bul", d));
            EXPECT_TRUE(test::bekle([d] { return d->musteri().has_value(); }));
            b.puan = bul::gorunur("Puan: 150", d);
            b.puanKullan = bul::dugme("150 puani kullan (-15 TL)", d) != nullptr;
            b.damga = bul::gorunur("Damga: 3/10", d);
        }
        bul::tikla(bul::dugme("Iptal", d));
        EXPECT_TRUE(test::bekle([&] { return izle.isNull() || !izle->isVisible(); }));
        return b;
    }
};

// The till's role presets are the service's: a role picked on the staff screen is no custom set.
TEST_F(YonetimAkisiTest, RolOnAyarlariServisinkilerle) {
    ASSERT_EQ(yetki::roller.size(), demo::yetki::roller.size());
    for (size_t i = 0; i < yetki::roller.size(); ++i) {
        const QString rol = QString::fromLatin1(yetki::roller[i].anahtar);
        EXPECT_EQ(rol.toStdString(), demo::yetki::roller[i]);
        QStringList servis;
        for (const std::string_view y : demo::yetki::hazirAyar(rol.toStdString()))
            servis << QString::fromLatin1(y.data(), static_cast<qsizetype>(y.size()));
        EXPECT_EQ(yetki::hazirYetkiler(rol), servis) << rol.toStdString();
    }
}

TEST_F(YonetimAkisiTest, GarsonEklenirYetkiAlirVeKendiMenusuyleGirer) {
    ac();
    auto* ekran = yonetimAc<PersonelYonetim>("Personel ve Yetki");
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(altYazi("Demo Sahip"), QString::fromUtf8("Sahip \u2022 @sahip"));
    EXPECT_TRUE(bul::gorunur("Tam yetki", bul::etiket("Demo Sahip")->parentWidget()));

    bul::tikla(bul::dugme("Personel Ekle"));
    auto* ekle = bul::ilk<PersonelEkleDiyalogu>();
    ASSERT_NE(ekle, nullptr);
    bul::alan("Ad Soyad", ekle)->setText(" Ayse Garson ");
    bul::alan("Kullanici adi", ekle)->setText("ayse");
    bul::alan("Sifre (min 4)", ekle)->setText("ayse 1234");
    bul::alan("PIN (opsiyonel)", ekle)->setText("4321");
    bul::tikla(bul::dugme("Ekle", ekle));
    // A new account starts with its role's preset: no custom mark.
    ASSERT_TRUE(test::bekle([&] { return altYazi("Ayse Garson") == QString::fromUtf8("Garson \u2022 @ayse"); }));
    EXPECT_EQ(mesaj(), "");

    bul::tikla(bul::dugme("Yetki", bul::etiket("Ayse Garson")->parentWidget()));
    auto* yetki = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(yetki, nullptr);
    EXPECT_TRUE(kutu(yetki, "Kasa kullanimi")->isChecked());
    EXPECT_TRUE(kutu(yetki, "Masa yonetimi")->isChecked());
    bul::tikla(kutu(yetki, "Kasa kullanimi"));
    bul::tikla(kutu(yetki, "Masa yonetimi"));
    bul::tikla(kutu(yetki, "Menu ve stok duzenleme"));
    bul::tikla(bul::dugme("Kaydet", yetki));
    ASSERT_TRUE(test::bekle(
        [&] { return altYazi("Ayse Garson") == QString::fromUtf8("Garson (ozel yetki) \u2022 @ayse"); }, 10000));
    EXPECT_TRUE(bul::hepsi<YetkiDiyalogu>().isEmpty());

    // The waiter logs in through the window and finds exactly the menu's four tiles.
    katadon();
    bul::tikla(bul::dugme("Cikis"));
    QLineEdit* kullanici = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (kullanici = bul::alan("Kullanici Adi")) != nullptr; }, 10000));
    kullanici->setText("ayse");
    bul::alan("Sifre")->setText("ayse 1234");
    bul::tikla(bul::dugme("Giris Yap"));
    ASSERT_TRUE(test::bekle([this] { return kat() && pencere->ustEkran() == kat() && !kat()->yukleniyor(); }, 10000));
    EXPECT_EQ(Api::yetkiler(), QStringList{"menu_duzenle"});
    // Without the till's permission the floor says why it shows no tables.
    EXPECT_TRUE(bul::gorunur("Bu hesabin kasa yetkisi yok: masalar gosterilmez."));
    bul::tikla(bul::dugme("Yonetim"));
    ASSERT_TRUE(test::bekle([this] { return qobject_cast<YonetimEkran*>(pencere->ustEkran()) != nullptr; }));
    for (const char* k : {"Menu Yonetimi", "Stok Yonetimi", "Menu Ayarlari", "Magaza"})
        EXPECT_NE(bul::dugme(k, pencere->ustEkran()), nullptr) << k;
    for (const char* k : {"Personel ve Yetki", "Masa ve Bolge", "Raporlar", "Sadakat Programi", "Z Raporu"})
        EXPECT_EQ(bul::dugme(k, pencere->ustEkran()), nullptr) << k;
}

TEST_F(YonetimAkisiTest, BolgeVeMasaEklenirDoluMasaSilinmez) {
    ac();
    auto* ekran = yonetimAc<MasaYonetim>("Masa ve Bolge");
    ASSERT_NE(ekran, nullptr);
    for (const char* b : {"Salon", "Bahce", "Teras"}) EXPECT_TRUE(bul::gorunur(b, ekran)) << b;

    bul::tikla(bul::dugme("Bolge Ekle", ekran));
    auto* ad = bul::ilk<QDialog>();
    ASSERT_NE(ad, nullptr);
    bul::alan("Bolge adi (orn: Salon)", ad)->setText(" Ust Kat ");
    bul::tikla(bul::dugme("Ekle", ad));
    ASSERT_TRUE(test::bekle([&] { return bul::etiket("Ust Kat", ekran) != nullptr; }, 10000));
    ASSERT_TRUE(hazir(ekran));
    QWidget* bant = bul::etiket("Ust Kat", ekran)->parentWidget();
    bul::tikla(bul::dugme("Masa Ekle", bant));
    ad = bul::ilk<QDialog>();
    ASSERT_NE(ad, nullptr);
    bul::alan("Masa adi (orn: Masa 1)", ad)->setText("Ust 1");
    bul::tikla(bul::dugme("Ekle", ad));
    ASSERT_TRUE(test::bekle([&] { return bul::etiket("Ust 1", ekran) != nullptr; }, 10000));
    ASSERT_TRUE(hazir(ekran));
    EXPECT_FALSE(bul::gorunur("Masa yok", ekran));

    // Masa 3 has an open bill: asked and confirmed, the service refuses, the till says why in
    // red, the table stays.
    auto sil = [&](const char* masa) {
        bul::tikla(bul::dugme("Masa Sil", bul::etiket(masa, ekran)->parentWidget()));
        OnayDiyalogu* soru = bul::ilk<OnayDiyalogu>();
        ASSERT_NE(soru, nullptr) << masa;
        EXPECT_TRUE(bul::gorunur(QString::fromLatin1(masa) + " silinsin mi?", soru));
        bul::tikla(bul::dugme("Sil", soru));
    };
    sil("Masa 3");
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Masada acik adisyon var, once hesabi kapatin"; }, 10000));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    ASSERT_TRUE(hazir(ekran));
    EXPECT_TRUE(bul::gorunur("Masa 3", ekran));
    // A free table goes once confirmed.
    sil("Teras 4");
    ASSERT_TRUE(test::bekle([&] { return ekran->yukleniyor() || !bul::gorunur("Teras 4", ekran); }, 10000));
    ASSERT_TRUE(hazir(ekran));
    EXPECT_FALSE(bul::gorunur("Teras 4", ekran));
    EXPECT_TRUE(bul::gorunur("Teras 3", ekran));

    // The floor shows the changes at its next load.
    katadon();
    bul::tikla(bul::dugme("Yenile"));
    auto masaVar = [this](const QString& ad) {
        for (MasaKarti* k : bul::hepsi<MasaKarti>(kat()))
            if (k->text() == ad) return true;
        return false;
    };
    ASSERT_TRUE(test::bekle([&] { return !kat()->yukleniyor() && masaVar("Ust 1"); }, 10000));
    EXPECT_FALSE(masaVar("Teras 4"));
    EXPECT_TRUE(masaVar("Masa 3"));
}

TEST_F(YonetimAkisiTest, PuanKapaninOdemeDiyaloguIzler) {
    ac();
    MasaKarti* masa3 = nullptr;
    for (MasaKarti* k : bul::hepsi<MasaKarti>(kat()))
        if (k->text() == "Masa 3") masa3 = k;
    ASSERT_NE(masa3, nullptr);
    bul::tikla(masa3);
    ASSERT_TRUE(test::bekle([this] { return panel() && json::metin(panel()->masa(), "ad") == "Masa 3"; }, 10000));
    MusteriBolumu b = odemeyeBak();
    EXPECT_TRUE(b.var && b.puan && b.puanKullan && b.damga);

    // Points off: the section stays for the stamps, without points.
    auto* ekran = yonetimAc<SadakatYonetim>("Sadakat Programi");
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(bul::alan("Her 100 TL = kac puan", ekran)->text(), "5");
    EXPECT_EQ(bul::alan("1 puan = kac TL indirim", ekran)->text(), "0.1");
    EXPECT_EQ(bul::alan("Kac alisverise odul", ekran)->text(), "10");
    EXPECT_EQ(bul::alan("Odul (orn: 1 Ucretsiz Kahve)", ekran)->text(), "1 Ucretsiz Kahve");
    bul::tikla(bul::dugme("Puan Sistemi", ekran));
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }, 10000));
    const Json ayar = json::nesne(test::calistir(Api::sadakatAyar()), "ayar");
    EXPECT_EQ(ayar.dump(), R"({"puan_aktif":0,"puan_oran":5,"puan_deger":0.1,"damga_aktif":1,"damga_hedef":10,)"
                           R"("damga_odul":"1 Ucretsiz Kahve"})");
    katadon();
    b = odemeyeBak();
    EXPECT_TRUE(b.var && b.damga);
    EXPECT_FALSE(b.puan || b.puanKullan);

    // Stamps off as well: no customer section at all.
    ekran = yonetimAc<SadakatYonetim>("Sadakat Programi");
    ASSERT_NE(ekran, nullptr);
    EXPECT_FALSE(qobject_cast<Anahtar*>(bul::dugme("Puan Sistemi", ekran))->isChecked());
    bul::tikla(bul::dugme("Damga Sistemi", ekran));
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }, 10000));
    katadon();
    EXPECT_FALSE(odemeyeBak().var);

    // A value the service refuses is said, not shown as saved.
    ekran = yonetimAc<SadakatYonetim>("Sadakat Programi");
    ASSERT_NE(ekran, nullptr);
    bul::tikla(bul::dugme("Damga Sistemi", ekran));
    bul::alan("Kac alisverise odul", ekran)->setText("0");
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Kaydet", ekran));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }, 10000));
    EXPECT_NE(mesaj(), "Kaydedildi");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_EQ(json::nesne(test::calistir(Api::sadakatAyar()), "ayar").value("damga_aktif", -1), 0);
}
