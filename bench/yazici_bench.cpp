// A 40-line customer receipt sent through Yazici's CUPS backend, against lp sending the same
// bytes directly, both to a private CUPS daemon and its port-9100 listener in the same run. The
// headline alternates the two (till, lp, till, lp...) so both meet the daemon in the same state,
// and takes the median of the pairs' ratios. Prints the figures beside today's goal; a failed
// send fails the run; nothing fails on a time.
#include <benchmark/benchmark.h>

#include "bench/ortanca_raporu.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "printing/aktarim.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "tests/printing/test_yazici.h"

namespace {

TestYazici* g_yazici = nullptr;
// A send failed in some case: the run fails.
bool g_hata = false;

Json kirkKalem() {
    Json kalemler = Json::array();
    for (int i = 0; i < 40; ++i) {
        Json kalem = {{"id", i + 1},
                      {"adet", 1 + i % 3},
                      {"urun", "Urun " + std::to_string(i + 1) + " Izgara Kofte Porsiyon"},
                      {"fiyat", 12.5 + i},
                      {"kdv_orani", i % 2 ? 10 : 20}};
        if (i % 5 == 0) kalem["varyasyon"] = "Buyuk";
        if (i % 7 == 0) kalem["ekstralar"] = "Sogan, Biber";
        kalemler.push_back(kalem);
    }
    return kalemler;
}

const QString ISLETME = QStringLiteral("Tormelan Lokanta");
const QString MASA = QStringLiteral("Bahce 3");

// The previous job must have reached the printer before the next one is timed, so the two
// cases meet an idle daemon alike.
void isiBekle(benchmark::State& durum) {
    durum.PauseTiming();
    g_yazici->alinan();
    g_yazici->temizle();
    durum.ResumeTiming();
}

// The till's way: the receipt built, written to a temporary file and handed to the spooler.
bool yaziciFisi(const Json& kalemler) {
    return QCoro::waitFor(Yazici::musteriFisi(g_yazici->kuyruk(), 80, ISLETME, kalemler, MASA,
                                              QStringLiteral("nakit"), 1000, 950, 50));
}

// The same receipt's bytes in a file, and lp's arguments to send it: lp alone, for comparison.
class LpIsi {
public:
    explicit LpIsi(const Json& kalemler) {
        const QByteArray baytlar =
            fis::musteriFisi(80, ISLETME, kalemler, MASA, QStringLiteral("nakit"), 1000, 950, 50, Yazici::_saat())
                .value();
        const QString dosya = m_dizin.filePath(QStringLiteral("fis.bin"));
        QFile f(dosya);
        f.open(QIODevice::WriteOnly);
        f.write(baytlar);
        f.close();
        m_argumanlar = aktarim::lpArgumanlari(g_yazici->kuyruk(), dosya);
    }
    bool gonder() const {
        QProcess lp;
        lp.start(QStringLiteral("lp"), m_argumanlar);
        return lp.waitForFinished(-1) && lp.exitCode() == 0;
    }

private:
    QTemporaryDir m_dizin;
    QStringList m_argumanlar;
};

// A failed send stops the case (the caller leaves its loop) and fails the run.
void basarisiz(benchmark::State& durum, const char* neden) {
    g_hata = true;
    durum.SkipWithError(neden);
}

void BM_YaziciMusteriFisi(benchmark::State& durum) {
    const Json kalemler = kirkKalem();
    for (auto _ : durum) {
        if (!yaziciFisi(kalemler)) {
            basarisiz(durum, "Yazici::musteriFisi failed");
            break;
        }
        isiBekle(durum);
    }
}

void BM_LpAyniBaytlar(benchmark::State& durum) {
    const LpIsi lp(kirkKalem());
    for (auto _ : durum) {
        if (!lp.gonder()) {
            basarisiz(durum, "lp failed");
            break;
        }
        isiBekle(durum);
    }
}

// The figures of the alternated runs, for the closing line.
struct Sirayla {
    std::vector<double> yazici, lp, oran;
} g_sirayla;

double msSonra(const QElapsedTimer& saat) {
    return static_cast<double>(saat.nsecsElapsed()) / 1e6;
}

void BM_YaziciVeLpSirayla(benchmark::State& durum) {
    const Json kalemler = kirkKalem();
    const LpIsi lp(kalemler);
    for (auto _ : durum) {
        QElapsedTimer saat;
        saat.start();
        if (!yaziciFisi(kalemler)) {
            basarisiz(durum, "Yazici::musteriFisi failed");
            break;
        }
        const double yaziciMs = msSonra(saat);
        isiBekle(durum);
        saat.restart();
        if (!lp.gonder()) {
            basarisiz(durum, "lp failed");
            break;
        }
        const double lpMs = msSonra(saat);
        isiBekle(durum);
        g_sirayla.yazici.push_back(yaziciMs);
        g_sirayla.lp.push_back(lpMs);
        g_sirayla.oran.push_back(yaziciMs / lpMs);
    }
}

void BM_SadeceFisBaytlari(benchmark::State& durum) {
    const Json kalemler = kirkKalem();
    const QString saat = Yazici::_saat();
    for (auto _ : durum) {
        auto akis = fis::musteriFisi(80, ISLETME, kalemler, MASA, QStringLiteral("nakit"), 1000, 950, 50, saat);
        benchmark::DoNotOptimize(akis);
    }
}

BENCHMARK(BM_YaziciMusteriFisi)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_LpAyniBaytlar)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_YaziciVeLpSirayla)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_SadeceFisBaytlari)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    sayilarNoktayla();
    benchmark::Initialize(&argc, argv);
    TestYazici yazici;
    if (!yazici.start()) {
        std::fprintf(stderr, "test printer: %s\n", qPrintable(yazici.hata()));
        return 1;
    }
    g_yazici = &yazici;
    qputenv(aktarim::ARKA_DEGISKENI, "cups");

    OrtancaRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();

    if (!g_sirayla.oran.empty())
        std::printf(
            "\nAlternated, %zu pairs: Yazici::musteriFisi (build + temp file + lp) %.2f ms, lp alone %.2f ms "
            "(medians); median ratio %.2fx (goal <= 1.05x)\n",
            g_sirayla.oran.size(), ortanca(g_sirayla.yazici), ortanca(g_sirayla.lp), ortanca(g_sirayla.oran));
    yazici.stop();
    // A run with a failed send has no figure worth reading.
    return g_hata ? 1 : 0;
}
