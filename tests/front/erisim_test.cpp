// What assistive technology and UI automation read of the till through Qt's accessibility
// interfaces: every control has a name, tiles tell their state and amount, one-of-a-set
// choices are radio buttons, and a message is an alert.
#include "app/kasa_app.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "front/secenek_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/support/kat_fixture.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Qt's accessibility interface for the object; its name, description, role and state are what
// screen readers read.
QAccessibleInterface* erisim(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Every visible button under the widget that assistive technology would find without a name.
QStringList adsizlar(QWidget* kok) {
    // The class name and tooltip of each unnamed button are listed, so a failing assertion shows
    // which button lacks a name.
    QStringList sonuc;
    for (QAbstractButton* d : bul::hepsi<QAbstractButton>(kok))
        if (erisim(d)->text(QAccessible::Name).trimmed().isEmpty())
            sonuc << QString::fromLatin1(d->metaObject()->className()) + QLatin1Char('/') + d->toolTip();
    return sonuc;
}

// The lines add up to 120 + 17.5 = 137.5. The Masa 2 tile description below expects this as "138
// TL".
const Json adisyon = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":137.5,"kalemler":[
    {"id":11,"urun":"Adana Kebap","adet":1,"fiyat":120,"odendi":0,"kdv_orani":10},
    {"id":12,"urun":"Kola","adet":1,"fiyat":17.5,"odendi":0,"kdv_orani":20}]})");

}  // namespace

class ErisimTest : public KatTest {};

TEST_F(ErisimTest, KatDugmeleriAdliKarolarDurumuyla) {
    // The floor is opened with the owner role and a business name; the loop below expects all five
    // title-bar buttons.
    katiAc(Json{{"rol", "sahip"}, {"isletme_ad", "Deniz Lokanta"}});
    for (const char* ad : {"Mutfak Ekrani", "Yazici Ayarlari", "Yenile", "Yonetim", "Cikis"}) {
        QAbstractButton* d = bul::dugme(ad);
        ASSERT_NE(d, nullptr) << ad;
        EXPECT_EQ(erisim(d)->text(QAccessible::Name), ad);
        EXPECT_EQ(erisim(d)->role(), QAccessible::Button) << ad;
    }
    EXPECT_EQ(adsizlar(pencere.get()), QStringList());
    masaSec("Masa 2", adisyon);
    struct D {
        const char* masa;
        const char* aciklama;
    };
    // Each description joins the tile's state parts with commas; an empty table reads only "bos".
    const D durumlar[] = {
        {"Masa 1", "bos"},
        {"Masa 2", "dolu, 138 TL, secili"},
        {"Masa 3", "hesap istiyor, dolu, 60 TL"},
        {"Bahce 1", "bos"},
    };
    for (const D& d : durumlar) {
        MasaKarti* karo = nullptr;
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == d.masa) karo = k;
        ASSERT_NE(karo, nullptr) << d.masa;
        EXPECT_EQ(erisim(karo)->text(QAccessible::Name), d.masa);
        EXPECT_EQ(erisim(karo)->text(QAccessible::Description), d.aciklama) << d.masa;
    }
    // The bill panel's icon buttons too.
    for (const char* ad : {"Masa Tasi", "Kapat"}) EXPECT_NE(bul::dugme(ad, panel()), nullptr) << ad;
    EXPECT_EQ(adsizlar(panel()), QStringList());
}

TEST_F(ErisimTest, OdemeTipleriRadyoDugmesiMusteriKaldirAdli) {
    katiAc();
    masaSec("Masa 2", adisyon);
    // Loyalty is switched on with puan_aktif 1, so the payment dialog offers the customer lookup
    // used below.
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", {{"puan_aktif", 1}}}});
    bul::tikla(bul::dugme("Odeme", panel()));
    OdemeDiyalogu* d = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (d = bul::hepsi<OdemeDiyalogu>().value(0)) != nullptr; }));
    for (const char* tip : {"Nakit", "Kart", "Yemek K.", "Diger"}) {
        QAbstractButton* cip = bul::dugme(tip, d);
        ASSERT_NE(cip, nullptr) << tip;
        EXPECT_EQ(erisim(cip)->role(), QAccessible::RadioButton) << tip;
        // The payment types form one exclusive set, and only Nakit starts checked.
        EXPECT_EQ(erisim(cip)->state().checked, QString(tip) == "Nakit") << tip;
    }
    bul::tikla(bul::dugme("Kart", d));
    EXPECT_TRUE(erisim(bul::dugme("Kart", d))->state().checked);
    EXPECT_FALSE(erisim(bul::dugme("Nakit", d))->state().checked);
    servis->post("musteri_bul.php", Json::parse(R"({"ok":true,"musteri":{"id":8,"ad":"Ayse","telefon":"05321234567",
        "puan":10},"ayar":{"puan_aktif":1,"puan_deger":0.1}})"));
    bul::alan("Telefon (05XX...)", d)->setText("05321234567");
    bul::tikla(bul::dugme("Bul", d));
    // The remove button exists only once a customer is attached, so the test waits for the lookup
    // to finish.
    ASSERT_TRUE(test::bekle([d] { return d->musteri().has_value(); }));
    EXPECT_NE(bul::dugme("Musteriyi kaldir", d), nullptr);
    EXPECT_EQ(adsizlar(d), QStringList());
}

TEST_F(ErisimTest, VaryasyonSatirlariRadyoDugmesi) {
    katiAc();
    const Json varyasyonlar = Json::parse(R"([{"id":1,"ad":"Kucuk","fark":-10},{"id":2,"ad":"Buyuk","fark":20}])");
    const Json ekstralar = Json::parse(R"([{"id":10,"ad":"Sucuk","fiyat":15}])");
    // Variations are exclusive and read as radio buttons, with the first one checked by default.
    // Extras can be combined and read as check boxes.
    auto* d =
        new SecenekDiyalogu(Json{{"id", 7}, {"ad", "Pizza"}, {"fiyat", 100}}, varyasyonlar, ekstralar, pencere.get());
    d->open();
    ASSERT_TRUE(test::bekle([d] { return d->isVisible(); }));
    EXPECT_EQ(erisim(bul::dugme("Kucuk", d))->role(), QAccessible::RadioButton);
    EXPECT_TRUE(erisim(bul::dugme("Kucuk", d))->state().checked);
    EXPECT_EQ(erisim(bul::dugme("Sucuk", d))->role(), QAccessible::CheckBox);
    bul::tikla(bul::dugme("Buyuk", d));
    EXPECT_TRUE(erisim(bul::dugme("Buyuk", d))->state().checked);
    EXPECT_FALSE(erisim(bul::dugme("Kucuk", d))->state().checked);
    // Rejecting closes the dialog so it does not outlive the test.
    d->reject();
}

TEST_F(ErisimTest, MesajUyariOlarakOkunur) {
    katiAc();
    MesajCubugu* cubuk = pencere->mesajCubugu();
    ::mesaj(QStringLiteral("Odeme alindi: 90.50 TL"), renk::yesil);
    // An alert whose name is the message: screen readers speak it when it shows.
    EXPECT_EQ(erisim(cubuk)->role(), QAccessible::AlertMessage);
    // The alert's name is the current message text, not a fixed label.
    EXPECT_EQ(erisim(cubuk)->text(QAccessible::Name), "Odeme alindi: 90.50 TL");
    EXPECT_FALSE(erisim(cubuk)->state().invisible);
}
