// Password guessing and login floods: failed logins lock a user name or a client address for a growing
// time, and only a few password checks run at once.
#include "demo_ortami.h"

#include "demo/giris_siniri.h"

#include <atomic>
#include <thread>

namespace demo::test {
namespace {

using namespace std::chrono_literals;
using Saat = GirisSiniri::Saat;

// One step of a story told to GirisSiniri at a time after its start.
struct Adim {
    enum Tur { Hata, Basari, Sor } tur;
    std::chrono::milliseconds an;
    const char* ad;
    const char* adres;
    int beklenen = 0;  // Sor: seconds to wait
};

struct Oyku {
    const char* ad;
    GirisSiniriAyari ayar;
    std::vector<Adim> adimlar;
};

void PrintTo(const Oyku& o, std::ostream* os) {
    *os << o.ad;
}

Adim hata(std::chrono::milliseconds an, const char* ad, const char* adres = "a") {
    return {Adim::Hata, an, ad, adres};
}
Adim basari(std::chrono::milliseconds an, const char* ad, const char* adres = "a") {
    return {Adim::Basari, an, ad, adres};
}
Adim sor(std::chrono::milliseconds an, const char* ad, int beklenen, const char* adres = "a") {
    return {Adim::Sor, an, ad, adres, beklenen};
}

constexpr GirisSiniriAyari kUcte{3, 100, 30s, 100s};

class GirisSiniriOykusu : public ::testing::TestWithParam<Oyku> {};

TEST_P(GirisSiniriOykusu, BeklemelerBeklendigiGibi) {
    const Oyku& o = GetParam();
    GirisSiniri s(o.ayar);
    const Saat::time_point bas = Saat::time_point{} + 24h;
    for (size_t i = 0; i < o.adimlar.size(); ++i) {
        const Adim& a = o.adimlar[i];
        if (a.tur == Adim::Hata)
            s.hatali(a.ad, a.adres, bas + a.an);
        else if (a.tur == Adim::Basari)
            s.basarili(a.ad, a.adres, bas + a.an);
        else
            EXPECT_EQ(s.bekleme(a.ad, a.adres, bas + a.an), a.beklenen) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Oykuler, GirisSiniriOykusu,
    ::testing::Values(Oyku{"EsikteKilitlenirKatlanarakUzar",
                           kUcte,
                           {hata(0s, "k"), hata(0s, "k"), sor(0s, "k", 0), hata(1s, "k"), sor(1s, "k", 30),
                            sor(30500ms, "k", 1), sor(31s, "k", 0), hata(31s, "k"), sor(31s, "k", 60), hata(91s, "k"),
                            sor(91s, "k", 100), sor(92s, "x", 0)}},
                      Oyku{"BasariliGirisAdinSayaciniSifirlar",
                           kUcte,
                           {hata(0s, "k"), hata(0s, "k"), basari(0s, "k"), hata(0s, "k"), hata(0s, "k"),
                            sor(0s, "k", 0), hata(0s, "k"), sor(0s, "k", 30)}},
                      // The address's lock holds the names that failed from it, not a name with no failure.
                      Oyku{"AdresKilidiHataliAdlariTutar",
                           GirisSiniriAyari{100, 3, 20s, 100s},
                           {hata(0s, "a1", "x"), hata(0s, "a2", "x"), basari(0s, "a2", "y"), sor(0s, "yeni", 0, "x"),
                            hata(0s, "a3", "x"), sor(0s, "yeni", 0, "x"), sor(0s, "a1", 20, "x"),
                            sor(0s, "a3", 20, "x"), sor(0s, "a2", 0, "x"), sor(0s, "a1", 0, "y")}},
                      // A login beside a guesser leaves the guesser's lock in place.
                      Oyku{"KilitliAdresBasariylaSilinmez",
                           GirisSiniriAyari{100, 3, 20s, 100s},
                           {hata(0s, "a1", "x"), hata(0s, "a2", "x"), hata(0s, "a3", "x"), basari(1s, "garson", "x"),
                            sor(1s, "a1", 19, "x"), hata(2s, "garson", "x"), sor(2s, "garson", 40, "x")}},
                      // Every till may share one address: the staff's typos between logins never add up.
                      Oyku{"BasariliGirisAdresSayaciniSifirlar",
                           GirisSiniriAyari{100, 3, 20s, 100s},
                           {hata(0s, "a1", "x"), hata(0s, "a2", "x"), basari(0s, "a2", "x"), hata(0s, "a3", "x"),
                            hata(0s, "a4", "x"), sor(0s, "a4", 0, "x"), hata(0s, "a5", "x"),
                            sor(0s, "a5", 20, "x")}},
                      Oyku{"SayiDortKatEnUzunKilittenSonraUnutulur",
                           kUcte,
                           {hata(0s, "k"), hata(0s, "k"), hata(401s, "k"), hata(401s, "k"), sor(401s, "k", 0),
                            hata(401s, "k"), sor(401s, "k", 30)}},
                      Oyku{"KilitSuresiEnUzundaDurur",
                           GirisSiniriAyari{1, 100, 1s, 5s},
                           {hata(0s, "k"), sor(0s, "k", 1), hata(1s, "k"), sor(1s, "k", 2), hata(3s, "k"),
                            sor(3s, "k", 4), hata(7s, "k"), sor(7s, "k", 5), hata(12s, "k"), sor(12s, "k", 5)}}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

class GirisKorumasi : public DemoOrtami {
protected:
    Cevap giris(const std::string& ad, const std::string& sifre) {
        return post("/api/v1/login.php", {{"kullanici_adi", ad}, {"sifre", sifre}, {"cihaz", "koruma"}});
    }
    struct Sayilar {
        std::atomic<int> girdi{0}, hatali{0}, mesgul{0}, baska{0};
    };
    // Sends these logins at once, each from a client of its own, checks that a till already in is
    // answered meanwhile, and counts the answers by kind.
    void ayniAnda(const std::vector<Json>& govdeler, Sayilar& sayilar) {
        std::atomic<bool> basla{false};
        std::vector<std::thread> girisler;
        for (const Json& govde : govdeler) {
            girisler.emplace_back([&, govde] {
                httplib::Client c("127.0.0.1", m_servis->port());
                c.set_read_timeout(180, 0);
                while (!basla) std::this_thread::yield();
                const auto r = c.Post("/api/v1/login.php", govde.dump(), "application/json");
                const Json j = r ? Json::parse(r->body, nullptr, false) : Json();
                if (r && r->status == 200)
                    ++sayilar.girdi;
                else if (r && r->status == 401)
                    ++sayilar.hatali;
                else if (r && r->status == 503 &&
                         j.value("hata", "") == "Cok fazla giris istegi, biraz sonra tekrar deneyin")
                    ++sayilar.mesgul;
                else
                    ++sayilar.baska;
            });
        }
        basla = true;
        EXPECT_TRUE(kasaCevapAlir());
        for (auto& t : girisler) t.join();
    }
    void secenekler(int kullaniciEsigi, int adresEsigi, int esZamanliSifre = 2) {
        Secenekler s = varsayilanSecenekler();
        s.girisHataEsigi = kullaniciEsigi;
        s.adresHataEsigi = adresEsigi;
        s.esZamanliSifre = esZamanliSifre;
        yenidenBaslat(s);
    }
};

TEST_F(GirisKorumasi, HataliSifrelerKullaniciAdiniKilitler) {
    // As shipped: five wrong passwords, then not even the right one is checked.
    for (int i = 0; i < 5; ++i) {
        const Cevap c = giris("kasiyer", "tahmin" + std::to_string(i));
        EXPECT_EQ(c.hata(), "Kullanici adi veya sifre hatali") << c.ham;
    }
    const Cevap kilitli = giris("kasiyer", sifre("kasiyer"));
    EXPECT_FALSE(kilitli.ok());
    EXPECT_EQ(kilitli.durum, 429);
    EXPECT_EQ(kilitli.hata(), "Cok fazla hatali giris, 30 saniye sonra tekrar deneyin");
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM oturumlar WHERE cihaz = 'koruma'"), 0);
    // Another name from the same address is not held up by it.
    EXPECT_TRUE(giris("garson", sifre("garson")).ok());
}

TEST_F(GirisKorumasi, BasariliGirisSayaciSifirlar) {
    // Two failures in a row lock; a success between them starts the count again.
    secenekler(2, 2);
    EXPECT_EQ(giris("kasiyer", "yanlis").durum, 401);
    EXPECT_TRUE(giris("kasiyer", sifre("kasiyer")).ok());
    EXPECT_EQ(giris("kasiyer", "yanlis").durum, 401);
    EXPECT_TRUE(giris("kasiyer", sifre("kasiyer")).ok());
}

// A guesser spraying one address with names locks that address for the names it tried, never for
// the shift's own logins from the same address.
TEST_F(GirisKorumasi, AdresKilidiVardiyayiTutmaz) {
    secenekler(100, 3);
    for (const char* ad : {"yok1", "yok2", "yok3"}) EXPECT_EQ(giris(ad, "x").hata(), "Kullanici adi veya sifre hatali");
    const Cevap tahmin = giris("yok1", "y");
    EXPECT_EQ(tahmin.durum, 429);
    EXPECT_EQ(tahmin.hata(), "Cok fazla hatali giris, 30 saniye sonra tekrar deneyin");
    EXPECT_TRUE(giris("sahip", sifre("sahip")).ok());
    EXPECT_TRUE(giris("garson", sifre("garson")).ok());
    // The waiters' logins did not wipe it: the guesser is still held.
    EXPECT_EQ(giris("yok2", "z").durum, 429);
    // A name the guesser tries for the first time gets its one checked guess, then is held too.
    EXPECT_EQ(giris("kasiyer", "tahmin").durum, 401);
    EXPECT_EQ(giris("kasiyer", sifre("kasiyer")).durum, 429);
}

// A shift's tills logging in at once all get in, their checks taking turns, while the tills already
// in are answered.
TEST_F(GirisKorumasi, VardiyaAyniAndaGirer) {
    Secenekler s = varsayilanSecenekler();
    s.esZamanliSifre = 2;
    s.sifreBeklemesiMs = 120'000;  // a loaded machine's checks still finish within it
    yenidenBaslat(s);
    const char* adlar[] = {"kasiyer", "garson", "mutfak", "sahip"};
    std::vector<Json> govdeler;
    for (int i = 0; i < 12; ++i) govdeler.push_back({{"kullanici_adi", adlar[i % 4]}, {"sifre", sifre(adlar[i % 4])}});
    Sayilar sayilar;
    ayniAnda(govdeler, sayilar);
    EXPECT_EQ(sayilar.girdi, 12);
    EXPECT_EQ(sayilar.hatali + sayilar.mesgul + sayilar.baska, 0);
}

// A check that can't start within the wait is turned away with its message, never left hanging.
TEST_F(GirisKorumasi, BeklemesiDolanGirisMesajlaReddedilir) {
    Secenekler s = varsayilanSecenekler();
    s.esZamanliSifre = 1;
    s.sifreBeklemesiMs = 1;
    yenidenBaslat(s);
    std::vector<Json> govdeler;
    for (int i = 0; i < 8; ++i) govdeler.push_back({{"kullanici_adi", "yok" + std::to_string(i)}, {"sifre", "x"}});
    Sayilar sayilar;
    ayniAnda(govdeler, sayilar);
    EXPECT_EQ(sayilar.girdi + sayilar.baska, 0);
    EXPECT_GE(sayilar.mesgul, 1);
    EXPECT_GE(sayilar.hatali, 1);
}

}  // namespace
}  // namespace demo::test
