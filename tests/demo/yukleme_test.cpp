// Picture uploads: size limit, extension whitelist, content check, generated names, the quota; and the
// serving of what was stored.
#include "demo_ortami.h"

#include "demo/resimler.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <fstream>
#include <iterator>
#include <regex>

namespace demo::test {
namespace {

namespace fs = std::filesystem;

const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(64, '\x01');
const std::string kJpg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\x02');
const std::string kWebp = std::string("RIFF\x10\x00\x00\x00WEBPVP8 ", 16) + std::string(32, '\x03');
constexpr size_t kBesMb = 5 * 1024 * 1024;

std::vector<fs::path> dosyalar(const fs::path& dizin) {
    std::vector<fs::path> sonuc;
    if (!fs::exists(dizin)) return sonuc;
    for (const auto& e : fs::recursive_directory_iterator(dizin)) sonuc.push_back(e.path());
    return sonuc;
}

// A symbolic link at `yer` to the file `hedef`. libstdc++ makes none on Windows; there it is the system's
// own call, which fails without the privilege to make links (or developer mode), and which wine answers
// with success making nothing: false unless a link is there.
bool bagOlustur(const fs::path& hedef, const fs::path& yer) {
#ifdef _WIN32
    constexpr DWORD kAyricaliksiz = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (!CreateSymbolicLinkW(yer.c_str(), hedef.c_str(), kAyricaliksiz)) return false;
    const DWORD nitelik = GetFileAttributesW(yer.c_str());
    return nitelik != INVALID_FILE_ATTRIBUTES && (nitelik & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    fs::create_symlink(hedef, yer);
    return true;
#endif
}

std::string oku(const fs::path& yol) {
    std::ifstream in(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Yukleme : public DemoOrtami {};

TEST_F(Yukleme, UrunResmiUretilenAdlaSaklanirVeSunulur) {
    const int64_t urun = urunId("Kunefe");
    const Cevap c = yukle("/api/v1/resim_yukle.php?tip=urun&id=" + std::to_string(urun), "../../kunefe foto.PNG", kPng,
                          token("sahip"));
    ASSERT_TRUE(c.ok()) << c.ham;
    const std::string url = c.govde["url"];
    EXPECT_TRUE(std::regex_match(url, std::regex("/yuklemeler/urun_[0-9a-f]{32}\\.png"))) << url;

    const auto yuklenen = dosyalar(yuklemeYolu());
    ASSERT_EQ(yuklenen.size(), 1u);
    EXPECT_EQ("/yuklemeler/" + yuklenen[0].filename().string(), url);
    EXPECT_EQ(oku(yuklenen[0]), kPng);
    // Nothing was written where the client's name pointed.
    EXPECT_FALSE(fs::exists(m_dizin->yol().parent_path() / "kunefe foto.PNG"));

    const auto r = m_istemci->Get(url);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, kPng);

    const Json liste = sahipGet("/api/v1/menu.php")["kategoriler"];
    for (const Json& k : liste) {
        for (const Json& u : k["urunler"]) {
            if (u["id"] == urun) {
                EXPECT_EQ(u["resim"], url);
            }
        }
    }
}

// Where each kind of picture shows: a product in the menu, a store item in the store list, the logo
// and the cover in the QR menu settings.
struct ResimTuru {
    const char* tip;
};

void PrintTo(const ResimTuru& d, std::ostream* os) {
    *os << d.tip;
}

class ResimDegisir : public Yukleme, public ::testing::WithParamInterface<ResimTuru> {
protected:
    std::string sorgu() {
        const std::string tip = GetParam().tip;
        if (tip == "urun") return "tip=urun&id=" + std::to_string(urunId("Kunefe"));
        if (tip == "magaza") return "tip=magaza&id=" + magazaUrunu()["id"].dump();
        return "tip=" + tip;
    }
    Json magazaUrunu() {
        const Json liste = sahipGet("/api/v1/yonetim_magaza.php?islem=liste");
        return liste["urunler"][0];
    }
    Json gosterilen() {
        const std::string tip = GetParam().tip;
        if (tip == "magaza") return magazaUrunu()["resim"];
        if (tip == "logo" || tip == "kapak") return sahipGet("/api/v1/menu_ayar.php")["ayar"][tip];
        const Json menu = sahipGet("/api/v1/menu.php");
        for (const Json& k : menu["kategoriler"]) {
            for (const Json& u : k["urunler"]) {
                if (u["ad"] == "Kunefe") return u["resim"];
            }
        }
        return Json();
    }
};

// A new picture replaces the old one and its file; a refused upload keeps what was there.
TEST_P(ResimDegisir, YeniResimEskisininYerineGecer) {
    const std::string yol = "/api/v1/resim_yukle.php?" + sorgu();
    const Cevap ilk = yukle(yol, "ilk.png", kPng, token("sahip"));
    ASSERT_TRUE(ilk.ok()) << ilk.ham;
    EXPECT_TRUE(std::regex_match(ilk.govde["url"].get<std::string>(),
                                 std::regex("/yuklemeler/" + std::string(GetParam().tip) + "_[0-9a-f]{32}\\.png")));
    EXPECT_EQ(gosterilen(), ilk.govde["url"]);
    const Cevap ikinci = yukle(yol, "ikinci.jpg", kJpg, token("sahip"));
    ASSERT_TRUE(ikinci.ok()) << ikinci.ham;
    const auto kalan = dosyalar(yuklemeYolu());
    ASSERT_EQ(kalan.size(), 1u);
    EXPECT_EQ("/yuklemeler/" + kalan[0].filename().string(), ikinci.govde["url"]);
    EXPECT_EQ(m_istemci->Get(ilk.govde["url"].get<std::string>())->status, 404);
    EXPECT_EQ(gosterilen(), ikinci.govde["url"]);

    EXPECT_FALSE(yukle(yol, "bozuk.png", kJpg, token("sahip")).ok());
    EXPECT_EQ(dosyalar(yuklemeYolu()), kalan);
    EXPECT_EQ(gosterilen(), ikinci.govde["url"]);
}

INSTANTIATE_TEST_SUITE_P(Turler, ResimDegisir,
                         ::testing::Values(ResimTuru{"urun"}, ResimTuru{"magaza"}, ResimTuru{"logo"},
                                           ResimTuru{"kapak"}),
                         [](const auto& bilgi) { return std::string(bilgi.param.tip); });

TEST_F(Yukleme, SilinenMagazaUrunununResmiKalkar) {
    const Json liste = sahipGet("/api/v1/yonetim_magaza.php?islem=liste");
    const Json id = liste["urunler"][1]["id"];
    ASSERT_TRUE(yukle("/api/v1/resim_yukle.php?tip=magaza&id=" + id.dump(), "tisort.webp", kWebp, token("sahip")).ok());
    ASSERT_EQ(dosyalar(yuklemeYolu()).size(), 1u);
    sahipPost("/api/v1/yonetim_magaza.php", {{"islem", "sil"}, {"id", id}});
    EXPECT_TRUE(dosyalar(yuklemeYolu()).empty());
}

TEST_F(Yukleme, SilinenUrunResmiReddedilirResmiKalkar) {
    const int64_t urun = urunId("Lahmacun");
    const std::string yol = "/api/v1/resim_yukle.php?tip=urun&id=" + std::to_string(urun);
    ASSERT_TRUE(yukle(yol, "lahmacun.png", kPng, token("sahip")).ok());
    sahipPost("/api/v1/yonetim_menu.php", {{"islem", "urun_sil"}, {"id", urun}});
    EXPECT_TRUE(dosyalar(yuklemeYolu()).empty());
    const Cevap c = yukle(yol, "lahmacun.png", kPng, token("sahip"));
    EXPECT_EQ(c.hata(), "Urun bulunamadi");
    EXPECT_TRUE(dosyalar(yuklemeYolu()).empty());
}

TEST_F(Yukleme, IzinliTurlerinHepsiKabulEdilir) {
    struct Dosya {
        const char* ad;
        const std::string& icerik;
        const char* uzanti;
    };
    for (const Dosya& d :
         {Dosya{"logo.jpg", kJpg, ".jpg"}, Dosya{"logo.JPEG", kJpg, ".jpg"}, Dosya{"kapak.webp", kWebp, ".webp"}}) {
        const Cevap c = yukle("/api/v1/resim_yukle.php?tip=logo", d.ad, d.icerik, token("sahip"));
        ASSERT_TRUE(c.ok()) << d.ad << ": " << c.ham;
        EXPECT_TRUE(c.govde["url"].get<std::string>().ends_with(d.uzanti)) << c.ham;
    }
    // Exactly 5 MB is still accepted.
    const std::string buyuk = kPng + std::string(kBesMb - kPng.size(), '\0');
    EXPECT_TRUE(yukle("/api/v1/resim_yukle.php?tip=kapak", "kapak.png", buyuk, token("sahip")).ok());
    // Each logo replaced the one before: one logo and one cover are left.
    EXPECT_EQ(dosyalar(yuklemeYolu()).size(), 2u);
}

struct YuklemeReddi {
    const char* ad;
    const char* sorgu;  // after resim_yukle.php?
    const char* dosyaAdi;
    std::string icerik;
    const char* kullanici;
};

void PrintTo(const YuklemeReddi& d, std::ostream* os) {
    *os << d.ad;
}

class YuklemeReddedilir : public DemoOrtami, public ::testing::WithParamInterface<YuklemeReddi> {};

TEST_P(YuklemeReddedilir, DosyaYazilmazKayitDegismez) {
    const YuklemeReddi& y = GetParam();
    std::string sorgu = y.sorgu;
    const auto p = sorgu.find("{URUN}");
    if (p != std::string::npos) sorgu.replace(p, 6, std::to_string(urunId("Kunefe")));
    const std::string t = token(y.kullanici);
    const std::string once = dokum();
    const Cevap c = yukle("/api/v1/resim_yukle.php?" + sorgu, y.dosyaAdi, y.icerik, t);
    EXPECT_FALSE(c.ok()) << c.ham;
    EXPECT_FALSE(c.hata().empty());
    EXPECT_TRUE(dosyalar(yuklemeYolu()).empty());
    EXPECT_EQ(dokum(), once);
}

INSTANTIATE_TEST_SUITE_P(
    Kurallar, YuklemeReddedilir,
    ::testing::Values(YuklemeReddi{"CokBuyuk", "tip=kapak", "kapak.png",
                                   kPng + std::string(kBesMb - kPng.size() + 1, '\0'), "sahip"},
                      YuklemeReddi{"GifUzantisi", "tip=logo", "logo.gif", "GIF89a" + std::string(32, '\0'), "sahip"},
                      YuklemeReddi{"ProgramUzantisi", "tip=logo", "logo.png.exe", kPng, "sahip"},
                      YuklemeReddi{"UzantisizAd", "tip=logo", "logo", kPng, "sahip"},
                      YuklemeReddi{"IcerikUzantiylaUyusmaz", "tip=logo", "logo.png", kJpg, "sahip"},
                      YuklemeReddi{"BosDosya", "tip=logo", "logo.png", "", "sahip"},
                      YuklemeReddi{"GecersizTip", "tip=belge", "logo.png", kPng, "sahip"},
                      YuklemeReddi{"TipYok", "", "logo.png", kPng, "sahip"},
                      YuklemeReddi{"UrunIdYok", "tip=urun", "urun.png", kPng, "sahip"},
                      YuklemeReddi{"BilinmeyenUrun", "tip=urun&id=99999", "urun.png", kPng, "sahip"},
                      YuklemeReddi{"BilinmeyenMagazaUrunu", "tip=magaza&id=99999", "bardak.png", kPng, "sahip"},
                      YuklemeReddi{"MagazaIdYok", "tip=magaza", "bardak.png", kPng, "sahip"},
                      YuklemeReddi{"LogoIdli", "tip=logo&id=1", "logo.png", kPng, "sahip"},
                      YuklemeReddi{"IdMetin", "tip=urun&id=abc", "urun.png", kPng, "sahip"},
                      YuklemeReddi{"MenuYetkisiYok", "tip=urun&id={URUN}", "urun.png", kPng, "kasiyer"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST_F(Yukleme, DosyaAlaniOlmayanIstekReddedilir) {
    const std::string once = dokum();
    const httplib::MultipartFormDataItems parcalar = {{"baska", kPng, "logo.png", "application/octet-stream"}};
    httplib::Headers h = {{"Authorization", "Bearer " + token("sahip")}};
    const auto r = m_istemci->Post("/api/v1/resim_yukle.php?tip=logo", h, parcalar);
    ASSERT_TRUE(r);
    const Json govde = Json::parse(r->body, nullptr, false);
    EXPECT_EQ(govde["ok"], false);
    EXPECT_EQ(govde["hata"], "Resim dosyasi yok");
    EXPECT_TRUE(dosyalar(yuklemeYolu()).empty());
    EXPECT_EQ(dokum(), once);
}

// The total of the stored pictures stays within the quota; a replaced picture no longer counts, and a
// refused upload changes nothing.
TEST_F(Yukleme, KotaAsilamazDegisenResimSayilmaz) {
    Secenekler s = varsayilanSecenekler();
    s.yuklemeKotasi = 2 * static_cast<int64_t>(kPng.size()) + 16;
    yenidenBaslat(s);
    auto png = [](size_t boyut) { return kPng + std::string(boyut - kPng.size(), '\x04'); };
    struct Adim {
        const char* sorgu;
        size_t boyut;
        bool kabul;
    };
    const Adim adimlar[] = {
        {"tip=logo", kPng.size(), true},
        {"tip=kapak", kPng.size(), true},
        {"tip=urun&id={URUN}", kPng.size(), false},  // a third would pass the quota
        {"tip=logo", kPng.size() + 16, true},        // the old logo no longer counts: exactly the quota
        {"tip=logo", kPng.size() + 17, false},
    };
    for (const Adim& a : adimlar) {
        std::string sorgu = a.sorgu;
        const auto p = sorgu.find("{URUN}");
        if (p != std::string::npos) sorgu.replace(p, 6, std::to_string(urunId("Kunefe")));
        const std::string once = dokum();
        const auto dosyalarOnce = dosyalar(yuklemeYolu());
        const Cevap c = yukle("/api/v1/resim_yukle.php?" + sorgu, "resim.png", png(a.boyut), token("sahip"));
        SCOPED_TRACE(sorgu + " " + std::to_string(a.boyut));
        EXPECT_EQ(c.ok(), a.kabul) << c.ham;
        if (a.kabul) continue;
        EXPECT_EQ(c.durum, 413);
        EXPECT_EQ(c.hata(), "Yukleme kotasi doldu");
        EXPECT_EQ(dokum(), once);
        EXPECT_EQ(dosyalar(yuklemeYolu()), dosyalarOnce);
    }
    // The logo left is the one of exactly the quota's room.
    const std::string logo = sahipGet("/api/v1/menu_ayar.php")["ayar"]["logo"];
    EXPECT_EQ(oku(yuklemeYolu() / logo.substr(std::string("/yuklemeler/").size())), png(kPng.size() + 16));
}

TEST(ResimAdi, YalnizcaYuklemeninUrettigiBicim) {
    const std::string h = "0123456789abcdef0123456789abcdef";
    const std::pair<std::string, bool> durumlar[] = {
        {"urun_" + h + ".jpg", true},
        {"magaza_" + h + ".png", true},
        {"logo_" + h + ".webp", true},
        {"kapak_" + h + ".jpg", true},
        {"", false},
        {"urun_" + h + ".jpeg", false},
        {"urun_" + h + ".JPG", false},
        {"urun_0123456789ABCDEF0123456789abcdef.jpg", false},
        {"urun_0123456789abcdeg0123456789abcdef.jpg", false},
        {"urun_" + h.substr(1) + ".jpg", false},
        {"urun_" + h + "0.jpg", false},
        {"urun_" + h + ".jpg.part", false},
        {"urun_" + h + ".", false},
        {"urun_" + h, false},
        {"../urun_" + h + ".jpg", false},
        {"urun_" + h + ".jpg/..", false},
        {"belge_" + h + ".jpg", false},
        {"urun-" + h + ".jpg", false},
        {"urun__" + h + ".jpg", false},
    };
    for (const auto& [ad, beklenen] : durumlar) EXPECT_EQ(resim::uretilmisAd(ad), beklenen) << ad;
}

// What the uploads folder holds under the requested name, and what is asked for.
enum class Koyulan { Hicbir, Dosya, Bag, Dizin };

struct ResimIstegi {
    const char* ad;
    const char* yol;  // after /yuklemeler/
    Koyulan koyulan;
    const char* dosyaAdi;  // what is put into the uploads folder
    size_t boyut;
    const char* tur;  // nullptr: not served
};

void PrintTo(const ResimIstegi& d, std::ostream* os) {
    *os << d.ad;
}

class ResimSunulur : public DemoOrtami, public ::testing::WithParamInterface<ResimIstegi> {};

TEST_P(ResimSunulur, YalnizcaUretilmisAdliDuzDosya) {
    const ResimIstegi& d = GetParam();
    const fs::path yer = yuklemeYolu() / d.dosyaAdi;
    const std::string icerik = kJpg + std::string(d.boyut > kJpg.size() ? d.boyut - kJpg.size() : 0, '\x05');
    if (d.koyulan == Koyulan::Dosya) std::ofstream(yer, std::ios::binary) << icerik;
    if (d.koyulan == Koyulan::Bag && !bagOlustur(veritabaniYolu(), yer)) GTEST_SKIP() << "no link can be made here";
    if (d.koyulan == Koyulan::Dizin) fs::create_directory(yer);

    // Sent as written: no client tidies the path first.
    HamBaglanti b(m_servis->port());
    ASSERT_TRUE(b.gonder("GET /yuklemeler/" + std::string(d.yol) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const auto cevaplar = HamBaglanti::cevaplar(b.oku(1, std::chrono::seconds(30)));
    ASSERT_EQ(cevaplar.size(), 1u);
    const Cevap& c = cevaplar[0];
    EXPECT_EQ(c.basliklar.count("X-Content-Type-Options"), 1u);
    EXPECT_EQ(c.basliklar.find("X-Content-Type-Options")->second, "nosniff");
    if (d.tur) {
        EXPECT_EQ(c.durum, 200);
        EXPECT_EQ(c.tur, d.tur);
        EXPECT_TRUE(c.ham == icerik);
    } else {
        EXPECT_EQ(c.durum, 404);
        EXPECT_EQ(c.tur, "application/json; charset=utf-8");
        EXPECT_FALSE(c.ok());
        EXPECT_EQ(c.hata(), "Resim bulunamadi");
    }
}

#define AD "0123456789abcdef0123456789abcdef"
INSTANTIATE_TEST_SUITE_P(
    Durumlar, ResimSunulur,
    ::testing::Values(
        ResimIstegi{"Jpg", "urun_" AD ".jpg", Koyulan::Dosya, "urun_" AD ".jpg", 1000, "image/jpeg"},
        ResimIstegi{"Png", "logo_" AD ".png", Koyulan::Dosya, "logo_" AD ".png", 1000, "image/png"},
        ResimIstegi{"Webp", "kapak_" AD ".webp", Koyulan::Dosya, "kapak_" AD ".webp", 1000, "image/webp"},
        ResimIstegi{"TamBesMb", "magaza_" AD ".jpg", Koyulan::Dosya, "magaza_" AD ".jpg", kBesMb, "image/jpeg"},
        ResimIstegi{"BesMbtanBuyuk", "urun_" AD ".jpg", Koyulan::Dosya, "urun_" AD ".jpg", kBesMb + 1, nullptr},
        ResimIstegi{"BilinmeyenAd", "urun_" AD ".jpg", Koyulan::Hicbir, "", 0, nullptr},
        ResimIstegi{"YarimYukleme", "urun_" AD ".jpg.part", Koyulan::Dosya, "urun_" AD ".jpg.part", 1000, nullptr},
        ResimIstegi{"BaskaTip", "belge_" AD ".jpg", Koyulan::Dosya, "belge_" AD ".jpg", 1000, nullptr},
        ResimIstegi{"BuyukHarfliHex", "urun_0123456789ABCDEF0123456789ABCDEF.jpg", Koyulan::Dosya,
                    "urun_0123456789ABCDEF0123456789ABCDEF.jpg", 1000, nullptr},
        ResimIstegi{"Bag", "urun_" AD ".jpg", Koyulan::Bag, "urun_" AD ".jpg", 0, nullptr},
        ResimIstegi{"Dizin", "urun_" AD ".jpg", Koyulan::Dizin, "urun_" AD ".jpg", 0, nullptr},
        ResimIstegi{"UstDizin", "../demo.db", Koyulan::Hicbir, "", 0, nullptr},
        ResimIstegi{"KodluUstDizin", "..%2Fdemo.db", Koyulan::Hicbir, "", 0, nullptr},
        ResimIstegi{"IkiKezKodluUstDizin", "%252e%252e%252fdemo.db", Koyulan::Hicbir, "", 0, nullptr},
        ResimIstegi{"DolanYol", "x/../urun_" AD ".jpg", Koyulan::Dosya, "urun_" AD ".jpg", 1000, nullptr},
        ResimIstegi{"NoktaliYol", "./urun_" AD ".jpg", Koyulan::Dosya, "urun_" AD ".jpg", 1000, nullptr},
        ResimIstegi{"AdYok", "", Koyulan::Hicbir, "", 0, nullptr}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });
#undef AD

}  // namespace
}  // namespace demo::test
