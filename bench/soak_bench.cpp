// Soak: the floor's waiter-call loop and the kitchen display's refresh loop run 5,000
// rounds each against the fake service with shortened intervals, the kitchen display
// open over the floor as in a working day. Resident memory at the end is compared with
// the start (goal: within 5 MB). Prints the figures; nothing fails on a time.
#include "bench/ekran_ortami.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <string>

#include "service/depo.h"
#include "app/kasa_app.h"
#include "kit/tema.h"
#include "front/kasa_ekran.h"
#include "front/mutfak_ekran.h"
#include "service/api.h"
#include "tests/support/sahte_servis.h"

using namespace std::chrono_literals;

namespace {

constexpr int TUR = 5000;
constexpr int ISINMA = 300;  // rounds before the starting figure is taken
constexpr auto MUTFAK_ARALIGI = 5ms;
constexpr auto CAGRI_ARALIGI = 5ms;
constexpr qint64 SINIR_MS = 15 * 60 * 1000;

// The floor's call loop can only be shortened once the floor offers its interval.
template <typename E>
concept CagriAralikli = requires {
    E::cagriAraligi;
};

template <typename E>
bool cagriAraligiAyarla(std::chrono::milliseconds ms) {
    if constexpr (CagriAralikli<E>) {
        E::cagriAraligi = ms;
        return true;
    } else {
        (void)ms;
        return false;
    }
}

// 30 kitchen lines; the two lists share half their lines and differ in the rest, so the
// display updates some cards, drops some and makes some at every round.
Json mutfakListesi(bool ikinci) {
    Json kalemler = Json::array();
    for (int i = 0; i < 30; ++i) {
        const int id = (i % 2 == 0 || !ikinci) ? 100 + i : 500 + i;
        kalemler.push_back({{"id", id},
                            {"durum", i % 3 == 0 ? "hazirlaniyor" : "bekliyor"},
                            {"dk", (i * 3 + (ikinci ? 1 : 0)) % 30},
                            {"masa", "Masa " + std::to_string(i + 1)},
                            {"adet", 1 + i % 3},
                            {"urun", "Izgara Kofte"},
                            {"not", i % 4 == 0 ? "Acisiz" : ""}});
    }
    return Json{{"ok", true}, {"kalemler", kalemler}};
}

Json cagriListesi(bool ikinci) {
    Json cagrilar = Json::array();
    for (int i = 0; i < (ikinci ? 3 : 1); ++i)
        cagrilar.push_back(
            {{"id", i + 1}, {"tip", i == 0 ? "hesap" : "garson"}, {"masa", "Masa 3"}, {"saat", "20:15"}});
    return Json{{"ok", true}, {"cagrilar", cagrilar}};
}

SahteServis::Cevap cevap(const Json& govde) {
    SahteServis::Cevap c;
    c.govde = QByteArray::fromStdString(govde.dump());
    return c;
}

// Answers that alternate for the next 100 requests of each loop.
void cevaplariKur(SahteServis& servis) {
    QList<SahteServis::Cevap> mutfak, cagri;
    for (int i = 0; i < 100; ++i) {
        mutfak << cevap(mutfakListesi(i % 2));
        cagri << cevap(cagriListesi(i % 2));
    }
    servis.cevapla("GET", QStringLiteral("mutfak.php"), mutfak);
    servis.cevapla("GET", QStringLiteral("cagri_liste.php"), cagri);
}

}  // namespace

int main(int argc, char** argv) {
    EkranOrtami ortam(argc, argv);
    const long rssBaslangic = rssKb();
    SahteServis servis;
    if (auto hata = Api::originAyarla(servis.origin())) {
        std::fprintf(stderr, "origin: %s\n", qPrintable(*hata));
        return 1;
    }
    servis.post("login.php",
                Json{{"ok", true}, {"token", "soak"}, {"kullanici", {{"rol", "sef"}, {"yetkiler", {"mutfak_ekran"}}}}});
    servis.get("masalar.php", Json{{"ok", true}, {"masalar", Json::array()}});
    cevaplariKur(servis);
    QCoro::waitFor(Api::login(QStringLiteral("sef"), QStringLiteral("1234")));
    servis.temizle();

    const bool katDongusu = cagriAraligiAyarla<KasaEkran>(CAGRI_ARALIGI);
    MutfakEkran::yenilemeAraligi = MUTFAK_ARALIGI;
    KasaApp pencere;  // the floor, with its call loop
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere)) return 1;
    auto* mutfak = new MutfakEkran;
    pencere.push(mutfak);

    long mutfakTur = 0, cagriTur = 0;
    long rssIsinma = -1;
    QElapsedTimer sure;
    sure.start();
    auto topla = [&] {
        mutfakTur += servis.sayi(QStringLiteral("mutfak.php"));
        cagriTur += servis.sayi(QStringLiteral("cagri_liste.php"));
        servis.temizle();  // the fake service's own record must not grow
        cevaplariKur(servis);
    };
    auto bitti = [&] { return mutfakTur >= TUR && (!katDongusu || cagriTur >= TUR); };
    while (!bitti() && sure.elapsed() < SINIR_MS) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (servis.sayi(QStringLiteral("mutfak.php")) + servis.sayi(QStringLiteral("cagri_liste.php")) >= 50) topla();
        if (rssIsinma < 0 && mutfakTur >= ISINMA) rssIsinma = rssKb();
        // A loop that has done its rounds stops after its current wait.
        if (mutfakTur >= TUR) MutfakEkran::yenilemeAraligi = std::chrono::hours(1);
        if (cagriTur >= TUR) cagriAraligiAyarla<KasaEkran>(std::chrono::hours(1));
    }
    topla();
    const double saniye = sure.elapsed() / 1000.0;

    // Stop the loops, let the last answers land, then read the figure.
    MutfakEkran::yenilemeAraligi = std::chrono::hours(1);
    cagriAraligiAyarla<KasaEkran>(std::chrono::hours(1));
    QElapsedTimer bekle;
    bekle.start();
    while (bekle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long rssSon = rssKb();

    std::printf("Soak, %d rounds per loop (intervals shortened to %lld ms):\n", TUR,
                static_cast<long long>(MUTFAK_ARALIGI.count()));
    std::printf("  kitchen refresh loop: %ld reloads\n", mutfakTur);
    if (katDongusu)
        std::printf("  floor call loop:      %ld call requests\n", cagriTur);
    else
        std::printf("  floor call loop:      not run (KasaEkran::cagriAraligi is not there yet)\n");
    std::printf("  time: %.1f s%s\n", saniye, bitti() ? "" : "  (stopped at the time limit)");
    std::printf("  VmRSS: %ld kB at start, %ld kB after %d warm-up rounds, %ld kB at the end\n", rssBaslangic,
                rssIsinma, ISINMA, rssSon);
    if (rssIsinma > 0 && rssSon > 0) {
        const double buyume = (rssSon - rssIsinma) / 1024.0;
        std::printf("  growth after warm-up: %.2f MB (goal within 5 MB: %s)\n", buyume,
                    buyume <= 5.0 ? "met" : "MISSED");
    }
    return 0;
}
