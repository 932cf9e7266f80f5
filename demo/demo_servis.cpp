#include "demo/demo_servis.h"

#include "demo/baglam.h"
#include "demo/baglantilar.h"
#include "demo/girdi.h"
#include "demo/giris_deposu.h"
#include "demo/giris_siniri.h"
#include "demo/guvenlik.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/resimler.h"
#include "demo/sema.h"
#include "demo/soket.h"
#include "demo/veritabani.h"
#include "demo/yazma_sirasi.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace demo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJsonTuru = "application/json; charset=utf-8";
// A 5 MB picture plus its multipart envelope; the upload action enforces the 5 MB itself.
constexpr size_t kEnBuyukIstek = 6 * 1024 * 1024;
constexpr size_t kEnBuyukJson = 256 * 1024;
// Connections waiting to be accepted (httplib's own is 5, which drops bursts of new connections for a
// second or more); the system's net.core.somaxconn caps it.
constexpr int kDinlemeKuyrugu = 1024;
#ifdef _WIN32
// Windows keeps a listening socket's first backlog when it listens again: there httplib is built to
// listen with this one from the start.
static_assert(CPPHTTPLIB_LISTEN_BACKLOG == kDinlemeKuyrugu);
#endif
// Workers answering whole requests (slow clients hold none, see Baglantilar); changes wait for the
// database lock one at a time.
constexpr size_t kIsciSayisi = 64;
// Workers a crowd of logins waiting for their password checks never takes: the tills' orders and
// payments go on beside a whole shift logging in at once.
constexpr size_t kGiriseKapaliIsci = 16;

enum class Yontem { Get, Post };
enum class Govde { Yok, Json, Dosya };

struct Rota {
    const char* yol;
    Yontem yontem;
    Govde govde;
    bool oturum;       // needs a valid bearer token
    bool kendiKilidi;  // takes the database lock itself (login) or needs none (version check)
    Json (*islem)(Baglam&);
};

// Paths not listed here answer "Bilinmeyen islem".
constexpr Rota kRotalar[] = {
    {"/api/v1/login.php", Yontem::Post, Govde::Json, false, true, islem::giris},
    {"/api/v1/surum.php", Yontem::Get, Govde::Yok, false, true, islem::surum},
    {"/api/v1/masalar.php", Yontem::Get, Govde::Yok, true, false, islem::masalar},
    {"/api/v1/adisyon.php", Yontem::Get, Govde::Yok, true, false, islem::adisyon},
    {"/api/v1/cagri_liste.php", Yontem::Get, Govde::Yok, true, false, islem::cagriListe},
    {"/api/v1/cagri_gordum.php", Yontem::Post, Govde::Json, true, false, islem::cagriGordum},
    {"/api/v1/masa_islem.php", Yontem::Post, Govde::Json, true, false, islem::masaIslem},
    {"/api/v1/menu.php", Yontem::Get, Govde::Yok, true, false, islem::menu},
    {"/api/v1/urun_secenek.php", Yontem::Get, Govde::Yok, true, false, islem::urunSecenek},
    {"/api/v1/siparis.php", Yontem::Post, Govde::Json, true, false, islem::siparis},
    {"/api/v1/mutfak.php", Yontem::Get, Govde::Yok, true, false, islem::mutfak},
    {"/api/v1/mutfak_durum.php", Yontem::Post, Govde::Json, true, false, islem::mutfakDurum},
    {"/api/v1/odeme.php", Yontem::Post, Govde::Json, true, false, islem::odeme},
    {"/api/v1/kismi_odeme.php", Yontem::Post, Govde::Json, true, false, islem::kismiOdeme},
    {"/api/v1/musteri_bul.php", Yontem::Post, Govde::Json, true, false, islem::musteriBul},
    {"/api/v1/sadakat_ayar.php", Yontem::Get, Govde::Yok, true, false, islem::sadakatAyar},
    {"/api/v1/sadakat_ayar.php", Yontem::Post, Govde::Json, true, false, islem::sadakatAyarKaydet},
    {"/api/v1/resim_yukle.php", Yontem::Post, Govde::Dosya, true, false, islem::resimYukle},
    {"/api/v1/yonetim_menu.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimMenuOku},
    {"/api/v1/yonetim_menu.php", Yontem::Post, Govde::Json, true, false, islem::yonetimMenu},
    {"/api/v1/toplu_urun.php", Yontem::Post, Govde::Json, true, false, islem::topluUrun},
    {"/api/v1/yonetim_personel.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimPersonelOku},
    {"/api/v1/yonetim_personel.php", Yontem::Post, Govde::Json, true, false, islem::yonetimPersonel},
    {"/api/v1/yonetim_masa.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimMasaOku},
    {"/api/v1/yonetim_masa.php", Yontem::Post, Govde::Json, true, false, islem::yonetimMasa},
    {"/api/v1/yonetim_stok.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimStokOku},
    {"/api/v1/yonetim_stok.php", Yontem::Post, Govde::Json, true, false, islem::yonetimStok},
    {"/api/v1/yonetim_rapor.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimRapor},
    {"/api/v1/z_rapor.php", Yontem::Get, Govde::Yok, true, false, islem::zRaporOnizle},
    {"/api/v1/z_rapor.php", Yontem::Post, Govde::Json, true, false, islem::zRaporAl},
    {"/api/v1/menu_ayar.php", Yontem::Get, Govde::Yok, true, false, islem::menuAyar},
    {"/api/v1/menu_ayar.php", Yontem::Post, Govde::Json, true, false, islem::menuAyarKaydet},
    {"/api/v1/yonetim_magaza.php", Yontem::Get, Govde::Yok, true, false, islem::yonetimMagazaOku},
    {"/api/v1/yonetim_magaza.php", Yontem::Post, Govde::Json, true, false, islem::yonetimMagaza},
};

Json redCevabi(const std::string& hata, const Json& ek = Json::object()) {
    Json j = Json::object();
    j["ok"] = false;
    j["hata"] = hata;
    for (const auto& [ad, deger] : ek.items()) j[ad] = deger;
    return j;
}

void yaz(httplib::Response& cevap, int durum, const Json& govde) {
    cevap.status = durum;
    cevap.set_content(govde.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonTuru);
}

// httplib patterns are regular expressions.
std::string desen(const char* yol) {
    std::string d;
    for (const char* c = yol; *c; ++c) {
        if (*c == '.') d += '\\';
        d += *c;
    }
    return d;
}

// httplib hands every accepted socket to its task queue; here that only passes it on to Baglantilar.
class HemenCalistir final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> is) override { is(); }
    void shutdown() override {}
};

// httplib's server with Baglantilar in place of its own reading of connections: httplib still parses
// every request and routes it, from a request that has fully arrived.
template <class Taban>
class Sunucu final : public Taban {
public:
    using Taban::Taban;

    Baglantilar* baglantilar = nullptr;

    bool isle(httplib::Stream& akis, bool sonIstek, bool& kapandi) {
        return this->process_request(akis, sonIstek, kapandi, nullptr);
    }
    // A listening socket takes a new backlog when it listens again.
    bool kuyrukBuyut(int uzunluk) { return ::listen(this->svr_sock_, uzunluk) == 0; }

private:
    bool process_and_close_socket(socket_t soket) override {
        baglantilar->ekle(soket);
        return true;
    }
};

// Not httplib's default, which on Linux also sets SO_REUSEPORT and would let a second service share a
// fixed port silently.
void soketAyari(socket_t soket) {
    soket::dinlemeAyari(soket);
}

}  // namespace

struct DemoServis::Ic {
    Secenekler secenekler;
    std::string yuklemeDizini;
    std::unique_ptr<Veritabani> db;
    // Read-only connections not in use; reading actions take one each and need no lock.
    std::vector<std::unique_ptr<Veritabani>> okuyucular;
    std::mutex okuyucuKilidi;
    std::unique_ptr<Baglantilar> baglantilar;
    std::unique_ptr<GirisKorumasi> girisKorumasi;
    std::unique_ptr<httplib::Server> sunucu;
    std::function<bool(int)> kuyrukBuyut;
    std::thread is;
    YazmaSirasi kilit;
    std::atomic<bool> kapaniyor{false};
    int port = 0;

    void yanitla(const Rota& rota, const httplib::Request& istek, httplib::Response& cevap);
    std::unique_ptr<Veritabani> okuyucuAl();
    void okuyucuBirak(std::unique_ptr<Veritabani> v);
    template <class T, class... A>
    void sunucuKur(A&&... a);
    void kur();
};

std::unique_ptr<Veritabani> DemoServis::Ic::okuyucuAl() {
    {
        std::lock_guard kilitli(okuyucuKilidi);
        if (!okuyucular.empty()) {
            auto v = std::move(okuyucular.back());
            okuyucular.pop_back();
            return v;
        }
    }
    // At most one per worker is ever open.
    return std::make_unique<Veritabani>(secenekler.veritabani, true);
}

void DemoServis::Ic::okuyucuBirak(std::unique_ptr<Veritabani> v) {
    std::lock_guard kilitli(okuyucuKilidi);
    okuyucular.push_back(std::move(v));
}

void DemoServis::Ic::yanitla(const Rota& rota, const httplib::Request& istek, httplib::Response& cevap) {
    try {
        std::vector<std::function<void()>> sonra;
        auto baglam = [&](Veritabani& v) {
            return Baglam{istek, v, secenekler, yuklemeDizini, kilit, sonra, {}, Json::object(), girisKorumasi.get(), {}};
        };
        auto govdeOku = [&](Baglam& b) {
            if (rota.govde != Govde::Json) return;
            if (istek.body.size() > kEnBuyukJson) throw Red("Istek cok buyuk", 413);
            b.govde = Girdi::cozumle(istek.body);
        };
        auto oturum = [&](Veritabani& v) { return islem::oturumDogrula(v, istek.get_header_value("Authorization")); };
        Json sonuc;
        if (rota.kendiKilidi) {
            Baglam b = baglam(*db);
            govdeOku(b);
            sonuc = rota.islem(b);
        } else if (rota.yontem == Yontem::Get) {
            // Reading actions on a read-only connection of their own, beside any change being written.
            std::unique_ptr<Veritabani> okuyucu = okuyucuAl();
            try {
                Baglam b = baglam(*okuyucu);
                sonuc = okuyucu->okumada([&] {
                    if (rota.oturum) b.kullanici = oturum(*okuyucu);
                    return rota.islem(b);
                });
            } catch (...) {
                okuyucuBirak(std::move(okuyucu));
                throw;
            }
            okuyucuBirak(std::move(okuyucu));
        } else {
            std::unique_lock kilitli(kilit);
            Baglam b = baglam(*db);
            if (rota.oturum) b.kullanici = oturum(*db);
            govdeOku(b);
            bool araVerildi = false;
            b.araVer = [&] {
                db->calistir("COMMIT");
                araVerildi = true;
                for (const auto& adim : sonra) adim();
                sonra.clear();
                if (secenekler.aktarimAraligi) secenekler.aktarimAraligi();
                kilitli.unlock();
                kilitli.lock();
                db->islemiSurdur();
                return !kapaniyor.load();
            };
            // One transaction per action: a refusal or a failure anywhere leaves nothing changed
            // (a long action that takes breaks: nothing since its last break).
            sonuc = db->islemde([&] {
                // Run again after losing a race with another process's change (PostgreSQL): the steps
                // the lost run queued go with it. A long action cannot start over once it has committed
                // a part: it says so, and running it again goes on from what is stored.
                if (araVerildi) throw Red("Islem baska bir degisiklikle cakisti, tekrar deneyin", 409);
                sonra.clear();
                return rota.islem(b);
            });
            for (const auto& adim : sonra) adim();
        }
        yaz(cevap, 200, sonuc);
    } catch (const Cakisma& e) {
        // Lost every race it ran (kEnCokDeneme times): nothing of it is stored.
        std::fprintf(stderr, "tormelan-demo-servis: %s %s: %s\n", istek.method.c_str(), istek.path.c_str(), e.what());
        yaz(cevap, 503, redCevabi("Servis yogun, tekrar deneyin"));
    } catch (const Red& r) {
        if (r.durum() == 401) cevap.set_header("WWW-Authenticate", "Bearer realm=\"tormelan\"");
        yaz(cevap, r.durum(), redCevabi(r.what(), r.ek()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tormelan-demo-servis: %s %s: %s\n", istek.method.c_str(), istek.path.c_str(), e.what());
        yaz(cevap, 500, redCevabi("Sunucu hatasi"));
    }
}

template <class T, class... A>
void DemoServis::Ic::sunucuKur(A&&... a) {
    auto s = std::make_unique<Sunucu<T>>(std::forward<A>(a)...);
    if (!s->is_valid()) throw std::runtime_error("HTTPS sertifikasi veya anahtari okunamadi");
    ssl_ctx_st* tls = nullptr;
#if KASA_DEMO_TLS
    if constexpr (std::is_same_v<T, httplib::SSLServer>) tls = s->ssl_context();
#endif
    BaglantiAyari ayar;
    ayar.istekSuresi = std::chrono::milliseconds(std::max(secenekler.istekSuresiMs, 1));
    ayar.bosSure = std::chrono::milliseconds(std::max(secenekler.bosBaglantiSuresiMs, 1));
    ayar.yazmaSuresi = std::chrono::milliseconds(std::max(secenekler.yazmaSuresiMs, 1));
    ayar.enCokBekleyen = static_cast<size_t>(std::max<int64_t>(secenekler.enCokBekleyenYanit, 0));
    ayar.enCokBaglanti = static_cast<size_t>(std::max(secenekler.enCokBaglanti, 1));
    ayar.isciSayisi = kIsciSayisi;
    ayar.enBuyukGovde = kEnBuyukIstek;
    Sunucu<T>* p = s.get();
    baglantilar = std::make_unique<Baglantilar>(ayar, tls, [p](httplib::Stream& akis, bool sonIstek, bool& kapandi) {
        return p->isle(akis, sonIstek, kapandi);
    });
    p->baglantilar = baglantilar.get();
    kuyrukBuyut = [p](int uzunluk) { return p->kuyrukBuyut(uzunluk); };
    sunucu = std::move(s);
}

void DemoServis::Ic::kur() {
    GirisSiniriAyari giris;
    giris.kullaniciEsigi = std::max(secenekler.girisHataEsigi, 1);
    giris.adresEsigi = std::max(secenekler.adresHataEsigi, 1);
    girisKorumasi = std::make_unique<GirisKorumasi>(giris, secenekler.esZamanliSifre,
                                                    static_cast<int>(kIsciSayisi - kGiriseKapaliIsci) -
                                                        std::max(secenekler.esZamanliSifre, 1),
                                                    std::chrono::milliseconds(std::max(secenekler.sifreBeklemesiMs, 1)));
    // Several processes on one server: the failed-login counts are kept in the database they share.
    if (Veritabani::turu(secenekler.veritabani) == Veritabani::Tur::PostgreSQL) {
        girisKorumasi->siniri.depoKullan(std::make_unique<VeritabaniGirisDeposu>(
            secenekler.veritabani, std::chrono::duration_cast<std::chrono::milliseconds>(4 * giris.enUzunKilit)));
    }
    const bool tls = !secenekler.tlsSertifika.empty() || !secenekler.tlsAnahtar.empty();
    if (tls) {
        if (secenekler.tlsSertifika.empty() || secenekler.tlsAnahtar.empty()) {
            throw std::runtime_error("HTTPS icin sertifika ve anahtar birlikte verilmeli");
        }
#if KASA_DEMO_TLS
        sunucuKur<httplib::SSLServer>(secenekler.tlsSertifika.c_str(), secenekler.tlsAnahtar.c_str());
#else
        // Never plain HTTP in place of the HTTPS asked for.
        throw std::runtime_error("bu derleme HTTPS desteklemiyor (TLS olmadan derlendi)");
#endif
    } else {
        sunucuKur<httplib::Server>();
    }
    sunucu->new_task_queue = [] { return new HemenCalistir; };

    for (const Rota& rota : kRotalar) {
        auto isleyici = [this, &rota](const httplib::Request& istek, httplib::Response& cevap) {
            yanitla(rota, istek, cevap);
        };
        if (rota.yontem == Yontem::Get)
            sunucu->Get(desen(rota.yol), isleyici);
        else
            sunucu->Post(desen(rota.yol), isleyici);
    }
    // Uploaded pictures, public (the QR menu shows them). Only names the upload action makes are served,
    // so nothing else in the folder (a half-written file, a link) ever is.
    sunucu->Get(R"(/yuklemeler/(.*))", [this](const httplib::Request& istek, httplib::Response& cevap) {
        cevap.set_header("X-Content-Type-Options", "nosniff");
        if (!resim::sun(yuklemeDizini, istek.matches[1].str(), cevap)) yaz(cevap, 404, redCevabi("Resim bulunamadi"));
    });
    // Statuses that httplib answers itself (no route, body too large) still get the JSON envelope.
    sunucu->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& cevap) {
            if (!cevap.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const char* hata = cevap.status == 404   ? "Bilinmeyen islem"
                               : cevap.status == 413 ? "Istek cok buyuk"
                               : cevap.status < 500  ? "Gecersiz istek"
                                                     : "Sunucu hatasi";
            yaz(cevap, cevap.status, redCevabi(hata));
            return httplib::Server::HandlerResponse::Handled;
        }));
    sunucu->set_exception_handler([](const httplib::Request&, httplib::Response& cevap, std::exception_ptr) {
        yaz(cevap, 500, redCevabi("Sunucu hatasi"));
    });
    if (secenekler.gunluk) {
        sunucu->set_logger([](const httplib::Request& istek, const httplib::Response& cevap) {
            std::fprintf(stderr, "%s %s %d\n", istek.method.c_str(), istek.path.c_str(), cevap.status);
        });
    }
    sunucu->set_socket_options(soketAyari);
    sunucu->set_payload_max_length(kEnBuyukIstek);
    // Only for what the answers' Keep-Alive header tells; Baglantilar keeps to the same figures.
    sunucu->set_keep_alive_timeout(std::max(secenekler.bosBaglantiSuresiMs / 1000, 1));
    sunucu->set_keep_alive_max_count(BaglantiAyari{}.enCokIstek);
}

DemoServis::DemoServis(Secenekler secenekler) : m_ic(std::make_unique<Ic>()) {
    m_ic->secenekler = std::move(secenekler);
}

DemoServis::~DemoServis() {
    durdur();
}

int DemoServis::baslat() {
    if (m_ic->sunucu) return m_ic->port;
    Ic& ic = *m_ic;
    ic.kapaniyor = false;
    try {
        if (ic.secenekler.veritabani.empty()) throw std::runtime_error("veritabani dosyasi verilmedi");
        const std::string& adres = ic.secenekler.adres;
        const bool tlsVar = !ic.secenekler.tlsSertifika.empty() || !ic.secenekler.tlsAnahtar.empty();
        if (adres != "127.0.0.1" && adres != "::1" && !tlsVar)
            throw std::runtime_error("127.0.0.1 disinda yalnizca HTTPS ile dinlenir (--tls-cert, --tls-key)");
        guvenlik::hazirla();
        soket::hazirla();

        const bool sunucuda = Veritabani::turu(ic.secenekler.veritabani) == Veritabani::Tur::PostgreSQL;
        ic.yuklemeDizini = ic.secenekler.yuklemeDizini;
        if (ic.yuklemeDizini.empty()) {
            // Beside a file; a server's processes must all be told one shared folder.
            if (sunucuda) throw std::runtime_error("PostgreSQL ile yukleme dizini verilmeli");
            ic.yuklemeDizini = (fs::path(ic.secenekler.veritabani).parent_path() / "yuklemeler").string();
        }
        fs::create_directories(ic.yuklemeDizini);
        // The till's data folder may not exist yet on a first --demo start.
        const fs::path klasor = sunucuda ? fs::path() : fs::path(ic.secenekler.veritabani).parent_path();
        if (!klasor.empty()) fs::create_directories(klasor);

        ic.db = std::make_unique<Veritabani>(ic.secenekler.veritabani);
        semaHazirla(*ic.db, ic.secenekler.sahipSifresi);

        ic.kur();
        if (ic.secenekler.port == 0) {
            ic.port = ic.sunucu->bind_to_any_port(ic.secenekler.adres);
        } else {
            ic.port = ic.sunucu->bind_to_port(ic.secenekler.adres, ic.secenekler.port) ? ic.secenekler.port : -1;
        }
        if (ic.port <= 0) throw std::runtime_error(ic.secenekler.adres + " uzerinde port acilamadi");
        if (!ic.kuyrukBuyut(kDinlemeKuyrugu)) throw std::runtime_error("dinleme kuyrugu ayarlanamadi");

        ic.is = std::thread([&ic] { ic.sunucu->listen_after_bind(); });
        // listen_after_bind marks the server running as its first step.
        const auto sinir = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ic.sunucu->is_running()) {
            if (std::chrono::steady_clock::now() > sinir) throw std::runtime_error("servis baslamadi");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } catch (...) {
        durdur();
        throw;
    }
    return ic.port;
}

void DemoServis::durdur() {
    Ic& ic = *m_ic;
    // A bulk import stops at its next break and says how far it got.
    ic.kapaniyor = true;
    if (ic.sunucu) ic.sunucu->stop();
    if (ic.is.joinable()) ic.is.join();
    // Answers being made finish first; they use the server and the database.
    if (ic.baglantilar) ic.baglantilar->durdur();
    ic.baglantilar.reset();
    ic.girisKorumasi.reset();
    ic.kuyrukBuyut = nullptr;
    ic.sunucu.reset();
    ic.okuyucular.clear();
    ic.db.reset();
    ic.port = 0;
}

bool DemoServis::kapaniyor() const {
    return m_ic->kapaniyor;
}

size_t DemoServis::yazmayiBekleyen() const {
    return static_cast<size_t>(m_ic->kilit.bekleyen());
}

int DemoServis::port() const {
    return m_ic->port;
}

bool DemoServis::https() const {
    return m_ic->sunucu && !m_ic->secenekler.tlsSertifika.empty();
}

}  // namespace demo
