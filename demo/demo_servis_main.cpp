// tormelan-demo-servis: the reference service as a program of its own. Serves until SIGINT or SIGTERM
// (on Windows: Ctrl+C, Ctrl+Break, or the console closing).
#include "demo/demo_servis.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

// Holds the usage text printed for --help and after any option error; the lines starting with
// "Kullanim:" carry the exact option syntax main accepts.
const char* kKullanim =
    "Kullanim: tormelan-demo-servis --db DOSYA|postgresql://... [--port N] [--tls-cert SERTIFIKA --tls-key ANAHTAR]\n"
    "                              [--adres ADRES] [--yukleme DIZIN] [--surum-kodu N [--zorunlu] [--surum AD]\n"
    "                              [--notlar METIN] [--indirme-url YOL]] [--sessiz]\n"
    "127.0.0.1 uzerinde dinler; --adres ile baska bir adreste (orn. 0.0.0.0) yalnizca HTTPS ile.\n"
    "--port 0 (varsayilan) bos bir port secer.\n"
    "Yeni veritabaninda sahip sifresi TORMELAN_DEMO_SAHIP_SIFRE ortam degiskeninden alinir.\n"
    "PostgreSQL ile (--db postgresql://...) --yukleme gerekir: ayni veritabanina bakan her servis\n"
    "sureci ayni dizini kullanir.\n";

// Accepts only a whole decimal number within [enAz, enCok]: an empty text fails the first test,
// "80x" leaves son at 'x', and "70000" for a port is above 65535; sonuc is written only on
// success, so a refused value leaves the option at its default.
bool sayiOku(const char* metin, int enAz, int enCok, int& sonuc) {
    char* son = nullptr;
    const long deger = std::strtol(metin, &son, 10);
    if (!*metin || *son || deger < enAz || deger > enCok) return false;
    sonuc = static_cast<int>(deger);
    return true;
}

#ifdef _WIN32
// The console's handler runs on a thread of its own, and for a closing console the process ends as soon
// as it returns: so it returns only once main has stopped the service. Events, never closed, so nothing
// the handler still touches is destroyed as the process exits.
HANDLE durIstendi = nullptr;
HANDLE durdu = nullptr;

// Returns TRUE, marking the event handled, only after durdu is set, so for every kind of console
// event the service has stopped before the handler lets go.
BOOL WINAPI durdurmaIstegi(DWORD) {
    SetEvent(durIstendi);
    WaitForSingleObject(durdu, INFINITE);
    return TRUE;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    demo::Secenekler secenekler;
    // The program logs each request by default, unlike Secenekler; --sessiz turns it off again.
    secenekler.gunluk = true;
    for (int i = 1; i < argc; ++i) {
        const std::string ad = argv[i];
        // Takes the argument after the option by advancing i, so the loop skips it; an option at
        // the end with no value ends the program with status 2 and the usage text.
        auto deger = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s icin deger eksik\n%s", ad.c_str(), kKullanim);
                std::exit(2);
            }
            return argv[++i];
        };
        if (ad == "--db")
            secenekler.veritabani = deger();
        else if (ad == "--port") {
            if (!sayiOku(deger(), 0, 65535, secenekler.port)) {
                std::fprintf(stderr, "gecersiz port\n");
                return 2;
            }
        } else if (ad == "--tls-cert")
            secenekler.tlsSertifika = deger();
        else if (ad == "--tls-key")
            secenekler.tlsAnahtar = deger();
        else if (ad == "--adres")
            secenekler.adres = deger();
        else if (ad == "--yukleme")
            secenekler.yuklemeDizini = deger();
        else if (ad == "--surum-kodu") {
            if (!sayiOku(deger(), 1, 1000000, secenekler.surumKodu)) {
                std::fprintf(stderr, "gecersiz surum kodu\n");
                return 2;
            }
        } else if (ad == "--zorunlu")
            secenekler.zorunlu = true;
        else if (ad == "--surum")
            secenekler.surum = deger();
        else if (ad == "--notlar")
            secenekler.notlar = deger();
        else if (ad == "--indirme-url")
            secenekler.indirmeUrl = deger();
        else if (ad == "--sessiz")
            secenekler.gunluk = false;
        else if (ad == "--help" || ad == "-h") {
            std::fputs(kKullanim, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "bilinmeyen secenek: %s\n%s", ad.c_str(), kKullanim);
            return 2;
        }
    }
    // Checked after the loop, so --db may come anywhere among the options.
    if (secenekler.veritabani.empty()) {
        std::fprintf(stderr, "--db eksik: veritabani dosyasi ya da PostgreSQL adresi verilmeli\n%s", kKullanim);
        return 2;
    }

#ifndef _WIN32
    // Blocked before any thread starts, so every server thread inherits the mask and only sigwait
    // below ever sees these signals.
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);
#endif

    // Built outside the try so the catch can simply return; when baslat throws, nothing is left
    // running and the program exits with 1.
    demo::DemoServis servis(secenekler);
    try {
        const int port = servis.baslat();
        std::printf("tormelan-demo-servis: %s://%s:%d\n", servis.https() ? "https" : "http",
                    secenekler.adres.find(':') != std::string::npos ? ("[" + secenekler.adres + "]").c_str()
                                                                    : secenekler.adres.c_str(),
                    port);
        // stdout is fully buffered when it is not a terminal; flushing lets a parent reading the
        // pipe see the address line at once.
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tormelan-demo-servis: %s\n", e.what());
        return 1;
    }
#ifdef _WIN32
    // Manual-reset and initially unset: once set they stay set, so a second console event finds
    // durIstendi already signalled and waits on durdu like the first.
    durIstendi = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    durdu = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!durIstendi || !durdu || !SetConsoleCtrlHandler(durdurmaIstegi, TRUE)) {
        std::fprintf(stderr, "tormelan-demo-servis: durdurma istegi beklenemiyor\n");
        return 1;
    }
    // Main blocks here until a handler thread sets durIstendi.
    WaitForSingleObject(durIstendi, INFINITE);
    servis.durdur();
    // Releases every handler still waiting; for a closing console the process may end as soon as
    // one returns.
    SetEvent(durdu);
#else
    int sinyal = 0;
    // Blocks until SIGINT or SIGTERM arrives; the signal number is not used, as both stop the
    // service the same way.
    sigwait(&sinyaller, &sinyal);
    servis.durdur();
#endif
    std::fprintf(stderr, "tormelan-demo-servis: durduruldu\n");
    return 0;
}
