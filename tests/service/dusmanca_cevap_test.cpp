// Hostile answers to the service client: nesting far deeper than any record, and bodies of any
// size. Each is a transport failure (ServisHatasi) and never a crash or a long stall.
#include "service/api.h"
#include "service/baglanti.h"
#include "service/depo.h"
#include "service/http_istemci.h"
#include "tests/support/dusmanca.h"
#include "tests/support/kasa_test.h"

#include <QSignalSpy>

#include <functional>

using test::calistir;
using test::yoksay;

namespace {

// 100,000 levels: about 200 KB, deep enough to overflow any recursive copy or dump.
const QByteArray derin = dusman::derinDizi(100000);

}  // namespace

class DusmancaCevapTest : public KasaTest {};

// Each row hides the deep array somewhere different: the login error text, the stored user's
// field, a table name, a key the client never reads, an item, or a payment total. Every call must
// throw ServisHatasi.
TEST_F(DusmancaCevapTest, DerinIcIceCevapIletimHatasidir) {
    struct Durum {
        const char* ad;
        QByteArray yontem;
        const char* yol;
        QByteArray govde;
        std::function<QCoro::Task<>()> cagri;
    };
    const Durum durumlar[] = {
        {"login hata", "POST", "login.php", R"({"ok":false,"hata":)" + derin + "}",
         [] { return yoksay(Api::login("kasiyer", "1234")); }},
        {"kullanici.isletme_ad", "POST", "login.php",
         R"({"ok":true,"token":"t","kullanici":{"rol":"sahip","isletme_ad":)" + derin + "}}",
         [] { return yoksay(Api::login("kasiyer", "1234")); }},
        {"masa ad", "GET", "masalar.php", R"({"ok":true,"masalar":[{"id":1,"ad":)" + derin + "}]}",
         [] { return yoksay(Api::masalar()); }},
        {"okunmayan anahtar", "GET", "masalar.php", R"({"ok":true,"masalar":[],"ek":)" + derin + "}",
         [] { return yoksay(Api::masalar()); }},
        {"adisyon", "GET", "adisyon.php",
         R"({"ok":true,"adisyon_id":4,"kalemler":[{"id":1,"urun":)" + derin + R"(,"adet":1}]})",
         [] { return yoksay(Api::adisyon(1)); }},
        {"odeme", "POST", "odeme.php", R"({"ok":true,"net":)" + derin + "}",
         [] { return yoksay(Api::odemeAl(4, "nakit", Json::array(), "yok", 0, 0, 0.0)); }},
    };
    for (const Durum& d : durumlar) {
        // Each row replaces the scripted answer for its method and path before the call.
        servis->cevapla(d.yontem, d.yol, {dusman::cevap(d.govde)});
        EXPECT_THROW(calistir(d.cagri()), ServisHatasi) << d.ad;
    }
    // A login that failed so stored no session.
    EXPECT_FALSE(Api::token().has_value());
    EXPECT_FALSE(Api::kullanici().has_value());
    EXPECT_FALSE(Depo::ayarlar().contains("kasa_kullanici"));
}

// 63 nested arrays inside the answer object make 64 levels and are accepted; 64 arrays make 65
// levels and throw.
TEST_F(DusmancaCevapTest, DerinlikSiniriAltmisDort) {
    // The answer object is the first level.
    servis->cevapla("GET", "adisyon.php", {dusman::cevap(R"({"ok":true,"ek":)" + dusman::derinDizi(63) + "}")});
    EXPECT_TRUE(json::dogruMu(calistir(Api::adisyon(1)), "ok"));
    servis->cevapla("GET", "adisyon.php", {dusman::cevap(R"({"ok":true,"ek":)" + dusman::derinDizi(64) + "}")});
    EXPECT_THROW(calistir(Api::adisyon(1)), ServisHatasi);
}

// The user record kept in settings is parsed with the same depth limit by tokenYukle: a deep
// record is ignored, and a normal one then loads.
TEST_F(DusmancaCevapTest, SaklananDerinKullaniciKaydiOkunmaz) {
    Depo::ayarlar().setValue("kasa_kullanici", QString::fromLatin1(R"({"isletme_ad":)" + derin + "}"));
    calistir(Api::tokenYukle());
    EXPECT_FALSE(Api::kullanici().has_value());
    Depo::ayarlar().setValue("kasa_kullanici", QStringLiteral(R"({"isletme_ad":"Deniz"})"));
    calistir(Api::tokenYukle());
    ASSERT_TRUE(Api::kullanici().has_value());
    EXPECT_EQ((*Api::kullanici())["isletme_ad"], "Deniz");
}

// 50 MB is far above the default body ceiling checked at the end of BoyutSiniriTamSinirda, so the
// login throws.
TEST_F(DusmancaCevapTest, ElliMegabaytlikCevapIletimHatasi) {
    servis->cevapla("POST", "login.php",
                    {dusman::cevap(R"({"ok":false,"hata":)" + dusman::uzunMetin(50 * 1024 * 1024) + "}")});
    EXPECT_THROW(calistir(Api::login("kasiyer", "1234")), ServisHatasi);
}

// The ceiling counts the body's bytes, announced by Content-Length or only received.
TEST_F(DusmancaCevapTest, BoyutSiniriTamSinirda) {
    // Exactly 1000 bytes pass and 1001 throw, both with Content-Length sent and without it
    // (uzunluksuz).
    for (const bool uzunluksuz : {false, true}) {
        for (const qsizetype boyut : {1000, 1001}) {
            SahteServis::Cevap c = dusman::cevap(QByteArray(boyut, 'x'));
            c.uzunluksuz = uzunluksuz;
            servis->cevapla("GET", "/boyut", {c});
            HttpIstek istek;
            // Goes straight through http::gonder, not through Api, so that the per-request ceiling
            // can be set.
            istek.adres = QUrl(servis->origin() + "/boyut");
            istek.azamiBoyut = 1000;
            if (boyut <= 1000) {
                EXPECT_EQ(calistir(http::gonder(istek)).govde.size(), boyut) << uzunluksuz;
            } else {
                EXPECT_THROW(calistir(http::gonder(istek)), ServisHatasi) << uzunluksuz;
            }
        }
    }
    // The default ceiling is 16 MiB.
    EXPECT_EQ(HttpIstek().azamiBoyut, 16 * 1024 * 1024);
}

// A long answer is read off the UI thread: what it holds arrives whole, a broken one is still a
// transport failure, and a 401 in it still ends the session.
TEST_F(DusmancaCevapTest, UzunCevapArkadaOkunurAyniSonuc) {
    Json masalar = Json::array();
    for (int i = 1; i <= 5000; ++i)
        masalar.push_back({{"id", i}, {"ad", "Masa " + std::to_string(i)}, {"bolge", "Salon"}, {"durum", "bos"}});
    const QByteArray uzun = QByteArray::fromStdString(Json{{"ok", true}, {"masalar", masalar}}.dump());
    // Keeps the case meaningful: the body must be longer than 256 KB.
    ASSERT_GT(uzun.size(), 256 * 1024);
    servis->cevapla("GET", "masalar.php", {dusman::cevap(uzun)});
    const Json liste = calistir(Api::masalar());
    ASSERT_TRUE(liste.is_array());
    EXPECT_EQ(liste.size(), 5000u);
    EXPECT_EQ(liste[4999]["ad"], "Masa 5000");

    // Dropping the last byte leaves the JSON unterminated, so parsing fails and the call throws.
    servis->cevapla("GET", "masalar.php", {dusman::cevap(uzun.left(uzun.size() - 1))});
    EXPECT_THROW(calistir(Api::masalar()), ServisHatasi);

    girisYap(Json{{"rol", "kasiyer"}});
    // The padding of 300 KB makes the refusal a long answer too.
    SahteServis::Cevap red = dusman::cevap(R"({"ok":false,"hata":"Oturum gecersiz","ek":")" +
                                            QByteArray(300 * 1024, 'x') + R"("})");
    red.durum = 401;
    servis->cevapla("GET", "adisyon.php", {red});
    // The spy counts oturumReddedildi emissions: exactly one, carrying the hata text, while the
    // call itself returns the envelope.
    QSignalSpy reddedildi(&Baglanti::ornek(), &Baglanti::oturumReddedildi);
    EXPECT_FALSE(json::dogruMu(calistir(Api::adisyon(1)), "ok"));
    ASSERT_EQ(reddedildi.size(), 1);
    EXPECT_EQ(reddedildi.first().first().toString(), "Oturum gecersiz");
}
