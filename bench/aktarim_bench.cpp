// Bulk imports at a big restaurant's size, beside a till: 5,000 product rows into a menu of 50,000
// products, and 5,000 raw-material rows into 50,000 materials, while a till sends one order after
// another. Per import: how long it took, and the slowest order answered while it ran (the till's
// wait). Three runs each, each into a fresh copy; the medians against today's goal (an import under
// 2 s, every order during it under 200 ms). A failed import or order fails the run.
#include "bench/ortak.h"
#include "demo/demo_servis.h"
#include "demo/json.h"
#include "demo/veritabani.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

// Size of the existing menu and of the existing material list.
constexpr int kVar = 50'000;
// Rows per import.
constexpr int kSatir = 5'000;
constexpr int kTur = 3;

double ms(Saat::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The seeded database with kVar products (over 10 categories) and kVar materials more.
void doldur(const fs::path& db) {
    {
        // A service is started once on the new path so that the database is created and seeded.
        // The block destroys it before the rows below are written directly.
        demo::Secenekler s;
        s.veritabani = db.string();
        demo::DemoServis servis(s);
        servis.baslat();
    }
    demo::Veritabani v(db.string());
    // All three bulk inserts run in one transaction.
    v.islemde([&] {
        v.calistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) INSERT INTO kategoriler"
            " (ad, sira) SELECT 'Hazir ' || i, 100 + i FROM n");
        // Product i goes into category 'Hazir (i % 10 + 1)', e.g. i = 7 lands in 'Hazir 8',
        // spreading the products over the ten categories inserted just before.
        v.calistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) INSERT INTO urunler"
            " (kategori_id, ad, fiyat, kdv_orani, sira) SELECT (SELECT id FROM kategoriler WHERE ad = 'Hazir ' ||"
            " (i % 10 + 1)), 'Hazir urun ' || i, 1000 + i, 10, i FROM n");
        v.calistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) INSERT INTO hammaddeler"
            " (ad, birim, stok, min_stok, birim_maliyet) SELECT 'Hazir madde ' || i, 'kg', 1000, 0, 10000 FROM n");
    });
}

struct Olcum {
    double aktarimMs = 0;
    double enYavasSiparisMs = 0;
    long siparis = 0;
};

Olcum olc(const fs::path& db, bool urun) {
    demo::Secenekler s;
    s.veritabani = db.string();
    demo::DemoServis servis(s);
    const int port = servis.baslat();
    httplib::Client istemci("127.0.0.1", port);
    // A 120 s read timeout keeps a slow import from being cut off and counted as a failure.
    istemci.set_read_timeout(120, 0);
    // Logs in and sends the returned token as a bearer header on every later request.
    const auto giris =
        istemci.Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123"})", "application/json");
    if (!giris || giris->status != 200) throw std::runtime_error("giris yapilamadi");
    const httplib::Headers basliklar = {
        {"Authorization", "Bearer " + demo::Json::parse(giris->body)["token"].get<std::string>()}};
    const auto masalar = istemci.Get("/api/v1/masalar.php", basliklar);
    const auto menu = istemci.Get("/api/v1/menu.php", basliklar);
    if (!masalar || !menu || masalar->status != 200 || menu->status != 200)
        throw std::runtime_error("masalar veya menu okunamadi: " + (menu ? menu->body.substr(0, 100) : std::string()));
    // Orders go to the first table the service lists.
    const int64_t masa = demo::Json::parse(masalar->body)["masalar"][0]["id"].get<int64_t>();
    int64_t ayran = 0;
    const demo::Json menuCevabi = demo::Json::parse(menu->body);
    for (const auto& k : menuCevabi["kategoriler"])
        for (const auto& u : k["urunler"])
            if (u["ad"] == "Ayran") ayran = u["id"].get<int64_t>();
    if (ayran == 0) throw std::runtime_error("menude Ayran yok");

    demo::Json satirlar = demo::Json::array();
    // Product rows use the same category formula as doldur, so every row names an existing
    // category; amounts are decimal-comma strings.
    for (int i = 1; i <= kSatir; ++i) {
        if (urun)
            satirlar.push_back({"Hazir " + std::to_string(i % 10 + 1), "Yeni urun " + std::to_string(i), "25,50", "bar",
                                "20"});
        else
            satirlar.push_back({"Yeni madde " + std::to_string(i), "kg", "5", "1", "12,5"});
    }
    demo::Json govde = {{"satirlar", satirlar}};
    // The materials endpoint takes its operation from the body, while the products endpoint takes
    // it from the query string.
    if (!urun) govde["islem"] = "toplu_yukle";
    const std::string yol = urun ? "/api/v1/toplu_urun.php?islem=yukle" : "/api/v1/yonetim_stok.php";
    const std::string siparis = R"({"masa_id":)" + std::to_string(masa) + R"(,"kalemler":[{"urun_id":)" +
                                std::to_string(ayran) + R"(,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}]})";

    // basladi releases the till thread just as the import starts; bitti ends its loop once the
    // import answers.
    std::atomic<bool> bitti{false};
    std::atomic<bool> basladi{false};
    Olcum o;
    bool siparisHatasi = false;
    std::thread kasa([&] {
        httplib::Client k("127.0.0.1", port);
        k.set_read_timeout(120, 0);
        while (!basladi) std::this_thread::yield();
        while (!bitti) {
            const auto bas = Saat::now();
            const auto r = k.Post("/api/v1/siparis.php", basliklar, siparis, "application/json");
            if (!r || r->status != 200) siparisHatasi = true;
            // Only orders sent while the import ran count.
            if (!bitti) {
                o.enYavasSiparisMs = std::max(o.enYavasSiparisMs, ms(Saat::now() - bas));
                ++o.siparis;
            }
        }
    });
    // The body is serialised before the till is released, so building it is outside both the
    // import time and the order window.
    const std::string g = govde.dump();
    basladi = true;
    const auto bas = Saat::now();
    const auto r = istemci.Post(yol, basliklar, g, "application/json");
    o.aktarimMs = ms(Saat::now() - bas);
    bitti = true;
    // Joined before any check can throw; destroying a still-joinable std::thread would terminate
    // the program.
    kasa.join();
    if (!r || r->status != 200) throw std::runtime_error("aktarim basarisiz: " + (r ? r->body : std::string("-")));
    const demo::Json cevap = demo::Json::parse(r->body);
    // Every row must have been added, not just an HTTP 200.
    if (cevap["eklenen"] != kSatir) throw std::runtime_error("aktarim eksik: " + r->body.substr(0, 200));
    if (siparisHatasi) throw std::runtime_error("aktarim sirasinda bir siparis basarisiz");
    return o;
}

}  // namespace

int main() {
    std::string sablon = (fs::temp_directory_path() / "kasa-aktarim-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX suffix in place and creates the directory.
    if (!mkdtemp(sablon.data())) return 1;
    const fs::path dizin = sablon;
    int sonuc = 0;
    try {
        const fs::path dolu = dizin / "dolu.db";
        doldur(dolu);
        std::printf("bench_aktarim: %d rows into %d existing, a till ordering meanwhile (%d runs, medians)\n", kSatir,
                    kVar, kTur);
        bool hedef = true;
        // Products first, then materials, each timed over kTur fresh copies.
        for (const bool urun : {true, false}) {
            std::vector<double> sureler, bekleyisler;
            long siparis = 0;
            for (int t = 0; t < kTur; ++t) {
                const fs::path db = dizin / "calisma.db";
                // The previous copy and its SQLite -wal and -shm files are removed, so each run
                // starts from dolu.db alone. copy_file also fails when the target exists.
                for (const char* ek : {"", "-wal", "-shm"}) fs::remove(fs::path(db.string() + ek));
                fs::copy_file(dolu, db);
                const Olcum o = olc(db, urun);
                sureler.push_back(o.aktarimMs);
                bekleyisler.push_back(o.enYavasSiparisMs);
                siparis += o.siparis;
            }
            const double sure = ortanca(sureler);
            const double bekleyis = ortanca(bekleyisler);
            // The goal is judged on the medians, not on the single worst run.
            const bool tuttu = sure < 2000 && bekleyis < 200;
            hedef = hedef && tuttu;
            std::printf("  %-10s import %7.0f ms   slowest order meanwhile %6.1f ms   (%ld orders)   goal <2000 ms, "
                        "<200 ms: %s\n",
                        urun ? "products" : "materials", sure, bekleyis, siparis / kTur, tuttu ? "met" : "MISSED");
        }
        std::printf("  goal: %s\n", hedef ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_aktarim: %s\n", e.what());
        sonuc = 1;
    }
    // The error_code overload makes cleanup failures silent instead of throwing after the results
    // are printed.
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
