// The service client against the scripted fake service: request bytes and headers,
// envelope and list rules, transport failures and the version check.
#include "service/api.h"
#include "service/depo.h"
#include "service/http_istemci.h"
#include "tests/support/kasa_test.h"
#include "tests/support/sertifika.h"

#include <QFile>
#include <QHostAddress>
#include <QUrl>

#include <functional>

using test::calistir;
using test::yoksay;

// Adds nothing to KasaTest; servis, girisYap and yol, used by every test below, come from that
// base fixture.
class ApiTest : public KasaTest {};

// ---- exact requests of the catalogue ---------------------------------------------------

struct IstekDurumu {
    // Case name, printed on failure and turned into the generated test name by the lambda at the
    // end of the table.
    const char* ad;
    // Starts the client call; calls that return a value are wrapped in yoksay so every row fits
    // the same Task<> type.
    std::function<QCoro::Task<>()> cagri;
    // Used twice: to register the fake answer and to look up the recorded request, so a wrong
    // method or path shows up as a missing request.
    const char* yontem;
    const char* yol;
    // Expected query string without the leading '?', or "" when the request has none.
    const char* sorgu;
    const char* govde;  // exact bytes; "" for none
};

// gtest prints a failing parameter with this, so a failure shows the case name instead of raw
// struct bytes.
void PrintTo(const IstekDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class KatalogTest : public ApiTest, public testing::WithParamInterface<IstekDurumu> {};

// Compares each request byte for byte, so JSON key order and number spelling count: 10.0 must go
// out as "10.0", not "10".
TEST_P(KatalogTest, IstekBaytlari) {
    const IstekDurumu& d = GetParam();
    // Every path answers a valid envelope with every list key, so list operations succeed.
    const Json tamam = {{"ok", true},
                        {"masalar", Json::array()},
                        {"cagrilar", Json::array()},
                        {"kalemler", Json::array()},
                        {"kategoriler", Json::array()}};
    servis->json(d.yontem, d.yol, tamam);
    calistir(d.cagri());
    // son returns the latest request to this path, so requests left by earlier rows of the table
    // do not interfere.
    const auto istek = servis->son(d.yol);
    EXPECT_EQ(istek.yontem.toStdString(), d.yontem);
    EXPECT_EQ(istek.sorgu.toStdString(), d.sorgu);
    EXPECT_EQ(istek.govde.toStdString(), d.govde);
    // Only POST rows check Content-Type here; the header on a GET is covered by
    // TokenYokkenYalnizIcerikTipi.
    if (std::string(d.yontem) == "POST") {
        EXPECT_EQ(istek.baslik("Content-Type"), "application/json");
    }
}

// Shared id list; the expected bodies show it under different keys: ikram_idler, kalem_idler or
// odenmemis_kalem_idler.
const Json ids = Json::parse("[7, 9]");

// Row notes: kismiOdeme sends 100.0/3 in full as 33.333333333333336, and a null hedef_adisyon_id
// is still sent. Some operations are GETs with islem in the query while others are POSTs with
// islem as the first body key, and ynMagaza "dusuk" is a POST although ynStok "dusuk" is a GET.
INSTANTIATE_TEST_SUITE_P(
    Tablo, KatalogTest,
    testing::Values(
        IstekDurumu{"masalar", [] { return yoksay(Api::masalar()); }, "GET", "masalar.php", "", ""},
        IstekDurumu{"cagrilar", [] { return yoksay(Api::cagrilar()); }, "GET", "cagri_liste.php", "", ""},
        IstekDurumu{"cagriGordum", [] { return Api::cagriGordum(12); }, "POST", "cagri_gordum.php", "", R"({"id":12})"},
        IstekDurumu{"adisyon", [] { return yoksay(Api::adisyon(5)); }, "GET", "adisyon.php", "masa=5", ""},
        IstekDurumu{"menu", [] { return yoksay(Api::menu()); }, "GET", "menu.php", "", ""},
        IstekDurumu{"urunSecenek", [] { return yoksay(Api::urunSecenek(3)); }, "GET", "urun_secenek.php", "urun=3", ""},
        IstekDurumu{"siparisGonder",
                    [] {
                        // The items are nested under "kalemler" after "masa_id", and each item
                        // keeps its keys in the order given.
                        return yoksay(Api::siparisGonder(
                            4, Json::parse(R"([{"urun_id":1,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}])")));
                    },
                    "POST", "siparis.php", "",
                    R"({"masa_id":4,"kalemler":[{"urun_id":1,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})"},
        IstekDurumu{"mutfakListe", [] { return yoksay(Api::mutfakListe()); }, "GET", "mutfak.php", "", ""},
        IstekDurumu{"mutfakDurum", [] { return Api::mutfakDurum(8, "hazir"); }, "POST", "mutfak_durum.php", "",
                    R"({"kalem_id":8,"durum":"hazir"})"},
        IstekDurumu{
            "odemeAl", [] { return yoksay(Api::odemeAl(11, "kart", ids, "yuzde", 150, 3, 10.0)); }, "POST", "odeme.php",
            "",
            R"({"adisyon_id":11,"tip":"kart","iskonto_tip":"yuzde","iskonto_deger":10.0,"ikram_idler":[7,9],"musteri_id":3,"kullan_puan":150})"},
        IstekDurumu{"kismiOdeme bolusme", [] { return yoksay(Api::kismiOdeme(11, 100.0 / 3)); }, "POST",
                    "kismi_odeme.php", "",
                    R"({"adisyon_id":11,"tutar":33.333333333333336,"tip":"nakit","kalem_idler":[]})"},
        IstekDurumu{"kismiOdeme kalemler", [] { return yoksay(Api::kismiOdeme(11, 40.5, ids)); }, "POST",
                    "kismi_odeme.php", "", R"({"adisyon_id":11,"tutar":40.5,"tip":"nakit","kalem_idler":[7,9]})"},
        IstekDurumu{"kismiOdeme gorulen kalemler", [] { return yoksay(Api::kismiOdeme(11, 50.0, Json::array(), ids)); },
                    "POST", "kismi_odeme.php", "",
                    R"({"adisyon_id":11,"tutar":50.0,"tip":"nakit","kalem_idler":[],"odenmemis_kalem_idler":[7,9]})"},
        IstekDurumu{"musteriBul", [] { return yoksay(Api::musteriBul("05321234567")); }, "POST", "musteri_bul.php", "",
                    R"({"telefon":"05321234567","ad":""})"},
        IstekDurumu{"sadakatAyar", [] { return yoksay(Api::sadakatAyar()); }, "GET", "sadakat_ayar.php", "", ""},
        IstekDurumu{"sadakatAyarKaydet",
                    [] { return yoksay(Api::sadakatAyarKaydet(Json::parse(R"({"puan_aktif":1,"puan_deger":0.1})"))); },
                    "POST", "sadakat_ayar.php", "", R"({"puan_aktif":1,"puan_deger":0.1})"},
        IstekDurumu{"masaIslem", [] { return yoksay(Api::masaIslem("birlestir", 2, 6)); }, "POST", "masa_islem.php", "",
                    R"({"islem":"birlestir","kaynak_masa":2,"hedef_masa":6})"},
        IstekDurumu{"masaIslem gorulen adisyonlar",
                    [] { return yoksay(Api::masaIslem("birlestir", 2, 6, Json(41), Json(43))); }, "POST",
                    "masa_islem.php", "",
                    R"({"islem":"birlestir","kaynak_masa":2,"hedef_masa":6,"adisyon_id":41,"hedef_adisyon_id":43})"},
        IstekDurumu{"masaIslem bos gorulen hedef",
                    [] { return yoksay(Api::masaIslem("tasi", 2, 6, Json(41), Json())); }, "POST", "masa_islem.php", "",
                    R"({"islem":"tasi","kaynak_masa":2,"hedef_masa":6,"adisyon_id":41,"hedef_adisyon_id":null})"},
        IstekDurumu{"ynMenu liste ignores extra",
                    [] {
                        // For "liste" the payload never reaches the service: the request is a GET
                        // and only islem goes into the query.
                        return yoksay(Api::ynMenu("liste", Json{{"x", 1}}));
                    },
                    "GET", "yonetim_menu.php", "islem=liste", ""},
        IstekDurumu{"ynMenu urun_ekle",
                    [] {
                        // Other operations POST an object that starts with "islem" and continues
                        // with the payload's keys in their own order.
                        return yoksay(
                            Api::ynMenu("urun_ekle", Json::parse(R"({"kategori_id":2,"ad":"Cay","fiyat":15.0})")));
                    },
                    "POST", "yonetim_menu.php", "", R"({"islem":"urun_ekle","kategori_id":2,"ad":"Cay","fiyat":15.0})"},
        IstekDurumu{"ynPersonel sil",
                    [] {
                        return yoksay(Api::ynPersonel("sil", Json{{"id", 4}}));
                    },
                    "POST", "yonetim_personel.php", "", R"({"islem":"sil","id":4})"},
        IstekDurumu{"ynMasa liste", [] { return yoksay(Api::ynMasa("liste")); }, "GET", "yonetim_masa.php",
                    "islem=liste", ""},
        IstekDurumu{"ynStok dusuk", [] { return yoksay(Api::ynStok("dusuk")); }, "GET", "yonetim_stok.php",
                    "islem=dusuk", ""},
        IstekDurumu{
            "ynStok hareket",
            [] {
                // Unlike "dusuk", "hareket" carries a payload, so it goes as a POST body with
                // islem first.
                return yoksay(Api::ynStok("hareket", Json::parse(R"({"hammadde_id":3,"tip":"giris","miktar":2.5})")));
            },
            "POST", "yonetim_stok.php", "", R"({"islem":"hareket","hammadde_id":3,"tip":"giris","miktar":2.5})"},
        IstekDurumu{"ynMagaza dusuk is a POST", [] { return yoksay(Api::ynMagaza("dusuk")); }, "POST",
                    "yonetim_magaza.php", "", R"({"islem":"dusuk"})"},
        IstekDurumu{"ynRapor", [] { return yoksay(Api::ynRapor("2026-12-01", "2026-12-16")); }, "GET",
                    "yonetim_rapor.php", "bas=2026-12-01&bit=2026-12-16", ""},
        IstekDurumu{"ynRecete", [] { return yoksay(Api::ynRecete(21)); }, "GET", "yonetim_stok.php",
                    "islem=recete&urun=21", ""},
        IstekDurumu{"zRaporOnizle", [] { return yoksay(Api::zRaporOnizle()); }, "GET", "z_rapor.php", "islem=onizle",
                    ""},
        IstekDurumu{"zRaporAl", [] { return yoksay(Api::zRaporAl()); }, "POST", "z_rapor.php", "islem=al", "{}"},
        IstekDurumu{"menuAyar", [] { return yoksay(Api::menuAyar()); }, "GET", "menu_ayar.php", "", ""},
        IstekDurumu{"menuAyarKaydet",
                    [] {
                        // menuAyarKaydet sends the given object unchanged, with no islem key
                        // added.
                        return yoksay(Api::menuAyarKaydet(Json{{"tema", "koyu"}}));
                    },
                    "POST", "menu_ayar.php", "", R"({"tema":"koyu"})"},
        IstekDurumu{"topluUrunYukle", [] { return yoksay(Api::topluUrunYukle(Json::parse(R"([["Cay","15"]])"))); },
                    "POST", "toplu_urun.php", "islem=yukle", R"({"satirlar":[["Cay","15"]]})"}),
    [](const testing::TestParamInfo<IstekDurumu>& i) {
        // gtest names allow only letters, digits and '_', so "kismiOdeme bolusme" becomes
        // "kismiOdeme_bolusme"; the unsigned char cast keeps isalnum defined for bytes above 127.
        std::string ad = i.param.ad;
        for (char& c : ad)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return ad;
    });

// ---- headers ------------------------------------------------------------------------------

TEST_F(ApiTest, TokenYokkenYalnizIcerikTipi) {
    // No girisYap call, so no token is held.
    servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
    calistir(Api::masalar());
    const auto istek = servis->son("masalar.php");
    EXPECT_EQ(istek.baslik("Content-Type"), "application/json");
    // Without a token, Authorization is left out entirely, whereas resimYukle still sends "Bearer
    // " (see ResimYuklemeTekParca).
    EXPECT_FALSE(istek.baslikVar("Authorization"));
    EXPECT_FALSE(istek.baslikVar("Cookie"));
}

TEST_F(ApiTest, TokenVarkenBearer) {
    girisYap(Json::object(), "abc.def");
    servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
    calistir(Api::masalar());
    EXPECT_EQ(servis->son("masalar.php").baslik("Authorization"), "Bearer abc.def");
}

// Even with a token held, login goes out without Authorization.
TEST_F(ApiTest, GirisAsla_AuthorizationGondermez) {
    girisYap(Json::object(), "eski-token");
    servis->post("login.php", {{"ok", false}, {"hata", "Hatali sifre"}});
    const Json yanit = calistir(Api::login(" ahmet ", " s1 "));
    const auto istek = servis->son("login.php");
    EXPECT_FALSE(istek.baslikVar("Authorization"));
    EXPECT_EQ(istek.baslik("Content-Type"), "application/json");
    // The client sends what it is given; trimming is the login screen's job.
    EXPECT_EQ(istek.govde, R"({"kullanici_adi":" ahmet ","sifre":" s1 ","cihaz":"windows-kasa"})");
    // A refused login comes back as the envelope instead of throwing, so its hata text can be
    // read.
    EXPECT_EQ(yanit["hata"], "Hatali sifre");
}

// The second request is the one checked, because a cookie could only be sent back after the first
// answer set it.
TEST_F(ApiTest, CerezSaklanmaz) {
    SahteServis::Cevap c;
    c.govde = R"({"ok":true,"masalar":[]})";
    // The CRLF inside the content type ends that header, so the answer carries an extra Set-Cookie
    // line.
    c.icerikTipi = "application/json\r\nSet-Cookie: oturum=gizli; Path=/";
    servis->cevapla("GET", "masalar.php", {c});
    calistir(Api::masalar());
    calistir(Api::masalar());
    EXPECT_FALSE(servis->istekler("masalar.php").last().baslikVar("Cookie"));
}

// ---- envelope and lists ---------------------------------------------------------------------

struct ListeDurumu {
    const char* ad;
    const char* govde;
    // Any other value is the number of list elements expected.
    int beklenenUzunluk;  // -1: ServisHatasi
};
void PrintTo(const ListeDurumu& d, std::ostream* os) {
    *os << d.ad;
}

class MasalarZarfTest : public ApiTest, public testing::WithParamInterface<ListeDurumu> {};

// masalar returns the list only when ok is the boolean true; 1, "true", a missing ok or false all
// give an empty list. With ok true, a missing or null list throws, and so do a body that is not
// JSON and a top-level array.
TEST_P(MasalarZarfTest, ListeKurali) {
    SahteServis::Cevap c;
    c.govde = GetParam().govde;
    servis->cevapla("GET", "masalar.php", {c});
    if (GetParam().beklenenUzunluk < 0) {
        EXPECT_THROW(calistir(Api::masalar()), ServisHatasi);
    } else {
        EXPECT_EQ(static_cast<int>(calistir(Api::masalar()).size()), GetParam().beklenenUzunluk);
    }
}

INSTANTIATE_TEST_SUITE_P(Tablo, MasalarZarfTest,
                         testing::Values(ListeDurumu{"ok true", R"({"ok":true,"masalar":[{"id":1},{"id":2}]})", 2},
                                         ListeDurumu{"ok number 1", R"({"ok":1,"masalar":[{"id":1}]})", 0},
                                         ListeDurumu{"ok text", R"({"ok":"true","masalar":[{"id":1}]})", 0},
                                         ListeDurumu{"ok missing", R"({"masalar":[{"id":1}]})", 0},
                                         ListeDurumu{"refusal", R"({"ok":false,"hata":"Oturum gecersiz"})", 0},
                                         ListeDurumu{"ok true without list", R"({"ok":true})", -1},
                                         ListeDurumu{"ok true list null", R"({"ok":true,"masalar":null})", -1},
                                         ListeDurumu{"not JSON", "<html>bakim</html>", -1},
                                         ListeDurumu{"array answer", R"([1,2])", -1}));

// Unlike masalar, cagrilar treats a missing or null list under ok true as an empty list instead of
// throwing.
TEST_F(ApiTest, CagrilarEksikListeyiBosSayar) {
    servis->get("cagri_liste.php", {{"ok", true}});
    EXPECT_TRUE(calistir(Api::cagrilar()).empty());
    servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", nullptr}});
    EXPECT_TRUE(calistir(Api::cagrilar()).empty());
}

// An HTTP error status does not throw: with 500 and with 401, adisyon still returns the parsed
// envelope.
TEST_F(ApiTest, TumYanitHataDurumundaDaCozulur) {
    SahteServis::Cevap c;
    c.durum = 500;
    c.govde = R"({"ok":false,"hata":"Sunucu hatasi"})";
    servis->cevapla("GET", "adisyon.php", {c});
    const Json yanit = calistir(Api::adisyon(3));
    EXPECT_EQ(yanit["hata"], "Sunucu hatasi");
    c.durum = 401;
    servis->cevapla("GET", "adisyon.php", {c});
    EXPECT_EQ(calistir(Api::adisyon(3))["ok"], false);
}

// Transport failures all throw: a dropped connection, a body that is not JSON ("ok"), valid JSON
// that is not an object ("[]"), and a closed port.
TEST_F(ApiTest, IletimHatalariServisHatasiAtar) {
    SahteServis::Cevap kopuk;
    kopuk.kopar = true;
    servis->cevapla("GET", "adisyon.php", {kopuk});
    EXPECT_THROW(calistir(Api::adisyon(1)), ServisHatasi);

    SahteServis::Cevap metin;
    metin.govde = "ok";
    servis->cevapla("GET", "adisyon.php", {metin});
    EXPECT_THROW(calistir(Api::adisyon(1)), ServisHatasi);

    SahteServis::Cevap dizi;
    // Valid JSON, but the envelope must be an object.
    dizi.govde = "[]";
    servis->cevapla("GET", "adisyon.php", {dizi});
    EXPECT_THROW(calistir(Api::adisyon(1)), ServisHatasi);

    // Nobody listens on the port any more.
    const QString eski = servis->origin();
    // Destroying the fake service closes its port.
    servis.reset();
    // originAyarla returns an empty optional when it accepts an origin (see ApiOrigin), so
    // ASSERT_FALSE checks acceptance.
    ASSERT_FALSE(Api::originAyarla(eski));
    EXPECT_THROW(calistir(Api::masalar()), ServisHatasi);
    // cagriGordum ignores the answer body, yet it still throws when no connection can be made.
    EXPECT_THROW(calistir(Api::cagriGordum(1)), ServisHatasi);
}

// These two calls do not read the answer, so a body that is not JSON does not throw, unlike
// adisyon above.
TEST_F(ApiTest, SonucsuzIslemlerCevabaBakmaz) {
    SahteServis::Cevap c;
    c.govde = "not json at all";
    servis->cevapla("POST", "cagri_gordum.php", {c});
    servis->cevapla("POST", "mutfak_durum.php", {c});
    EXPECT_NO_THROW(calistir(Api::cagriGordum(1)));
    EXPECT_NO_THROW(calistir(Api::mutfakDurum(1, "hazirlaniyor")));
}

// ---- charset rule -------------------------------------------------------------------------------

struct KarakterDurumu {
    const char* icerikTipi;
    // Raw body bytes, decoded according to icerikTipi.
    QByteArray govde;
    const char16_t* beklenen;
};
void PrintTo(const KarakterDurumu& d, std::ostream* os) {
    *os << d.icerikTipi;
}

// No fixture: http::coz depends only on the header value and the bytes.
class KarakterSetiTest : public testing::TestWithParam<KarakterDurumu> {};

TEST_P(KarakterSetiTest, Cozum) {
    EXPECT_EQ(http::coz(GetParam().icerikTipi, GetParam().govde), QString::fromUtf16(GetParam().beklenen));
}

// The two bytes decode to one ü only under UTF-8. That happens for application/json without a
// charset or with utf-8, matched case-insensitively and with the quotes removed. Under iso-8859-1
// a single byte gives ü. text/plain, an empty type and an unknown charset all decode byte by byte,
// giving two characters.
INSTANTIATE_TEST_SUITE_P(
    Tablo, KarakterSetiTest,
    testing::Values(KarakterDurumu{"application/json", "\xC3\xBC", u"ü"},
                    KarakterDurumu{"application/json; charset=utf-8", "\xC3\xBC", u"ü"},
                    KarakterDurumu{"Application/JSON; Charset=\"UTF-8\"", "\xC3\xBC", u"ü"},
                    KarakterDurumu{"application/json; charset=iso-8859-1", "\xFC", u"ü"},
                    KarakterDurumu{"text/plain", "\xC3\xBC", u"Ã¼"}, KarakterDurumu{"", "\xC3\xBC", u"Ã¼"},
                    KarakterDurumu{"application/json; charset=bilinmeyen-kodlama", "\xC3\xBC", u"Ã¼"}));

// End to end: the Latin-1 body is decoded before JSON parsing, so the error text reaches the
// caller intact.
TEST_F(ApiTest, Latin1YanitMetniDogruOkunur) {
    SahteServis::Cevap c;
    c.icerikTipi = "application/json; charset=iso-8859-1";
    c.govde = "{\"ok\":false,\"hata\":\"M\xFC\x73teri yok\"}";
    servis->cevapla("POST", "musteri_bul.php", {c});
    EXPECT_EQ(calistir(Api::musteriBul("0532"))["hata"], "Müsteri yok");
}

// ---- version check ---------------------------------------------------------------------------------

TEST_F(ApiTest, SurumKontrolKosullari) {
    struct D {
        const char* govde;
        bool cevapVar;
    };
    const D durumlar[] = {
        {R"({"ok":true,"surum_kodu":1})", false},   {R"({"ok":true,"surum_kodu":2,"surum":"1.1"})", true},
        {R"({"ok":true,"surum_kodu":1.5})", true},  {R"({"ok":true})", false},
        {R"({"ok":true,"surum_kodu":"5"})", false}, {R"({"ok":false,"surum_kodu":5})", false},
        {R"({"ok":1,"surum_kodu":5})", false},      {"bakimda", false},
    };
    for (const D& d : durumlar) {
        SahteServis::Cevap c;
        c.govde = d.govde;
        servis->cevapla("GET", "surum.php", {c});
        EXPECT_EQ(calistir(Api::surumKontrol()).has_value(), d.cevapVar) << d.govde;
    }
    girisYap();  // a token is held, yet the check sends no header of its own
    servis->get("surum.php", {{"ok", true}, {"surum_kodu", 1}});
    calistir(Api::surumKontrol());
    const auto istek = servis->son("surum.php");
    EXPECT_EQ(istek.sorgu, "platform=windows");
    EXPECT_FALSE(istek.baslikVar("Authorization"));
    // Unlike other GETs, which carry application/json, the version check sends no Content-Type
    // either.
    EXPECT_FALSE(istek.baslikVar("Content-Type"));
}

// The third argument delays the answer. The version check gives up on a 7000 ms answer, while
// masalar still waits out a 6500 ms one.
TEST_F(ApiTest, SurumKontrolAltiSaniyedeVazgecer) {
    servis->get("surum.php", {{"ok", true}, {"surum_kodu", 9}}, 7000);
    EXPECT_FALSE(calistir(Api::surumKontrol()).has_value());
    // Other requests have no limit: a slow answer still arrives.
    servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array({1})}}, 6500);
    EXPECT_EQ(calistir(Api::masalar()).size(), 1u);
}

// With no service at all, the check ends quietly with no result.
TEST_F(ApiTest, SurumKontrolBaglantiYokkenSessiz) {
    servis.reset();
    EXPECT_FALSE(calistir(Api::surumKontrol()).has_value());
}

// ---- picture upload ---------------------------------------------------------------------------------

TEST_F(ApiTest, ResimYuklemeTekParca) {
    QFile f(yol("kahve fotografi.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given explicitly because the bytes contain a zero byte, which would end a
    // plain C string.
    f.write(QByteArray("\x89PNG\x00\x01\xFF", 7));
    f.close();
    servis->post("resim_yukle.php", {{"ok", true}});
    calistir(Api::resimYukle(f.fileName(), "urun", 42));
    auto istek = servis->son("resim_yukle.php");
    EXPECT_EQ(istek.sorgu, "tip=urun&id=42");
    EXPECT_EQ(istek.baslik("Authorization"), "Bearer ");  // no token: the header still goes
    const QByteArray tur = istek.baslik("Content-Type");
    ASSERT_TRUE(tur.startsWith("multipart/form-data; boundary=")) << tur.toStdString();
    // The body uses the boundary from the header, prefixed with "--" and without quotes.
    const QByteArray sinir = "--" + tur.mid(tur.indexOf("boundary=") + 9).replace("\"", "");
    EXPECT_EQ(istek.govde.count(sinir), 2);  // one part, then the closing boundary
    EXPECT_TRUE(istek.govde.contains("name=\"resim\"; filename=\"kahve fotografi.png\""));
    EXPECT_TRUE(istek.govde.contains("Content-Type: application/octet-stream"));
    // Length 13 for the same zero byte; the file bytes must sit between the blank line after the
    // part headers and the CRLF before the closing boundary.
    EXPECT_TRUE(istek.govde.contains(QByteArray("\r\n\r\n\x89PNG\x00\x01\xFF\r\n", 13)));

    girisYap(Json::object(), "t1");
    servis->post("resim_yukle.php", {{"ok", true}});
    // Without an id argument, the query carries only tip.
    calistir(Api::resimYukle(f.fileName(), "kapak"));
    istek = servis->son("resim_yukle.php");
    EXPECT_EQ(istek.sorgu, "tip=kapak");
    EXPECT_EQ(istek.baslik("Authorization"), "Bearer t1");
}

// ---- origin and TLS -------------------------------------------------------------------------------------

TEST(ApiOrigin, YalnizGeriDonusteSifresizHttp) {
    struct D {
        const char* origin;
        bool kabul;
    };
    const D durumlar[] = {
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:9000", true},
        {"http://127.0.0.2", true},
        {"http://127.1:8080", true},
        {"http://LocalHost", true},
        {"http://[::ffff:127.0.0.1]", true},
        {"http://127.0.0.1.ornek.com", false},
        {"http://127.256.0.1", false},
        {"http://0.0.0.0", false},
        {"http://[::2]", false},
        {"https://servis.ornek.com", true},
        {"https://10.0.0.5:8443/", true},
        {"http://192.168.1.20", false},
        {"http://servis.ornek.com", false},
        {"http://localhost.ornek.com", false},
        {"ftp://127.0.0.1", false},
        {"https://servis.ornek.com/api", false},
        {"servis", false},
    };
    // The origin is shared by every test in the process, so it is restored after the loop.
    const QString onceki = Api::origin();
    for (const D& d : durumlar) EXPECT_EQ(!Api::originAyarla(d.origin).has_value(), d.kabul) << d.origin;
    ASSERT_FALSE(Api::originAyarla("https://10.0.0.5:8443/"));
    // The trailing slash is dropped from the stored origin.
    EXPECT_EQ(Api::origin(), "https://10.0.0.5:8443");
    Api::originAyarla(onceki);
}

// The loopback rule is written without the network library (which the till loads only at its first
// request); it must agree with QHostAddress on every host QUrl can give.
TEST(ApiOrigin, GeriDonusKuraliQHostAddressIleAyni) {
    // Includes the decimal, hex and octal IPv4 spellings that QUrl rewrites, IPv6-mapped and
    // compatible forms, and non-loopback neighbours on either side of 127/8.
    const char* adresler[] = {
        "http://127.0.0.1",   "http://127.1",          "http://2130706433",      "http://0x7f.0.0.1",
        "http://0177.0.0.1",  "http://127.255.255.254", "http://128.0.0.1",       "http://126.255.255.255",
        "http://0.0.0.0",     "http://10.0.0.5",       "http://[::1]",           "http://[0:0:0:0:0:0:0:1]",
        "http://[::2]",       "http://[::ffff:127.0.0.1]", "http://[::FFFF:7f00:1]", "http://[::ffff:10.0.0.1]",
        "http://[::127.0.0.1]", "http://[fe80::1]",    "http://127.256.0.1",     "http://127.0.0.1.ornek.com",
    };
    for (const char* a : adresler) {
        const QUrl url(QString::fromLatin1(a), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << a;
        // QHostAddress is null for a host that is a name, such as the .ornek.com one, so the
        // expected value there is false.
        const QHostAddress ip(url.host());
        EXPECT_EQ(http::geriDonusAdi(url.host()), !ip.isNull() && ip.isLoopback()) << a << " -> " << url.host().toStdString();
    }
}

// The TLS fake uses a certificate made for this test. It is refused until its CA is loaded, and
// refused again once the loaded set is replaced by an empty one.
TEST_F(ApiTest, HttpsSertifikaDogrulanir) {
    const auto s = test::sertifikaUret(m_dizin.path());
    SahteServis tls(s.sertifika, s.anahtar);
    tls.get("masalar.php", {{"ok", true}, {"masalar", Json::array({1, 2, 3})}});
    ASSERT_FALSE(Api::originAyarla(tls.origin()));
    // An empty path loads nothing and returns the count 0.
    EXPECT_EQ(http::ekSertifikalar(QString()), 0);
    EXPECT_THROW(calistir(Api::masalar()), ServisHatasi);  // unknown CA: refused
    EXPECT_EQ(http::ekSertifikalar(s.ca), 1);
    EXPECT_EQ(calistir(Api::masalar()).size(), 3u);
    // Each call replaces the earlier set: after loading 0 certificates from a missing file, the CA
    // loaded before is no longer trusted.
    EXPECT_EQ(http::ekSertifikalar(m_dizin.path() + "/yok.pem"), 0);
    EXPECT_THROW(calistir(Api::masalar()), ServisHatasi);  // a file without certificates trusts none
    // Clears the extra certificates so that later tests start without them.
    http::ekSertifikalar(QString());
}
