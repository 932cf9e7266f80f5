// The service's request framer on arbitrary bytes. The first byte picks how the bytes arrive: in
// pieces of 1 to 16 bytes or all at once. Whatever the pieces, every request must be framed the
// same as when the whole input is there at once, a framed request never runs past what arrived,
// and pipelined requests are framed one after another the same way.
#include "demo/istek_cercevesi.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Small limits, so that inputs reach them.
constexpr size_t kBas = 256;
constexpr size_t kGovde = 1024;

struct Sonuc {
    demo::IstekCercevesi::Durum durum;
    size_t uzunluk;
    size_t gorulen;  // bytes given when it stopped asking for more
};

Sonuc cercevele(std::string_view girdi, size_t parca) {
    demo::IstekCercevesi c(kBas, kGovde);
    size_t verilen = 0;
    for (;;) {
        verilen = parca == 0 ? girdi.size() : std::min(girdi.size(), verilen + parca);
        const auto d = c.ilerle(girdi.substr(0, verilen));
        if (d != demo::IstekCercevesi::Durum::Eksik || verilen == girdi.size()) return {d, c.uzunluk(), verilen};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    if (boyut == 0) return 0;
    const size_t parca = veri[0] % 17;
    std::string_view kalan(reinterpret_cast<const char*>(veri) + 1, boyut - 1);
    while (!kalan.empty()) {
        const Sonuc adim = cercevele(kalan, parca);
        const Sonuc butun = cercevele(kalan, 0);
        if (adim.durum != butun.durum) std::abort();
        if (adim.durum == demo::IstekCercevesi::Durum::Eksik) return 0;
        if (adim.uzunluk != butun.uzunluk || adim.uzunluk > adim.gorulen) std::abort();
        if (adim.durum == demo::IstekCercevesi::Durum::Bozuk || adim.uzunluk == 0) return 0;
        kalan.remove_prefix(adim.uzunluk);
    }
    return 0;
}
