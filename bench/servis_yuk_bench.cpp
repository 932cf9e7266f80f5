// The reference service under load on 127.0.0.1: 1, 8 and 32 clients in parallel, each a thread of its
// own, drive the table list (masalar.php, what every till asks every 8 s) and orders (siparis.php, one
// line onto a table, a write with its own transaction) for a fixed time each. Clients either keep their
// connection (as the till does) or open a new one per request (a burst of tills starting). Prints
// requests per second and any request that failed; nothing fails on a time.
#include "demo/demo_servis.h"
#include "demo/json.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

struct Sonuc {
    double istekSaniye = 0;
    long hatali = 0;
};

struct Yuk {
    int port = 0;
    httplib::Headers basliklar;
    std::string urunId;
    std::vector<int64_t> masalar;
};

// One client's request; true when the service answered ok.
bool iste(httplib::Client& istemci, const Yuk& yuk, bool siparis, int sira) {
    const auto r = [&] {
        if (!siparis) return istemci.Get("/api/v1/masalar.php", yuk.basliklar);
        const int64_t masa = yuk.masalar[static_cast<size_t>(sira) % yuk.masalar.size()];
        const std::string govde = R"({"masa_id":)" + std::to_string(masa) + R"(,"kalemler":[{"urun_id":)" + yuk.urunId +
                                  R"(,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})";
        return istemci.Post("/api/v1/siparis.php", yuk.basliklar, govde, "application/json");
    }();
    return r && r->status == 200 && r->body.rfind(R"({"ok":true)", 0) == 0;
}

Sonuc olc(const Yuk& yuk, int istemciSayisi, bool siparis, bool baglantiKalir, std::chrono::milliseconds sure) {
    std::atomic<long> tamam{0};
    std::atomic<long> hatali{0};
    std::atomic<bool> basla{false};
    std::vector<std::thread> isler;
    for (int i = 0; i < istemciSayisi; ++i) {
        isler.emplace_back([&, i] {
            httplib::Client istemci("127.0.0.1", yuk.port);
            istemci.set_keep_alive(baglantiKalir);
            // As the till's Qt client does: a request's head and body go out without waiting.
            istemci.set_tcp_nodelay(true);
            istemci.set_read_timeout(30, 0);
            while (!basla) std::this_thread::yield();
            const auto son = Saat::now() + sure;
            for (int n = 0; Saat::now() < son; ++n) {
                if (iste(istemci, yuk, siparis, i + n * istemciSayisi))
                    ++tamam;
                else
                    ++hatali;
            }
        });
    }
    const auto bas = Saat::now();
    basla = true;
    for (auto& t : isler) t.join();
    const double gecen = std::chrono::duration<double>(Saat::now() - bas).count();
    return {static_cast<double>(tamam) / gecen, hatali};
}

Yuk hazirla(int port) {
    Yuk yuk;
    yuk.port = port;
    httplib::Client istemci("127.0.0.1", port);
    const auto giris =
        istemci.Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123"})", "application/json");
    if (!giris || giris->status != 200) throw std::runtime_error("giris yapilamadi");
    yuk.basliklar = {{"Authorization", "Bearer " + demo::Json::parse(giris->body)["token"].get<std::string>()}};
    const auto masalar = istemci.Get("/api/v1/masalar.php", yuk.basliklar);
    const auto menu = istemci.Get("/api/v1/menu.php", yuk.basliklar);
    if (!masalar || !menu) throw std::runtime_error("masalar veya menu okunamadi");
    const demo::Json masaListesi = demo::Json::parse(masalar->body);
    const demo::Json menuListesi = demo::Json::parse(menu->body);
    for (const auto& m : masaListesi["masalar"]) yuk.masalar.push_back(m["id"].get<int64_t>());
    for (const auto& k : menuListesi["kategoriler"])
        for (const auto& u : k["urunler"])
            if (u["ad"] == "Ayran") yuk.urunId = std::to_string(u["id"].get<int64_t>());
    if (yuk.masalar.empty() || yuk.urunId.empty()) throw std::runtime_error("tohum beklenen gibi degil");
    return yuk;
}

}  // namespace

int main(int argc, char** argv) {
    // Seconds per measurement: the first argument, 2 by default.
    const double saniye = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto sure = std::chrono::milliseconds(static_cast<long>((saniye > 0 ? saniye : 2.0) * 1000));
    std::string sablon = (fs::temp_directory_path() / "kasa-yuk-bench-XXXXXX").string();
    if (!mkdtemp(sablon.data())) return 1;
    const fs::path dizin = sablon;
    int sonuc = 0;
    try {
        // Seeded once; every figure starts from a copy, so that the orders of one figure do not make
        // the table list of the next one longer.
        const fs::path tohum = dizin / "tohum.db";
        {
            demo::Secenekler s;
            s.veritabani = tohum.string();
            demo::DemoServis servis(s);
            servis.baslat();
        }
        std::printf("Reference service on 127.0.0.1, %.1f s per figure, requests per second (failed requests):\n",
                    saniye);
        std::printf("%-8s %26s %26s %26s %26s\n", "clients", "table list, kept conn.", "table list, new conn.",
                    "orders, kept conn.", "orders, new conn.");
        for (const int n : {1, 8, 32}) {
            std::printf("%-8d", n);
            for (const bool siparis : {false, true}) {
                for (const bool kalir : {true, false}) {
                    const fs::path db = dizin / "olcum.db";
                    fs::copy_file(tohum, db, fs::copy_options::overwrite_existing);
                    demo::Secenekler s;
                    s.veritabani = db.string();
                    demo::DemoServis servis(s);
                    const Sonuc r = olc(hazirla(servis.baslat()), n, siparis, kalir, sure);
                    servis.durdur();
                    char hucre[64];
                    std::snprintf(hucre, sizeof hucre, "%.0f (%ld)", r.istekSaniye, r.hatali);
                    std::printf(" %26s", hucre);
                    std::fflush(stdout);
                }
            }
            std::printf("\n");
        }
        std::printf("Earlier figures for 1-32 clients: table list 2,350-4,600 req/s, orders 177-287 req/s.\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_servis_yuk: %s\n", e.what());
        sonuc = 1;
    }
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
