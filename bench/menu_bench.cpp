// A menu of 1,000 products in 50 categories (sub-categories among them): the menu screen and
// order entry, each from its answer's arrival to its first drawn frame, on a 1366x820 window.
// Prints the figures beside today's goals (menu screen 50 ms, order entry 16 ms); nothing fails on a
// time.
#include <benchmark/benchmark.h>

#include "bench/ortanca_raporu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/kasa_app.h"
#include "front/siparis_ekran.h"
#include "kit/tema.h"
#include "management/menu_yonetim.h"
#include "service/api.h"
#include "service/depo.h"
#include "tests/support/sahte_servis.h"

namespace {

KasaApp* g_pencere = nullptr;

// 50 categories: 35 main ones and 15 sub-categories under the first 15, 20 products each.
Json yonetimMenusu() {
    Json kategoriler = Json::array();
    int urunId = 1;
    for (int k = 0; k < 50; ++k) {
        Json kat = {{"id", k + 1}, {"ad", "Kategori " + std::to_string(k + 1)}};
        kat["ust_kategori_id"] = k < 35 ? Json(nullptr) : Json(k - 34);
        Json urunler = Json::array();
        for (int u = 0; u < 20; ++u, ++urunId)
            urunler.push_back({{"id", urunId},
                               {"ad", "Urun " + std::to_string(urunId)},
                               {"fiyat", 40 + urunId % 200},
                               {"aktif", urunId % 17 ? 1 : 0},
                               {"mutfak_yazici", urunId % 3 ? "mutfak" : "bar"},
                               {"kdv_orani", 10},
                               {"aciklama", "Gunun urunu"}});
        kat["urunler"] = urunler;
        kategoriler.push_back(kat);
    }
    return {{"ok", true}, {"kategoriler", kategoriler}};
}

// Order entry's menu: the same 1,000 products as the service lists them for sale.
Json siparisMenusu() {
    Json menu = Json::array();
    // Kept by name: a range-for over a member of a temporary reads the temporary after its end.
    const Json yonetim = yonetimMenusu();
    for (const Json& k : yonetim["kategoriler"]) {
        Json kat = {{"id", k["id"]}, {"ad", k["ad"]}, {"urunler", k["urunler"]}};
        menu.push_back(kat);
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
double ilkKare(const std::function<QWidget*()>& ac, const std::function<void(QWidget*)>& geldi) {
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
    g_pencere->kapat(ekran);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return sure;
}

void BM_MenuYonetimi1000Urun(benchmark::State& durum) {
    const Json cevap = yonetimMenusu();
    for (auto _ : durum)
        durum.SetIterationTime(ilkKare([] { return new MenuYonetim; },
                                       [&](QWidget* w) { static_cast<MenuYonetim*>(w)->_yuklendi(cevap); }));
}

void BM_SiparisEkrani1000Urun(benchmark::State& durum) {
    const Json menu = siparisMenusu();
    for (auto _ : durum)
        durum.SetIterationTime(ilkKare([] { return new SiparisEkran(1, QStringLiteral("Masa 1")); },
                                       [&](QWidget* w) { static_cast<SiparisEkran*>(w)->_menuGeldi(menu); }));
}

BENCHMARK(BM_MenuYonetimi1000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SiparisEkrani1000Urun)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    sayilarNoktayla();
    tema::uygula(uygulama);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dizin;
    Depo::dosyaKullan(dizin.filePath(QStringLiteral("ayarlar.ini")));
    Depo::veriDiziniKullan(dizin.filePath(QStringLiteral("veri")));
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
    return 0;
}
