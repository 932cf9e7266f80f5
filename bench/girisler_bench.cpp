// A shift logging in at once: 40 tills send their logins together to the reference service (in this
// process). Every login must get in (a refusal fails the run); prints how long the last one waited
// and the process's peak resident memory (VmHWM) against today's goal of 300 MB, since each password
// check takes 64 MiB while it runs.
#include "bench/ortak.h"
#include "demo/demo_servis.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

constexpr int kKasa = 40;

long tepeRssKb() {
    std::ifstream f("/proc/self/status");
    for (std::string satir; std::getline(f, satir);)
        if (satir.rfind("VmHWM:", 0) == 0) return std::strtol(satir.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main() {
    std::string sablon = (fs::temp_directory_path() / "kasa-giris-bench-XXXXXX").string();
    if (!mkdtemp(sablon.data())) return 1;
    const fs::path dizin = sablon;
    int sonuc = 0;
    {
        demo::Secenekler s;
        s.veritabani = (dizin / "demo.db").string();
        demo::DemoServis servis(s);
        const int port = servis.baslat();
        const long once = tepeRssKb();
        std::atomic<int> hazir{0};
        std::atomic<int> giren{0};
        std::atomic<bool> basla{false};
        std::vector<std::thread> kasalar;
        const auto bas = Saat::now();
        std::atomic<long> enGecMs{0};
        for (int i = 0; i < kKasa; ++i) {
            kasalar.emplace_back([&] {
                httplib::Client k("127.0.0.1", port);
                k.set_read_timeout(60, 0);
                ++hazir;
                while (!basla) std::this_thread::yield();
                const auto r =
                    k.Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123"})", "application/json");
                if (r && r->status == 200) ++giren;
                const long gecen =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count();
                long e = enGecMs;
                while (gecen > e && !enGecMs.compare_exchange_weak(e, gecen)) {
                }
            });
        }
        while (hazir < kKasa) std::this_thread::yield();
        basla = true;
        for (auto& t : kasalar) t.join();
        const long tepe = tepeRssKb();
        const bool tuttu = tepe >= 0 && tepe < 300 * 1024;
        std::printf("bench_girisler: %d logins at once: %d in, the last after %ld ms; peak RSS %.0f MB (%.0f MB "
                    "before)   goal <300 MB: %s\n",
                    kKasa, giren.load(), enGecMs.load(), tepe / 1024.0, once / 1024.0, tuttu ? "met" : "MISSED");
        if (giren != kKasa) {
            std::fprintf(stderr, "bench_girisler: %d logins refused\n", kKasa - giren.load());
            sonuc = 1;
        }
    }
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
