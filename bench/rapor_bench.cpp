// The reference service after a year of sales (100,000 payments of three-line bills): the sales
// report over the whole year (and, for comparison, over a month) and the Z preview, each a whole
// request on 127.0.0.1. The preview is timed twice: the usual evening (a Z was taken every night
// before) and the worst case (no Z for a year, so it covers every payment). The year's report and the
// worst-case preview are timed again over a busier year of 1,000,000 payments (its data takes about
// half a minute to make, printed; KASA_BENCH_MILYON=0 leaves it out). Prints the figures beside
// today's goals; a failed request fails the run; nothing fails on a time.
#include <benchmark/benchmark.h>

#include "bench/ortanca_raporu.h"
#include "demo/demo_servis.h"
#include "demo/json.h"
#include "demo/veritabani.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr int kOdemeSayisi = 100'000;
constexpr int kMilyon = 1'000'000;
constexpr int64_t kYil = 365LL * 24 * 3600;

struct Servis {
    std::unique_ptr<demo::DemoServis> servis;
    std::unique_ptr<httplib::Client> istemci;
    httplib::Headers basliklar;
};

Servis g_zsiz;  // no Z ever
bool g_hata = false;
Servis g_gecelik;  // a Z every night until yesterday
Servis g_milyon;   // no Z ever, a million payments

std::string tarih(std::time_t an) {
    std::tm gun{};
    localtime_r(&an, &gun);
    char metin[16];
    std::strftime(metin, sizeof metin, "%Y-%m-%d", &gun);
    return metin;
}

std::time_t geceYarisi(std::time_t an) {
    std::tm gun{};
    localtime_r(&an, &gun);
    gun.tm_hour = gun.tm_min = gun.tm_sec = 0;
    gun.tm_isdst = -1;
    return std::mktime(&gun);
}

// A year of closed bills, each of three lines of the seeded menu and settled by one payment: every
// fourth type in turn, a tenth of them with 10 % off, one in fifty with a complimentary line. Written
// with SQL: the service's triggers keep its running totals as they would for any writer.
void yilinSatislari(const fs::path& db, int odemeSayisi) {
    demo::Veritabani v(db.string());
    // Made once for the run, so a power cut need not be survived: no journal (the service turns WAL
    // back on), and the lines kept in memory until the commit.
    v.calistir("PRAGMA journal_mode = OFF");
    v.calistir("PRAGMA synchronous = OFF");
    v.calistir("PRAGMA cache_size = -1000000");
    const int64_t bas = static_cast<int64_t>(std::time(nullptr)) - kYil;
    v.islemde([&] {
        // Lines name their payment, which is made from their sums: checked at the commit.
        v.calistir("PRAGMA defer_foreign_keys = ON");
        v.degistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
            " INSERT INTO adisyonlar (id, masa_id, durum, acilis, kapanis)"
            " SELECT 1000 + i, 1 + i % 22, 'kapali', ?2 + i * ?3 / ?1 - 1800, ?2 + i * ?3 / ?1 FROM n",
            odemeSayisi, bas, kYil);
        v.degistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 * 3),"
            " u AS (SELECT id, ad, fiyat, kdv_orani, ROW_NUMBER() OVER (ORDER BY id) - 1 AS sira FROM urunler"
            " WHERE aktif = 1), s AS (SELECT COUNT(*) AS adet FROM u)"
            " INSERT INTO adisyon_kalemleri (adisyon_id, urun_id, urun, varyasyon, ekstralar, notu, adet, fiyat,"
            " kdv_orani, odendi, ikram, zaman, kullanici_id, odeme_id)"
            " SELECT 1000 + (i + 2) / 3, u.id, u.ad, '', '', '', 1 + i % 2, u.fiyat, u.kdv_orani, 1,"
            " CASE WHEN i % 150 = 0 THEN 1 ELSE 0 END, ?2 + ((i + 2) / 3) * ?3 / ?1 - 1800, 1, 1000 + (i + 2) / 3"
            " FROM n, s JOIN u ON u.sira = (i * 7) % s.adet",
            odemeSayisi, bas, kYil);
        v.degistir(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1),"
            " a AS (SELECT i, (SELECT SUM(adet * fiyat) FROM adisyon_kalemleri WHERE adisyon_id = 1000 + i AND"
            " ikram = 0) AS ara FROM n)"
            " INSERT INTO odemeler (id, adisyon_id, tip, kismi, tutar, ara_toplam, iskonto, puan_indirimi,"
            " kullanilan_puan, kazanilan_puan, musteri_id, kullanici_id, zaman)"
            " SELECT 1000 + i, 1000 + i, CASE i % 4 WHEN 0 THEN 'nakit' WHEN 1 THEN 'kart' WHEN 2 THEN 'yemek_karti'"
            " ELSE 'diger' END, 0, ara - CASE WHEN i % 10 = 0 THEN ara / 10 ELSE 0 END, ara,"
            " CASE WHEN i % 10 = 0 THEN ara / 10 ELSE 0 END, 0, 0, 0, NULL, 1, ?2 + i * ?3 / ?1 FROM a",
            odemeSayisi, bas, kYil);
    });
}

// A Z at every midnight until last night, covering that day's payments.
void gecelikZ(const fs::path& db) {
    demo::Veritabani v(db.string());
    const std::time_t bugun = geceYarisi(std::time(nullptr));
    v.islemde([&] {
        int no = 0;
        for (int gun = 365; gun >= 1; --gun) {
            const std::time_t gece = geceYarisi(bugun - gun * 24 * 3600 + 12 * 3600);
            const auto son = v.tamsayi("SELECT MAX(id) FROM odemeler WHERE zaman < ?", static_cast<int64_t>(gece));
            if (!son) continue;
            v.degistir(
                "INSERT INTO z_raporlari (z_no, zaman, son_odeme_id, kullanici_id, rapor) VALUES (?, ?, ?, 1, '{}')",
                ++no, static_cast<int64_t>(gece), *son);
        }
    });
}

bool baslat(Servis& s, const fs::path& db) {
    demo::Secenekler secenekler;
    secenekler.veritabani = db.string();
    s.servis = std::make_unique<demo::DemoServis>(secenekler);
    s.istemci = std::make_unique<httplib::Client>("127.0.0.1", s.servis->baslat());
    const auto r =
        s.istemci->Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123"})", "application/json");
    if (!r || r->status != 200) return false;
    s.basliklar = {{"Authorization", "Bearer " + demo::Json::parse(r->body)["token"].get<std::string>()}};
    return true;
}

void iste(benchmark::State& durum, Servis& s, const std::string& yol) {
    for (auto _ : durum) {
        const auto r = s.istemci->Get(yol, s.basliklar);
        if (!r || r->status != 200) {
            g_hata = true;
            durum.SkipWithError("request failed");
            return;
        }
        benchmark::DoNotOptimize(r->body.data());
    }
}

void BM_AylikRapor(benchmark::State& durum) {
    const std::time_t simdi = std::time(nullptr);
    iste(durum, g_zsiz, "/api/v1/yonetim_rapor.php?bas=" + tarih(simdi - 30 * 24 * 3600) + "&bit=" + tarih(simdi));
}

void BM_YillikRapor(benchmark::State& durum) {
    const std::time_t simdi = std::time(nullptr);
    iste(durum, g_zsiz, "/api/v1/yonetim_rapor.php?bas=" + tarih(simdi - kYil) + "&bit=" + tarih(simdi));
}

void BM_ZOnizleme_GecelikZ(benchmark::State& durum) {
    iste(durum, g_gecelik, "/api/v1/z_rapor.php?islem=onizle");
}

void BM_ZOnizleme_BirYildirZYok(benchmark::State& durum) {
    iste(durum, g_zsiz, "/api/v1/z_rapor.php?islem=onizle");
}

void BM_YillikRapor_Milyon(benchmark::State& durum) {
    const std::time_t simdi = std::time(nullptr);
    iste(durum, g_milyon, "/api/v1/yonetim_rapor.php?bas=" + tarih(simdi - kYil) + "&bit=" + tarih(simdi));
}

void BM_ZOnizleme_BirYildirZYok_Milyon(benchmark::State& durum) {
    iste(durum, g_milyon, "/api/v1/z_rapor.php?islem=onizle");
}

bool milyonIsteniyor() {
    const char* deger = std::getenv("KASA_BENCH_MILYON");
    return !deger || std::string(deger) != "0";
}

// A seeded database of its own.
void tohumluVeritabani(const fs::path& db) {
    demo::Secenekler s;
    s.veritabani = db.string();
    demo::DemoServis tohum(s);
    tohum.baslat();
}

// The goals of one size of year; a goal of 0 is shown for comparison.
void hedeflerleYaz(const OrtancaRaporu& rapor, const char* baslik,
                   std::initializer_list<std::pair<const char*, double>> hedefler) {
    std::printf("\n%s, whole request on 127.0.0.1, medians:\n", baslik);
    for (const auto& [ad, hedef] : hedefler) {
        const auto it = rapor.m_sure.find(ad);
        if (it == rapor.m_sure.end()) continue;
        if (hedef > 0)
            std::printf("  %-34s %8.2f ms  (goal under %.0f ms) %s\n", ad, it->second, hedef,
                        it->second < hedef ? "met" : "MISSED");
        else
            std::printf("  %-34s %8.2f ms  (for comparison)\n", ad, it->second);
    }
}

BENCHMARK(BM_YillikRapor)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_AylikRapor)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ZOnizleme_GecelikZ)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ZOnizleme_BirYildirZYok)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string sablon = (fs::temp_directory_path() / "kasa-rapor-bench-XXXXXX").string();
    if (!mkdtemp(sablon.data())) return 1;
    const fs::path dizin = sablon;
    const fs::path zsiz = dizin / "zsiz.db";
    const fs::path gecelik = dizin / "gecelik.db";
    const fs::path milyon = dizin / "milyon.db";
    int sonuc = 0;
    try {
        tohumluVeritabani(zsiz);
        yilinSatislari(zsiz, kOdemeSayisi);
        fs::copy_file(zsiz, gecelik);
        gecelikZ(gecelik);
        if (!baslat(g_zsiz, zsiz) || !baslat(g_gecelik, gecelik)) throw std::runtime_error("giris yapilamadi");
        if (milyonIsteniyor()) {
            const auto once = std::chrono::steady_clock::now();
            tohumluVeritabani(milyon);
            yilinSatislari(milyon, kMilyon);
            const std::chrono::duration<double> sure = std::chrono::steady_clock::now() - once;
            std::printf("A year of %d payments made in %.1f s\n", kMilyon, sure.count());
            if (!baslat(g_milyon, milyon)) throw std::runtime_error("giris yapilamadi");
            for (auto* b :
                 {benchmark::RegisterBenchmark("BM_YillikRapor_Milyon", BM_YillikRapor_Milyon),
                  benchmark::RegisterBenchmark("BM_ZOnizleme_BirYildirZYok_Milyon", BM_ZOnizleme_BirYildirZYok_Milyon)})
                b->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
        }

        OrtancaRaporu rapor;
        benchmark::RunSpecifiedBenchmarks(&rapor);
        benchmark::Shutdown();

        char baslik[64];
        std::snprintf(baslik, sizeof baslik, "A year of sales (%d payments)", kOdemeSayisi);
        hedeflerleYaz(rapor, baslik,
                      {{"BM_YillikRapor", 50},
                       {"BM_ZOnizleme_BirYildirZYok", 20},
                       {"BM_AylikRapor", 0},
                       {"BM_ZOnizleme_GecelikZ", 0}});
        std::snprintf(baslik, sizeof baslik, "A busier year (%d payments)", kMilyon);
        if (milyonIsteniyor())
            hedeflerleYaz(rapor, baslik, {{"BM_YillikRapor_Milyon", 200}, {"BM_ZOnizleme_BirYildirZYok_Milyon", 100}});
        else
            std::printf("\n%s: left out (KASA_BENCH_MILYON=0)\n", baslik);
        if (g_hata) sonuc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_rapor: %s\n", e.what());
        sonuc = 1;
    }
    g_zsiz = {};
    g_gecelik = {};
    g_milyon = {};
    std::error_code yoksay;
    fs::remove_all(dizin, yoksay);
    return sonuc;
}
