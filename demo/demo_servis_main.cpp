// tormelan-demo-servis: the reference service as a program of its own. Serves until SIGINT or SIGTERM.
#include "demo/demo_servis.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

const char* kKullanim =
    "Kullanim: tormelan-demo-servis --db DOSYA [--port N] [--tls-cert SERTIFIKA --tls-key ANAHTAR]\n"
    "                              [--yukleme DIZIN] [--surum-kodu N [--zorunlu] [--surum AD]\n"
    "                              [--notlar METIN] [--indirme-url YOL]] [--sessiz]\n"
    "Yalnizca 127.0.0.1 uzerinde dinler. --port 0 (varsayilan) bos bir port secer.\n"
    "Yeni veritabaninda sahip sifresi TORMELAN_DEMO_SAHIP_SIFRE ortam degiskeninden alinir.\n";

bool sayiOku(const char* metin, int enAz, int enCok, int& sonuc) {
    char* son = nullptr;
    const long deger = std::strtol(metin, &son, 10);
    if (!*metin || *son || deger < enAz || deger > enCok) return false;
    sonuc = static_cast<int>(deger);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    demo::Secenekler secenekler;
    secenekler.gunluk = true;
    for (int i = 1; i < argc; ++i) {
        const std::string ad = argv[i];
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
    if (secenekler.veritabani.empty()) {
        std::fprintf(stderr, "--db eksik: veritabani dosyasi verilmeli\n%s", kKullanim);
        return 2;
    }

    // Blocked before any thread starts, so every server thread inherits the mask and only sigwait
    // below ever sees these signals.
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    demo::DemoServis servis(secenekler);
    try {
        const int port = servis.baslat();
        std::printf("tormelan-demo-servis: %s://127.0.0.1:%d\n", servis.https() ? "https" : "http", port);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tormelan-demo-servis: %s\n", e.what());
        return 1;
    }
    int sinyal = 0;
    sigwait(&sinyaller, &sinyal);
    servis.durdur();
    std::fprintf(stderr, "tormelan-demo-servis: durduruldu\n");
    return 0;
}
