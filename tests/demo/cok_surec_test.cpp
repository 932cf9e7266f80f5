// Several service processes on one database, as a restaurant with many tills runs them: whatever
// reaches whichever process at the same moment, money, Z reports and stock come out exact. Runs against
// SQLite (the file's own lock between processes) and PostgreSQL (serializable changes run again).
#include "demo_ortami.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <thread>

namespace demo::test {
namespace {

constexpr int kSurec = 4;
constexpr int kIstek = 20;

// One tormelan-demo-servis program on the test's database; killed with the test at the latest.
class Surec {
public:
    Surec(const std::string& veritabani, const std::string& yuklemeler) {
        int boru[2];
        if (pipe(boru) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(boru[1], STDOUT_FILENO);
            close(boru[0]);
            close(boru[1]);
            execl(DEMO_SERVIS_PROGRAMI, DEMO_SERVIS_PROGRAMI, "--db", veritabani.c_str(), "--yukleme",
                  yuklemeler.c_str(), "--port", "0", "--sessiz", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(boru[1]);
        FILE* cikti = fdopen(boru[0], "r");
        char satir[256] = {};
        const bool okundu = cikti && std::fgets(satir, sizeof satir, cikti) != nullptr;
        if (cikti) std::fclose(cikti);
        std::cmatch eslesme;
        if (okundu && std::regex_search(satir, eslesme, std::regex("http://127\\.0\\.0\\.1:([0-9]+)")))
            m_port = std::stoi(eslesme[1].str());
    }
    ~Surec() { oldur(); }
    Surec(const Surec&) = delete;
    Surec& operator=(const Surec&) = delete;

    int port() const { return m_port; }
    void oldur() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class CokSurec : public DemoOrtami {
protected:
    void SetUp() override {
        DemoOrtami::SetUp();
        for (int i = 0; i < kSurec; ++i) {
            m_surecler.push_back(std::make_unique<Surec>(veritabaniAdresi(), yuklemeYolu().string()));
            ASSERT_GT(m_surecler.back()->port(), 0) << "process " << i << " did not start";
        }
    }
    void TearDown() override {
        m_surecler.clear();
        DemoOrtami::TearDown();
    }

    // kIstek requests at once, the i-th through process i % kSurec; answers them in order.
    std::vector<Cevap> ayniAnda(const std::function<std::pair<std::string, Json>(int)>& istek,
                                const std::string& kullanici = "kasiyer") {
        std::vector<Cevap> cevaplar(kIstek);
        std::atomic<int> hazir{0};
        std::vector<std::thread> isler;
        for (int i = 0; i < kIstek; ++i) {
            isler.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", m_surecler[static_cast<size_t>(i % kSurec)]->port());
                c.set_read_timeout(120, 0);
                c.set_bearer_token_auth(token(kullanici));
                const auto [yol, govde] = istek(i);
                // Every thread connected and ready before any sends.
                ++hazir;
                while (hazir.load() < kIstek) std::this_thread::yield();
                const auto r = c.Post(yol, govde.dump(), "application/json");
                if (!r) return;
                cevaplar[static_cast<size_t>(i)].durum = r->status;
                cevaplar[static_cast<size_t>(i)].govde = Json::parse(r->body, nullptr, false);
            });
        }
        for (auto& t : isler) t.join();
        return cevaplar;
    }
    static int basarili(const std::vector<Cevap>& cevaplar) {
        int n = 0;
        for (const Cevap& c : cevaplar) n += c.ok();
        return n;
    }

    std::vector<std::unique_ptr<Surec>> m_surecler;
};

TEST_F(CokSurec, BirAdisyonaYirmiTamOdemedenYalnizBiriGecer) {
    const Json a = siparisVer(masaId("Masa 1"), Json::array({satir("Adana Kebap", "Normal", {}, 2)}));
    const auto cevaplar = ayniAnda([&](int) {
        return std::pair{std::string("/api/v1/odeme.php"),
                         Json{{"adisyon_id", a["adisyon_id"]}, {"tip", "nakit"}, {"iskonto_tip", "yok"},
                              {"iskonto_deger", 0}, {"ikram_idler", Json::array()}, {"musteri_id", 0},
                              {"kullan_puan", 0}}};
    });
    EXPECT_EQ(basarili(cevaplar), 1);
    for (const Cevap& c : cevaplar) {
        // Every other one is refused for what it found (the bill closed), none failed.
        if (!c.ok()) EXPECT_TRUE(c.durum >= 400 && c.durum < 500) << c.durum << " " << c.govde.dump();
    }
    const std::string id = a["adisyon_id"].dump();
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM odemeler WHERE adisyon_id = " + id), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM adisyonlar WHERE durum = 'kapali' AND id = " + id), 1);
}

TEST_F(CokSurec, YirmiKismiOdemeAdisyonunTutarindaDurur) {
    // Two kebabs; twenty payments of a fifth of it each: five fit, the bill closes on the fifth.
    const Json a = siparisVer(masaId("Masa 2"), Json::array({satir("Adana Kebap", "Normal", {}, 2)}));
    const double toplam = a["toplam"].get<double>();
    const double pay = toplam / 5;
    const auto cevaplar = ayniAnda([&](int) {
        return std::pair{std::string("/api/v1/kismi_odeme.php"),
                         Json{{"adisyon_id", a["adisyon_id"]}, {"tutar", pay}, {"tip", "nakit"},
                              {"kalem_idler", Json::array()}}};
    });
    EXPECT_EQ(basarili(cevaplar), 5);
    const std::string id = a["adisyon_id"].dump();
    EXPECT_EQ(sayi("SELECT COALESCE(SUM(tutar), 0) FROM odemeler WHERE adisyon_id = " + id),
              static_cast<int64_t>(std::llround(toplam * 100)));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM adisyonlar WHERE durum = 'kapali' AND id = " + id), 1);
}

TEST_F(CokSurec, YirmiZIstegindenBirZCikar) {
    const Json a = siparisVer(masaId("Masa 3"), Json::array({satir("Adana Kebap", "Normal", {}, 1)}));
    sahipPost("/api/v1/odeme.php", {{"adisyon_id", a["adisyon_id"]}, {"tip", "kart"}, {"iskonto_tip", "yok"},
                                    {"iskonto_deger", 0}, {"ikram_idler", Json::array()}, {"musteri_id", 0},
                                    {"kullan_puan", 0}});
    const auto cevaplar =
        ayniAnda([](int) { return std::pair{std::string("/api/v1/z_rapor.php?islem=al"), Json::object()}; }, "sahip");
    EXPECT_EQ(basarili(cevaplar), 1);
    for (const Cevap& c : cevaplar)
        if (!c.ok()) EXPECT_EQ(c.govde.value("hata", ""), "Son Z raporundan bu yana satis yok") << c.govde.dump();
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM z_raporlari"), 1);
}

TEST_F(CokSurec, StokHareketleriVeReceteliSiparislerTamDuser) {
    const int64_t yogurt = [&] {
        const Json liste = sahipGet("/api/v1/yonetim_stok.php?islem=liste");
        for (const Json& h : liste["hammaddeler"])
            if (h["ad"] == "Yogurt") return h["id"].get<int64_t>();
        return int64_t{0};
    }();
    // Half the requests take 100 g of yogurt in, half order a kebab (200 g of mince and a wrap each).
    const auto cevaplar = ayniAnda(
        [&](int i) {
            if (i % 2 == 0)
                return std::pair{std::string("/api/v1/yonetim_stok.php"),
                                 Json{{"islem", "hareket"}, {"hammadde_id", yogurt}, {"tip", "giris"}, {"miktar", 100.0}}};
            return std::pair{std::string("/api/v1/siparis.php"),
                             Json{{"masa_id", masaId("Masa " + std::to_string(1 + i / 2))},
                                  {"kalemler", Json::array({satir("Adana Kebap", "Normal", {}, 1)})}}};
        },
        "sahip");
    EXPECT_EQ(basarili(cevaplar), kIstek);
    for (const Cevap& c : cevaplar) EXPECT_TRUE(c.ok()) << c.govde.dump();
    EXPECT_EQ(sayi("SELECT stok FROM hammaddeler WHERE ad = 'Yogurt'"), (6000 + 10 * 100) * 1000);
    EXPECT_EQ(sayi("SELECT stok FROM hammaddeler WHERE ad = 'Dana Kiyma'"), (8000 - 10 * 200) * 1000);
    EXPECT_EQ(sayi("SELECT stok FROM hammaddeler WHERE ad = 'Lavas'"), (40 - 10) * 1000);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM stok_hareketleri WHERE tip = 'satis'"), 20);
}

// One process is killed while payments go on through all of them: every payment answered as done is
// stored, and the others keep serving.
TEST_F(CokSurec, BirSurecOdemeOrtasindaOlurseOnaylananKaybolmaz) {
    // Two payments of a lira on each of ten bills.
    std::vector<Json> adisyonlar;
    for (int i = 0; i < kIstek / 2; ++i)
        adisyonlar.push_back(
            siparisVer(masaId("Masa " + std::to_string(1 + i)), Json::array({satir("Ayran", "", {}, 2)})));
    std::atomic<bool> olduruldu{false};
    std::thread katil([&] {
        // Once the payments are on their way.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_surecler[0]->oldur();
        olduruldu = true;
    });
    const auto cevaplar = ayniAnda([&](int i) {
        return std::pair{std::string("/api/v1/kismi_odeme.php"),
                         Json{{"adisyon_id", adisyonlar[static_cast<size_t>(i / 2)]["adisyon_id"]}, {"tutar", 1.0},
                              {"tip", "nakit"}, {"kalem_idler", Json::array()}}};
    });
    katil.join();
    ASSERT_TRUE(olduruldu);
    std::vector<int64_t> onaylanan(adisyonlar.size(), 0);
    for (int i = 0; i < kIstek; ++i) {
        const Cevap& c = cevaplar[static_cast<size_t>(i)];
        if (i % kSurec != 0) EXPECT_TRUE(c.ok()) << i << ": " << c.govde.dump();
        onaylanan[static_cast<size_t>(i / 2)] += c.ok();
    }
    for (size_t j = 0; j < adisyonlar.size(); ++j) {
        // What was answered is stored; what the killed process took may or may not be, never twice.
        const int64_t kayitli =
            sayi("SELECT COUNT(*) FROM odemeler WHERE adisyon_id = " + adisyonlar[j]["adisyon_id"].dump());
        EXPECT_GE(kayitli, onaylanan[j]) << j;
        EXPECT_LE(kayitli, 2) << j;
    }
    // The survivors go on.
    httplib::Client c("127.0.0.1", m_surecler[1]->port());
    const auto r = c.Get("/api/v1/surum.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

}  // namespace
}  // namespace demo::test

namespace demo::test {
namespace {

// A guesser spread over the processes: on PostgreSQL the failed logins are counted in the database
// they share, so the fifth failure locks the name at every process; SQLite's processes each count
// their own (a single process is how a SQLite service runs).
TEST_F(CokSurec, HataliGirislerSureclerArasindaSayilir) {
    const auto giris = [&](int surec, const char* sifre) {
        httplib::Client c("127.0.0.1", m_surecler[static_cast<size_t>(surec)]->port());
        const auto r = c.Post("/api/v1/login.php", Json{{"kullanici_adi", "garson"}, {"sifre", sifre}}.dump(),
                              "application/json");
        return r ? r->status : 0;
    };
    for (int i = 0; i < 5; ++i) ASSERT_EQ(giris(i % kSurec, "yanlis"), 401) << i;
    // The right password, at a process that saw only one of the failures.
    EXPECT_EQ(giris(3, "garson123"), postgresqlde() ? 429 : 200);
}

}  // namespace
}  // namespace demo::test
