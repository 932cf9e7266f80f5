// A request to the reference service, as its action reads it: the first line is the request
// target (path and query), the second the method, the rest the body. Runs the body parsing,
// every typed reader of the body's keys, the query readers and the spreadsheet cell readers.
// A refusal (Red) is the expected answer to bad input; anything else that escapes, or a
// sanitizer report, is a finding. Nothing here touches the database.
#include "demo/baglam.h"
#include "demo/demo_servis.h"
#include "demo/girdi.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yazma_sirasi.h"
#include "demo/yonetim.h"

#include <httplib.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace {

using demo::Json;

template <typename F>
void red(F f) {
    try {
        f();
    } catch (const demo::Red&) {
    }
}

std::string_view satir(std::string_view& kalan) {
    const size_t son = kalan.find('\n');
    const std::string_view s = kalan.substr(0, son);
    kalan = son == std::string_view::npos ? std::string_view() : kalan.substr(son + 1);
    return s;
}

void okuyucular(const Json& govde) {
    const demo::Girdi g(govde);
    // Every key the body has, and a few it may not, through every reader.
    std::vector<std::string> adlar{"id", "ad", "islem", "satirlar", "yetkiler"};
    for (auto it = govde.begin(); it != govde.end() && adlar.size() < 40; ++it) adlar.push_back(it.key());
    for (const std::string& ad : adlar) {
        red([&] { g.yok(ad); });
        red([&] { g.kimlik(ad); });
        red([&] { g.tamsayi(ad, -5, 1000000); });
        red([&] { g.tamsayi(ad, 0, 10, 3); });
        red([&] { g.sayi(ad, 0, 1e9); });
        red([&] { g.sayi(ad, -1e9, 1e9, 0.5); });
        red([&] { g.metin(ad, 100); });
        red([&] { g.metin(ad, 5, "yok"); });
        red([&] { g.satirliMetin(ad, 500, ""); });
        red([&] { g.hamMetin(ad, 200); });
        red([&] { g.secim(ad, {"nakit", "kart", "yemek_karti", "diger"}); });
        red([&] { g.kimlikler(ad, 100); });
        red([&] {
            for (const Json& satir : g.dizi(ad, 1000)) {
                if (!satir.is_array()) continue;
                for (const Json& hucre : satir) {
                    demo::yonetim::hucreMetni(hucre, 100);
                    if (hucre.is_string()) demo::yonetim::hucreSayisi(hucre.get_ref<const std::string&>());
                }
            }
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    static demo::Veritabani db(":memory:");
    static const demo::Secenekler secenekler;
    static const std::string yukleme;
    static demo::YazmaSirasi kilit;

    std::string_view kalan(reinterpret_cast<const char*>(veri), boyut);
    httplib::Request istek;
    istek.target = std::string(satir(kalan));
    istek.method = std::string(satir(kalan));
    istek.body = std::string(kalan);

    std::vector<std::function<void()>> sonra;
    demo::Baglam b{istek, db, secenekler, yukleme, kilit, sonra, {}, Json::object(), nullptr, {}};
    red([&] { b.govde = demo::Girdi::cozumle(istek.body); });
    if (!b.govde.is_object()) std::abort();  // the parser gives an object or refuses
    okuyucular(b.govde);
    for (const char* ad : {"islem", "masa", "urun", "tip", "id", "bas", "bit"}) {
        red([&] { b.sorguMetni(ad); });
        red([&] { b.sorguKimlik(ad); });
    }
    red([&] { demo::yonetim::islemAdi(b); });
    demo::yonetim::hucreSayisi(istek.body);
    demo::yonetim::kirp(istek.body);
    return 0;
}
