// The floor's rebuild for an answer of 500 tables in 20 regions: from the answer in hand
// to the event loop's work before the next frame done (and, separately, painted). The headline is
// a reload with a new layout (tables or regions changed), painted: goal under 8 ms processor time.
// Also a bill of 10,000 lines in the bill panel and in the payment dialog.
#include "bench/ortanca_raporu.h"
#include "kit/tema.h"
#include "front/adisyon_panel.h"
#include "front/kasa_ekran.h"
#include "service/api.h"
#include "settlement/odeme_diyalogu.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <functional>

namespace {

Json masalar(int adet, int bolge) {
    Json liste = Json::array();
    for (int i = 0; i < adet; ++i) {
        Json m = Json::object();
        m["id"] = i + 1;
        m["ad"] = "Masa " + std::to_string(i + 1);
        m["bolge"] = "Bolge " + std::to_string(i % bolge + 1);
        m["durum"] = i % 3 == 0 ? "dolu" : "bos";
        m["toplam"] = i % 3 == 0 ? 120.5 + i : 0.0;
        m["hesap_istendi"] = i % 17 == 0;
        liste.push_back(m);
    }
    return liste;
}

// Reloads the floor with the given answers in turn (one answer: the same tables every
// time) and runs what the event loop would run before the next frame: layout, polish,
// showing, and freeing the tiles a new layout replaced. With `boya` the floor is also
// painted into a pixmap.
void yenidenYukle(benchmark::State& durum, const std::vector<Json>& cevaplar, bool boya) {
    KasaEkran ekran;
    ekran.resize(1366, 820);
    ekran.show();
    size_t sira = 0;
    for (auto _ : durum) {
        ekran._yuklendi(cevaplar[sira++ % cevaplar.size()], Json::array());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (boya) {
            QPixmap p = ekran.grab();
            benchmark::DoNotOptimize(p);
        }
    }
    durum.counters["masa"] = 500;
}

void KatYenidenCizimi(benchmark::State& durum) {
    yenidenYukle(durum, {masalar(500, 20)}, false);
}
BENCHMARK(KatYenidenCizimi)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A reload whose regions or tables differ from the last one: every tile is made anew.
void KatYeniYerlesim(benchmark::State& durum) {
    Json baska = masalar(500, 20);
    baska.erase(baska.begin());
    yenidenYukle(durum, {masalar(500, 20), baska}, false);
}
BENCHMARK(KatYeniYerlesim)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void KatYenidenCizimiVeBoyama(benchmark::State& durum) {
    yenidenYukle(durum, {masalar(500, 20)}, true);
}
BENCHMARK(KatYenidenCizimiVeBoyama)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The headline: a new layout every time, painted.
void KatYeniYerlesimVeBoyama(benchmark::State& durum) {
    Json baska = masalar(500, 20);
    baska.erase(baska.begin());
    yenidenYukle(durum, {masalar(500, 20), baska}, true);
}
BENCHMARK(KatYeniYerlesimVeBoyama)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5);

// A floor far beyond any restaurant's: 10,000 tables in 50 regions, first shown and then a new
// layout; the tiles made are the screen's worth.
void Kat10000MasaYeniYerlesimVeBoyama(benchmark::State& durum) {
    Json baska = masalar(10'000, 50);
    baska.erase(baska.begin());
    yenidenYukle(durum, {masalar(10'000, 50), baska}, true);
    durum.counters["masa"] = 10'000;
}
BENCHMARK(Kat10000MasaYeniYerlesimVeBoyama)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

// A bill of 10,000 lines (any line shows only what is in view): the bill panel made for it and
// painted, and the payment dialog opened over it and painted; each the one stretch of UI-thread
// work before a person sees it. Goal under 50 ms each.
Json uzunAdisyon(int adet) {
    Json kalemler = Json::array();
    for (int i = 0; i < adet; ++i)
        kalemler.push_back({{"id", i + 1},
                            {"urun", "Urun " + std::to_string(i + 1)},
                            {"adet", 1 + i % 3},
                            {"fiyat", 10 + i % 90},
                            {"odendi", i % 7 == 0 ? 1 : 0},
                            {"kdv_orani", i % 2 ? 20 : 10}});
    return {{"id", 2}, {"ad", "Masa 2"}, {"durum", "dolu"},
            {"adisyon", {{"adisyon_id", 41}, {"toplam", 0}, {"kalemler", kalemler}}}};
}

// Makes the widget, shows and paints it, each round; freeing it is outside the figure.
void yapVeBoya(benchmark::State& durum, QSize boy, const std::function<QWidget*(QWidget* pencere)>& yap) {
    QWidget pencere;
    pencere.resize(boy);
    pencere.show();
    for (auto _ : durum) {
        QWidget* w = yap(&pencere);
        w->show();
        QCoreApplication::sendPostedEvents();
        QPixmap p = w->grab();
        benchmark::DoNotOptimize(p);
        durum.PauseTiming();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        durum.ResumeTiming();
    }
    durum.counters["kalem"] = 10'000;
}

void AdisyonPaneli10000Kalem(benchmark::State& durum) {
    const Json masa = uzunAdisyon(10'000);
    yapVeBoya(durum, {420, 820}, [&masa](QWidget* pencere) {
        auto* panel = new AdisyonPanel(masa, []() -> QCoro::Task<> { co_return; }, [] {}, pencere);
        panel->resize(pencere->size());
        return panel;
    });
}
BENCHMARK(AdisyonPaneli10000Kalem)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

void OdemeDiyalogu10000Kalem(benchmark::State& durum) {
    const Json kalemler = json::dizi(json::nesne(uzunAdisyon(10'000), "adisyon"), "kalemler");
    yapVeBoya(durum, {1024, 768},
              [&kalemler](QWidget* pencere) { return new OdemeDiyalogu(pencere, AdisyonBaglami{}, 41, kalemler, true); });
}
BENCHMARK(OdemeDiyalogu10000Kalem)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    sayilarNoktayla();
    if (!qEnvironmentVariableIsSet("KASA_TEMASIZ")) tema::uygula(uygulama);
    // Nothing answers here: the floor's own first reload fails quietly and is left alone.
    Api::originAyarla(QStringLiteral("http://127.0.0.1:9"));
    benchmark::Initialize(&argc, argv);
    OrtancaRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();
    const auto it = rapor.m_islemci.find("KatYeniYerlesimVeBoyama");
    if (it != rapor.m_islemci.end())  // not when a filter left the headline out
        std::printf("\nfloor reload, 500 tables, new layout, painted: %.2f ms processor time, median of 5 "
                    "(goal under 8 ms): %s\n",
                    it->second, it->second < 8 ? "met" : "MISSED");
    const auto buyuk = rapor.m_islemci.find("Kat10000MasaYeniYerlesimVeBoyama");
    if (buyuk != rapor.m_islemci.end())
        std::printf("floor reload, 10,000 tables, new layout, painted: %.2f ms processor time, median of 3 "
                    "(goal under 50 ms): %s\n",
                    buyuk->second, buyuk->second < 50 ? "met" : "MISSED");
    for (const auto& [ad, metin] : {std::pair{"AdisyonPaneli10000Kalem", "bill panel, 10,000 lines, made and painted"},
                                    std::pair{"OdemeDiyalogu10000Kalem", "payment dialog, 10,000 lines, opened and painted"}})
        if (const auto k = rapor.m_islemci.find(ad); k != rapor.m_islemci.end())
            std::printf("%s: %.2f ms processor time, median of 3 (goal under 50 ms): %s\n", metin, k->second,
                        k->second < 50 ? "met" : "MISSED");
    return 0;
}
