// Session and device settings: what is stored, in which form, and what a restart restores.
#include "service/api.h"
#include "service/ayar.h"
#include "service/depo.h"
#include "service/token_koruma.h"
#include "tests/support/kasa_test.h"

#include <QFile>
#include <QFileInfo>

using test::calistir;

// Builds on KasaTest, whose girisYap, yol and servis the tests use, and adds a simulated restart
// plus a raw read of the settings file.
class OturumTest : public KasaTest {
protected:
    // A restart: the in-memory session is gone, the store is read again.
    void yenidenBaslat() {
        // The in-memory session is dropped first, so any token or user seen after this must have
        // been read back from the store.
        Api::_oturumuUnut();
        // Points the store at the same ayarlar.ini the test wrote to, so the reload sees those
        // values.
        Depo::dosyaKullan(yol("ayarlar.ini"));
        calistir(Api::tokenYukle());
        calistir(Ayar::yukle());
    }
    QString hamDepo() {
        // Flushes pending QSettings writes to disk; without it the raw text could lag behind the
        // latest setValue calls.
        Depo::ayarlar().sync();
        QFile f(yol("ayarlar.ini"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(OturumTest, GirisOturumuKorunmusSaklar) {
    const QString token = "gizli-token-5f2a9c";
    girisYap(Json{{"rol", "kasiyer"}, {"isletme_ad", "Deniz Lokanta"}}, token);
    EXPECT_EQ(Api::token(), token);
    const QString saklanan = Depo::ayarlar().value("kasa_token").toString();
    EXPECT_FALSE(saklanan.isEmpty());
    // Both the stored value and the whole raw file are searched, so the token appears neither as
    // this key nor anywhere else in the file.
    EXPECT_FALSE(saklanan.contains(token));
    EXPECT_FALSE(hamDepo().contains(token));
#ifdef Q_OS_WIN
    EXPECT_TRUE(saklanan.startsWith("dpapi:")) << saklanan.toStdString();
#else
    EXPECT_TRUE(saklanan.startsWith("sodium:")) << saklanan.toStdString();
#endif
    // Unlike the token, the user record is stored as plain JSON text, with keys in the order
    // given.
    EXPECT_EQ(Depo::ayarlar().value("kasa_kullanici").toString(), R"({"rol":"kasiyer","isletme_ad":"Deniz Lokanta"})");

    yenidenBaslat();
    // Equality after the restart shows the protected value is turned back into the same token.
    EXPECT_EQ(Api::token(), token);
    ASSERT_TRUE(Api::kullanici());
    EXPECT_EQ((*Api::kullanici())["isletme_ad"], "Deniz Lokanta");
}

#ifdef Q_OS_WIN
// The Windows counterpart of the key file: DPAPI, bound to the Windows user.
TEST_F(OturumTest, DpapiAcamadigiTokenGirisIster) {
    girisYap(Json::object(), "t-1");
    // A blob DPAPI can't open (another Windows user, a settings file copied over): a login is asked.
    Depo::ayarlar().setValue("kasa_token", "dpapi:" + QString::fromLatin1(QByteArray(60, 'x').toBase64()));
    yenidenBaslat();
    EXPECT_FALSE(Api::token().has_value());
}
#else
TEST_F(OturumTest, AnahtarDosyasiYalnizKullaniciyaAcik) {
    girisYap();
    const QFileInfo anahtar(Depo::veriDizini() + "/kasa.key");
    ASSERT_TRUE(anahtar.exists());
    // Masks out the group and other bits: none may be set, so only the owner can read or write the
    // key.
    EXPECT_EQ(anahtar.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The key file holds exactly 32 bytes.
    EXPECT_EQ(anahtar.size(), 32);
}

TEST_F(OturumTest, KorumasizEskiDegerOkunur) {
    // A value without a scheme prefix is read as a plain token, so a store written without
    // protection keeps its session.
    Depo::ayarlar().setValue("kasa_token", "duz-metin-token");
    yenidenBaslat();
    EXPECT_EQ(Api::token(), "duz-metin-token");
    // No kasa_kullanici was written here, so the user stays empty while the token loads.
    EXPECT_FALSE(Api::kullanici().has_value());  // a token without a record
}

TEST_F(OturumTest, BaskaAnahtarlaKorunanTokenAcilmaz) {
    girisYap(Json::object(), "t-1");
    // The key file lost (another machine, a restored backup): the till asks for a login.
    QFile::remove(Depo::veriDizini() + "/kasa.key");
    yenidenBaslat();
    EXPECT_FALSE(Api::token().has_value());
    const QString bozuk = "sodium:" + QString::fromLatin1(QByteArray(60, 'x').toBase64());
    // A well-formed sodium value with 60 bytes of junk must fail to open rather than yield some
    // other token.
    EXPECT_FALSE(token_koruma::coz(bozuk).has_value());
}
#endif

TEST_F(OturumTest, KullanicisizGirisNullSaklar) {
    servis->post("login.php", {{"ok", true}, {"token", "t"}});
    calistir(Api::login("a", "b"));
    // The login answer has no user field, so the stored record is the JSON literal null, which
    // reloads as no user.
    EXPECT_EQ(Depo::ayarlar().value("kasa_kullanici").toString(), "null");
    yenidenBaslat();
    EXPECT_TRUE(Api::token().has_value());
    EXPECT_FALSE(Api::kullanici().has_value());
}

TEST_F(OturumTest, ReddedilenGirisHicbirSeySaklamaz) {
    // ok is false, so the token in the same answer is not taken and neither key is written.
    servis->post("login.php", {{"ok", false}, {"hata", "Hatali"}, {"token", "t"}});
    calistir(Api::login("a", "b"));
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_FALSE(Depo::ayarlar().contains("kasa_token"));
    EXPECT_FALSE(Depo::ayarlar().contains("kasa_kullanici"));
}

TEST_F(OturumTest, CikisOturumuSilerAyarlariBirakir) {
    girisYap(Json{{"rol", "sahip"}});
    Ayar::yazici = "Mutfak";
    Ayar::genislik = 58;
    calistir(Ayar::kaydet());
    calistir(Api::cikis());
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_FALSE(Api::kullanici().has_value());
    // Permissions go with the user record: none is granted once it is cleared.
    EXPECT_FALSE(Api::yetki("mutfak_ekran"));
    yenidenBaslat();
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_EQ(Ayar::yazici, "Mutfak");
    EXPECT_EQ(Ayar::genislik, 58);
}

TEST_F(OturumTest, IlkAcilistaVarsayilanlar) {
    // Non-default values are set in memory first, so after the restart only the defaults applied
    // for an empty store can satisfy the checks.
    Ayar::yazici = "x";
    Ayar::genislik = 58;
    Ayar::otoMutfak = false;
    Ayar::otoMusteri = false;
    Ayar::paraCekmecesi = true;
    Ayar::turkceKarakter = true;
    yenidenBaslat();
    EXPECT_FALSE(Ayar::yazici.has_value());
    // With no stored width the default is 80, so the 58 set above is dropped.
    EXPECT_EQ(Ayar::genislik, 80);
    EXPECT_TRUE(Ayar::otoMutfak);
    EXPECT_TRUE(Ayar::otoMusteri);
    // The till's own settings are off until turned on.
    EXPECT_FALSE(Ayar::paraCekmecesi);
    EXPECT_FALSE(Ayar::turkceKarakter);
    EXPECT_FALSE(Api::token().has_value());
}

TEST_F(OturumTest, YaziciYokkenEskiAdKalir) {
    Ayar::yazici = "Eski Yazici";
    calistir(Ayar::kaydet());
    // Saving with no printer set keeps the name saved earlier, while the other setting saved
    // alongside it still changes.
    Ayar::yazici.reset();
    Ayar::otoMusteri = false;
    calistir(Ayar::kaydet());
    yenidenBaslat();
    EXPECT_EQ(Ayar::yazici, "Eski Yazici");
    EXPECT_FALSE(Ayar::otoMusteri);
}

TEST_F(OturumTest, CekmeceVeTurkceKarakterSaklanir) {
    Ayar::paraCekmecesi = true;
    Ayar::turkceKarakter = false;
    calistir(Ayar::kaydet());
    // Booleans are written as the words true and false in the ini text.
    EXPECT_TRUE(hamDepo().contains("paraCekmecesi=true"));
    EXPECT_TRUE(hamDepo().contains("turkceKarakter=false"));
    // Both flags are flipped in memory before the restart, so the checks pass only if the values
    // come back from the file.
    Ayar::paraCekmecesi = false;
    Ayar::turkceKarakter = true;
    yenidenBaslat();
    EXPECT_TRUE(Ayar::paraCekmecesi);
    EXPECT_FALSE(Ayar::turkceKarakter);
}
