// The staff screen against the scripted fake service: the cards of each kind of account, the
// dialogs, exactly what is sent, and the messages in their colours.
#include "management/personel_yonetim.h"
#include "app/kasa_app.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "management/personel_ekle_diyalogu.h"
#include "management/yetki_diyalogu.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>

namespace {

const Json katalog = Json::parse(R"j({"kasa_kullan":"Kasa kullanimi","odeme_al":"Odeme alma",
    "iskonto_yap":"Iskonto yapma","ikram_yap":"Ikram yapma","masa_yonet":"Masa yonetimi",
    "menu_duzenle":"Menu ve stok duzenleme","personel_yonet":"Personel yonetimi","rapor_gor":"Raporlari gorme",
    "sadakat_yonet":"Sadakat programi","gun_sonu":"Gun sonu (Z raporu)","mutfak_ekran":"Mutfak ekrani"})j");

// Builds a list answer whose four accounts each cover one case: an owner with no permissions, a
// "garson" with ozel 1, a "pasif" "kasiyer", and a "barmen" record whose role is missing from
// "roller", which has no "ozel" key and repeats one permission.
Json personelListesi(const Json& tumYetkiler = katalog) {
    Json c = Json::parse(R"({"ok":true,"personel":[
        {"id":1,"ad_soyad":"Deniz Sahip","kullanici_adi":"sahip","rol":"sahip","ozel":0,"durum":"aktif","yetkiler":[]},
        {"id":2,"ad_soyad":"Ali Garson","kullanici_adi":"ali","rol":"garson","ozel":1,"durum":"aktif",
         "yetkiler":["kasa_kullan","masa_yonet","menu_duzenle"]},
        {"id":3,"ad_soyad":"Eda Kasiyer","kullanici_adi":"eda","rol":"kasiyer","ozel":0,"durum":"pasif",
         "yetkiler":["kasa_kullan","odeme_al","iskonto_yap","ikram_yap","masa_yonet","gun_sonu"]},
        {"id":4,"ad_soyad":"Bora","kullanici_adi":"bora","rol":"barmen","durum":"aktif","yetkiler":["odeme_al","odeme_al"]}],
        "roller":["sahip","yonetici","sef","kasiyer","garson","mutfak"]})");
    // The catalogue is set after parsing so a test can pass one with a key removed, as
    // RolOnAyariIsaretleriDegistirir does with gun_sonu.
    c["tum_yetkiler"] = tumYetkiler;
    return c;
}

}  // namespace

class PersonelYonetimTest : public KasaTest {
protected:
    // Every change POST succeeds with a bare ok unless a test scripts another answer before it
    // clicks. A test that calls servis->get for the list before ac() replaces the default four
    // accounts.
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_personel.php", personelListesi());
        servis->post("yonetim_personel.php", {{"ok", true}});
    }
    // Logs in as "yonetici" holding only personel_yonet and reaches the screen through the two
    // menu buttons. It uses EXPECT rather than ASSERT, so it can return nullptr and callers assert
    // on that.
    PersonelYonetim* ac() {
        girisYap(Json{{"rol", "yonetici"}, {"yetkiler", {"personel_yonet"}}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Personel ve Yetki"));
        auto* ekran = qobject_cast<PersonelYonetim*>(pencere->ustEkran());
        EXPECT_NE(ekran, nullptr);
        m_ekran = ekran;
        EXPECT_TRUE(hazir());
        return ekran;
    }
    // The card row of an account: its title's parent.
    QWidget* satir(const QString& ad) {
        QLabel* e = bul::etiket(ad, pencere.get());
        return e ? e->parentWidget() : nullptr;
    }
    // Gives the accessible names of the row's tool buttons, in the order bul::hepsi finds them;
    // the owner's row gives an empty list.
    QStringList dugmeler(QWidget* satir) {
        QStringList adlar;
        for (auto* d : bul::hepsi<QToolButton>(satir)) adlar << d->accessibleName();
        return adlar;
    }
    // Waits for a change and the reload after it; gives the first change's body.
    std::string degisiklik(int listeOnce) {
        // A change is counted as its POST plus the GET reload, hence two more requests than
        // listeOnce. After ac() once is 1, so this waits for 3. After servis->temizle() tests pass
        // 0 and wait for 2. The loop returns the first recorded POST, or an empty string if none
        // was sent.
        EXPECT_TRUE(test::bekle([&] { return servis->sayi("yonetim_personel.php") >= listeOnce + 2; }));
        EXPECT_TRUE(hazir());
        for (const auto& i : servis->istekler("yonetim_personel.php"))
            if (i.yontem == "POST") return i.govde.toStdString();
        return {};
    }
    // Used after a double tap to prove that only one change went out.
    int postSayisi() const {
        int n = 0;
        for (const auto& i : servis->istekler("yonetim_personel.php")) n += i.yontem == "POST";
        return n;
    }
    // Loaded and drawn.
    bool hazir() {
        // m_ekran is a QPointer, so a destroyed screen makes the wait fail instead of touching
        // freed memory.
        return test::bekle([this] { return m_ekran && !m_ekran->yukleniyor() && bul::cizildi(m_ekran); });
    }
    QPointer<PersonelYonetim> m_ekran;
    // The check boxes of the permission dialog: label -> ticked, in order.
    static QStringList isaretler(QWidget* d) {
        QStringList s;
        // Each entry is "+" or "-" followed by the box text, so a whole dialog compares as one
        // list.
        for (QCheckBox* k : bul::hepsi<QCheckBox>(d)) s << (k->isChecked() ? "+" : "-") + k->text();
        return s;
    }
    static QCheckBox* kutu(QWidget* d, const QString& etiket) {
        // Matches the exact box text and returns the first match, or nullptr when no box carries
        // that label.
        for (QCheckBox* k : bul::hepsi<QCheckBox>(d))
            if (k->text() == etiket) return k;
        return nullptr;
    }
    static void rolSec(QComboBox* k, const QString& etiket) {
        const int i = k->findText(etiket);
        // ASSERT inside a void helper only leaves the helper. The test goes on, but it is already
        // marked failed.
        ASSERT_GE(i, 0) << etiket.toStdString();
        k->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt raises only on user interaction. It is
        // emitted by hand so the dialog reacts as if the role had been picked.
        Q_EMIT k->activated(i);
    }
};

TEST_F(PersonelYonetimTest, KartlarHerHesapTuruIcin) {
    PersonelYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // The first request the screen makes is a GET with the query islem=liste.
    EXPECT_EQ(servis->son("yonetim_personel.php").yontem, "GET");
    EXPECT_EQ(servis->son("yonetim_personel.php").sorgu, "islem=liste");
    EXPECT_TRUE(bul::gorunur("Personel ve Yetki", ekran));
    EXPECT_NE(bul::dugme("Personel Ekle", ekran), nullptr);
    struct D {
        const char* ad;
        const char* altYazi;
        const char* harf;
        QStringList dugmeler;
        quint32 renk;
    };
    // Each case gives title, subtitle, initial, buttons and title colour. Known roles are shown
    // capitalised and "barmen" is shown as received. ozel 1 adds "(ozel yetki)". The passive
    // account has a grey title and a switch labelled "Pasif (ac)". The owner has no buttons at
    // all.
    const D durumlar[] = {
        {"Deniz Sahip", "Sahip \u2022 @sahip", "D", {}, renk::yazi},
        {"Ali Garson", "Garson (ozel yetki) \u2022 @ali", "A", {"Yetki", "Aktif (kapat)", "Sil"}, renk::yazi},
        {"Eda Kasiyer", "Kasiyer \u2022 @eda", "E", {"Yetki", "Pasif (ac)", "Sil"}, renk::gri},
        {"Bora", "barmen \u2022 @bora", "B", {"Yetki", "Aktif (kapat)", "Sil"}, renk::yazi},
    };
    for (const D& d : durumlar) {
        QWidget* s = satir(d.ad);
        ASSERT_NE(s, nullptr) << d.ad;
        EXPECT_TRUE(bul::gorunur(QString::fromUtf8(d.altYazi), s)) << d.ad;
        EXPECT_TRUE(bul::gorunur(d.harf, s)) << d.ad;
        EXPECT_EQ(dugmeler(s), d.dugmeler) << d.ad;
        EXPECT_EQ(bul::yaziRengi(bul::etiket(d.ad, s)), QColor::fromRgba(d.renk)) << d.ad;
    }
    // Only the owner reads "Tam yetki", in small grey type.
    QLabel* tam = bul::etiket("Tam yetki", ekran);
    ASSERT_NE(tam, nullptr);
    EXPECT_EQ(tam->parentWidget(), satir("Deniz Sahip"));
    EXPECT_EQ(bul::yaziRengi(tam), QColor::fromRgba(renk::gri));
    EXPECT_EQ(tam->font().pixelSize(), 12);
    int tamSayisi = 0;
    // Counting over every text on the screen shows that no other card also reads "Tam yetki".
    for (const QString& m : bul::metinler(ekran)) tamSayisi += m == "Tam yetki";
    EXPECT_EQ(tamSayisi, 1);
    // Saves a picture of the window under this name.
    bul::ekranGoruntusu(pencere.get(), "personel_ve_yetki");
}

TEST_F(PersonelYonetimTest, AcKapatSormadanBirKezGider) {
    ac();
    // The count includes the initial list GET, so degisiklik waits for two requests past it.
    const int once = servis->sayi("yonetim_personel.php");
    // A slow answer: the second half of a double tap lands while the first is under way.
    servis->post("yonetim_personel.php", {{"ok", true}, {"durum", "aktif"}}, 300);
    QAbstractButton* anahtar = bul::dugme("Pasif (ac)", satir("Eda Kasiyer"));
    ASSERT_NE(anahtar, nullptr);
    // The switch opens no confirmation dialog, so these two clicks go straight to the screen.
    QTest::mouseClick(anahtar, Qt::LeftButton);
    QTest::mouseClick(anahtar, Qt::LeftButton);
    EXPECT_TRUE(bul::hepsi<QDialog>().isEmpty());
    // The body carries only the action and id, never the state to set.
    EXPECT_EQ(degisiklik(once), R"({"islem":"durum","id":3})");
    // The extra wait lets a second click's POST arrive if one had been queued.
    test::olaylar(100);
    EXPECT_EQ(postSayisi(), 1);
    test::olaylar(50);
    // A successful answer shows no message even though it carries "durum".
    EXPECT_EQ(mesaj(), "");
    // A refusal is said in red, and the list loads again.
    servis->post("yonetim_personel.php", {{"ok", false}, {"hata", "Sahip hesabi kapatilamaz"}});
    // Clearing the recorded requests lets degisiklik(0) find this change's POST first.
    servis->temizle();
    bul::tikla(bul::dugme("Aktif (kapat)", satir("Ali Garson")));
    EXPECT_EQ(degisiklik(0), R"({"islem":"durum","id":2})");
    EXPECT_EQ(mesaj(), "Sahip hesabi kapatilamaz");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
}

TEST_F(PersonelYonetimTest, SilmeOnaylaVeReddinMetni) {
    ac();
    bul::tikla(bul::dugme("Sil", satir("Ali Garson")));
    auto* d = bul::ilk<OnayDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Personel Sil");
    EXPECT_TRUE(bul::gorunur("Ali Garson kalici olarak silinsin mi?", d));
    // Taking the count here lets the Iptal check below compare against it.
    const int once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_personel.php"), once);

    struct D {
        Json cevap;
        const char* mesaj;
    };
    // Only ok exactly true counts as success. ok false shows "hata", and ok 1, with no "hata",
    // falls back to the text "Hata".
    const D durumlar[] = {
        {{{"ok", true}}, ""},
        {{{"ok", false}, {"hata", "Kendi hesabinizi silemezsiniz"}}, "Kendi hesabinizi silemezsiniz"},
        {{{"ok", 1}}, "Hata"},
    };
    for (const D& c : durumlar) {
        servis->post("yonetim_personel.php", c.cevap);
        servis->temizle();
        // Hiding the bar keeps the previous case's message from counting for this one.
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Sil", satir("Ali Garson")));
        // The second "Sil" button is the confirm button inside the dialog, not the one on the
        // card.
        bul::tikla(bul::dugme("Sil", bul::ilk<OnayDiyalogu>()));
        // Loaded again whatever the answer.
        EXPECT_EQ(degisiklik(0), R"({"islem":"sil","id":2})") << c.mesaj;
        EXPECT_EQ(mesaj(), c.mesaj);
        // Only the refused cases have a colour to check; the success case leaves the bar empty.
        if (*c.mesaj) {
            EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
        }
    }
}

TEST_F(PersonelYonetimTest, EkleDiyaloguAlanlariVeGovde) {
    ac();
    bul::tikla(bul::dugme("Personel Ekle"));
    auto* d = bul::ilk<PersonelEkleDiyalogu>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Personel Ekle");
    QStringList alanlar;
    // Placeholders identify the fields, and "*" marks the ones with password echo: both the
    // password and the PIN.
    for (QLineEdit* a : bul::hepsi<QLineEdit>(d))
        alanlar << a->placeholderText() + (a->echoMode() == QLineEdit::Password ? "*" : "");
    EXPECT_EQ(alanlar, (QStringList{"Ad Soyad", "Kullanici adi", "Sifre (min 4)*", "PIN (opsiyonel)*"}));
    auto* rol = bul::hepsi<QComboBox>(d).value(0);
    ASSERT_NE(rol, nullptr);
    QStringList roller;
    for (int i = 0; i < rol->count(); ++i) roller << rol->itemText(i);
    // Role labels are capitalised forms of the answer's "roller" list, and "Garson" is
    // preselected.
    EXPECT_EQ(roller, (QStringList{"Sahip", "Yonetici", "Sef", "Kasiyer", "Garson", "Mutfak"}));
    EXPECT_EQ(rol->currentText(), "Garson");

    // Nothing filled in: all five keys go; the refusal is shown in red and the dialog stays open.
    servis->post("yonetim_personel.php", {{"ok", false}, {"hata", "Ad soyad gerekli"}});
    int once = servis->sayi("yonetim_personel.php");
    QPointer<PersonelEkleDiyalogu> ilk(d);
    bul::tikla(bul::dugme("Ekle", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Ad soyad gerekli"; }));
    EXPECT_EQ(servis->son("yonetim_personel.php").govde,
              R"({"islem":"ekle","ad_soyad":"","kullanici_adi":"","sifre":"","pin":"","rol":"garson"})");
    // A refused add does not reload the list, so exactly one request is added.
    EXPECT_EQ(servis->sayi("yonetim_personel.php"), once + 1);  // nothing to load again
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    ASSERT_FALSE(ilk.isNull());
    EXPECT_TRUE(ilk->isVisible());
    EXPECT_TRUE(bul::dugme("Ekle", d)->isEnabled());
    bul::tikla(bul::dugme("Iptal", d));
    // The dialog is destroyed on Iptal, not just hidden, which is why the QPointer goes null.
    ASSERT_TRUE(test::bekle([&] { return ilk.isNull(); }));

    // Blanks around: the password keeps them, the rest loses them; the role picked is sent.
    servis->post("yonetim_personel.php", {{"ok", true}, {"id", 9}});
    servis->temizle();
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Personel Ekle"));
    d = bul::ilk<PersonelEkleDiyalogu>();
    bul::alan("Ad Soyad", d)->setText(" Ayse Kaya ");
    bul::alan("Kullanici adi", d)->setText(" ayse ");
    bul::alan("Sifre (min 4)", d)->setText(" 1234 ");
    bul::alan("PIN (opsiyonel)", d)->setText(" 12 ");
    rolSec(bul::hepsi<QComboBox>(d).value(0), "Kasiyer");
    bul::tikla(bul::dugme("Ekle", d));
    // Name, username and PIN are trimmed but the password is sent as typed. The " 12 " PIN becomes
    // "12" with no length check before sending.
    EXPECT_EQ(
        degisiklik(0),
        R"({"islem":"ekle","ad_soyad":"Ayse Kaya","kullanici_adi":"ayse","sifre":" 1234 ","pin":"12","rol":"kasiyer"})");
    test::olaylar(50);
    EXPECT_EQ(mesaj(), "");

    // "Iptal" sends nothing.
    once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Personel Ekle"));
    d = bul::ilk<PersonelEkleDiyalogu>();
    bul::alan("Ad Soyad", d)->setText("Vazgecildi");
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_personel.php"), once);
}

TEST_F(PersonelYonetimTest, EksikListeParcalariBosKalir) {
    // This answer has neither "tum_yetkiler" nor "roller".
    servis->get("yonetim_personel.php", Json::parse(R"({"ok":true,"personel":[
        {"id":5,"ad_soyad":"Sef Can","kullanici_adi":"can","rol":"sef","durum":"aktif","yetkiler":["mutfak_ekran"]}]})"));
    PersonelYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    // No catalogue: no boxes; no role list: no selection, and the record's own role is kept.
    bul::tikla(bul::dugme("Yetki", satir("Sef Can")));
    auto* y = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(bul::hepsi<QCheckBox>(y).isEmpty());
    // With no role list the combo has nothing selected, index -1.
    EXPECT_EQ(bul::hepsi<QComboBox>(y).value(0)->currentIndex(), -1);
    int once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Kaydet", y));
    // Saving untouched keeps "sef" and "mutfak_ekran" even though no box or role entry shows them.
    EXPECT_EQ(degisiklik(once), R"({"islem":"yetki","id":5,"rol":"sef","yetkiler":["mutfak_ekran"]})");
    // The add dialog still sends "garson".
    servis->temizle();
    bul::tikla(bul::dugme("Personel Ekle"));
    auto* d = bul::ilk<PersonelEkleDiyalogu>();
    ASSERT_NE(d, nullptr);
    // The role combo is empty, yet the body below still falls back to "garson".
    EXPECT_EQ(bul::hepsi<QComboBox>(d).value(0)->count(), 0);
    bul::alan("Ad Soyad", d)->setText("Yeni");
    bul::tikla(bul::dugme("Ekle", d));
    EXPECT_EQ(degisiklik(0),
              R"({"islem":"ekle","ad_soyad":"Yeni","kullanici_adi":"","sifre":"","pin":"","rol":"garson"})");
}

TEST_F(PersonelYonetimTest, YetkiDiyaloguDokunulmadanKaydedilir) {
    ac();
    bul::tikla(bul::dugme("Yetki", satir("Ali Garson")));
    auto* d = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(d, nullptr);
    QPointer<YetkiDiyalogu> izle(d);
    // The dialog title is the account's full name followed by " - Yetkiler".
    EXPECT_EQ(d->windowTitle(), "Ali Garson - Yetkiler");
    EXPECT_EQ(bul::hepsi<QComboBox>(d).value(0)->currentText(), "Garson");
    // Boxes in catalogue order, ticked as the record's set.
    EXPECT_EQ(isaretler(d),
              (QStringList{"+Kasa kullanimi", "-Odeme alma", "-Iskonto yapma", "-Ikram yapma", "+Masa yonetimi",
                           "+Menu ve stok duzenleme", "-Personel yonetimi", "-Raporlari gorme", "-Sadakat programi",
                           "-Gun sonu (Z raporu)", "-Mutfak ekrani"}));
    // A refusal is said in red and the dialog stays with its ticks.
    servis->post("yonetim_personel.php", {{"ok", false}, {"hata", "Sahip rolu verilemez"}});
    int once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Kaydet", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Sahip rolu verilemez"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    // The refused body is the record's own role and permission set, unchanged.
    EXPECT_EQ(servis->son("yonetim_personel.php").govde,
              R"({"islem":"yetki","id":2,"rol":"garson","yetkiler":["kasa_kullan","masa_yonet","menu_duzenle"]})");
    ASSERT_FALSE(izle.isNull());
    EXPECT_TRUE(izle->isVisible());
    EXPECT_TRUE(bul::dugme("Kaydet", d)->isEnabled());

    // Taken: the dialog closes and the list loads again, without a word.
    pencere->mesajCubugu()->hide();
    servis->post("yonetim_personel.php", {{"ok", true}});
    servis->temizle();
    // Zero because temizle just cleared the recorded requests.
    once = 0;
    bul::tikla(bul::dugme("Kaydet", d));
    EXPECT_EQ(degisiklik(once),
              R"({"islem":"yetki","id":2,"rol":"garson","yetkiler":["kasa_kullan","masa_yonet","menu_duzenle"]})");
    // Either closing or hiding the dialog passes.
    EXPECT_TRUE(test::bekle([&] { return izle.isNull() || !izle->isVisible(); }));
    test::olaylar(50);
    EXPECT_EQ(mesaj(), "");
}

// A refused new account keeps the dialog open with everything typed, to mend and send again.
TEST_F(PersonelYonetimTest, ReddedilenHesapYazilanlarlaKalir) {
    ac();
    bul::tikla(bul::dugme("Personel Ekle"));
    auto* d = bul::ilk<PersonelEkleDiyalogu>();
    ASSERT_NE(d, nullptr);
    QPointer<PersonelEkleDiyalogu> izle(d);
    bul::alan("Ad Soyad", d)->setText("Ayse Kaya");
    // The fake scripts the refusal; "ali" only mirrors an existing account.
    bul::alan("Kullanici adi", d)->setText("ali");
    bul::alan("Sifre (min 4)", d)->setText("12345");
    servis->post("yonetim_personel.php", {{"ok", false}, {"hata", "Bu kullanici adi zaten var"}});
    bul::tikla(bul::dugme("Ekle", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Bu kullanici adi zaten var"; }));
    ASSERT_FALSE(izle.isNull());
    EXPECT_EQ(bul::alan("Ad Soyad", d)->text(), "Ayse Kaya");
    EXPECT_EQ(bul::alan("Sifre (min 4)", d)->text(), "12345");
    // Only the username is changed. The body below shows the kept fields, an empty PIN and the
    // default role.
    bul::alan("Kullanici adi", d)->setText("ayse");
    servis->post("yonetim_personel.php", {{"ok", true}, {"id", 9}});
    servis->temizle();
    bul::tikla(bul::dugme("Ekle", d));
    EXPECT_EQ(
        degisiklik(0),
        R"({"islem":"ekle","ad_soyad":"Ayse Kaya","kullanici_adi":"ayse","sifre":"12345","pin":"","rol":"garson"})");
    // On success the add dialog is destroyed.
    EXPECT_TRUE(test::bekle([&] { return izle.isNull(); }));
}

TEST_F(PersonelYonetimTest, RolOnAyariIsaretleriDegistirir) {
    // A catalogue without gun_sonu: the cashier's preset still carries it.
    Json eksik = katalog;
    eksik.erase("gun_sonu");
    servis->get("yonetim_personel.php", personelListesi(eksik));
    ac();
    bul::tikla(bul::dugme("Yetki", satir("Ali Garson")));
    auto* d = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(d, nullptr);
    auto* rol = bul::hepsi<QComboBox>(d).value(0);
    // The "Sahip" preset leaves every box unticked.
    rolSec(rol, "Sahip");
    EXPECT_FALSE(isaretler(d).join(',').contains('+'));
    rolSec(rol, "Kasiyer");
    // The "Kasiyer" preset ticks five boxes. Its gun_sonu has no box here because the catalogue
    // lacks it.
    EXPECT_EQ(isaretler(d), (QStringList{"+Kasa kullanimi", "+Odeme alma", "+Iskonto yapma", "+Ikram yapma",
                                         "+Masa yonetimi", "-Menu ve stok duzenleme", "-Personel yonetimi",
                                         "-Raporlari gorme", "-Sadakat programi", "-Mutfak ekrani"}));
    // Each click toggles its box: rapor_gor goes on and odeme_al goes off.
    bul::tikla(kutu(d, "Raporlari gorme"));
    bul::tikla(kutu(d, "Odeme alma"));
    EXPECT_FALSE(kutu(d, "Odeme alma")->isChecked());
    const int once = servis->sayi("yonetim_personel.php");
    QAbstractButton* kaydet = bul::dugme("Kaydet", d);
    // A 300 ms answer keeps the first save in flight while the second click lands.
    servis->post("yonetim_personel.php", {{"ok", true}}, 300);
    QTest::mouseClick(kaydet, Qt::LeftButton);
    QTest::mouseClick(kaydet, Qt::LeftButton);
    // gun_sonu from the preset survives without a box, odeme_al is dropped, and rapor_gor comes
    // last.
    EXPECT_EQ(degisiklik(once), R"({"islem":"yetki","id":2,"rol":"kasiyer","yetkiler":)"
                                R"(["kasa_kullan","iskonto_yap","ikram_yap","masa_yonet","gun_sonu","rapor_gor"]})");
    test::olaylar(100);
    EXPECT_EQ(postSayisi(), 1);
}

TEST_F(PersonelYonetimTest, BilinmeyenRolSecimsizAcilirVeKorunur) {
    ac();
    bul::tikla(bul::dugme("Yetki", satir("Bora")));
    auto* d = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(d, nullptr);
    // An unknown role opens with no combo selection, index -1.
    EXPECT_EQ(bul::hepsi<QComboBox>(d).value(0)->currentIndex(), -1);
    EXPECT_TRUE(kutu(d, "Odeme alma")->isChecked());
    const int once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Kaydet", d));
    // The raw role "barmen" is kept, and the repeated "odeme_al" is sent only once.
    EXPECT_EQ(degisiklik(once), R"({"islem":"yetki","id":4,"rol":"barmen","yetkiler":["odeme_al"]})");
    // "Iptal" sends nothing.
    bul::tikla(bul::dugme("Yetki", satir("Bora")));
    d = bul::ilk<YetkiDiyalogu>();
    ASSERT_NE(d, nullptr);
    const int sonra = servis->sayi("yonetim_personel.php");
    // Ticking a box and then pressing Iptal must still send nothing.
    bul::tikla(kutu(d, "Mutfak ekrani"));
    bul::tikla(bul::dugme("Iptal", d));
    test::olaylar(100);
    EXPECT_EQ(servis->sayi("yonetim_personel.php"), sonra);
}

// Thousands of accounts: only a screenful of rows is made; one far down is scrolled to, its
// switch sends its id, and after the reload the list stands where it was.
TEST_F(PersonelYonetimTest, UzunListeYalnizGorunenSatirlariYapar) {
    Json cevap = personelListesi();
    // Ids 5 to 2000 add 1996 accounts to the four, making 2000 in all.
    for (int i = 5; i <= 2000; ++i)
        cevap["personel"].push_back({{"id", i},
                                     {"ad_soyad", "Personel " + std::to_string(i)},
                                     {"kullanici_adi", "p" + std::to_string(i)},
                                     {"rol", "garson"},
                                     {"durum", "aktif"},
                                     {"yetkiler", Json::array()}});
    servis->get("yonetim_personel.php", cevap);
    PersonelYonetim* ekran = ac();
    ASSERT_NE(ekran, nullptr);
    auto* liste = ekran->findChild<SatirListesi*>();
    ASSERT_NE(liste, nullptr);
    const auto satirSayisi = [liste] { return bul::hepsi<ListeSatiri>(liste).size(); };
    EXPECT_GT(satirSayisi(), 0);
    // Fewer than 40 ListeSatiri widgets exist for 2000 accounts.
    EXPECT_LT(satirSayisi(), 40);

    QWidget* s = satir("Personel 1990");
    ASSERT_NE(s, nullptr);
    // Reaching row 1990 still leaves fewer than 40 rows, so rows are not piling up.
    EXPECT_LT(satirSayisi(), 40);
    EXPECT_EQ(dugmeler(s), (QStringList{"Yetki", "Aktif (kapat)", "Sil"}));
    EXPECT_TRUE(bul::gorunumde(liste, s));
    const int once = servis->sayi("yonetim_personel.php");
    bul::tikla(bul::dugme("Aktif (kapat)", s));
    // The switch on a far row sends that row's own id.
    EXPECT_EQ(degisiklik(once), R"({"islem":"durum","id":1990})");
    bool gorunuyor = false;
    // After the reload the row is still among the list's labels.
    for (QLabel* e : bul::hepsi<QLabel>(liste)) gorunuyor |= e->text() == "Personel 1990";
    EXPECT_TRUE(gorunuyor);
}
