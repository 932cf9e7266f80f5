// Bulk imports beside the tills: an import commits in batches and lets a till's order in between,
// keeps every row's rule across its batches, and when the service stops it ends at its next break and
// says how far it got, which is exactly what was kept.
#include "demo_ortami.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace demo::test {
namespace {

using namespace std::chrono_literals;

constexpr int kSatir = 5000;

struct Aktarma {
    const char* ad;
    const char* yol;
    const char* islem;         // the body's islem, or none (the product import takes it in the query)
    const char* tablo;         // where its rows land
    const char* ayniAdNedeni;  // why a row naming an existing item is skipped
};

const Aktarma kAktarmalar[] = {
    {"Urun", "/api/v1/toplu_urun.php?islem=yukle", nullptr, "urunler", "ayni adli urun var"},
    {"Hammadde", "/api/v1/yonetim_stok.php", "toplu_yukle", "hammaddeler", "ayni adli hammadde var"},
};

void PrintTo(const Aktarma& a, std::ostream* os) {
    *os << a.ad;
}

// kSatir good rows, but the last one names the third again (a later batch must still see it).
Json govde(const Aktarma& a) {
    Json satirlar = Json::array();
    for (int i = 1; i <= kSatir; ++i) {
        const std::string ad = "Aktarilan " + std::to_string(i == kSatir ? 3 : i);
        if (a.islem)
            satirlar.push_back({ad, "kg", "2", "1", "3,5"});
        else
            satirlar.push_back({"Toptan", ad, "12,50", "bar", "20"});
    }
    Json g = {{"satirlar", satirlar}};
    if (a.islem) g["islem"] = a.islem;
    return g;
}

// Something to wait for, set from another thread.
class Olay {
public:
    void ol() {
        {
            std::lock_guard k(m_kilit);
            m_oldu = true;
        }
        m_cv.notify_all();
    }
    bool bekle(std::chrono::seconds sinir = 60s) {
        std::unique_lock k(m_kilit);
        return m_cv.wait_for(k, sinir, [&] { return m_oldu; });
    }
    bool oldu() {
        std::lock_guard k(m_kilit);
        return m_oldu;
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_cv;
    bool m_oldu = false;
};

class TopluAktarim : public DemoOrtami, public ::testing::WithParamInterface<Aktarma> {
protected:
    // The import on a client of its own, answered into m_sonuc.
    void aktarmayiBaslat() {
        m_aktaran = std::thread([this, g = govde(GetParam()).dump(), port = m_servis->port(), t = token("sahip")] {
            httplib::Client istemci("127.0.0.1", port);
            istemci.set_read_timeout(120, 0);
            const auto r = istemci.Post(GetParam().yol, {{"Authorization", "Bearer " + t}}, g, "application/json");
            if (r) {
                m_durum = r->status;
                m_sonuc = Json::parse(r->body, nullptr, false);
            }
            m_bitti.ol();
        });
    }
    void TearDown() override {
        if (m_aktaran.joinable()) m_aktaran.join();
        DemoOrtami::TearDown();
    }

    std::atomic<int> m_aralar{0};
    std::thread m_aktaran;
    Olay m_bitti;
    int m_durum = 0;
    Json m_sonuc;
};

TEST_P(TopluAktarim, KasaninSiparisiBirPartidenFazlaBeklemez) {
    Olay bekletildi;
    std::atomic<int> bekletilecek{0};
    std::atomic<int64_t> kalemler{-1};  // the bill lines stored at the break after the chosen one
    Secenekler s = varsayilanSecenekler();
    // Short batches: many breaks, so that an order kept waiting past one of them shows.
    s.aktarimPartisiMs = 1;
    // At the chosen break the import holds on until the order waits for the writer; at the next one
    // (its next batch committed) it is seen whether the order went first.
    s.aktarimAraligi = [&] {
        const int ara = ++m_aralar;
        if (ara == bekletilecek + 1 && bekletilecek > 0) kalemler = sayi("SELECT COUNT(*) FROM adisyon_kalemleri");
        if (ara != bekletilecek) return;
        bekletildi.ol();
        for (int i = 0; i < 60000 && m_servis->yazmayiBekleyen() == 0; ++i) std::this_thread::sleep_for(1ms);
    };
    yenidenBaslat(s);
    const int64_t once = sayi(std::string("SELECT COUNT(*) FROM ") + GetParam().tablo);
    const int64_t kalemlerOnce = sayi("SELECT COUNT(*) FROM adisyon_kalemleri");
    const Json siparis = {{"masa_id", masaId("Masa 2")}, {"kalemler", Json::array({satir("Kola")})}};
    const std::string kasiyer = token("kasiyer");
    bekletilecek = 3;
    aktarmayiBaslat();
    ASSERT_TRUE(bekletildi.bekle()) << "the import takes no breaks";

    // Waiting at that break, the order goes before the import's next batch: at the break after it,
    // its line is stored. (Told by the service's own order of work, not by when the answer arrives:
    // on a loaded machine the import may take several more short batches before the client reads it.)
    const Cevap c = post("/api/v1/siparis.php", siparis, kasiyer);
    EXPECT_TRUE(c.ok()) << c.ham;

    ASSERT_TRUE(m_bitti.bekle());
    EXPECT_EQ(kalemler.load(), kalemlerOnce + 1) << "the order waited past the import's next batch";

    ASSERT_EQ(m_durum, 200) << m_sonuc.dump();
    // The answer counts every row; the last row is skipped though its twin went in batches before.
    EXPECT_EQ(m_sonuc["eklenen"], kSatir - 1);
    EXPECT_EQ(m_sonuc["atlanan"], 1);
    EXPECT_EQ(m_sonuc["atlananlar"], Json::parse(R"([{"sira":)" + std::to_string(kSatir) + R"(,"neden":")" +
                                                 GetParam().ayniAdNedeni + R"("}])"));
    EXPECT_EQ(sayi(std::string("SELECT COUNT(*) FROM ") + GetParam().tablo), once + kSatir - 1);
    EXPECT_GT(m_aralar, 10);
}

TEST_P(TopluAktarim, ServisDururkenNeredeKaldiginiSoyler) {
    Olay ortada;
    Secenekler s = varsayilanSecenekler();
    s.aktarimPartisiMs = 1;
    // At its second break the import waits until the service is told to stop.
    s.aktarimAraligi = [this, &ortada] {
        if (++m_aralar != 2) return;
        ortada.ol();
        for (int i = 0; i < 6000 && !m_servis->kapaniyor(); ++i) std::this_thread::sleep_for(10ms);
    };
    yenidenBaslat(s);
    const int64_t once = sayi(std::string("SELECT COUNT(*) FROM ") + GetParam().tablo);
    aktarmayiBaslat();
    ASSERT_TRUE(ortada.bekle());
    m_servis->durdur();
    ASSERT_TRUE(m_bitti.bekle());

    EXPECT_EQ(m_durum, 503);
    EXPECT_EQ(m_sonuc["ok"], false);
    EXPECT_EQ(m_sonuc["hata"], "Servis kapaniyor");
    const int64_t islenen = m_sonuc["islenen"].get<int64_t>();
    EXPECT_GT(islenen, 0);
    EXPECT_LT(islenen, kSatir);
    EXPECT_EQ(m_sonuc["eklenen"].get<int64_t>() + m_sonuc["atlanan"].get<int64_t>(), islenen);
    // What it says it added is what stays.
    yenidenBaslat(varsayilanSecenekler());
    EXPECT_EQ(sayi(std::string("SELECT COUNT(*) FROM ") + GetParam().tablo),
              once + m_sonuc["eklenen"].get<int64_t>());
}

INSTANTIATE_TEST_SUITE_P(Aktarmalar, TopluAktarim, ::testing::ValuesIn(kAktarmalar),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

}  // namespace
}  // namespace demo::test
