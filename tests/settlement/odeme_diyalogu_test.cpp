// The payment dialog over the bill panel, against the fake service.
#include "settlement/odeme_diyalogu.h"
#include "app/kasa_app.h"
#include "kit/mesaj_cubugu.h"
#include "kit/ozet_satiri.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "settlement/bolme_secici.h"
#include "tests/support/kat_fixture.h"
#include "tests/support/yedek_powershell.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Two unpaid lines make up the payment: 200 + 2 × 60 = 320. The paid Cay is counted in toplam's
// 325 but not in the preview. Included VAT is taken from gross amounts: 200 × 10 / 110 = 18.18 and
// 120 × 20 / 120 = 20.00.
const Json adisyon = Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":325,"kalemler":[
    {"id":11,"urun":"Adana Kebap","adet":1,"fiyat":200,"odendi":0,"kdv_orani":10},
    {"id":12,"urun":"Kola","adet":2,"fiyat":60,"odendi":0,"kdv_orani":20},
    {"id":13,"urun":"Cay","adet":1,"fiyat":5,"odendi":1}]})");

// Both points and stamps are on, so the dialog shows its customer section.
const Json sadakatAcik = Json::parse(R"({"ok":true,"ayar":{"puan_aktif":1,"damga_aktif":1}})");
// The lookup reply: 150 points at 0.1 each are worth 15 TL, and 3 stamps are held against a target
// of 10.
const Json musteri = Json::parse(R"({"ok":true,
    "musteri":{"id":8,"ad":"Ayse Yilmaz","telefon":"05321234567","puan":150,"damga":3},
    "ayar":{"puan_aktif":1,"puan_deger":0.1,"damga_aktif":1,"damga_hedef":10}})");

}  // namespace

class OdemeTest : public KatTest {
protected:
    // Opens the floor, selects Masa 2 with the given bill, queues the loyalty-settings reply and
    // taps Odeme. It then polls for the dialog instead of reading it at once, and returns null if
    // the wait ends without one.
    OdemeDiyalogu* ac(const Json& bill = adisyon, const Json& sadakat = sadakatAcik) {
        katiAc();
        masaSec("Masa 2", bill);
        servis->get("sadakat_ayar.php", sadakat);
        bul::tikla(bul::dugme("Odeme", panel()));
        OdemeDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<OdemeDiyalogu>().value(0)) != nullptr; });
        return d;
    }
    // The value shown in the summary row of this label.
    QString ozet(OdemeDiyalogu* d, const QString& etiket) {
        // Returns an empty string when no row carries the label, which is how tests check that a
        // row is absent.
        for (auto* s : bul::hepsi<OzetSatiri>(d))
            if (s->etiket()->text() == etiket) return s->deger()->text();
        return {};
    }
    // Labels come back in widget order, so comparing the list checks both which rows show and in
    // what order.
    QStringList ozetEtiketleri(OdemeDiyalogu* d) {
        QStringList sonuc;
        for (auto* s : bul::hepsi<OzetSatiri>(d)) sonuc << s->etiket()->text();
        return sonuc;
    }
    // A null value leaves the field untouched, so a test can see whether switching type keeps the
    // typed text. The field does not exist while the type is Yok, hence the null check on it.
    void iskonto(OdemeDiyalogu* d, const QString& tip, const QString& deger) {
        auto* kutu = bul::hepsi<QComboBox>(d).value(0);
        kutu->setCurrentIndex(kutu->findText(tip));
        auto* alan = bul::alan("Deger", d);
        if (alan && !deger.isNull()) alan->setText(deger);
    }
    void musteriBul(OdemeDiyalogu* d) {
        servis->post("musteri_bul.php", musteri);
        // The blanks around the number are trimmed before sending, as the request body checked in
        // MusteriAramaVePuanlar shows.
        bul::alan("Telefon (05XX...)", d)->setText(" 05321234567 ");
        bul::tikla(bul::dugme("Bul", d));
        // Returns once a customer is attached, so callers can use the points checkbox straight
        // away.
        test::bekle([d] { return d->musteri().has_value(); });
    }
};

// A bill whose only line is paid, with odendi given as true rather than 1.
TEST_F(OdemeTest, HepsiOdenmisseIstekYok) {
    katiAc();
    masaSec("Masa 2", Json::parse(R"({"ok":true,"adisyon_id":4,"kalemler":[{"id":1,"urun":"Cay","adet":1,"fiyat":5,
                                       "odendi":true}]})"));
    bul::tikla(bul::dugme("Odeme", panel()));
    // The check happens before any request: there is no loyalty request and no dialog, and the
    // message keeps the default colour rather than red.
    EXPECT_EQ(mesaj(), "Tum urunler odenmis");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::mesajVarsayilan);
    test::olaylar(50);
    EXPECT_EQ(servis->sayi("sadakat_ayar.php"), 0);
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
}

TEST_F(OdemeTest, OnizlemeVeKdvSatirlari) {
    auto* d = ac();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Odeme Al");
    // Only unpaid lines are offered as complimentary; a paid one is not part of the payment.
    EXPECT_NE(bul::dugme("1x Adana Kebap", d), nullptr);
    EXPECT_NE(bul::dugme("2x Kola", d), nullptr);
    EXPECT_EQ(bul::dugme("1x Cay", d), nullptr);
    // Only the unpaid 200 + 120 count; the paid Cay's 5 does not.
    EXPECT_EQ(ozet(d, "Ara Toplam"), "320.00 TL");
    EXPECT_EQ(ozet(d, "NET"), "320.00 TL");
    // With no discount there is no Iskonto row, and each VAT rate present gets its own row.
    EXPECT_EQ(ozetEtiketleri(d), (QStringList{"Ara Toplam", "NET", "  Dahil KDV %10", "  Dahil KDV %20"}));
    EXPECT_EQ(ozet(d, "  Dahil KDV %10"), "18.18 TL");
    EXPECT_EQ(ozet(d, "  Dahil KDV %20"), "20.00 TL");
    EXPECT_EQ(bul::alan("Deger", d), nullptr);  // no value field while the type is Yok

    // 10 % of 320 is 32, which leaves 288.
    iskonto(d, "Yuzde %", "10");
    EXPECT_EQ(ozet(d, "Iskonto"), "-32.00 TL");
    EXPECT_EQ(ozet(d, "NET"), "288.00 TL");
    EXPECT_EQ(ozet(d, "  Dahil KDV %10"), "18.18 TL");  // VAT is on the gross amounts
    iskonto(d, "Tutar TL", QString());
    EXPECT_EQ(bul::alan("Deger", d)->text(), "10");  // the typed text stays
    // The kept 10 now reads as 10 TL off: 320 − 10 = 310.
    EXPECT_EQ(ozet(d, "NET"), "310.00 TL");
    // A decimal comma reads as every number field of the till reads it.
    bul::alan("Deger", d)->setText("7,5");
    EXPECT_EQ(ozet(d, "Iskonto"), "-7.50 TL");
    EXPECT_EQ(ozet(d, "NET"), "312.50 TL");
    // Text that does not parse removes the Iskonto row, and NET returns to the full 320.
    bul::alan("Deger", d)->setText("yedi");
    EXPECT_EQ(ozet(d, "Iskonto"), "");
    EXPECT_EQ(ozet(d, "NET"), "320.00 TL");

    // Ticking Kola as complimentary removes its 120. Since it was the only 20 % line, its VAT row
    // goes too.
    bul::tikla(bul::dugme("2x Kola", d));
    EXPECT_EQ(ozet(d, "Ara Toplam"), "200.00 TL");
    EXPECT_EQ(ozetEtiketleri(d), (QStringList{"Ara Toplam", "NET", "  Dahil KDV %10"}));
}

TEST_F(OdemeTest, SadakatKapaliysaMusteriBolumuYok) {
    auto* d = ac(adisyon, Json::parse(R"({"ok":true,"ayar":{"puan_aktif":0,"damga_aktif":0}})"));
    ASSERT_NE(d, nullptr);
    // With both features off in the settings, the customer section is not shown.
    EXPECT_FALSE(bul::gorunur("Musteri (Sadakat)", d));
    bul::tikla(bul::dugme("Iptal", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OdemeDiyalogu>().isEmpty(); }));

    // A failed loyalty request: the dialog opens without the section.
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    // The settings request is answered by dropping the connection.
    servis->cevapla("GET", "sadakat_ayar.php", {kopuk});
    bul::tikla(bul::dugme("Odeme", panel()));
    OdemeDiyalogu* d2 = nullptr;
    // Opening goes on despite the failed request, and the complimentary section still shows.
    ASSERT_TRUE(test::bekle([&] { return (d2 = bul::hepsi<OdemeDiyalogu>().value(0)) != nullptr; }));
    EXPECT_FALSE(bul::gorunur("Musteri (Sadakat)", d2));
    EXPECT_TRUE(bul::gorunur("Ikram (ucretsiz yap)", d2));
}

TEST_F(OdemeTest, MusteriAramaVePuanlar) {
    auto* d = ac();
    ASSERT_TRUE(bul::gorunur("Musteri (Sadakat)", d));
    servis->post("musteri_bul.php", musteri);
    bul::alan("Telefon (05XX...)", d)->setText("053212345");  // 9 characters: nothing happens
    bul::tikla(bul::dugme("Bul", d));
    test::olaylar(50);
    // No request is sent for a number this short.
    EXPECT_EQ(servis->sayi("musteri_bul.php"), 0);
    musteriBul(d);
    // The phone is sent trimmed, with an empty name.
    EXPECT_EQ(servis->son("musteri_bul.php").govde, R"({"telefon":"05321234567","ad":""})");
    EXPECT_TRUE(bul::gorunur("Ayse Yilmaz", d));
    EXPECT_TRUE(bul::gorunur("Puan: 150", d));
    EXPECT_TRUE(bul::gorunur("Damga: 3/10", d));
    // The checkbox names the points and their value, 150 × 0.1 = 15 TL, and starts unticked.
    auto* puan = qobject_cast<QCheckBox*>(bul::dugme("150 puani kullan (-15 TL)", d));
    ASSERT_NE(puan, nullptr);
    EXPECT_FALSE(puan->isChecked());
    bul::tikla(puan);
    EXPECT_EQ(d->kullanPuan(), 150);
    // 320 − 15 = 305.
    EXPECT_EQ(ozet(d, "NET"), "305.00 TL");
    // Detaching clears the points in use.
    bul::tikla(bul::dugme("Musteriyi kaldir", d));
    EXPECT_EQ(d->kullanPuan(), 0);
    EXPECT_EQ(ozet(d, "NET"), "320.00 TL");
    // The lookup field comes back after detaching.
    EXPECT_NE(bul::alan("Telefon (05XX...)", d), nullptr);
}

// The customer reply's own settings decide the display here. Points off hides the points label and
// checkbox, stamps show against that reply's target of 8, and a null name falls back to the phone.
TEST_F(OdemeTest, PuanKapaliDamgaAcikYalnizDamga) {
    auto* d = ac();
    servis->post("musteri_bul.php", Json::parse(R"({"ok":true,"musteri":{"id":8,"ad":null,"telefon":"05320000000",
        "puan":40,"damga":7},"ayar":{"puan_aktif":0,"damga_aktif":1,"damga_hedef":8}})"));
    bul::alan("Telefon (05XX...)", d)->setText("05320000000");
    bul::tikla(bul::dugme("Bul", d));
    ASSERT_TRUE(test::bekle([d] { return d->musteri().has_value(); }));
    EXPECT_TRUE(bul::gorunur("05320000000", d));  // no name: the phone number
    EXPECT_TRUE(bul::gorunur("Damga: 7/8", d));
    EXPECT_FALSE(bul::gorunur("Puan: 40", d));
    for (auto* b : bul::hepsi<QCheckBox>(d)) EXPECT_FALSE(b->text().contains("puani kullan"));
}

// A lookup that finds no one (a new guest, a number typed with blanks) says so in red.
TEST_F(OdemeTest, BulunamayanMusteriSoylenir) {
    auto* d = ac();
    servis->post("musteri_bul.php", {{"ok", false}, {"hata", "Musteri bulunamadi"}});
    bul::alan("Telefon (05XX...)", d)->setText("0532 999 99 99");
    bul::tikla(bul::dugme("Bul", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Musteri bulunamadi"; }));
    // The failure shows in red, leaves no customer attached and keeps the dialog open.
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_FALSE(d->musteri().has_value());
    EXPECT_TRUE(d->isVisible());
}

// A card payment with a customer, 150 points, Kola complimentary and a 500 TL discount over a 200
// subtotal, answered with a net of 0.
TEST_F(OdemeTest, TahsilIstegiFisVeKapanis) {
    YedekPowerShell yedek;
    Ayar::yazici = "Kasa";
    auto* d = ac();
    musteriBul(d);
    bul::tikla(bul::dugme("150 puani kullan (-15 TL)", d));
    bul::tikla(bul::dugme("2x Kola", d));
    iskonto(d, "Tutar TL", "500");
    bul::tikla(bul::dugme("Kart", d));
    EXPECT_EQ(d->tip(), "kart");
    servis->post("odeme.php", {{"ok", true}, {"ara_toplam", 200.0}, {"iskonto", 200.0}, {"net", 0.0}});
    // The time is taken before the tap so the expected receipt can be built with the same value.
    const QString saat = Yazici::_saat();
    // The floor's request count before the tap, used to show a reload afterwards.
    const int masalar = servis->sayi("masalar.php");
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }));
    // iskonto_deger carries the typed 500 even though the discount is capped at the subtotal.
    // ikram_idler holds Kola's id 12, while kalem_idler still lists both unpaid lines and leaves
    // out the paid 13.
    EXPECT_EQ(servis->son("odeme.php").govde,
              R"({"adisyon_id":41,"tip":"kart","iskonto_tip":"tutar","iskonto_deger":500.0,"ikram_idler":[12],)"
              R"("musteri_id":8,"kullan_puan":150,"kalem_idler":[11,12]})");
    // The message shows the service's net, 0.00, not a preview figure.
    EXPECT_EQ(mesaj(), "Odeme alindi: 0.00 TL");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
    // The receipt: unpaid lines without the complimentary one, the service's figures.
    ASSERT_EQ(yedek.gonderilenler().size(), 1);
    const Json satirlar = Json::array({adisyon["kalemler"][0]});
    // The sent bytes must equal the receipt that fis builds, at width 80, from the remaining Adana
    // Kebap line and the reply's figures.
    EXPECT_EQ(yedek.gonderilenler()[0],
              *fis::musteriFisi(80, "Deniz Lokanta", satirlar, "Masa 2", "kart", 200.0, 0.0, 200.0, saat));
    // The panel closes: the floor reloads and nothing is selected.
    ASSERT_TRUE(test::bekle([&] { return !kat()->secim() && servis->sayi("masalar.php") > masalar; }));
}

// With the drawer and the Turkish page on, every payment's receipt selects PC857, and only a cash
// payment's receipt carries the drawer pulse.
struct CekmeceDurumu {
    // Text of the payment-type button to tap.
    const char* dugme;
    // The type the dialog reports and sends for that button.
    const char* tip;
    // Whether the receipt is expected to carry the drawer pulse.
    bool darbe;
};
// Lets gtest print each case by its type in failure output.
void PrintTo(const CekmeceDurumu& d, std::ostream* os) {
    *os << d.tip;
}

// Runs the payment fixture once for each CekmeceDurumu.
class OdemeCekmeceTest : public OdemeTest, public testing::WithParamInterface<CekmeceDurumu> {};

TEST_P(OdemeCekmeceTest, CekmeceYalnizNakitOdemede) {
    const auto& p = GetParam();
    YedekPowerShell yedek;
    yedek.cevap("True\r\n");
    Ayar::yazici = "Kasa";
    Ayar::paraCekmecesi = true;
    Ayar::turkceKarakter = true;
    auto* d = ac();
    bul::tikla(bul::dugme(p.dugme, d));
    EXPECT_EQ(d->tip(), p.tip);
    servis->post("odeme.php", {{"ok", true}, {"ara_toplam", 320.0}, {"iskonto", 0.0}, {"net", 320.0}});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }));
    ASSERT_EQ(yedek.gonderilenler().size(), 1);
    // Nothing is complimentary here, so both unpaid lines are printed.
    const Json satirlar = Json::array({adisyon["kalemler"][0], adisyon["kalemler"][1]});
    // PC857 is selected for every type, while the drawer option follows darbe.
    const fis::Secenekler secenekler{.pc857 = true, .cekmece = p.darbe};
    EXPECT_EQ(yedek.gonderilenler()[0], *fis::musteriFisi(80, "Deniz Lokanta", satirlar, "Masa 2", p.tip, 320.0, 320.0,
                                                          0.0, Yazici::_saat(), secenekler));
    // Besides the whole-receipt comparison, this checks that the five-byte sequence itself appears
    // exactly when darbe is set.
    EXPECT_EQ(yedek.gonderilenler()[0].contains(QByteArray("\x1B\x70\x00\x19\xFA", 5)), p.darbe);
}

// Four payment buttons, of which only Nakit expects the pulse.
INSTANTIATE_TEST_SUITE_P(Tipler, OdemeCekmeceTest,
                         testing::Values(CekmeceDurumu{"Nakit", "nakit", true}, CekmeceDurumu{"Kart", "kart", false},
                                         CekmeceDurumu{"Yemek K.", "yemek_karti", false},
                                         CekmeceDurumu{"Diger", "diger", false}));

TEST_F(OdemeTest, VarsayilanIstekMusterisizVeFissiz) {
    YedekPowerShell yedek;
    Ayar::yazici = "Kasa";
    // With otoMusteri off, no receipt is printed, even though a printer is set and the button says
    // + Fis.
    Ayar::otoMusteri = false;
    auto* d = ac();
    servis->post("odeme.php", {{"ok", true}, {"ara_toplam", 320.0}, {"iskonto", 0.0}, {"net", 320.0}});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }));
    // The defaults: cash, no discount with a value of 0.0, nothing complimentary, no customer (id
    // 0), no points, and both unpaid lines.
    EXPECT_EQ(servis->son("odeme.php").govde,
              R"({"adisyon_id":41,"tip":"nakit","iskonto_tip":"yok","iskonto_deger":0.0,"ikram_idler":[],)"
              R"("musteri_id":0,"kullan_puan":0,"kalem_idler":[11,12]})");
    EXPECT_EQ(mesaj(), "Odeme alindi: 320.00 TL");
    EXPECT_TRUE(yedek.cagrilar().isEmpty());
}

TEST_F(OdemeTest, RedDiyaloguKapatirKirmiziMesaj) {
    auto* d = ac();
    servis->post("odeme.php", {{"ok", false}, {"hata", "Iskonto yetkiniz yok"}});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), "Iskonto yetkiniz yok");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    // A refusal closes the dialog, yet the bill's panel keeps the table selected.
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
    EXPECT_TRUE(kat()->secim().has_value());  // the panel stays
}

// A payment whose answer was lost (the connection reset after the request left) may have been
// taken: the cashier is told to check, and the bill is reloaded, so the next tap is made on what
// the service holds. Nothing is sent again, a double tap included.
TEST_F(OdemeTest, CevabiKaybolanOdemeUyarirVeAdisyonuYeniler) {
    auto* d = ac();
    SahteServis::Cevap yavasKopuk;
    yavasKopuk.kopar = true;
    // The dropped answer comes 300 ms late, which leaves time to tap again while the request is
    // pending.
    yavasKopuk.gecikmeMs = 300;
    servis->cevapla("POST", "odeme.php", {yavasKopuk});
    // The service did take it: the bill reloads with every line paid.
    Json odenmis = adisyon;
    for (Json& kalem : odenmis["kalemler"]) kalem["odendi"] = 1;
    servis->get("adisyon.php", odenmis);
    servis->temizle();
    auto* tahsil = bul::dugme("Tahsil Et + Fis", d);
    bul::tikla(tahsil);
    // The button is disabled as soon as the request leaves, so the second tap sends nothing.
    EXPECT_FALSE(tahsil->isEnabled());
    bul::tikla(tahsil);
    // A direct call to the collect routine while the first request is pending adds no request
    // either, as the count of 1 below shows.
    bekleme::sessiz(d->_tahsilEt());
    // The message asks the cashier to check, rather than reporting success or failure.
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Baglanti hatasi: odeme durumunu kontrol edin"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
    ASSERT_TRUE(servis->bekle("adisyon.php"));
    // The floor reloads first, then the bill: wait for the panel to show the paid lines.
    auto odenmisGosteriliyor = [&] {
        if (!panel() || panel()->kalemler().empty()) return false;
        for (const Json& kalem : panel()->kalemler())
            if (!json::birMi(kalem, "odendi")) return false;
        return true;
    };
    ASSERT_TRUE(test::bekle(odenmisGosteriliyor));
    // The floor reloaded at least once.
    EXPECT_GE(servis->sayi("masalar.php"), 1);
    EXPECT_EQ(servis->sayi("odeme.php"), 1);
    // The next tap works on the reloaded bill, finds every line paid and sends nothing.
    bul::tikla(bul::dugme("Odeme", panel()));
    EXPECT_EQ(mesaj(), "Tum urunler odenmis");
    EXPECT_EQ(servis->sayi("odeme.php"), 1);
}

TEST_F(OdemeTest, UzunRetMesajiKesilir) {
    auto* d = ac();
    // A 2,000,000-character refusal is cut to 499 characters plus an ellipsis, 500 in all.
    servis->post("odeme.php", {{"ok", false}, {"hata", std::string(2'000'000, 'a')}});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }));
    EXPECT_EQ(mesaj(), QString(499, 'a') + QChar(0x2026));
}

TEST_F(OdemeTest, BolSeciciyiAcar) {
    auto* d = ac();
    bul::tikla(bul::dugme("2x Kola", d));
    // Bol closes the payment dialog and opens the split picker.
    bul::tikla(bul::dugme("Bol", d));
    BolmeSecici* secici = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (secici = bul::hepsi<BolmeSecici>().value(0)) != nullptr; }));
    EXPECT_TRUE(bul::hepsi<OdemeDiyalogu>().isEmpty());
    EXPECT_EQ(secici->windowTitle(), "Hesabi Bol");
    EXPECT_TRUE(bul::gorunur("Nasil bolmek istersiniz?", secici));
    // The equal split shows 320 − 120 = 200, because the Kola line is complimentary.
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", secici));
    // The subtotal handed over excludes the complimentary line.
    ASSERT_TRUE(test::bekle([] { return bul::gorunur("Toplam: 200.00 TL"); }));
}

TEST_F(OdemeTest, EkranGoruntusu) {
    Json ucSatir = adisyon;
    // Swaps the paid Cay for an unpaid 150 Baklava, so the subtotal before any complimentary line
    // is 470.
    ucSatir["kalemler"][2] = Json::parse(R"({"id":14,"urun":"Baklava","adet":1,"fiyat":150,"odendi":0})");
    auto* d = ac(ucSatir);
    musteriBul(d);
    bul::tikla(bul::dugme("150 puani kullan (-15 TL)", d));
    // Ticking Baklava brings the subtotal back to 320.
    bul::tikla(bul::dugme("1x Baklava", d));
    iskonto(d, "Yuzde %", "10");
    bul::tikla(bul::dugme("Kart", d));
    test::olaylar(50);
    // Every figure taken off has its row: 320.00 - 32.00 - 15.00 = 273.00.
    EXPECT_EQ(ozetEtiketleri(d), (QStringList{"Ara Toplam", "Iskonto", "Puan indirimi", "NET", "  Dahil KDV %10",
                                              "  Dahil KDV %20"}));
    EXPECT_EQ(ozet(d, "Ara Toplam"), "320.00 TL");
    EXPECT_EQ(ozet(d, "Iskonto"), "-32.00 TL");
    EXPECT_EQ(ozet(d, "Puan indirimi"), "-15.00 TL");
    EXPECT_EQ(ozet(d, "NET"), "273.00 TL");
    // Saves an image of the dialog under this name.
    bul::ekranGoruntusu(d, "odeme_diyalogu");
}

// A bill of thousands of lines: only the lines in view are made, in the panel and in the
// dialog. A line far down is ticked as complimentary, stays ticked when scrolled away and
// back, and its id is what is sent.
TEST_F(OdemeTest, BinlerceKalemYalnizGorunenSatirlariYapar) {
    Json bill = {{"ok", true}, {"adisyon_id", 41}, {"toplam", 0}, {"kalemler", Json::array()}};
    // 3000 lines at 10 each give a subtotal of 30000.
    for (int i = 1; i <= 3000; ++i)
        bill["kalemler"].push_back(
            {{"id", i}, {"urun", "Urun " + std::to_string(i)}, {"adet", 1}, {"fiyat", 10}, {"odendi", 0}, {"kdv_orani", 10}});
    auto* d = ac(bill);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::bekle([d] { return d->isVisible(); }));
    // The bill's panel under the dialog made only its lines in view, too.
    auto* panelListesi = panel()->findChild<SatirListesi*>();
    ASSERT_NE(panelListesi, nullptr);
    ASSERT_EQ(panelListesi->sayi(), 3000);
    int yapilan = 0;
    // Counts the rows actually built; a count between 1 and 39 shows that only the rows in view
    // are made.
    for (int i = 0; i < panelListesi->sayi(); ++i) yapilan += panelListesi->yapilmis(i) != nullptr;
    EXPECT_GT(yapilan, 0);
    EXPECT_LT(yapilan, 40);
    const auto kutular = [d] { return bul::hepsi<QCheckBox>(d).size(); };
    EXPECT_GT(kutular(), 0);
    EXPECT_LT(kutular(), 40);
    EXPECT_EQ(ozet(d, "Ara Toplam"), "30000.00 TL");

    auto* liste = d->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    // Finding the row by its text brings it into view, as the next check asserts.
    auto* uzak = qobject_cast<QCheckBox*>(bul::dugme("1x Urun 2999", d));
    ASSERT_NE(uzak, nullptr);
    EXPECT_TRUE(bul::gorunumde(liste, uzak));
    bul::tikla(uzak);
    // 30000 − 10 = 29990.
    EXPECT_EQ(d->ozet().araToplam, 29990.0);
    EXPECT_LT(kutular(), 40);
    // The ticked row keeps the keyboard focus, and with it its widget, until the focus moves on.
    bul::alan("Telefon (05XX...)", d)->setFocus();
    // Scrolling to the top after the focus has left lets the far row be released.
    liste->satirGoster(0);
    test::olaylar(20);
    // Index 2998 holds Urun 2999, which is now not built.
    EXPECT_EQ(liste->yapilmis(2998), nullptr);
    // Rebuilt on request, the row is still ticked, so the tick is kept outside the widget.
    auto* yeniden = qobject_cast<QCheckBox*>(bul::dugme("1x Urun 2999", d));
    ASSERT_NE(yeniden, nullptr);
    EXPECT_TRUE(yeniden->isChecked());

    servis->post("odeme.php", {{"ok", true}, {"ara_toplam", 30000.0}, {"iskonto", 10.0}, {"net", 29990.0}});
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(servis->bekle("odeme.php"));
    // The id sent is the far line's, 2999.
    EXPECT_TRUE(servis->son("odeme.php").govde.contains(R"("ikram_idler":[2999])"));
}
