// The management lists with a 10,000-row answer (or as many as the first argument says) from the
// scripted fake service (stock, staff, tables and regions, store, reports; a second argument
// picks the screens whose name contains it), each screen opened and closed
// ten times on a 1366x820 window:
//  - the longest stretch the UI thread was busy without turning its event loop, from opening
//    through the answer shown and (in the first round) paged down to the end (at most 500 pages,
//    then a jump) and back: as the UI thread's processor time, which a busy machine does not
//    inflate, with its wall time beside;
//  - the first frame a person sees: from the last turn of the event loop before the rows came to
//    the end of the paint that showed them (median of the rounds);
//  - resident memory after the tenth close against before the first opening.
// Goals: no stretch over 50 ms, the first frame under 50 ms, memory within 20 MB. A run that fails
// (a screen that never shows its rows, or a round not over within a minute) fails the bench.
#include "bench/ekran_ortami.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/kasa_app.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "management/magaza_yonetim.h"
#include "management/masa_yonetim.h"
#include "management/personel_yonetim.h"
#include "management/rapor_ekran.h"
#include "management/stok_yonetim.h"
#include "service/api.h"
#include "service/depo.h"
#include "tests/support/sahte_servis.h"

namespace {

// Rows of each answer: 10,000, or the count given as the first argument (100000: a list longer
// than any restaurant has, which must still never freeze the till).
int satirSayisi = 10000;
constexpr int turSayisi = 10;

double islemciMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Json stokListesi() {
    Json h = Json::array();
    for (int i = 1; i <= satirSayisi; ++i)
        h.push_back({{"id", i},
                     {"ad", "Hammadde " + std::to_string(i)},
                     {"birim", i % 3 ? "gram" : "adet"},
                     {"stok", i * 7 % 5000},
                     {"min_stok", 100},
                     {"birim_maliyet", 0.25 + i % 40},
                     {"dusuk", i * 7 % 5000 < 100}});
    return {{"ok", true}, {"hammaddeler", h}};
}

Json personelListesi() {
    Json p = Json::array();
    const char* roller[] = {"garson", "kasiyer", "mutfak", "yonetici"};
    for (int i = 1; i <= satirSayisi; ++i)
        p.push_back({{"id", i},
                     {"ad_soyad", "Personel " + std::to_string(i)},
                     {"kullanici_adi", std::string("p").append(std::to_string(i))},
                     {"rol", roller[i % 4]},
                     {"durum", i % 9 ? "aktif" : "pasif"},
                     {"yetkiler", Json::array()}});
    return {{"ok", true}, {"personel", p}};
}

// 100 regions of 100 tables.
Json masaListesi() {
    Json bolgeler = Json::array();
    for (int b = 1; b <= 100; ++b) {
        Json masalar = Json::array();
        for (int m = 1; m <= satirSayisi / 100; ++m) {
            const int id = (b - 1) * 100 + m;
            masalar.push_back({{"id", id}, {"ad", "Masa " + std::to_string(id)}, {"durum", id % 5 ? "bos" : "dolu"}});
        }
        bolgeler.push_back({{"id", b}, {"ad", "Bolge " + std::to_string(b)}, {"masalar", masalar}});
    }
    return {{"ok", true}, {"bolgeler", bolgeler}};
}

Json magazaListesi() {
    Json u = Json::array();
    for (int i = 1; i <= satirSayisi; ++i)
        u.push_back({{"id", i}, {"ad", "Urun " + std::to_string(i)}, {"fiyat", 10 + i % 300}, {"resim", nullptr}});
    return {{"ok", true}, {"urunler", u}};
}

Json raporCevabi() {
    Json u = Json::array();
    for (int i = 1; i <= satirSayisi; ++i)
        u.push_back({{"urun_ad", "Urun " + std::to_string(i)}, {"adet", satirSayisi - i + 1}, {"tutar", 10 * i}});
    return {{"ok", true},
            {"ciro", 125000.5},
            {"islem", 840},
            {"gider", 1200},
            {"net_kar", 123800.5},
            {"tipler", {{"nakit", 50000}, {"kart", 75000.5}, {"yemek_karti", 0}, {"diger", 0}}},
            {"en_cok_satan", u}};
}

struct Ekran {
    const char* ad;
    std::function<QWidget*()> ac;
};

// Watches the UI thread from inside its event loop: a zero-time timer fires at every turn, so the
// time between two firings is one stretch of work.
class Gozcu : public QObject {
public:
    explicit Gozcu(QObject* ebeveyn) : QObject(ebeveyn) {
        m_saat.start();
        connect(&m_zamanlayici, &QTimer::timeout, this, [this] { _tur(); });
        m_zamanlayici.start(0);
        m_sonDuvar = m_saat.nsecsElapsed() / 1e6;
        m_sonIslemci = islemciMs();
    }
    // Called at each turn with the stretch just ended (processor and wall, ms).
    std::function<void(double islemci, double duvar)> tur;

private:
    void _tur() {
        const double duvar = m_saat.nsecsElapsed() / 1e6, islemci = islemciMs();
        if (tur) tur(islemci - m_sonIslemci, duvar - m_sonDuvar);
        m_sonDuvar = duvar;
        m_sonIslemci = islemci;
    }
    QElapsedTimer m_saat;
    QTimer m_zamanlayici;
    double m_sonDuvar, m_sonIslemci;
};

// Counts the paints of a widget.
class BoyaSayaci : public QObject {
public:
    int sayi = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++sayi;
        return false;
    }
};

struct Sonuc {
    std::vector<double> ilkKare;
    double enUzunIslemci = 0, enUzunDuvar = 0;
    long rssFarkiKb = 0;
    bool basarili = true;
};

// Runs the loop until the condition holds or a minute has passed.
bool bekle(const std::function<bool()>& kosul) {
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

Sonuc olc(KasaApp& pencere, const Ekran& e) {
    Sonuc s;
    // A warm-up round outside the figures: the first screen of a kind pays for its fonts and icons.
    const auto tur = [&](bool kaydir, bool say) -> bool {
        Gozcu gozcu(nullptr);
        QWidget* ekran = e.ac();
        pencere.push(ekran);
        SatirListesi* liste = nullptr;
        BoyaSayaci boya;
        double oncekiBitis = -1, kareBasi = -1, kare = -1;
        QElapsedTimer saat;
        saat.start();
        gozcu.tur = [&](double islemci, double duvar) {
            if (say) {
                s.enUzunIslemci = std::max(s.enUzunIslemci, islemci);
                s.enUzunDuvar = std::max(s.enUzunDuvar, duvar);
            }
            const double simdi = saat.nsecsElapsed() / 1e6;
            if (!liste) {
                liste = ekran->findChild<SatirListesi*>();
                if (liste) liste->viewport()->installEventFilter(&boya);
            }
            const bool satirlarVar = liste && liste->sayi() > 0 && liste->isVisible();
            if (!satirlarVar) {
                oncekiBitis = simdi;
                boya.sayi = 0;
            } else if (kareBasi < 0) {
                kareBasi = oncekiBitis;
            }
            if (kareBasi >= 0 && kare < 0 && boya.sayi > 0) kare = simdi - kareBasi;
        };
        if (!bekle([&] { return kare >= 0; })) return false;
        if (say) s.ilkKare.push_back(kare);
        if (kaydir) {
            QScrollBar* cubuk = liste->verticalScrollBar();
            // One page a turn, each drawn before the next, as a finger paging down would; a list
            // longer than 500 pages is left there for a jump to its end. Then back to the top.
            bool bitti = false;
            int sayfalar = 0;
            QTimer sayfa;
            QObject::connect(&sayfa, &QTimer::timeout, &sayfa, [&] {
                if (cubuk->value() >= cubuk->maximum()) {
                    bitti = true;
                    sayfa.stop();
                } else if (++sayfalar > 500) {
                    cubuk->triggerAction(QAbstractSlider::SliderToMaximum);
                } else {
                    cubuk->triggerAction(QAbstractSlider::SliderPageStepAdd);
                }
            });
            sayfa.start(1);
            if (!bekle([&] { return bitti; })) return false;
            cubuk->triggerAction(QAbstractSlider::SliderToMinimum);
            QCoreApplication::processEvents();
        }
        pencere.kapat(ekran);
        // The screen is deleted at a later turn of the loop (which this bench turns by hand), and its
        // memory given back after that.
        QPointer<QWidget> kapanan(ekran);
        return bekle([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return kapanan.isNull();
        });
    };
    if (!tur(false, false)) return {{}, 0, 0, 0, false};
    QCoreApplication::processEvents();
    const long once = rssKb();
    for (int i = 0; i < turSayisi; ++i)
        if (!tur(i == 0, true)) return {{}, 0, 0, 0, false};
    QCoreApplication::processEvents();
    s.rssFarkiKb = rssKb() - once;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    EkranOrtami ortam(argc, argv);
    if (argc > 1) satirSayisi = std::max(100, atoi(argv[1]));
    // The fake service answers from a thread of its own: writing a 1.5 MB answer is its work, not
    // the till's, and must not show in the UI thread's stretches.
    std::promise<QString> hazir;
    std::future<QString> adres = hazir.get_future();
    std::unique_ptr<QThread> servisIsi(QThread::create([&hazir] {
        SahteServis servis;
        servis.post("login.php", Json{{"ok", true}, {"token", "bench"}, {"kullanici", {{"rol", "sahip"}}}});
        for (const char* yol : {"masalar.php", "cagri_liste.php"})
            servis.cevapla("GET", QString::fromLatin1(yol), {SahteServis::Cevap{200, "application/json", "{}", 600000}});
        servis.get("yonetim_stok.php", stokListesi());
        servis.get("yonetim_personel.php", personelListesi());
        servis.get("yonetim_masa.php", masaListesi());
        servis.get("yonetim_magaza.php", magazaListesi());
        servis.get("yonetim_rapor.php", raporCevabi());
        hazir.set_value(servis.origin());
        QEventLoop dongu;
        dongu.exec();
    }));
    servisIsi->start();
    const QString origin = adres.get();
    if (auto hata = Api::originAyarla(origin)) {
        std::fprintf(stderr, "origin: %s\n", qPrintable(*hata));
        return 1;
    }
    QCoro::waitFor(Api::login(QStringLiteral("sahip"), QStringLiteral("1234")));

    KasaApp pencere;
    pencere.setWindowState(Qt::WindowNoState);
    pencere.resize(1366, 820);
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere)) return 1;

    const Ekran ekranlar[] = {
        {"stock (raw materials)", [] { return new StokYonetim; }},
        {"staff (accounts)", [] { return new PersonelYonetim; }},
        {"tables (in 100 regions)", [] { return new MasaYonetim; }},
        {"store (items)", [] { return new MagazaYonetim; }},
        {"reports (best sellers)", [] { return new RaporEkran; }},
    };
    std::printf("%d-row answers, %d rounds each (medians; goals: stretch < 50 ms, first frame < 50 ms, "
                "memory < 20 MB)\n",
                satirSayisi, turSayisi);
    std::printf("  %-30s %21s %12s %14s\n", "screen", "longest stretch", "first frame", "RSS after 10");
    std::printf("  %-30s %10s %10s %12s %14s\n", "", "cpu", "wall", "", "");
    bool hepsi = true, basarisiz = false;
    for (const Ekran& e : ekranlar) {
        if (argc > 2 && !std::strstr(e.ad, argv[2])) continue;
        const Sonuc s = olc(pencere, e);
        if (!s.basarili) {
            std::printf("  %-30s FAILED: the rows never showed, or a round took over a minute\n", e.ad);
            basarisiz = true;
            continue;
        }
        const double kare = ortanca(s.ilkKare);
        const bool tamam = s.enUzunIslemci < 50 && kare < 50 && s.rssFarkiKb < 20 * 1024;
        hepsi &= tamam;
        std::printf("  %-30s %7.1f ms %7.1f ms %9.1f ms %+11.1f MB  %s\n", e.ad, s.enUzunIslemci, s.enUzunDuvar, kare,
                    s.rssFarkiKb / 1024.0, tamam ? "met" : "MISSED");
    }
    std::printf("  goals: %s\n", basarisiz ? "a run FAILED" : hepsi ? "met" : "MISSED");
    servisIsi->quit();
    servisIsi->wait();
    return basarisiz ? 1 : 0;
}
