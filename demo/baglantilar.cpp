#include "demo/baglantilar.h"

#include "demo/istek_cercevesi.h"
#include "demo/soket.h"

#include <httplib.h>
#if KASA_DEMO_TLS
#include <openssl/err.h>
#include <openssl/ssl.h>
#else
// Without TLS a connection's SSL pointer is always null.
using SSL = struct ssl_st;
#endif

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace demo {

static_assert(std::is_same_v<soket::Soket, socket_t>, "httplib's sockets are the service's");

namespace {

using Saat = std::chrono::steady_clock;

// How often deadlines are checked.
constexpr auto kTarama = std::chrono::milliseconds(100);
// What all connections together may hold of requests still arriving; beyond it the oldest goes.
constexpr size_t kToplamTampon = 64 * 1024 * 1024;
constexpr size_t kOkumaParcasi = 16 * 1024;
// An answer's buffer is made as large as its head declares at once, up to this.
constexpr size_t kEnCokAyrilan = 64 * 1024 * 1024;
constexpr uint64_t kYok = 0;  // no connection; connections count from 1, as the poller's keys do
constexpr std::string_view kDevam = "HTTP/1.1 100 Continue\r\n\r\n";

struct Baglanti {
    Baglanti(uint64_t no, soket::Soket soket, SSL* ssl, const BaglantiAyari& ayar)
        : no(no), soket(soket), ssl(ssl), cerceve(ayar.enBuyukBas, ayar.enBuyukGovde) {}

    uint64_t no;
    soket::Soket soket;
    SSL* ssl;
    bool tlsHazir = false;
    std::string alinan;  // received, not yet answered
    IstekCercevesi cerceve;
    IstekCercevesi::Durum durum = IstekCercevesi::Durum::Eksik;
    bool istekte = false;  // a request is arriving (a new connection counts as one)
    Saat::time_point asamaBasi;
    Saat::time_point sonSure;
    bool islemde = false;  // a worker has it; nobody else touches it then
    bool karsiKapatti = false;
    bool devamGonderildi = false;
    size_t istekSayisi = 0;
    // The answer being sent. Parked (`yaziyor`): the watcher writes the rest as the socket takes it.
    std::string yanit;
    size_t gonderilen = 0;
    bool yaziyor = false;
    size_t bekleyenBayt = 0;  // what it counts toward the bound on parked answers
    bool sonraKapat = false;  // close once it has left
    Saat::time_point sonIlerleme;
};

enum class Yazim { Bitti, YazmaBekle, OkumaBekle, Hata };

// One request, fully received, for httplib to read; the answer is gathered and sent in one go.
class IstekAkisi final : public httplib::Stream {
public:
    IstekAkisi(const Baglanti& b, size_t uzunluk)
        : m_b(b), m_uzunluk(uzunluk), m_devamAtla(b.devamGonderildi), m_bas(b.alinan.rfind("HEAD ", 0) == 0) {}

    bool is_readable() const override { return m_okunan < m_uzunluk; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, m_uzunluk - m_okunan);
        std::memcpy(ptr, m_b.alinan.data() + m_okunan, n);
        m_okunan += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // httplib says "100 Continue" before it reads the body; the client had it before sending it.
        const std::string_view parca(ptr, size);
        if (m_devamAtla && m_cikti.empty() && parca == kDevam) return static_cast<ssize_t>(size);
        // A picture's bytes go straight into a buffer of their size, never through a growing copy.
        if (!m_bas && parca.starts_with("HTTP/1.1 ")) m_cikti.reserve(m_cikti.size() + size + govdeUzunlugu(parca));
        m_cikti.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { soket::adres(m_b.soket, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { soket::adres(m_b.soket, false, ip, port); }
    socket_t socket() const override { return m_b.soket; }

    std::string ciktiAl() { return std::move(m_cikti); }

private:
    // The Content-Length an answer's head declares (0: none or too large to reserve).
    static size_t govdeUzunlugu(std::string_view bas) {
        constexpr std::string_view kAd = "\r\nContent-Length: ";
        const size_t p = bas.find(kAd);
        if (p == std::string_view::npos) return 0;
        size_t n = 0;
        for (size_t i = p + kAd.size(); i < bas.size() && bas[i] >= '0' && bas[i] <= '9'; ++i) {
            n = n * 10 + static_cast<size_t>(bas[i] - '0');
            if (n > kEnCokAyrilan) return 0;
        }
        return n;
    }

    const Baglanti& m_b;
    size_t m_uzunluk;
    size_t m_okunan = 0;
    bool m_devamAtla;
    bool m_bas;  // HEAD: a head declares a body that does not follow
    std::string m_cikti;
};

// Sends what is left of the answer without waiting. A TLS write that has to wait is retried with the
// same buffer and length, as SSL_write requires: neither changes while the answer is parked.
Yazim gonder(Baglanti& b) {
    while (b.gonderilen < b.yanit.size()) {
        const char* veri = b.yanit.data() + b.gonderilen;
        const size_t kalan = std::min<size_t>(b.yanit.size() - b.gonderilen, INT_MAX);
#if KASA_DEMO_TLS
        if (b.ssl) {
            ERR_clear_error();
            const int n = SSL_write(b.ssl, veri, static_cast<int>(kalan));
            if (n > 0) {
                b.gonderilen += static_cast<size_t>(n);
                continue;
            }
            const int hata = SSL_get_error(b.ssl, n);
            if (hata == SSL_ERROR_WANT_WRITE) return Yazim::YazmaBekle;
            if (hata == SSL_ERROR_WANT_READ) return Yazim::OkumaBekle;
            return Yazim::Hata;
        }
#endif
        const std::ptrdiff_t n = soket::gonder(b.soket, veri, kalan);
        if (n > 0) {
            b.gonderilen += static_cast<size_t>(n);
            continue;
        }
        if (n == soket::kBekle) return Yazim::YazmaBekle;
        return Yazim::Hata;
    }
    return Yazim::Bitti;
}

}  // namespace

struct Baglantilar::Ic {
    BaglantiAyari ayar;
    ssl_ctx_st* tls;
    Isleyici isleyici;
    soket::Gozcu olaylar;

    std::mutex kilit;
    std::condition_variable isVar;
    std::unordered_map<uint64_t, std::unique_ptr<Baglanti>> baglantilar;
    std::deque<Baglanti*> kuyruk;  // whole requests waiting for a worker
    uint64_t sonNo = kYok;
    size_t tampon = 0;    // bytes in every connection's buffer
    size_t bekleyen = 0;  // bytes of parked answers
    bool duruyor = false;
    std::thread gozcu;
    std::vector<std::thread> isciler;

    size_t enCokTampon() const { return ayar.enBuyukBas + ayar.enBuyukGovde + kOkumaParcasi; }

    // All below but the loops and `isle` run under `kilit`.
    void kapat(Baglanti& b, bool nazik = true);
    void bekle(Baglanti& b, bool yazmaBekle);
    void oku(Baglanti& b);
    void degerlendir(Baglanti& b, bool yazmaBekle);
    void beklet(Baglanti& b, Yazim yazim, Saat::time_point son);
    void yazmayaDevam(Baglanti& b);
    void yanitBitti(Baglanti& b);
    uint64_t yerAc();
    void tara(Saat::time_point simdi);
    void gozle();
    void isle();
};

void Baglantilar::Ic::kapat(Baglanti& b, bool nazik) {
    olaylar.cikar(b.soket);
    if (b.yaziyor) {
        // A parked answer is dropped with a reset, not left in the kernel to trickle out to a client
        // that does not read.
        soket::sertKapanis(b.soket);
        bekleyen -= b.bekleyenBayt;
        nazik = false;
    }
#if KASA_DEMO_TLS
    if (b.ssl) {
        // close_notify only from the service's own threads, which ignore a broken pipe.
        if (nazik && b.tlsHazir) {
            ERR_clear_error();
            SSL_shutdown(b.ssl);
        }
        SSL_free(b.ssl);
    }
#else
    (void)nazik;
#endif
    soket::kapat(b.soket);
    tampon -= b.alinan.size();
    baglantilar.erase(b.no);
}

void Baglantilar::Ic::bekle(Baglanti& b, bool yazmaBekle) {
    if (!olaylar.kur(b.soket, b.no, yazmaBekle)) kapat(b);
}

uint64_t Baglantilar::Ic::yerAc() {
    // The one idle longest; else the one whose request has been arriving longest. Answers its number
    // (kYok: none could go).
    Baglanti* secilen = nullptr;
    for (auto& [no, b] : baglantilar) {
        if (b->islemde) continue;
        if (!secilen || (b->istekte != secilen->istekte ? !b->istekte : b->asamaBasi < secilen->asamaBasi))
            secilen = b.get();
    }
    if (!secilen) return kYok;
    const uint64_t no = secilen->no;
    kapat(*secilen);
    return no;
}

void Baglantilar::Ic::oku(Baglanti& b) {
#if KASA_DEMO_TLS
    if (b.ssl && !b.tlsHazir) {
        ERR_clear_error();
        const int sonuc = SSL_accept(b.ssl);
        if (sonuc != 1) {
            const int hata = SSL_get_error(b.ssl, sonuc);
            if (hata == SSL_ERROR_WANT_READ || hata == SSL_ERROR_WANT_WRITE)
                bekle(b, hata == SSL_ERROR_WANT_WRITE);
            else
                kapat(b, false);
            return;
        }
        b.tlsHazir = true;
    }
#endif
    bool yazmaBekle = false;
    char parca[kOkumaParcasi];
    while (!b.karsiKapatti && b.alinan.size() < enCokTampon()) {
        std::ptrdiff_t n = 0;
#if KASA_DEMO_TLS
        if (b.ssl) {
            ERR_clear_error();
            const int sonuc = SSL_read(b.ssl, parca, sizeof parca);
            if (sonuc <= 0) {
                const int hata = SSL_get_error(b.ssl, sonuc);
                if (hata == SSL_ERROR_WANT_READ) break;
                if (hata == SSL_ERROR_WANT_WRITE) {
                    yazmaBekle = true;
                    break;
                }
                if (hata != SSL_ERROR_ZERO_RETURN) {
                    kapat(b, false);
                    return;
                }
            }
            n = sonuc;
        } else
#endif
        {
            n = soket::al(b.soket, parca, sizeof parca);
            if (n == soket::kBekle) break;
            if (n < 0) {
                kapat(b, false);
                return;
            }
        }
        if (n <= 0) {
            b.karsiKapatti = true;
            break;
        }
        if (!b.istekte) {
            b.istekte = true;
            b.asamaBasi = Saat::now();
            b.sonSure = b.asamaBasi + ayar.istekSuresi;
        }
        b.alinan.append(parca, static_cast<size_t>(n));
        tampon += static_cast<size_t>(n);
    }
    const uint64_t no = b.no;
    while (tampon > kToplamTampon) {
        const uint64_t giden = yerAc();
        if (giden == kYok || giden == no) return;
    }
    degerlendir(b, yazmaBekle);
}

void Baglantilar::Ic::degerlendir(Baglanti& b, bool yazmaBekle) {
    if (!b.alinan.empty()) {
        b.durum = b.cerceve.ilerle(b.alinan);
        if (b.durum != IstekCercevesi::Durum::Eksik) {
            b.islemde = true;
            kuyruk.push_back(&b);
            isVar.notify_one();
            return;
        }
        if (b.alinan.size() >= enCokTampon()) {
            kapat(b);
            return;
        }
        if (b.cerceve.devamIster() && !b.devamGonderildi) {
            // The client waits for this before it sends the body; a few bytes, so no waiting here.
            b.devamGonderildi = true;
#if KASA_DEMO_TLS
            if (b.ssl) {
                ERR_clear_error();
                if (SSL_write(b.ssl, kDevam.data(), static_cast<int>(kDevam.size())) <= 0) {
                    kapat(b);
                    return;
                }
            } else
#endif
            if (soket::gonder(b.soket, kDevam.data(), kDevam.size()) != static_cast<std::ptrdiff_t>(kDevam.size())) {
                kapat(b);
                return;
            }
        }
    }
    if (b.karsiKapatti)
        kapat(b);
    else
        bekle(b, yazmaBekle);
}

void Baglantilar::Ic::beklet(Baglanti& b, Yazim yazim, Saat::time_point son) {
    b.yaziyor = true;
    b.bekleyenBayt = b.yanit.capacity();
    bekleyen += b.bekleyenBayt;
    // Busy since now for yerAc; the write deadline for tara.
    b.istekte = true;
    b.asamaBasi = b.sonIlerleme = Saat::now();
    b.sonSure = son;
    while (bekleyen > ayar.enCokBekleyen) {
        Baglanti* eski = nullptr;
        for (auto& [no, d] : baglantilar)
            if (d.get() != &b && d->yaziyor && !d->islemde && (!eski || d->sonIlerleme < eski->sonIlerleme))
                eski = d.get();
        if (!eski) {
            kapat(b, false);
            return;
        }
        kapat(*eski, false);
    }
    bekle(b, yazim == Yazim::YazmaBekle);
}

void Baglantilar::Ic::yazmayaDevam(Baglanti& b) {
    const size_t once = b.gonderilen;
    const Yazim yazim = gonder(b);
    if (b.gonderilen > once) b.sonIlerleme = Saat::now();
    if (yazim == Yazim::Hata) {
        kapat(b, false);
    } else if (yazim != Yazim::Bitti) {
        bekle(b, yazim == Yazim::YazmaBekle);
    } else {
        bekleyen -= b.bekleyenBayt;
        b.bekleyenBayt = 0;
        b.yaziyor = false;
        yanitBitti(b);
    }
}

void Baglantilar::Ic::yanitBitti(Baglanti& b) {
    std::string().swap(b.yanit);
    b.gonderilen = 0;
    if (b.sonraKapat || duruyor) {
        kapat(b);
        return;
    }
    // Kept: idle until the next request, which may have arrived already.
    b.cerceve.sifirla();
    b.devamGonderildi = false;
    b.istekte = !b.alinan.empty();
    b.asamaBasi = Saat::now();
    b.sonSure = b.asamaBasi + (b.istekte ? ayar.istekSuresi : ayar.bosSure);
    degerlendir(b, false);
}

void Baglantilar::Ic::tara(Saat::time_point simdi) {
    std::vector<Baglanti*> gecmis;
    for (auto& [no, b] : baglantilar)
        if (!b->islemde && b->sonSure <= simdi) gecmis.push_back(b.get());
    for (Baglanti* b : gecmis) kapat(*b);
}

void Baglantilar::Ic::gozle() {
    soket::kirikBoruyaDayan();
    std::vector<uint64_t> hazir;
    auto sonrakiTarama = Saat::now() + kTarama;
    for (;;) {
        olaylar.bekle(kTarama, hazir);
        std::lock_guard kilitli(kilit);
        if (duruyor) return;
        for (const uint64_t no : hazir) {
            // A connection closed earlier in this round (to make room) is simply gone.
            const auto it = baglantilar.find(no);
            if (it == baglantilar.end() || it->second->islemde) continue;
            if (it->second->yaziyor)
                yazmayaDevam(*it->second);
            else
                oku(*it->second);
        }
        const auto simdi = Saat::now();
        if (simdi >= sonrakiTarama) {
            tara(simdi);
            sonrakiTarama = simdi + kTarama;
        }
    }
}

void Baglantilar::Ic::isle() {
    soket::kirikBoruyaDayan();
    for (;;) {
        Baglanti* b = nullptr;
        {
            std::unique_lock kilitli(kilit);
            isVar.wait(kilitli, [&] { return duruyor || !kuyruk.empty(); });
            if (duruyor) return;
            b = kuyruk.front();
            kuyruk.pop_front();
        }
        // Only this worker touches the connection until it is handed back below.
        const bool tamam = b->durum == IstekCercevesi::Durum::Tamam;
        const size_t uzunluk = tamam ? b->cerceve.uzunluk() : b->alinan.size();
        const bool sonIstek =
            !tamam || b->cerceve.kapatmali() || b->karsiKapatti || b->istekSayisi + 1 >= ayar.enCokIstek;
        bool kapandi = false;
        bool yanitlandi = false;
        {
            IstekAkisi akis(*b, uzunluk);
            try {
                yanitlandi = isleyici(akis, sonIstek, kapandi);
            } catch (...) {
                yanitlandi = false;
            }
            b->yanit = akis.ciktiAl();
        }
        const auto son = Saat::now() + ayar.yazmaSuresi;
        b->gonderilen = 0;
        // Whatever the socket does not take at once is left to the watcher: no worker waits for a
        // client to read.
        const Yazim yazim = gonder(*b);
        if (yazim != Yazim::Bitti && yazim != Yazim::Hata && !b->ssl && b->gonderilen > 0) {
            // Only what is left stays in memory (a TLS write must be retried from the same buffer).
            b->yanit = b->yanit.substr(b->gonderilen);
            b->gonderilen = 0;
        }
        std::lock_guard kilitli(kilit);
        b->islemde = false;
        ++b->istekSayisi;
        b->alinan.erase(0, uzunluk);
        tampon -= uzunluk;
        b->sonraKapat = !yanitlandi || sonIstek || kapandi;
        if (yazim == Yazim::Hata || (yazim != Yazim::Bitti && duruyor))
            kapat(*b, false);
        else if (yazim != Yazim::Bitti)
            beklet(*b, yazim, son);
        else
            yanitBitti(*b);
    }
}

Baglantilar::Baglantilar(BaglantiAyari ayar, ssl_ctx_st* tls, Isleyici isleyici) : m_ic(std::make_unique<Ic>()) {
    Ic& ic = *m_ic;
    ic.ayar = ayar;
    ic.tls = tls;
    ic.isleyici = std::move(isleyici);
#if !KASA_DEMO_TLS
    if (tls) throw std::runtime_error("bu derlemede HTTPS yok");
#endif
    ic.gozcu = std::thread([&ic] { ic.gozle(); });
    for (size_t i = 0; i < std::max<size_t>(ayar.isciSayisi, 1); ++i) ic.isciler.emplace_back([&ic] { ic.isle(); });
}

Baglantilar::~Baglantilar() {
    durdur();
}

void Baglantilar::ekle(soket::Soket soket) {
    Ic& ic = *m_ic;
    SSL* ssl = nullptr;
    bool hazir = soket::engellemesiz(soket);
    // Answers go out in one piece; no waiting for the client's acknowledgement of the one before.
    soket::gecikmesiz(soket);
#if KASA_DEMO_TLS
    if (hazir && ic.tls) {
        ssl = SSL_new(ic.tls);
        hazir = ssl && SSL_set_fd(ssl, soket) == 1;
        if (ssl) SSL_set_accept_state(ssl);
    }
#endif
    std::lock_guard kilitli(ic.kilit);
    if (hazir && !ic.duruyor && (ic.baglantilar.size() < ic.ayar.enCokBaglanti || ic.yerAc() != kYok)) {
        auto b = std::make_unique<Baglanti>(++ic.sonNo, soket, ssl, ic.ayar);
        b->istekte = true;
        b->asamaBasi = Saat::now();
        b->sonSure = b->asamaBasi + ic.ayar.istekSuresi;
        // Registered unarmed: the first read is tried here, as the request has often arrived already,
        // and arms it when it has not.
        if (ic.olaylar.ekle(soket, b->no)) {
            Baglanti& yeni = *ic.baglantilar.emplace(b->no, std::move(b)).first->second;
            ic.oku(yeni);
            return;
        }
    }
#if KASA_DEMO_TLS
    if (ssl) SSL_free(ssl);
#endif
    soket::kapat(soket);
}

void Baglantilar::durdur() {
    Ic& ic = *m_ic;
    {
        std::lock_guard kilitli(ic.kilit);
        if (ic.duruyor && !ic.gozcu.joinable()) return;
        ic.duruyor = true;
    }
    ic.isVar.notify_all();
    ic.olaylar.uyandir();
    if (ic.gozcu.joinable()) ic.gozcu.join();
    for (auto& t : ic.isciler)
        if (t.joinable()) t.join();
    std::lock_guard kilitli(ic.kilit);
    ic.kuyruk.clear();
    while (!ic.baglantilar.empty()) ic.kapat(*ic.baglantilar.begin()->second, false);
}

}  // namespace demo
