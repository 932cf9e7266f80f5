#pragma once
// The reference restaurant service: one restaurant served on 127.0.0.1 with SQLite or PostgreSQL storage and the
// till's protocol under /api/v1/*.php. The program tormelan-demo-servis, `tormelan-kasa --demo` and the
// end-to-end tests all run it through this class. Needs no Qt.
//
//   demo::Secenekler s;
//   s.veritabani = dir + "/demo.db";      // seeded on first start
//   demo::DemoServis servis(s);
//   int port = servis.baslat();            // http://127.0.0.1:<port>/api/v1/...
//   ...
//   servis.durdur();                       // or let the destructor do it
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace demo {

struct Secenekler {
    // A SQLite file, created and seeded when it does not exist yet; or a PostgreSQL database
    // ("postgresql://..." as libpq reads it), laid out and seeded when it has no tables yet.
    std::string veritabani;
    // Uploaded pictures; empty: "yuklemeler" beside a SQLite file (PostgreSQL: must be given, one
    // folder shared by every process of the service).
    std::string yuklemeDizini;
    std::string tlsSertifika;   // both PEM files given: HTTPS; neither: plain HTTP (loopback only)
    std::string tlsAnahtar;
    int port = 0;  // 0: any free port
    // Where it listens: loopback by default. Any other address (the tills of a restaurant on its
    // network) only with HTTPS: staff passwords and tokens never cross a network in the clear.
    std::string adres = "127.0.0.1";
    // What surum.php announces. A code above 1 offers that version to the till.
    int surumKodu = 1;
    bool zorunlu = false;
    std::string surum;  // version name; empty: the code as text
    std::string notlar;
    std::string indirmeUrl = "/indir";
    // Password of the seeded owner account, used only when the database is created. Empty: the
    // environment variable TORMELAN_DEMO_SAHIP_SIFRE, or the well-known demo password.
    std::string sahipSifresi;
    bool gunluk = false;  // one line per request on stderr (method, path, status; never bodies)

    // Connections (README, "Connections and load"). A request must have fully arrived within
    // istekSuresiMs of its first byte; an idle kept connection closes after bosBaglantiSuresiMs; at
    // most enCokBaglanti are open at once. An answer must have left within yazmaSuresiMs of being
    // made; answers waiting for slow readers hold at most enCokBekleyenYanit bytes together.
    int istekSuresiMs = 10'000;
    int bosBaglantiSuresiMs = 5'000;
    int enCokBaglanti = 512;
    int yazmaSuresiMs = 10'000;
    int64_t enCokBekleyenYanit = int64_t{128} * 1024 * 1024;

    // Pictures (README, "Pictures"): the stored pictures together may take at most this many bytes.
    int64_t yuklemeKotasi = int64_t{500} * 1024 * 1024;

    // Logins (README, "Logins"): a user name is locked after girisHataEsigi failed logins, a client
    // address after adresHataEsigi; at most esZamanliSifre password checks run at once, and a login
    // waits for its check at most sifreBeklemesiMs.
    int girisHataEsigi = 5;
    int adresHataEsigi = 20;
    int esZamanliSifre = 2;
    int sifreBeklemesiMs = 30'000;

    // A bulk import holds the writer at most about aktarimPartisiMs at a time, then commits and lets
    // the tills' changes go first (README, "Imports").
    int aktarimPartisiMs = 20;
    // Tests only: called at every break of a bulk import, just before it lets the writer go.
    std::function<void()> aktarimAraligi;
};

class DemoServis {
public:
    explicit DemoServis(Secenekler secenekler);
    ~DemoServis();  // stops the service
    DemoServis(const DemoServis&) = delete;
    DemoServis& operator=(const DemoServis&) = delete;

    // Opens (and when new, seeds) the database, binds 127.0.0.1 and serves on a background thread.
    // Returns the port. Throws std::runtime_error when anything fails; nothing keeps running then.
    int baslat();
    // Stops serving and waits for the background thread; harmless when not running.
    void durdur();
    int port() const;  // 0 while not running
    bool kapaniyor() const;  // durdur has begun
    size_t yazmayiBekleyen() const;  // changes waiting for the writer
    bool https() const;

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

}  // namespace demo
