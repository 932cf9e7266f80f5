// The kitchen display's silent reload of 200 lines: from the answer's arrival to the
// screen redrawn (cards made or kept, laid out and painted) on a 1920x1080 window.
// Prints the figures against today's goals (all new under 8 ms, the others within a 16 ms frame);
// nothing fails on a time.
#include <benchmark/benchmark.h>

#include "bench/ekran_ortami.h"
#include "bench/ortanca_raporu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "service/depo.h"
#include "app/kasa_app.h"
#include "kit/tema.h"
#include "front/mutfak_ekran.h"
#include "service/api.h"
#include "tests/support/sahte_servis.h"

namespace {

SahteServis* g_servis = nullptr;
KasaApp* g_pencere = nullptr;
MutfakEkran* g_ekran = nullptr;

// 200 kitchen lines as a busy evening sends them; `tur` moves every line's minutes on,
// `ilkId` gives them other ids (other lines altogether).
Json ikiYuzKalem(int tur, int ilkId = 1000) {
    const char* urunler[] = {"Adana Kebap", "Lahmacun", "Karisik Pizza", "Mercimek Corbasi", "Ayran", "Kunefe"};
    Json kalemler = Json::array();
    for (int i = 0; i < 200; ++i) {
        Json k = {{"id", ilkId + i},
                  {"durum", i % 3 == 0 ? "hazirlaniyor" : "bekliyor"},
                  {"dk", (i * 7 + tur) % 40},
                  {"adet", 1 + i % 4},
                  {"urun", urunler[i % 6]}};
        if (i % 5 != 0) k["masa"] = "Masa " + std::to_string(1 + i % 30);
        if (i % 4 == 0) k["varyasyon"] = "Buyuk";
        if (i % 6 == 0) k["ekstralar"] = "Ekstra Peynir, Mantar";
        if (i % 9 == 0) k["not"] = "Acisiz olsun";
        kalemler.push_back(k);
    }
    return kalemler;
}

void olaylar(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One redraw timed from inside the event loop, as an answer's arrival runs it, plus the deletion
// of the cards it lets go, which the UI thread does right after (timed as it runs).
double yenidenCiz(const Json& kalemler) {
    double sure = -1;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QElapsedTimer t;
            t.start();
            g_ekran->_goster(kalemler);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            g_pencere->repaint();
            sure = t.nsecsElapsed() / 1e9;
        },
        Qt::QueuedConnection);
    while (sure < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer silme;
    silme.start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sure += silme.nsecsElapsed() / 1e9;
    QCoreApplication::processEvents();
    return sure;
}

// The minutes moved on for every line (once a minute): every card is updated in place.
void BM_SessizYenileme200_DakikaIlerledi(benchmark::State& durum) {
    int tur = 0;
    yenidenCiz(ikiYuzKalem(tur));
    for (auto _ : durum) {
        const Json kalemler = ikiYuzKalem(++tur);
        durum.SetIterationTime(yenidenCiz(kalemler));
    }
}

// 200 lines never seen before (the worst case): every card is made afresh.
void BM_SessizYenileme200_HepsiYeni(benchmark::State& durum) {
    int ilkId = 1000;
    for (auto _ : durum) {
        ilkId += 1000;
        const Json kalemler = ikiYuzKalem(0, ilkId);
        durum.SetIterationTime(yenidenCiz(kalemler));
    }
}

// The same list again, the usual answer every 5 seconds: the cards are kept.
void BM_SessizYenileme200_Ayni(benchmark::State& durum) {
    const Json kalemler = ikiYuzKalem(0);
    yenidenCiz(kalemler);
    for (auto _ : durum) durum.SetIterationTime(yenidenCiz(kalemler));
}

// One line gone (marked "Hazir"), the rest unchanged.
void BM_SessizYenileme200_BiriGitti(benchmark::State& durum) {
    const Json tam = ikiYuzKalem(0);
    Json eksik = tam;
    eksik.erase(eksik.begin() + 5);
    bool tamMi = false;
    yenidenCiz(tam);
    for (auto _ : durum) {
        tamMi = !tamMi;
        durum.SetIterationTime(yenidenCiz(tamMi ? eksik : tam));
    }
}

// For comparison: the whole silent reload through the fake service (request included).
void BM_SessizYenileme200_IstekDahil(benchmark::State& durum) {
    int tur = 0;
    for (auto _ : durum) {
        durum.PauseTiming();
        g_servis->get("mutfak.php", Json{{"ok", true}, {"kalemler", ikiYuzKalem(++tur)}});
        durum.ResumeTiming();
        bool bitti = false;
        auto gorev = [](bool& b) -> QCoro::Task<> {
            co_await g_ekran->_yukle(true);
            b = true;
        }(bitti);
        while (!bitti) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        g_pencere->repaint();
        durum.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_servis->temizle();
        durum.ResumeTiming();
    }
}

BENCHMARK(BM_SessizYenileme200_Ayni)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SessizYenileme200_BiriGitti)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SessizYenileme200_DakikaIlerledi)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SessizYenileme200_HepsiYeni)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SessizYenileme200_IstekDahil)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    EkranOrtami ortam(argc, argv);
    benchmark::Initialize(&argc, argv);
    SahteServis servis;
    g_servis = &servis;
    if (auto hata = Api::originAyarla(servis.origin())) {
        std::fprintf(stderr, "origin: %s\n", qPrintable(*hata));
        return 1;
    }
    servis.post(
        "login.php",
        Json{{"ok", true}, {"token", "bench"}, {"kullanici", {{"rol", "mutfak"}, {"yetkiler", {"mutfak_ekran"}}}}});
    servis.get("masalar.php", Json{{"ok", true}, {"masalar", Json::array()}});
    servis.get("cagri_liste.php", Json{{"ok", true}, {"cagrilar", Json::array()}});
    servis.get("mutfak.php", Json{{"ok", true}, {"kalemler", ikiYuzKalem(0)}});
    QCoro::waitFor(Api::login(QStringLiteral("mutfak"), QStringLiteral("1234")));

    // Only the reloads timed here run: the refresh loop stays out of the way.
    MutfakEkran::yenilemeAraligi = std::chrono::hours(1);
    KasaApp pencere;
    g_pencere = &pencere;
    pencere.resize(1920, 1080);
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere)) return 1;
    auto* ekran = new MutfakEkran;
    g_ekran = ekran;
    pencere.push(ekran);
    QElapsedTimer sinir;
    sinir.start();
    while (ekran->ilkYukleme() && sinir.elapsed() < 10000) olaylar(10);
    if (ekran->ilkYukleme()) {
        std::fprintf(stderr, "the first load did not arrive\n");
        return 1;
    }
    servis.temizle();

    OrtancaRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();

    std::printf("\nSilent reload of 200 lines, answer arrival to redrawn, old cards deleted\n"
                "(goal: all new under 8 ms; the others within a frame, 16 ms):\n");
    for (const char* ad :
         {"BM_SessizYenileme200_Ayni", "BM_SessizYenileme200_BiriGitti", "BM_SessizYenileme200_DakikaIlerledi",
          "BM_SessizYenileme200_HepsiYeni", "BM_SessizYenileme200_IstekDahil"}) {
        const auto it = rapor.m_sure.find(ad);
        if (it == rapor.m_sure.end()) continue;
        const bool istek = std::string(ad).ends_with("IstekDahil");
        const double hedef = std::string(ad).ends_with("HepsiYeni") ? 8 : 16;
        std::printf("  %-36s %8.2f ms%s\n", ad, it->second,
                    istek ? "  (request included, for comparison)" : (it->second < hedef ? "  goal met" : "  over goal"));
    }
    return 0;
}
