// The service over HTTPS with a certificate made by the test (a private CA and a 127.0.0.1 server
// certificate, as the till's --ca option would trust).
#include "demo_ortami.h"

#include <cstdlib>

namespace demo::test {
namespace {

// A private CA and a server certificate for 127.0.0.1 in `d`: ca.crt, server.crt, server.key.
::testing::AssertionResult sertifikalar(const std::string& d) {
    const std::string komut =
        "cd '" + d +
        "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 3650 -subj '/CN=Test CA'"
        " -addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign,cRLSign'"
        " && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=127.0.0.1'"
        " && printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n"
        "keyUsage=digitalSignature,keyEncipherment\\nextendedKeyUsage=serverAuth\\n' > server.ext"
        " && openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt -days 825"
        " -extfile server.ext";
    if (std::system((komut + " >/dev/null 2>&1").c_str()) != 0) return ::testing::AssertionFailure() << "openssl";
    return ::testing::AssertionSuccess();
}

// The service's options for a database and the certificate made by sertifikalar() in `d`.
Secenekler tlsSecenekleri(const std::string& d) {
    Secenekler s;
    s.veritabani = d + "/demo.db";
    s.tlsSertifika = d + "/server.crt";
    s.tlsAnahtar = d + "/server.key";
    return s;
}

TEST(Https, SertifikaylaGuvenilirBaglantiKurulurDuzHttpCevapAlmaz) {
    GeciciDizin dizin;
    const std::string d = dizin.yol().string();
    ASSERT_TRUE(sertifikalar(d));

    Secenekler s = tlsSecenekleri(d);
    DemoServis servis(s);
    const int port = servis.baslat();
    EXPECT_TRUE(servis.https());

    httplib::SSLClient guvenen("127.0.0.1", port);
    guvenen.set_ca_cert_path((d + "/ca.crt").c_str());
    guvenen.enable_server_certificate_verification(true);
    const auto r = guvenen.Post("/api/v1/login.php", R"({"kullanici_adi":"sahip","sifre":"sahip123","cihaz":"t"})",
                                "application/json");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(Json::parse(r->body)["ok"], true);

    // Without the CA the certificate is not trusted.
    httplib::SSLClient yabanci("127.0.0.1", port);
    yabanci.enable_server_certificate_verification(true);
    EXPECT_FALSE(yabanci.Get("/api/v1/surum.php?platform=windows"));

    httplib::Client duz("127.0.0.1", port);
    duz.set_read_timeout(5, 0);
    const auto cevap = duz.Get("/api/v1/surum.php?platform=windows");
    EXPECT_FALSE(cevap && cevap->status == 200);

    // A key without its certificate is refused at start.
    Secenekler eksik = s;
    eksik.veritabani = d + "/ikinci.db";
    eksik.tlsSertifika.clear();
    DemoServis yarim(eksik);
    EXPECT_THROW(yarim.baslat(), std::runtime_error);
}

TEST(Https, ElSikismayanBaglantilarDigerleriniBekletmez) {
    GeciciDizin dizin;
    const std::string d = dizin.yol().string();
    ASSERT_TRUE(sertifikalar(d));
    Secenekler s = tlsSecenekleri(d);
    s.istekSuresiMs = 300;
    DemoServis servis(s);
    const int port = servis.baslat();

    // Connections that start a TLS handshake and never go on.
    std::vector<std::unique_ptr<HamBaglanti>> yarimlar;
    for (int i = 0; i < 16; ++i) {
        yarimlar.push_back(std::make_unique<HamBaglanti>(port));
        ASSERT_TRUE(yarimlar.back()->bagli());
        ASSERT_TRUE(yarimlar.back()->gonder(std::string("\x16\x03\x01", 3)));
    }
    httplib::SSLClient kasa("127.0.0.1", port);
    kasa.set_ca_cert_path((d + "/ca.crt").c_str());
    kasa.enable_server_certificate_verification(true);
    kasa.set_connection_timeout(2, 0);
    kasa.set_read_timeout(2, 0);
    const auto r = kasa.Get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
    // The handshake has the request's time.
    EXPECT_TRUE(yarimlar.front()->kapanir(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace demo::test
