// A menu of 1,000 products in 50 categories (sub-categories among them): the menu screen and
// order entry, each from its answer's arrival to its first drawn frame, on a 1366x820 window.
// Prints the figures beside today's goals (menu screen 50 ms, order entry 16 ms); nothing fails on a
// time.
// Order entry also with 10,000 products in 100 categories: its first frame, and its longest
// UI-thread step while the cashier searches, moves the highlight and jumps between categories
// (goal 50 ms each). The menu screen also with 10,000 products: its first frame, the UI thread's work
// after that frame until the event loop is idle (1,000 and 10,000), and the longest step while paging
// through all of it; those two as the UI thread's processor time, which a busy machine does not inflate.
#include <benchmark/benchmark.h>

#include "bench/ekran_ortami.h"
#include "bench/ortanca_raporu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/kutu_akisi.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "management/menu_yonetim.h"
#include "service/api.h"
#include "service/depo.h"
#include "tests/support/sahte_servis.h"

namespace {

KasaApp* g_pencere = nullptr;

// One product of the menu, as the service writes it.
Json urunKaydi(int urunId) {
    return {{"id", urunId},
            {"ad", "Urun " + std::to_string(urunId)},
            {"fiyat", 40 + urunId % 200},
            {"aktif", urunId % 17 ? 1 : 0},
            {"mutfak_yazici", urunId % 3 ? "mutfak" : "bar"},
            {"kdv_orani", 10},
            {"aciklama", "Gunun urunu"}};
}

// 50 categories: 35 main ones and 15 sub-categories under the first 15, 20 products each (and ten
// times as many of each for the large menu).
Json yonetimMenusu(int kategoriSayisi = 50) {
    const int anaSayisi = kategoriSayisi * 7 / 10;
    Json kategoriler = Json::array();
    int urunId = 1;
    for (int k = 0; k < kategoriSayisi; ++k) {
        Json kat = {{"id", k + 1}, {"ad", "Kategori " + std::to_string(k + 1)}};
        kat["ust_kategori_id"] = k < anaSayisi ? Json(nullptr) : Json(k - anaSayisi + 1);
        Json urunler = Json::array();
        for (int u = 0; u < 20; ++u, ++urunId) urunler.push_back(urunKaydi(urunId));
        kat["urunler"] = urunler;
        kategoriler.push_back(kat);
    }
    return {{"ok", true}, {"kategoriler", kategoriler}};
}

// Order entry's menu as the service lists it for sale: `kategoriSayisi` categories of `urunBasina`
// products each (50 x 20: the menu screen's 1,000).
Json siparisMenusu(int kategoriSayisi, int urunBasina) {
    Json menu = Json::array();
    int urunId = 1;
    for (int k = 0; k < kategoriSayisi; ++k) {
        Json urunler = Json::array();
        for (int u = 0; u < urunBasina; ++u, ++urunId) urunler.push_back(urunKaydi(urunId));
        menu.push_back({{"id", k + 1}, {"ad", "Kategori " + std::to_string(k + 1)}, {"urunler", urunler}});
    }
    return menu;
}

// Where every widget of the screen stands: it stops changing once the layout has settled.
QList<QRect> yerler(QWidget* kok) {
    QList<QRect> sonuc;
    for (QWidget* w : kok->findChildren<QWidget*>())
        if (w->isVisible()) sonuc << QRect(w->mapTo(kok, QPoint(0, 0)), w->size());
    return sonuc;
}

// Opens a new screen (loading), then times the arrival of its answer up to the first frame a
// person sees, from inside the event loop: the posted work (layout requests, polish, the nested
// layouts each of them starts) run until no widget moves any more, then painted. The screen is
// closed outside the timing.
double ilkKare(const std::function<QWidget*()>& ac, const std::function<void(QWidget*)>& geldi,
               const std::function<void(QWidget*)>& sonra = nullptr) {
    QWidget* ekran = ac();
    g_pencere->push(ekran);
    QCoreApplication::processEvents();
    double sure = -1;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QElapsedTimer t;
            t.start();
            geldi(ekran);
            QList<QRect> once;
            for (int tur = 0; tur < 20; ++tur) {
                QCoreApplication::sendPostedEvents();
                QList<QRect> simdi = yerler(ekran);
                if (simdi == once) break;
                once = std::move(simdi);
            }
            g_pencere->repaint();
            sure = t.nsecsElapsed() / 1e9;
        },
        Qt::QueuedConnection);
    while (sure < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (sonra) sonra(ekran);
    g_pencere->kapat(ekran);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return sure;
}

// Opens the menu screen on a menu of this many categories (20 products each) and gives its first
// frame, or what `olcu` measures once it is drawn. The screen takes over the parsed answer, as a
// load does: the copy for each run is made outside the timing.
void menuYonetimi(benchmark::State& durum, int kategori, const std::function<double(QWidget*)>& olcu = nullptr) {
    const Json cevap = yonetimMenusu(kategori);
    for (auto _ : durum) {
        Json kopya = cevap;
        double sonraki = 0;
        const double ilk = ilkKare([] { return new MenuYonetim; },
                                   [&](QWidget* w) { static_cast<MenuYonetim*>(w)->_yuklendi(std::move(kopya)); },
                                   [&](QWidget* w) {
                                       if (olcu) sonraki = olcu(w);
                                   });
        durum.SetIterationTime(olcu ? sonraki : ilk);
    }
}

void BM_MenuYonetimi1000Urun(benchmark::State& durum) {
    menuYonetimi(durum, 50);
}

// The processor time the UI thread has used so far: a step's own work, without the time the
// thread waited for a processor on a machine busy with other things.
double islemciSuresi() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The UI thread's work from now until the event loop is idle: its processor time until a quiet
// spell in which a probe of this bench sees it do nothing (posted work, a screen's timers and their
// turns all count).
double sonrakiIs() {
    constexpr double esik = 0.001;  // more than this between two probes is work
    const double bas = islemciSuresi();
    double onceki = bas, sonIs = bas;
    QElapsedTimer saat, sakin;
    saat.start();
    sakin.start();
    QTimer yoklama;
    QObject::connect(&yoklama, &QTimer::timeout, &yoklama, [&] {
        const double simdi = islemciSuresi();
        if (simdi - onceki > esik) {
            sonIs = simdi;
            sakin.restart();
        }
        onceki = simdi;
    });
    yoklama.start(25);
    while (sakin.elapsed() < 300 && saat.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return sonIs - bas;
}

// Pages through the whole list, a view's height at a time, each step drawn; gives the longest
// step's work on the UI thread.
double kaydirmaAdimi(QWidget* ekran) {
    sonrakiIs();
    auto* liste = ekran->findChild<SatirListesi*>();
    QScrollBar* cubuk = liste->verticalScrollBar();
    double enUzun = 0;
    while (cubuk->value() < cubuk->maximum()) {
        const double bas = islemciSuresi();
        cubuk->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCoreApplication::processEvents();
        // Rows let go are deleted at the loop's next turn; this bench runs no loop of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_pencere->repaint();
        enUzun = std::max(enUzun, islemciSuresi() - bas);
    }
    return enUzun;
}

void BM_MenuYonetimi10000Urun(benchmark::State& durum) {
    menuYonetimi(durum, 500);
}
void BM_MenuYonetimi1000UrunSonrasi(benchmark::State& durum) {
    menuYonetimi(durum, 50, [](QWidget*) { return sonrakiIs(); });
}
void BM_MenuYonetimi10000UrunSonrasi(benchmark::State& durum) {
    menuYonetimi(durum, 500, [](QWidget*) { return sonrakiIs(); });
}
void BM_MenuYonetimi10000UrunKaydirma(benchmark::State& durum) {
    menuYonetimi(durum, 500, kaydirmaAdimi);
}

void siparisEkraniIlkKare(benchmark::State& durum, const Json& menu) {
    for (auto _ : durum)
        durum.SetIterationTime(ilkKare([] { return new SiparisEkran(1, QStringLiteral("Masa 1")); },
                                       [&](QWidget* w) { static_cast<SiparisEkran*>(w)->_menuGeldi(menu); }));
}

void BM_SiparisEkrani1000Urun(benchmark::State& durum) {
    siparisEkraniIlkKare(durum, siparisMenusu(50, 20));
}

void BM_SiparisEkrani10000Urun(benchmark::State& durum) {
    siparisEkraniIlkKare(durum, siparisMenusu(100, 100));
}

// One thing the cashier does, timed as one stretch of the UI thread: the input, the posted work
// it causes (layouts, the deletion of what left the view) until nothing moves, and the repaint.
double adim(QWidget* ekran, const std::function<void()>& is) {
    QElapsedTimer t;
    t.start();
    is();
    QList<QRect> once;
    for (int tur = 0; tur < 20; ++tur) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QRect> simdi = yerler(ekran);
        if (simdi == once) break;
        once = std::move(simdi);
    }
    g_pencere->repaint();
    return t.nsecsElapsed() / 1e9;
}

// Every step of each kind over the whole run, for the closing lines.
std::map<std::string, std::vector<double>> g_adimlar;

// Order entry with 10,000 products, already drawn: typing a search letter by letter, the arrows
// among what was found, deleting the text, Esc, jumping from category to category (its heading
// scrolled into view) and paging down. An iteration takes the time of its longest step, on a
// fresh screen each.
void BM_SiparisEkrani10000UrunEnUzunAdim(benchmark::State& durum) {
    const Json menu = siparisMenusu(100, 100);
    for (auto _ : durum) {
        auto* ekran = new SiparisEkran(1, QStringLiteral("Masa 1"));
        g_pencere->push(ekran);
        QCoreApplication::processEvents();
        adim(ekran, [&] { ekran->_menuGeldi(menu); });
        QCoreApplication::processEvents();
        QLineEdit* arama = ekran->findChild<QLineEdit*>();
        KutuAkisi* akis = ekran->findChild<KutuAkisi*>();
        double enUzun = 0;
        const auto olc = [&](const char* tur, const std::function<void()>& is) {
            const double sure = adim(ekran, is);
            enUzun = std::max(enUzun, sure);
            g_adimlar[tur].push_back(sure * 1e3);
        };
        // The first letter also prepares every name for the search.
        olc("ilk harf", [&] { QTest::keyClick(arama, 'u'); });
        for (const QChar c : QStringLiteral("run 42")) olc("yazma", [&] { QTest::keyClick(arama, c.toLatin1()); });
        for (int i = 0; i < 3; ++i) olc("ok", [&] { QTest::keyClick(arama, Qt::Key_Down); });
        olc("ok", [&] { QTest::keyClick(arama, Qt::Key_Right); });
        for (int i = 0; i < 7; ++i) olc("silme", [&] { QTest::keyClick(arama, Qt::Key_Backspace); });
        olc("yazma", [&] { QTest::keyClick(arama, 'k'); });
        olc("Esc", [&] { QTest::keyClick(arama, Qt::Key_Escape); });
        for (const int kategori : {49, 99, 6, 0}) olc("kategori", [&] { akis->goster(kategori, -1); });
        for (int i = 0; i < 3; ++i) olc("sayfa", [&] { QTest::keyClick(akis, Qt::Key_PageDown); });
        durum.SetIterationTime(enUzun);
        g_pencere->kapat(ekran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_MenuYonetimi1000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_MenuYonetimi10000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
// Each of these waits for a quiet spell: a few runs, not as many as fit in the minimum time.
BENCHMARK(BM_MenuYonetimi1000UrunSonrasi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);
BENCHMARK(BM_MenuYonetimi10000UrunSonrasi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);
BENCHMARK(BM_MenuYonetimi10000UrunKaydirma)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_SiparisEkrani1000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SiparisEkrani10000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SiparisEkrani10000UrunEnUzunAdim)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    EkranOrtami ortam(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The screens' own loads wait on a service that answers slowly: only the timed arrivals draw.
    SahteServis servis;
    if (auto hata = Api::originAyarla(servis.origin())) {
        std::fprintf(stderr, "origin: %s\n", qPrintable(*hata));
        return 1;
    }
    servis.post("login.php", Json{{"ok", true}, {"token", "bench"}, {"kullanici", {{"rol", "sahip"}}}});
    QCoro::waitFor(Api::login(QStringLiteral("sahip"), QStringLiteral("1234")));
    for (const char* yol : {"masalar.php", "cagri_liste.php", "yonetim_menu.php", "menu.php"})
        servis.cevapla("GET", QString::fromLatin1(yol), {SahteServis::Cevap{200, "application/json", "{}", 600000}});

    KasaApp pencere;
    g_pencere = &pencere;
    pencere.setWindowState(Qt::WindowNoState);
    pencere.resize(1366, 820);
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere)) return 1;

    OrtancaRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();

    std::printf("\n1,000 products in 50 categories, answer arrival to the first laid-out, painted frame:\n");
    const std::pair<const char*, double> hedefler[] = {{"BM_MenuYonetimi1000Urun", 50}, {"BM_SiparisEkrani1000Urun", 16}};
    for (const auto& [ad, hedef] : hedefler) {
        const auto it = rapor.m_sure.find(ad);
        if (it == rapor.m_sure.end()) continue;
        std::printf("  %-28s %8.2f ms  (goal under %.0f ms) %s\n", ad, it->second, hedef,
                    it->second < hedef ? "met" : "MISSED");
    }
    std::printf("\n10,000 products in 100 categories, order entry:\n");
    const std::pair<const char*, double> buyukHedefler[] = {{"BM_SiparisEkrani10000Urun", 50},
                                                            {"BM_SiparisEkrani10000UrunEnUzunAdim", 50}};
    for (const auto& [ad, hedef] : buyukHedefler) {
        const auto it = rapor.m_sure.find(ad);
        if (it == rapor.m_sure.end()) continue;
        std::printf("  %-36s %8.2f ms  (goal under %.0f ms) %s\n", ad, it->second, hedef,
                    it->second < hedef ? "met" : "MISSED");
    }
    if (!g_adimlar.empty()) {
        std::printf("  steps of each kind: median, longest, how many over 50 ms:\n");
        for (const auto& [tur, sureler] : g_adimlar) {
            const auto uzun = std::count_if(sureler.begin(), sureler.end(), [](double ms) { return ms > 50; });
            std::printf("    %-9s %8.2f ms %8.2f ms  %ld of %zu\n", tur.c_str(), ortanca(sureler),
                        *std::max_element(sureler.begin(), sureler.end()), static_cast<long>(uzun), sureler.size());
        }
    }
    std::printf("\nMenu screen, medians:\n");
    const std::tuple<const char*, const char*, double> menuHedefleri[] = {
        {"BM_MenuYonetimi10000Urun", "10,000 products, first laid-out, painted frame", 50},
        {"BM_MenuYonetimi1000UrunSonrasi", "1,000 products, UI-thread work after it", 100},
        {"BM_MenuYonetimi10000UrunSonrasi", "10,000 products, UI-thread work after it", 200},
        {"BM_MenuYonetimi10000UrunKaydirma", "10,000 products, longest page step (UI-thread CPU)", 50}};
    for (const auto& [ad, ne, hedef] : menuHedefleri) {
        const auto it = rapor.m_sure.find(ad);
        if (it == rapor.m_sure.end()) continue;
        std::printf("  %-48s %8.2f ms  (goal under %.0f ms) %s\n", ne, it->second, hedef,
                    it->second < hedef ? "met" : "MISSED");
    }
    return 0;
}
