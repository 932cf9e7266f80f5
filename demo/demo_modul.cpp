// The demo restaurant as a module the till loads only when it is asked for (--demo):
// its libraries (HTTP server, SQLite, TLS) then cost the till's normal start nothing.
#include "demo/demo_servis.h"

#include <cstring>
#include <exception>
#include <memory>

#if defined(_WIN32)
#define DEMO_DISA __declspec(dllexport)
#else
#define DEMO_DISA __attribute__((visibility("default")))
#endif

extern "C" {

// Starts the demo on 127.0.0.1; gives its handle and port, or nullptr and the reason.
DEMO_DISA void* tormelan_demo_baslat(const char* veritabani, const char* yuklemeDizini, int* port, char* hata,
                                     int hataBoyu) {
    try {
        demo::Secenekler s;
        s.veritabani = veritabani;
        s.yuklemeDizini = yuklemeDizini;
        auto servis = std::make_unique<demo::DemoServis>(s);
        *port = servis->baslat();
        return servis.release();
    } catch (const std::exception& e) {
        if (hata && hataBoyu > 0) {
            std::strncpy(hata, e.what(), static_cast<size_t>(hataBoyu) - 1);
            hata[hataBoyu - 1] = '\0';
        }
        return nullptr;
    }
}

DEMO_DISA void tormelan_demo_durdur(void* servis) {
    delete static_cast<demo::DemoServis*>(servis);
}
}
