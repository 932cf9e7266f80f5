// A build without TLS (KASA_DEMO_TLS 0, the Windows one) refuses to start when asked for HTTPS: never
// plain HTTP in its place.
#include "demo_ortami.h"

#include <fstream>
#include <stdexcept>

namespace demo::test {
namespace {

TEST(TlssizDerleme, HttpsIstenirseBaslamaz) {
    GeciciDizin dizin;
    // The files are there: it is the build that refuses, not a file that is missing.
    std::ofstream(dizin.yol() / "sunucu.crt") << "-----BEGIN CERTIFICATE-----\n";
    std::ofstream(dizin.yol() / "sunucu.key") << "-----BEGIN PRIVATE KEY-----\n";
    Secenekler s;
    s.veritabani = (dizin.yol() / "demo.db").string();
    s.tlsSertifika = (dizin.yol() / "sunucu.crt").string();
    s.tlsAnahtar = (dizin.yol() / "sunucu.key").string();
    DemoServis servis(s);
    try {
        servis.baslat();
        ADD_FAILURE() << "started on port " << servis.port();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("HTTPS"), std::string::npos) << e.what();
    }
    EXPECT_EQ(servis.port(), 0);
    EXPECT_FALSE(servis.https());
}

}  // namespace
}  // namespace demo::test
