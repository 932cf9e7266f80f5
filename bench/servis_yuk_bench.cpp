// The reference service under load on 127.0.0.1: 1, 8 and 32 clients in parallel, each a thread of its
// own, drive the table list (masalar.php, what every till asks every 8 s) and orders (siparis.php, one
// line onto a table, a write with its own transaction) for a fixed time each. Clients either keep their
// connection (as the till does) or open a new one per request (a burst of tills starting). Prints
// requests per second and any request that failed. The headline is the table list with 8 clients,
// alone and beside 8 slow clients (each trickling a request's head a byte at a time, holding a
// connection): requests per second and the latency's p50 and p99, beside today's goal. A failed
// request in the headline fails the run; nothing fails on a time.
#include "demo/demo_servis.h"
#include "demo/json.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

struct Sonuc {
    double istekSaniye = 0;
    long hatali = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

double yuzdelik(std::vector<double>& v, double oran) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(oran * static_cast<double>(v.size())))];
}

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
    std::mutex kilit;
    std::vector<double> gecikmeler;
    for (int i = 0; i < istemciSayisi; ++i) {
        isler.emplace_back([&, i] {
            httplib::Client istemci("127.0.0.1", yuk.port);
            istemci.set_keep_alive(baglantiKalir);
            // As the till's Qt client does: a request's head and body go out without waiting.
            istemci.set_tcp_nodelay(true);
            istemci.set_read_timeout(30, 0);
            while (!basla) std::this_thread::yield();
            std::vector<double> benim;
            const auto son = Saat::now() + sure;
            for (int n = 0; Saat::now() < son; ++n) {
                const auto once = Saat::now();
                if (iste(istemci, yuk, siparis, i + n * istemciSayisi))
                    ++tamam;
                else
                    ++hatali;
                benim.push_back(std::chrono::duration<double, std::milli>(Saat::now() - once).count());
            }
            const std::lock_guard<std::mutex> kilitli(kilit);
            gecikmeler.insert(gecikmeler.end(), benim.begin(), benim.end());
        });
    }
    const auto bas = Saat::now();
    basla = true;
    for (auto& t : isler) t.join();
    const double gecen = std::chrono::duration<double>(Saat::now() - bas).count();
    Sonuc sonuc{static_cast<double>(tamam) / gecen, hatali};
    sonuc.p50Ms = yuzdelik(gecikmeler, 0.50);
    sonuc.p99Ms = yuzdelik(gecikmeler, 0.99);
    return sonuc;
}

// Clients that hold a connection each by sending a request's head a byte at a time, for as long as
// they run (a slow network, or a client that stalls).
class YavasIstemciler {
public:
    YavasIstemciler(int port, int adet) {
        for (int i = 0; i < adet; ++i)
            m_isler.emplace_back([this, port] {
                const int soket = ::socket(AF_INET, SOCK_STREAM, 0);
                if (soket < 0) return;
                sockaddr_in adres{};
                adres.sin_family = AF_INET;
                adres.sin_port = htons(static_cast<uint16_t>(port));
                adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (::connect(soket, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0) {
                    const std::string bas = "GET /api/v1/masalar.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Yavas: ";
                    for (size_t n = 0; !m_dur; ++n) {
                        const char c = n < bas.size() ? bas[n] : 'a';
                        if (::send(soket, &c, 1, MSG_NOSIGNAL) != 1) break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                }
                ::close(soket);
            });
    }
    ~YavasIstemciler() {
        m_dur = true;
        for (auto& t : m_isler) t.join();
    }

private:
    std::atomic<bool> m_dur{false};
    std::vector<std::thread> m_isler;
};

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
        // The headline: the table list, 8 clients keeping their connections, alone and beside 8 slow
        // clients.
        std::printf("\nTable list, 8 clients keeping their connections:\n");
        bool hedef = true;
        for (const bool yavaslarla : {false, true}) {
            const fs::path db = dizin / "olcum.db";
            fs::copy_file(tohum, db, fs::copy_options::overwrite_existing);
            demo::Secenekler s;
            s.veritabani = db.string();
            demo::DemoServis servis(s);
            const int port = servis.baslat();
            const Yuk yuk = hazirla(port);
            Sonuc r;
            {
                std::unique_ptr<YavasIstemciler> yavaslar;
                if (yavaslarla) {
                    yavaslar = std::make_unique<YavasIstemciler>(port, 8);
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let them connect
                }
                r = olc(yuk, 8, false, true, sure);
            }
            servis.durdur();
            std::printf("  %-26s %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  (failed %ld)\n",
                        yavaslarla ? "beside 8 slow clients" : "alone", r.istekSaniye, r.p50Ms, r.p99Ms, r.hatali);
            hedef = hedef && r.istekSaniye >= 4000 && r.p99Ms < 10;
            if (r.hatali > 0) sonuc = 1;
        }
        std::printf("  goal: at least 4,000 req/s and p99 under 10 ms, both: %s\n", hedef ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_servis_yuk: %s\n", e.what());
        sonuc = 1;
    }
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
