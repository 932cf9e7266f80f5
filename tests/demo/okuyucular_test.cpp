// The tills' reading actions (the table list every few seconds) are answered while a change is being
// written, by this service or by another program on the same file: the database is in WAL mode and
// readers have connections of their own.
#include "demo_ortami.h"

#include "demo/veritabani.h"

namespace demo::test {
namespace {

using namespace std::chrono_literals;

class Okuyucular : public DemoOrtami {};

TEST_F(Okuyucular, BaskaProgramYazarkenMasalarOkunur) {
    {
        // As the service left the file (a connection that writes would turn WAL on itself).
        Veritabani okuyan(veritabaniYolu().string(), true);
        auto s = okuyan.sorgu("PRAGMA journal_mode");
        ASSERT_TRUE(s.satir());
        EXPECT_EQ(s.metin(0), "wal");
    }
    Veritabani baska(veritabaniYolu().string());
    {
        // Per connection: every commit is synced, WAL's own default would not.
        auto s = baska.sorgu("PRAGMA synchronous");
        ASSERT_TRUE(s.satir());
        EXPECT_EQ(s.tamsayi(0), 2);
    }
    baska.calistir("BEGIN EXCLUSIVE");
    baska.degistir("UPDATE isletme SET ad = 'Yarim Kalan' WHERE id = 1");
    EXPECT_TRUE(kasaCevapAlir());
    baska.calistir("ROLLBACK");
}

TEST_F(Okuyucular, BekleyenSiparisMasalariBekletmez) {
    // Another program holds the write lock, so the order below waits inside the service for it.
    Veritabani baska(veritabaniYolu().string());
    baska.calistir("BEGIN IMMEDIATE");
    HamBaglanti siparis(m_servis->port());
    ASSERT_TRUE(siparis.bagli());
    const std::string govde = Json{{"masa_id", masaId("Masa 1")}, {"kalemler", Json::array({satir("Ayran")})}}.dump();
    ASSERT_TRUE(siparis.gonder(
        "POST /api/v1/siparis.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token("sahip") +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(govde.size()) + "\r\n\r\n" + govde));
    EXPECT_TRUE(kasaCevapAlir());
    EXPECT_TRUE(kasaCevapAlir("/api/v1/adisyon.php?masa=" + std::to_string(masaId("Masa 3"))));
    baska.calistir("ROLLBACK");
    // The order goes through once the lock is free.
    const std::string cevap = siparis.oku(1, 10s);
    EXPECT_NE(cevap.find(R"({"ok":true)"), std::string::npos) << cevap;
}

}  // namespace
}  // namespace demo::test
