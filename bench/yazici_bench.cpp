// A 40-line customer receipt sent through Yazici's CUPS backend, against lp sending the same
// bytes directly, both to a private CUPS daemon and its port-9100 listener in the same run.
// Prints the figures and the ratio; nothing fails on a time.
#include <benchmark/benchmark.h>

#include "bench/ortanca_raporu.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

#include "printing/aktarim.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "tests/printing/test_yazici.h"

namespace {

TestYazici* g_yazici = nullptr;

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

void BM_YaziciMusteriFisi(benchmark::State& durum) {
    const Json kalemler = kirkKalem();
    for (auto _ : durum) {
        const bool tamam = QCoro::waitFor(Yazici::musteriFisi(g_yazici->kuyruk(), 80, ISLETME, kalemler, MASA,
                                                              QStringLiteral("nakit"), 1000, 950, 50));
        if (!tamam) durum.SkipWithError("Yazici::musteriFisi failed");
        isiBekle(durum);
    }
}

void BM_LpAyniBaytlar(benchmark::State& durum) {
    const QByteArray baytlar =
        fis::musteriFisi(80, ISLETME, kirkKalem(), MASA, QStringLiteral("nakit"), 1000, 950, 50, Yazici::_saat())
            .value();
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("fis.bin"));
    QFile f(dosya);
    f.open(QIODevice::WriteOnly);
    f.write(baytlar);
    f.close();
    const QStringList argumanlar = aktarim::lpArgumanlari(g_yazici->kuyruk(), dosya);
    for (auto _ : durum) {
        QProcess lp;
        lp.start(QStringLiteral("lp"), argumanlar);
        if (!lp.waitForFinished(-1) || lp.exitCode() != 0) durum.SkipWithError("lp failed");
        isiBekle(durum);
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
BENCHMARK(BM_SadeceFisBaytlari)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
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

    const auto a = rapor.m_sure.find("BM_YaziciMusteriFisi");
    const auto b = rapor.m_sure.find("BM_LpAyniBaytlar");
    if (a != rapor.m_sure.end() && b != rapor.m_sure.end() && b->second > 0)
        std::printf(
            "\nYazici::musteriFisi (build + temp file + lp) %.2f ms, lp alone %.2f ms: ratio %.2fx (goal <= 1.3x)\n",
            a->second, b->second, a->second / b->second);
    yazici.stop();
    return 0;
}
