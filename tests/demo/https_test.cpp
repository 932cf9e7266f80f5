// The service over HTTPS with a certificate made by the test (a private CA and a 127.0.0.1 server
// certificate, as the till's --ca option would trust).
#include "demo_ortami.h"

#include <cstdlib>

namespace demo::test {
namespace {

TEST(Https, SertifikaylaGuvenilirBaglantiKurulurDuzHttpCevapAlmaz) {
    GeciciDizin dizin;
    const std::string d = dizin.yol().string();
    const std::string komut =
        "cd '" + d +
        "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 3650 -subj '/CN=Test CA'"
        " -addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign,cRLSign'"
        " && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=127.0.0.1'"
        " && printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n"
        "keyUsage=digitalSignature,keyEncipherment\\nextendedKeyUsage=serverAuth\\n' > server.ext"
        " && openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt -days 825"
        " -extfile server.ext";
    ASSERT_EQ(std::system((komut + " >/dev/null 2>&1").c_str()), 0) << "openssl";

    Secenekler s;
    s.veritabani = d + "/demo.db";
    s.tlsSertifika = d + "/server.crt";
    s.tlsAnahtar = d + "/server.key";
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

}  // namespace
}  // namespace demo::test
