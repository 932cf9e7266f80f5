// A busy restaurant's day compressed: 50 tills, each a thread, open a bill on a table, order on it and
// pay it, over and over, with the table list asked in between (the floor's poll). Against one SQLite
// file with one service process, and against one PostgreSQL database with 1, 2 and 4 service
// processes (tormelan-demo-servis programs, the tills spread over them). Prints requests per second and
// each operation's p50/p99, and at the end takes a Z: it must equal the sum of the payments stored.
// A failed request (no answer, 5xx) or a Z that differs fails the run; refusals (a table another till
// just paid) are counted, not failed. PostgreSQL runs on a private server started for the run.
//   bench_cok_surec [seconds per configuration, default 15]
#include "demo/json.h"
#include "demo/veritabani.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;
using demo::Json;

constexpr int kKasa = 50;

struct Surec {
    pid_t pid = -1;
    int port = 0;
};

// Forks and execs the service with port 0 and its stdout sent into a pipe, then reads the child's
// first line and takes the digits after a colon as its port: a line ending ":43125" gives 43125.
// It throws when no line comes (a child whose exec fails exits 127, so the read sees end of file)
// or when the line has no colon followed by digits.
Surec baslat(const std::string& db, const std::string& yuklemeler) {
    int boru[2];
    if (pipe(boru) != 0) throw std::runtime_error("pipe");
    Surec s;
    s.pid = fork();
    if (s.pid == 0) {
        // Stdout is pointed at the write end before both pipe ends are closed, so the pipe stays
        // open through stdout alone.
        dup2(boru[1], STDOUT_FILENO);
        close(boru[0]);
        close(boru[1]);
        execl(DEMO_SERVIS_PROGRAMI, DEMO_SERVIS_PROGRAMI, "--db", db.c_str(), "--yukleme", yuklemeler.c_str(), "--port",
              "0", "--sessiz", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent drops its own write end; otherwise a child that dies silently would never bring
    // end of file and fgets would block.
    close(boru[1]);
    FILE* f = fdopen(boru[0], "r");
    char satir[256] = {};
    const bool okundu = f && std::fgets(satir, sizeof satir, f);
    if (f) std::fclose(f);
    std::cmatch m;
    if (!okundu || !std::regex_search(satir, m, std::regex(":([0-9]+)"))) throw std::runtime_error("servis baslamadi");
    s.port = std::stoi(m[1].str());
    return s;
}

// Each process gets SIGTERM and is reaped before the next, so none is left running or unreaped
// when the next configuration opens the database.
void durdur(std::vector<Surec>& surecler) {
    for (Surec& s : surecler) {
        kill(s.pid, SIGTERM);
        waitpid(s.pid, nullptr, 0);
    }
    surecler.clear();
}

// Sorts a copy and picks index floor(oran × n), capped at n − 1: for n = 200 and 0.99 that is 198,
// for n = 10 and 0.5 it is 5. An empty list gives 0.
double yuzdelik(std::vector<double> v, double oran) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(oran * static_cast<double>(v.size())))];
}

// Each till fills its own Olcum and merges it once at the end. istek counts every request, hatali
// those with no answer or a 5xx status, and red answers without "ok": true.
struct Olcum {
    std::map<std::string, std::vector<double>> gecikme;  // ms per operation
    long istek = 0, red = 0, hatali = 0;
};

// Runs the tills against the processes for `sure`; false when something failed.
bool calistir(const std::string& ad, const std::string& db, const std::string& yuklemeler, int surecSayisi,
              std::chrono::seconds sure, std::map<std::string, double>& istekSaniye) {
    std::vector<Surec> surecler;
    // The first lays out and seeds a new database; the others find it ready.
    surecler.push_back(baslat(db, yuklemeler));
    for (int i = 1; i < surecSayisi; ++i) surecler.push_back(baslat(db, yuklemeler));

    // One login through the first process gives the token that every till sends as its bearer
    // header.
    httplib::Client ilk("127.0.0.1", surecler[0].port);
    const auto giris = ilk.Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123"})", "application/json");
    if (!giris || giris->status != 200) throw std::runtime_error("giris yapilamadi");
    const httplib::Headers basliklar = {{"Authorization", "Bearer " + Json::parse(giris->body)["token"].get<std::string>()}};
    std::vector<int64_t> masalar;
    std::string urun;
    {
        const Json m = Json::parse(ilk.Get("/api/v1/masalar.php", basliklar)->body);
        // Table ids come from the seed. The id of the item named "Ayran" is kept as text for
        // splicing into request bodies, and if several match, the last one wins.
        for (const auto& t : m["masalar"]) masalar.push_back(t["id"].get<int64_t>());
        const Json menu = Json::parse(ilk.Get("/api/v1/menu.php", basliklar)->body);
        for (const auto& k : menu["kategoriler"])
            for (const auto& u : k["urunler"])
                if (u["ad"] == "Ayran") urun = std::to_string(u["id"].get<int64_t>());
    }
    if (masalar.empty() || urun.empty()) throw std::runtime_error("tohum beklenen gibi degil");

    std::mutex kilit;
    Olcum toplam;
    std::atomic<bool> dur{false};
    std::vector<std::thread> kasalar;
    const auto bas = Saat::now();
    for (int k = 0; k < kKasa; ++k) {
        kasalar.emplace_back([&, k] {
            // Tills go round-robin over the processes: with 2, even-numbered tills use the first
            // port and odd ones the second.
            httplib::Client c("127.0.0.1", surecler[static_cast<size_t>(k % surecSayisi)].port);
            c.set_read_timeout(60, 0);
            Olcum o;
            // A till's table is k modulo the table count, so with fewer than 50 tables several
            // tills share a table, and that sharing is where refusals come from.
            const int64_t masa = masalar[static_cast<size_t>(k) % masalar.size()];
            // Times one request, counts it and classifies the answer. A failure returns a null
            // Json so the caller skips payment. Parsing has exceptions turned off, so a body that
            // is not JSON is counted as refused rather than thrown.
            auto olc = [&](const char* islem, auto&& f) {
                const auto t0 = Saat::now();
                const auto r = f();
                o.gecikme[islem].push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
                ++o.istek;
                if (!r || r->status >= 500) {
                    ++o.hatali;
                    return Json();
                }
                const Json j = Json::parse(r->body, nullptr, false);
                if (!j.is_object() || j.value("ok", false) != true) ++o.red;
                return j;
            };
            // The stop flag is checked only at the top of a round, so a round already under way
            // finishes after the sleep ends.
            while (!dur.load()) {
                olc("masalar", [&] { return c.Get("/api/v1/masalar.php", basliklar); });
                const Json s = olc("siparis", [&] {
                    return c.Post("/api/v1/siparis.php", basliklar,
                                  R"({"masa_id":)" + std::to_string(masa) + R"(,"kalemler":[{"urun_id":)" + urun +
                                      R"(,"adet":2,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})",
                                  "application/json");
                });
                // With no adisyon_id (a refused or failed order) there is nothing to pay, and the
                // till starts its next round.
                if (!s.is_object() || !s.contains("adisyon_id")) continue;
                olc("odeme", [&] {
                    return c.Post("/api/v1/odeme.php", basliklar,
                                  R"({"adisyon_id":)" + s["adisyon_id"].dump() +
                                      R"(,"tip":"nakit","iskonto_tip":"yok","iskonto_deger":0,"ikram_idler":[],)"
                                      R"("musteri_id":0,"kullan_puan":0})",
                                  "application/json");
                });
            }
            // Merging once per thread under the mutex keeps the lock off the request path.
            std::lock_guard l(kilit);
            for (auto& [islem, v] : o.gecikme)
                toplam.gecikme[islem].insert(toplam.gecikme[islem].end(), v.begin(), v.end());
            toplam.istek += o.istek;
            toplam.red += o.red;
            toplam.hatali += o.hatali;
        });
    }
    std::this_thread::sleep_for(sure);
    dur = true;
    for (auto& t : kasalar) t.join();
    // The elapsed time is measured after join, so it includes the tail of the last rounds that the
    // request count also includes.
    const double saniye = std::chrono::duration<double>(Saat::now() - bas).count();

    // The day's end: the Z against the payments stored.
    const auto z = ilk.Post("/api/v1/z_rapor.php?islem=al", basliklar, "{}", "application/json");
    const Json zj = z ? Json::parse(z->body, nullptr, false) : Json();
    int64_t odenen = 0;
    {
        // A connection of its own reads the stored payments; the block closes it before the
        // services are stopped. A null sum becomes 0 through COALESCE, and no value at all becomes
        // -1.
        demo::Veritabani v(db);
        odenen = v.tamsayi("SELECT COALESCE(SUM(tutar), 0) FROM odemeler").value_or(-1);
    }
    // The report's turnover is in TL and is turned into hundredths to compare with the summed
    // tutar: 1234.5 gives 123450. A missing report gives -1, which then cannot match.
    const int64_t zCiro = zj.is_object() && zj.contains("rapor")
                              ? static_cast<int64_t>(std::llround(zj["rapor"]["ciro"].get<double>() * 100))
                              : -1;
    durdur(surecler);

    istekSaniye[ad] = static_cast<double>(toplam.istek) / saniye;
    std::printf("%-22s %8.0f req/s  refused %5ld  failed %ld\n", ad.c_str(), istekSaniye[ad], toplam.red, toplam.hatali);
    for (const auto& [islem, v] : toplam.gecikme)
        std::printf("    %-9s n %7zu  p50 %7.2f ms  p99 %7.2f ms\n", islem.c_str(), v.size(), yuzdelik(v, 0.5),
                    yuzdelik(v, 0.99));
    std::printf("    Z %.2f TL, payments %.2f TL: %s\n", static_cast<double>(zCiro) / 100, static_cast<double>(odenen) / 100,
                zCiro == odenen ? "equal" : "DIFFERENT");
    std::fflush(stdout);
    // The Z must also be above zero, so a run in which nothing was paid fails even though 0 equals
    // 0.
    return toplam.hatali == 0 && zCiro == odenen && zCiro > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The argument is at least 1 second; text that is not a number reads as 0 and becomes 1.
    const std::chrono::seconds sure(argc > 1 ? std::max(1, std::atoi(argv[1])) : 15);
    const fs::path dizin = fs::temp_directory_path() / ("kasa-cok-surec-" + std::to_string(getpid()));
    fs::create_directories(dizin / "yuklemeler");
    const std::string sunucu = POSTGRESQL_SUNUCUSU;
    const std::string durum = (dizin / "pg").string();
    // The server lives as long as this program, not as the shell that starts it.
    setenv("KASA_PG_SAHIP", std::to_string(getpid()).c_str(), 1);
    if (std::system((sunucu + " baslat " + durum).c_str()) != 0) {
        std::fprintf(stderr, "PostgreSQL test sunucusu baslamadi\n");
        return 1;
    }
    std::string soket;
    // The server's socket directory is the first line of the "soket" file in its state folder, and
    // pg() puts it in each connection URI as the host.
    std::getline(std::ifstream(fs::path(durum) / "soket"), soket);
    const auto pg = [&](const std::string& ad) { return "postgresql:///" + ad + "?host=" + soket + "&user=kasa"; };

    std::printf("%d tills opening bills, ordering and paying, %lld s per configuration\n", kKasa,
                static_cast<long long>(sure.count()));
    bool tamam = true;
    std::map<std::string, double> istekSaniye;
    try {
        // SQLite runs first, on a file inside the run's temporary folder.
        tamam &= calistir("SQLite, 1 process", (dizin / "demo.db").string(), (dizin / "yuklemeler").string(), 1, sure,
                          istekSaniye);
        for (int n : {1, 2, 4}) {
            const std::string ad = "restoran" + std::to_string(n);
            // Each process count gets a newly created database, so every PostgreSQL configuration
            // starts from its own fresh seed.
            demo::Veritabani yonetim(pg("postgres"));
            yonetim.calistir(("CREATE DATABASE " + ad).c_str());
            // A failed configuration only clears tamam and the rest still run; an exception skips
            // the remaining ones.
            tamam &= calistir("PostgreSQL, " + std::to_string(n) + " process" + (n > 1 ? "es" : ""), pg(ad),
                              (dizin / "yuklemeler").string(), n, sure, istekSaniye);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cok_surec: %s\n", e.what());
        tamam = false;
    }
    // The server is stopped and the folder removed whether the runs ended normally or by
    // exception.
    std::system((sunucu + " durdur " + durum).c_str());
    fs::remove_all(dizin);
    std::printf("%s\n", tamam ? "ok" : "FAILED");
    return tamam ? 0 : 1;
}
