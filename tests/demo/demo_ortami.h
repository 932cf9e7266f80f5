#pragma once
// Fixture of the reference service tests: a DemoServis on 127.0.0.1 (any free port) over a fresh copy
// of the seeded database, an httplib client, logins of the seeded staff and helpers that read ids by
// name through the protocol itself.
#include "demo/demo_servis.h"
#include "demo/json.h"
#include "ham_soket.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace demo::test {

// A private temporary folder, removed with its contents.
class GeciciDizin {
public:
    GeciciDizin();
    ~GeciciDizin();
    GeciciDizin(const GeciciDizin&) = delete;
    GeciciDizin& operator=(const GeciciDizin&) = delete;
    const std::filesystem::path& yol() const { return m_yol; }

private:
    std::filesystem::path m_yol;
};

struct Cevap {
    int durum = 0;  // HTTP status, 0 when no answer arrived
    std::string tur;
    httplib::Headers basliklar;
    std::string ham;
    Json govde;  // discarded when the body is not JSON

    // ok exactly the boolean true.
    bool ok() const;
    std::string hata() const;
};

// A connection written and read byte for byte, as a misbehaving client would.
class HamBaglanti {
public:
    // alimTamponu > 0: the receive buffer is made that small before connecting, so that an answer the
    // client does not read soon is held up at the service.
    explicit HamBaglanti(int port, int alimTamponu = 0);
    ~HamBaglanti();
    HamBaglanti(const HamBaglanti&) = delete;
    HamBaglanti& operator=(const HamBaglanti&) = delete;

    bool bagli() const { return m_bagli; }
    ham::Soket soket() const { return m_soket; }
    bool gonder(std::string_view veri);
    // Reads until `n` final answers (1xx ones not counted) arrived, the service closed or the time ran
    // out; answers everything read on this connection.
    std::string oku(size_t n, std::chrono::milliseconds sinir);
    // Reads until `metin` was received or the time ran out.
    bool bekle(std::string_view metin, std::chrono::milliseconds sinir);
    // True when the service closes the connection within the time (whatever it sent before).
    bool kapanir(std::chrono::milliseconds sinir);
    // True when bytes arrive within the time; nothing is read.
    bool veriGelir(std::chrono::milliseconds sinir);
    // True when the service resets the connection within the time; nothing is read.
    bool sifirlanir(std::chrono::milliseconds sinir);

    // Final answers complete in `metin`.
    static size_t cevapSayisi(const std::string& metin);
    // Those answers, each with its status, headers and body (framed by Content-Length).
    static std::vector<Cevap> cevaplar(const std::string& metin);

private:
    bool okunabilir(std::chrono::steady_clock::time_point son);
    bool birParcaOku();

    ham::Soket m_soket;
    bool m_bagli = false;
    std::string m_alinan;
};

class DemoOrtami : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the service again with other options on the same database and uploads folder.
    void yenidenBaslat(Secenekler secenekler);
    Secenekler varsayilanSecenekler() const;

    // A session of a seeded login ("sahip", "kasiyer", "garson", "mutfak"), opened when the seeded
    // database was made; tests that are about logging in log in themselves.
    const std::string& token(const std::string& kullanici);
    static std::string sifre(const std::string& kullanici);

    Cevap get(const std::string& yol, const std::string& token = {});
    Cevap post(const std::string& yol, const Json& govde, const std::string& token = {});
    Cevap postHam(const std::string& yol, const std::string& govde, const std::string& token = {});
    Cevap yukle(const std::string& yol, const std::string& dosyaAdi, const std::string& icerik,
                const std::string& token);

    // A till's GET (as the cashier) on a connection of its own, given two seconds: the service answers
    // in milliseconds, whatever other clients do.
    ::testing::AssertionResult kasaCevapAlir(const std::string& yol = "/api/v1/masalar.php");

    // Owner shortcuts, asserting ok.
    Json sahipGet(const std::string& yol);
    Json sahipPost(const std::string& yol, const Json& govde);

    int64_t masaId(const std::string& ad);
    int64_t urunId(const std::string& ad);
    int64_t varyasyonId(int64_t urun, const std::string& ad);
    int64_t ekstraId(int64_t urun, const std::string& ad);
    // One order line by names; variation "" = none.
    Json satir(const std::string& urun, const std::string& varyasyon = "",
               const std::vector<std::string>& ekstralar = {}, int adet = 1, const std::string& notu = "");
    // Orders the lines on the table as the owner and answers the table's bill.
    Json siparisVer(int64_t masa, const Json& satirlar);
    Json adisyon(int64_t masa);
    Json masa(int64_t masa);  // the table record from masalar.php

    // Every table of the database but the sessions, as text: equal before and after a refused request.
    std::string dokum();
    int64_t sayi(const std::string& sql);
    void sqlCalistir(const std::string& sql);

    // The database the service runs on: the file below, or a database of its own on the run's
    // PostgreSQL server when the tests run against that engine.
    std::string veritabaniAdresi() const;
    static bool postgresqlde();
    // Stops the service and leaves its database empty, as before its first start.
    void veritabaniniBosalt();
    std::filesystem::path veritabaniYolu() const { return m_dizin->yol() / "demo.db"; }
    std::filesystem::path yuklemeYolu() const { return m_dizin->yol() / "yuklemeler"; }

    std::unique_ptr<GeciciDizin> m_dizin;
    std::string m_postgresqlAdi;  // PostgreSQL: this test's database
    std::unique_ptr<DemoServis> m_servis;
    std::unique_ptr<httplib::Client> m_istemci;
};

// An amount must be a JSON number equal to the expected lira.
::testing::AssertionResult tutarEsit(const Json& deger, double beklenen);

}  // namespace demo::test
