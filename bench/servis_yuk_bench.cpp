// The reference service under load on 127.0.0.1: 1, 8 and 32 clients in parallel, each a thread of its
// own, drive the table list (masalar.php, what every till asks every 8 s) and orders (siparis.php, one
// line onto a table, a write with its own transaction) for a fixed time each. Clients either keep their
// connection (as the till does) or open a new one per request (a burst of tills starting). Prints
// requests per second and any request that failed. The headline is the table list with 8 clients,
// alone and beside 8 slow clients (each trickling a request's head a byte at a time, holding a
// connection): requests per second and the latency's p50 and p99, beside today's goal. Then orders per
// 20 s from 4 tills alone, beside 16 and beside 64 clients that ask for a 4.5 MB picture and never read
// the answer (reconnecting when the service drops them), the better of two windows each: beside them,
// at least 90% of alone. A failed
// request in a headline fails the run; nothing fails on a time.
#include "demo/demo_servis.h"
#include "demo/json.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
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

// Clients that each ask for a picture over a small receive buffer and never read: the answer waits at
// the service. One dropped by the service (the write deadline) connects and asks again at once.
class OkumayanIstemciler {
public:
    OkumayanIstemciler(int port, int adet, const std::string& yol)
        : m_port(port), m_istek("GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") {
        for (int i = 0; i < adet; ++i) m_soketler.push_back(ac());
        // Every answer has been made and begun to go out before the tills start.
        for (int s : m_soketler) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 30'000) != 1) throw std::runtime_error("resim cevabi gelmedi");
        }
        m_is = std::thread([this] {
            std::vector<pollfd> p(m_soketler.size());
            while (!m_dur) {
                for (size_t i = 0; i < p.size(); ++i) p[i] = {m_soketler[i], 0, 0};  // errors and hang-ups only
                if (::poll(p.data(), p.size(), 50) <= 0) continue;
                for (size_t i = 0; i < p.size(); ++i) {
                    if (!(p[i].revents & (POLLERR | POLLHUP))) continue;
                    ::close(m_soketler[i]);
                    m_soketler[i] = ac();
                    ++m_dusen;
                }
            }
        });
    }
    ~OkumayanIstemciler() {
        m_dur = true;
        m_is.join();
        for (int s : m_soketler) ::close(s);
    }
    long dusen() const { return m_dusen; }

private:
    int ac() {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int tampon = 4096;
        ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &tampon, sizeof tampon);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_port = htons(static_cast<uint16_t>(m_port));
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
            ::send(s, m_istek.data(), m_istek.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(m_istek.size()))
            throw std::runtime_error("okumayan istemci baglanamadi");
        return s;
    }

    int m_port;
    std::string m_istek;
    std::vector<int> m_soketler;
    std::atomic<bool> m_dur{false};
    std::atomic<long> m_dusen{0};
    std::thread m_is;
};

// Uploads the cover, a JPEG of `boyut` bytes; answers its public path.
std::string resimYukle(const Yuk& yuk, size_t boyut) {
    std::string resim(boyut, '\x55');
    resim.replace(0, 4, "\xFF\xD8\xFF\xE0", 4);
    httplib::Client istemci("127.0.0.1", yuk.port);
    const httplib::MultipartFormDataItems parcalar = {{"resim", resim, "kapak.jpg", "image/jpeg"}};
    const auto r = istemci.Post("/api/v1/resim_yukle.php?tip=kapak", yuk.basliklar, parcalar);
    if (!r || r->status != 200) throw std::runtime_error("resim yuklenemedi");
    return demo::Json::parse(r->body)["url"].get<std::string>();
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

// A service started on a fresh copy of the seeded database `tohum`, in `dizin`.
std::unique_ptr<demo::DemoServis> tazeServis(const fs::path& tohum, const fs::path& dizin) {
    const fs::path db = dizin / "olcum.db";
    fs::copy_file(tohum, db, fs::copy_options::overwrite_existing);
    demo::Secenekler s;
    s.veritabani = db.string();
    auto servis = std::make_unique<demo::DemoServis>(s);
    servis->baslat();
    return servis;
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
                    const auto servis = tazeServis(tohum, dizin);
                    const Sonuc r = olc(hazirla(servis->port()), n, siparis, kalir, sure);
                    servis->durdur();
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
            const auto servis = tazeServis(tohum, dizin);
            const int port = servis->port();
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
            servis->durdur();
            std::printf("  %-26s %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  (failed %ld)\n",
                        yavaslarla ? "beside 8 slow clients" : "alone", r.istekSaniye, r.p50Ms, r.p99Ms, r.hatali);
            hedef = hedef && r.istekSaniye >= 4000 && r.p99Ms < 10;
            if (r.hatali > 0) sonuc = 1;
        }
        std::printf("  goal: at least 4,000 req/s and p99 under 10 ms, both: %s\n", hedef ? "met" : "MISSED");

        // The headline of clients that never read: orders per 20 s, whatever the first argument. The
        // machine is shared: the three figures are taken in turn, twice, and each keeps its better window.
        constexpr size_t kResim = 4'500'000;
        constexpr auto kYirmiSaniye = std::chrono::seconds(20);
        constexpr int kOkumayanlar[] = {0, 16, 64};
        std::printf("\nOrders per 20 s, 4 tills keeping their connections, beside clients that ask for a %.1f MB"
                    " picture and never read it (better of two windows):\n",
                    static_cast<double>(kResim) / 1e6);
        Sonuc eniyi[3];
        long dusen[3] = {};
        for (int tur = 0; tur < 2; ++tur) {
            for (int i = 0; i < 3; ++i) {
                const auto servis = tazeServis(tohum, dizin);
                const int port = servis->port();
                const Yuk yuk = hazirla(port);
                const std::string yol = resimYukle(yuk, kResim);
                Sonuc r;
                {
                    std::unique_ptr<OkumayanIstemciler> okumayanlar;
                    if (kOkumayanlar[i] > 0)
                        okumayanlar = std::make_unique<OkumayanIstemciler>(port, kOkumayanlar[i], yol);
                    r = olc(yuk, 4, true, true, kYirmiSaniye);
                    if (okumayanlar) dusen[i] += okumayanlar->dusen();
                }
                servis->durdur();
                if (r.hatali > 0) sonuc = 1;
                const long hatali = eniyi[i].hatali + r.hatali;
                if (r.istekSaniye > eniyi[i].istekSaniye) eniyi[i] = r;
                eniyi[i].hatali = hatali;
            }
        }
        const double yalniz = eniyi[0].istekSaniye;
        bool okumayanHedefi = true;
        for (int i = 0; i < 3; ++i) {
            const Sonuc& r = eniyi[i];
            char ad[48] = "alone";
            if (kOkumayanlar[i] > 0) std::snprintf(ad, sizeof ad, "beside %d non-readers", kOkumayanlar[i]);
            std::printf("  %-26s %6.0f orders (%3.0f%%)  p50 %6.2f ms  p99 %7.2f ms  (failed %ld", ad,
                        r.istekSaniye * static_cast<double>(kYirmiSaniye.count()),
                        yalniz > 0 ? 100 * r.istekSaniye / yalniz : 0, r.p50Ms, r.p99Ms, r.hatali);
            if (kOkumayanlar[i] > 0) std::printf(", non-readers reset by the service and back %ld", dusen[i]);
            std::printf(")\n");
            if (kOkumayanlar[i] > 0 && r.istekSaniye < 0.9 * yalniz) okumayanHedefi = false;
        }
        std::printf("  goal: beside 16 and beside 64 non-readers at least 90%% of alone: %s\n",
                    okumayanHedefi ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_servis_yuk: %s\n", e.what());
        sonuc = 1;
    }
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
