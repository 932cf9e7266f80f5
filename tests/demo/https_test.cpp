// The service over HTTPS with a certificate made by the test (a private CA and a 127.0.0.1 server
// certificate, as the till's --ca option would trust).
#include "demo_ortami.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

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
    // Output is discarded; any non-zero exit status, such as from a missing openssl, becomes the
    // failure message "openssl".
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

// One TLS service meets three clients: a client verifying against ca.crt logs in, one verifying
// without it gets no answer, and plain HTTP gets no 200. A key without a certificate then makes
// baslat throw.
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
    // Bounds the wait for an HTTP answer that a TLS port may never send.
    duz.set_read_timeout(5, 0);
    const auto cevap = duz.Get("/api/v1/surum.php?platform=windows");
    // Both no response and a non-200 one pass.
    EXPECT_FALSE(cevap && cevap->status == 200);

    // A key without its certificate is refused at start.
    Secenekler eksik = s;
    // A separate database file, so the second service does not open the first one's.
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
    // A short request time, so stalled handshakes are cut off within the 5 seconds checked at the
    // end.
    s.istekSuresiMs = 300;
    DemoServis servis(s);
    const int port = servis.baslat();

    // Connections that start a TLS handshake and never go on.
    std::vector<std::unique_ptr<HamBaglanti>> yarimlar;
    for (int i = 0; i < 16; ++i) {
        yarimlar.push_back(std::make_unique<HamBaglanti>(port));
        ASSERT_TRUE(yarimlar.back()->bagli());
        // The length is given explicitly, so the string holds exactly these three bytes.
        ASSERT_TRUE(yarimlar.back()->gonder(std::string("\x16\x03\x01", 3)));
    }
    httplib::SSLClient kasa("127.0.0.1", port);
    kasa.set_ca_cert_path((d + "/ca.crt").c_str());
    kasa.enable_server_certificate_verification(true);
    // The 2-second limits make the request fail if the sixteen stalled connections hold up the
    // service's handling of it.
    kasa.set_connection_timeout(2, 0);
    kasa.set_read_timeout(2, 0);
    const auto r = kasa.Get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
    // The handshake has the request's time.
    EXPECT_TRUE(yarimlar.front()->kapanir(std::chrono::seconds(5)));
}

// A TLS client that reads only when told, over a small receive buffer.
class TlsHamBaglanti {
public:
    // The 4096-byte receive buffer is set before connect, so it holds from the start and the
    // server can send only a little ahead of what oku reads. SSL_VERIFY_PEER with the test CA
    // makes SSL_connect fail on any other certificate. m_bagli is true only when connect,
    // SSL_set_fd and the handshake all succeed.
    TlsHamBaglanti(int port, const std::string& ca) : m_ctx(SSL_CTX_new(TLS_client_method())) {
        m_soket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int tampon = 4096;
        setsockopt(m_soket, SOL_SOCKET, SO_RCVBUF, &tampon, sizeof tampon);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        SSL_CTX_load_verify_locations(m_ctx, ca.c_str(), nullptr);
        SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
        m_ssl = SSL_new(m_ctx);
        m_bagli = connect(m_soket, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                  SSL_set_fd(m_ssl, m_soket) == 1 && SSL_connect(m_ssl) == 1;
    }
    // The SSL object is freed before the context it was made from, and the socket is closed last.
    ~TlsHamBaglanti() {
        SSL_free(m_ssl);
        SSL_CTX_free(m_ctx);
        close(m_soket);
    }
    bool bagli() const { return m_bagli; }
    bool gonder(const std::string& veri) {
        return SSL_write(m_ssl, veri.data(), static_cast<int>(veri.size())) == static_cast<int>(veri.size());
    }
    // Polls the raw socket, so it reports encrypted bytes arriving, not decrypted data.
    bool veriGelir(std::chrono::milliseconds sinir) {
        pollfd p{m_soket, POLLIN, 0};
        return poll(&p, 1, static_cast<int>(sinir.count())) > 0;
    }
    // Reads until `n` answers are complete or the time runs out.
    std::vector<Cevap> oku(size_t n, std::chrono::milliseconds sinir) {
        const auto son = std::chrono::steady_clock::now() + sinir;
        char parca[16 * 1024];
        while (HamBaglanti::cevapSayisi(m_alinan) < n && std::chrono::steady_clock::now() < son) {
            // Decrypted bytes that OpenSSL already holds do not show on the socket, so SSL_pending
            // is checked before poll. An idle 100 ms poll just loops again until the deadline.
            if (SSL_pending(m_ssl) == 0 && !veriGelir(std::chrono::milliseconds(100))) continue;
            const int k = SSL_read(m_ssl, parca, sizeof parca);
            // An error or a closed connection ends reading early; the answers parsed so far are
            // still returned.
            if (k <= 0) break;
            // m_alinan keeps every byte read across calls, so a later oku counts from the first
            // answer: oku(3) after oku(2) waits for one more.
            m_alinan.append(parca, static_cast<size_t>(k));
        }
        return HamBaglanti::cevaplar(m_alinan);
    }

private:
    SSL_CTX* m_ctx;
    SSL* m_ssl = nullptr;
    int m_soket = -1;
    bool m_bagli = false;
    std::string m_alinan;
};

TEST(Https, GecOkuyanaCevabiTamUlasirBaglantiSurer) {
    GeciciDizin dizin;
    const std::string d = dizin.yol().string();
    ASSERT_TRUE(sertifikalar(d));
    Secenekler s = tlsSecenekleri(d);
    // Ten minutes of write time, so the service does not drop this reader while the test holds off
    // reading.
    s.yazmaSuresiMs = 10 * 60 * 1000;
    DemoServis servis(s);
    const int port = servis.baslat();
    // A 5 MB picture, more than the sockets take at once.
    const std::string ad = "kapak_0123456789abcdef0123456789abcdef.png";
    std::string resim = std::string("\x89PNG\r\n\x1A\n", 8);
    // After the 8 header bytes, i % 253 fills a repeating byte pattern until the size reaches 5
    // MiB, 5,242,880 bytes.
    for (size_t i = 0; resim.size() < 5 * 1024 * 1024; ++i) resim += static_cast<char>(i % 253);
    std::ofstream(dizin.yol() / "yuklemeler" / ad, std::ios::binary) << resim;

    TlsHamBaglanti b(port, d + "/ca.crt");
    ASSERT_TRUE(b.bagli());
    const std::string surum = "GET /api/v1/surum.php?platform=a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // Both requests go out in one write, so the version answer must queue behind the whole
    // picture.
    ASSERT_TRUE(b.gonder("GET /yuklemeler/" + ad + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + surum));
    // Waits until the picture's answer has started, so the other client's request overlaps a
    // response still being sent.
    ASSERT_TRUE(b.veriGelir(std::chrono::seconds(60)));
    // Another client is answered meanwhile.
    httplib::SSLClient kasa("127.0.0.1", port);
    kasa.set_ca_cert_path((d + "/ca.crt").c_str());
    kasa.enable_server_certificate_verification(true);
    const auto r = kasa.Get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);

    auto cevaplar = b.oku(2, std::chrono::seconds(120));
    ASSERT_EQ(cevaplar.size(), 2u);
    EXPECT_EQ(cevaplar[0].tur, "image/png");
    EXPECT_TRUE(cevaplar[0].ham == resim);
    EXPECT_TRUE(cevaplar[1].ok()) << cevaplar[1].ham;
    // A third answer on the same connection shows it stayed open after the large response.
    ASSERT_TRUE(b.gonder(surum));
    cevaplar = b.oku(3, std::chrono::seconds(30));
    ASSERT_EQ(cevaplar.size(), 3u);
    EXPECT_TRUE(cevaplar[2].ok()) << cevaplar[2].ham;
}

}  // namespace
}  // namespace demo::test
