// The loyalty settings screen against the scripted fake service: switches and their fields, the
// record saved with its key order and number forms, and the messages.
#include "management/sadakat_yonetim.h"
#include "app/kasa_app.h"
#include "kit/anahtar.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QPointer>

namespace {

// The loaded record with both systems on; its figures are what the four fields must show, and the
// points figures come back as reals in a later save, 5 as 5.0.
const Json ikisiAcik = Json::parse(R"({"ok":true,"ayar":{"puan_aktif":1,"puan_oran":5,"puan_deger":0.1,
    "damga_aktif":1,"damga_hedef":10,"damga_odul":"1 Ucretsiz Kahve"}})");

// Placeholder labels of the points fields; alan() finds a field by these even when it is hidden,
// while bul::alan gives null for a hidden one, as the off-switch test shows.
const char* const puanAlanlari[] = {"Her 100 TL = kac puan", "1 puan = kac TL indirim"};
const char* const damgaAlanlari[] = {"Kac alisverise odul", "Odul (orn: 1 Ucretsiz Kahve)"};

}  // namespace

class SadakatYonetimTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        // Every test starts from both systems on unless it rescripts the GET before ac(); the POST
        // answers plain success unless a test replaces it.
        servis->get("sadakat_ayar.php", ikisiAcik);
        servis->post("sadakat_ayar.php", {{"ok", true}});
    }
    SadakatYonetim* ac() {
        // A cashier holding only the sadakat_yonet permission is enough to reach the screen
        // through Yonetim and then Sadakat Programi.
        girisYap(Json{{"rol", "kasiyer"}, {"yetkiler", {"sadakat_yonet"}}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Sadakat Programi"));
        // The cast gives null if the clicks led to another screen; as a QPointer, m_ekran also
        // turns null if the screen is destroyed.
        m_ekran = qobject_cast<SadakatYonetim*>(pencere->ustEkran());
        EXPECT_NE(m_ekran, nullptr);
        // Waits until the GET is answered and the screen painted, so the switches and fields hold
        // the loaded values before any check.
        EXPECT_TRUE(test::bekle([this] { return m_ekran && !m_ekran->yukleniyor() && bul::cizildi(m_ekran); }));
        return m_ekran;
    }
    Anahtar* anahtar(const QString& metin) { return qobject_cast<Anahtar*>(bul::dugme(metin, m_ekran)); }
    // A field by its label, shown or not.
    QLineEdit* alan(const QString& etiket) {
        // Searches every child line edit, shown or hidden, by its placeholder; hidden fields keep
        // their texts, and saves still send them.
        for (QLineEdit* a : m_ekran->findChildren<QLineEdit*>())
            if (a->placeholderText() == etiket) return a;
        return nullptr;
    }
    // Saves and gives the body sent.
    std::string kaydet() {
        // Counting first makes the wait below pass only on a new request, not on the GET made at
        // load.
        const int once = servis->sayi("sadakat_ayar.php");
        bul::tikla(bul::dugme("Kaydet", m_ekran));
        EXPECT_TRUE(servis->bekle("sadakat_ayar.php", once + 1));
        const auto son = servis->son("sadakat_ayar.php");
        // The last request must be the POST, so a save that sent nothing fails here instead of
        // returning the body of an older request.
        EXPECT_EQ(son.yontem, "POST");
        return son.govde.toStdString();
    }

    QPointer<SadakatYonetim> m_ekran;
};

TEST_F(SadakatYonetimTest, IkiSistemAcikAlanlarGorunur) {
    ac();
    ASSERT_NE(m_ekran, nullptr);
    EXPECT_EQ(servis->son("sadakat_ayar.php").yontem, "GET");
    EXPECT_TRUE(bul::gorunur("Sadakat Programi", m_ekran));
    Anahtar* puan = anahtar("Puan Sistemi");
    Anahtar* damga = anahtar("Damga Sistemi");
    ASSERT_TRUE(puan && damga);
    EXPECT_TRUE(puan->isChecked());
    EXPECT_TRUE(damga->isChecked());
    EXPECT_TRUE(puan->font().bold());
    const QStringList beklenen{"5", "0.1", "10", "1 Ucretsiz Kahve"};
    QStringList metinler;
    for (const char* e : {puanAlanlari[0], puanAlanlari[1], damgaAlanlari[0], damgaAlanlari[1]}) {
        ASSERT_NE(bul::alan(e, m_ekran), nullptr) << e;
        EXPECT_TRUE(bul::gorunur(e, m_ekran)) << e;  // the label above it
        metinler << bul::alan(e, m_ekran)->text();
    }
    EXPECT_EQ(metinler, beklenen);
    QAbstractButton* k = bul::dugme("Kaydet", m_ekran);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->height(), 50);
    EXPECT_TRUE(k->isEnabled());
    bul::ekranGoruntusu(pencere.get(), "sadakat_programi");
}

TEST_F(SadakatYonetimTest, AyarYoksaKapaliVeVarsayilanlar) {
    // An answer with ok but no ayar object: both switches start off and the fields take their
    // defaults 1, 1, 10 and "1 Ucretsiz Icecek".
    servis->get("sadakat_ayar.php", {{"ok", true}});
    ac();
    ASSERT_NE(m_ekran, nullptr);
    EXPECT_FALSE(anahtar("Puan Sistemi")->isChecked());
    EXPECT_FALSE(anahtar("Damga Sistemi")->isChecked());
    for (const char* e : {puanAlanlari[0], puanAlanlari[1], damgaAlanlari[0], damgaAlanlari[1]})
        EXPECT_EQ(bul::alan(e, m_ekran), nullptr) << e;
    EXPECT_EQ(alan(puanAlanlari[0])->text(), "1");
    EXPECT_EQ(alan(puanAlanlari[1])->text(), "1");
    EXPECT_EQ(alan(damgaAlanlari[0])->text(), "10");
    EXPECT_EQ(alan(damgaAlanlari[1])->text(), "1 Ucretsiz Icecek");
    // Each switch shows its own fields only.
    bul::tikla(anahtar("Damga Sistemi"));
    EXPECT_NE(bul::alan(damgaAlanlari[0], m_ekran), nullptr);
    EXPECT_NE(bul::alan(damgaAlanlari[1], m_ekran), nullptr);
    EXPECT_EQ(bul::alan(puanAlanlari[0], m_ekran), nullptr);
    // Only damga was switched on, yet the hidden points defaults still go, as reals 1.0 and 1.0
    // with puan_aktif 0; the keys keep the order puan, then damga.
    EXPECT_EQ(kaydet(), R"({"puan_aktif":0,"puan_oran":1.0,"puan_deger":1.0,"damga_aktif":1,"damga_hedef":10,)"
                        R"("damga_odul":"1 Ucretsiz Icecek"})");
}

TEST_F(SadakatYonetimTest, KaydetSayiKurallariVeGizliAlanlar) {
    ac();
    ASSERT_NE(m_ekran, nullptr);
    // The comma decimal is accepted and saved below as 2.5.
    alan(puanAlanlari[1])->setText("2,5");
    // A target that is not a whole number is refused, not saved as 10.
    for (const char* hedef : {"12.0", "on"}) {
        // "12.0" is a real and "on" is letters; each must raise the red message and leave the
        // request count where it was before the click.
        alan(damgaAlanlari[0])->setText(hedef);
        const int once = servis->sayi("sadakat_ayar.php");
        bul::tikla(bul::dugme("Kaydet", m_ekran));
        ASSERT_TRUE(test::bekle([&] { return mesaj() == "Damga hedefi okunamadi: bir tam sayi girin (orn: 10)"; }))
            << hedef;
        EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        // Running events for 50 ms gives a wrongly sent request time to arrive before the count is
        // compared.
        test::olaylar(50);
        EXPECT_EQ(servis->sayi("sadakat_ayar.php"), once) << hedef;
        pencere->mesajCubugu()->hide();
    }
    alan(damgaAlanlari[0])->setText("12");
    // Surrounding spaces are trimmed, so the body carries "Tatli".
    alan(damgaAlanlari[1])->setText("  Tatli  ");
    // Switched off, the points fields hide and keep their texts, which still go.
    bul::tikla(anahtar("Puan Sistemi"));
    EXPECT_EQ(bul::alan(puanAlanlari[1], m_ekran), nullptr);
    // With points off, the hidden fields still send 5.0 and 2.5, while damga_hedef goes as the
    // integer 12, not as a real.
    EXPECT_EQ(kaydet(), R"({"puan_aktif":0,"puan_oran":5.0,"puan_deger":2.5,"damga_aktif":1,"damga_hedef":12,)"
                        R"("damga_odul":"Tatli"})");
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Kaydedildi"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);
    // Saving doesn't reload; the texts stay as typed.
    EXPECT_EQ(servis->sayi("sadakat_ayar.php"), 2);
    EXPECT_EQ(alan(damgaAlanlari[0])->text(), "12");

    // Emptied fields fall back differently: an empty target sends 10, while an empty prize sends
    // the empty string, not the default prize.
    alan(damgaAlanlari[0])->setText("");
    alan(damgaAlanlari[1])->setText("");
    // Switching points back on shows its field with "2,5" still in it, so only puan_aktif changes
    // to 1.
    bul::tikla(anahtar("Puan Sistemi"));
    EXPECT_EQ(alan(puanAlanlari[1])->text(), "2,5");
    EXPECT_EQ(kaydet(), R"({"puan_aktif":1,"puan_oran":5.0,"puan_deger":2.5,"damga_aktif":1,"damga_hedef":10,)"
                        R"("damga_odul":""})");
}

TEST_F(SadakatYonetimTest, ReddedilenKayitKaydedildiDemez) {
    ac();
    ASSERT_NE(m_ekran, nullptr);
    struct D {
        Json cevap;
        const char* mesaj;
    };
    // Each case scripts the POST answer: a refusal with hata shows that text, one without hata
    // shows "Hata", and ok shows "Kaydedildi".
    const D durumlar[] = {
        {{{"ok", false}, {"hata", "Gecersiz damga_hedef"}}, "Gecersiz damga_hedef"},
        {{{"ok", false}}, "Hata"},
        {{{"ok", true}}, "Kaydedildi"},
    };
    for (const D& d : durumlar) {
        servis->post("sadakat_ayar.php", d.cevap);
        pencere->mesajCubugu()->hide();
        // A target of 0 is a whole number, so it passes the screen's check; only the service's
        // answer decides the message.
        alan(damgaAlanlari[0])->setText("0");
        kaydet();
        ASSERT_TRUE(test::bekle([&] { return mesaj() == d.mesaj; })) << d.mesaj;
        // Only "Kaydedildi" starts with K, so it alone must be green and both refusals red.
        EXPECT_EQ(pencere->mesajCubugu()->renk(), *d.mesaj == 'K' ? renk::yesil : renk::kirmizi);
    }
}
