/*
 * Each test gets a service over its own copy of one seeded database. tohum() seeds it once per
 * process: on SQLite it is a cache folder keyed by this program's build and the day, and on
 * PostgreSQL it is a template database guarded by an advisory lock. SetUp then copies it into a
 * fresh GeciciDizin or a per-test database and starts a DemoServis with an httplib client. get,
 * post, postHam and yukle turn httplib results into Cevap values, and the name lookups read the
 * service's own lists as the owner. HamBaglanti gathers raw socket bytes into one buffer and
 * splits them into answers by Content-Length. TearDown stops the client and service before the
 * folder or database goes.
 */
#include "demo_ortami.h"

#include "demo/sorgu.h"
#include "demo/veritabani.h"
#include "demo/zaman.h"

#ifdef _WIN32
#include <windows.h>

#include <random>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace demo::test {

namespace fs = std::filesystem;

namespace {

// The seeded logins; each one's password is its name followed by "123", the same rule as sifre().
const char* const kPersonel[] = {"sahip", "kasiyer", "garson", "mutfak"};

// Seeding and logging in cost an Argon2 hash each (a third of a second here), and ctest runs every test
// in a process of its own. So one seeded database with a session of every seeded login is kept in the
// build folder, keyed by this test program's build and by the day (sessions last a month), and copied
// for every test. It is made in a private folder and renamed into place, so parallel tests never see a
// half-made one.
struct Tohum {
    // The seeded SQLite file. On PostgreSQL, postgresqlTohumu sets it to the template database's
    // name instead.
    fs::path veritabani;
    // Login name to the session token opened when the seed was made.
    std::map<std::string, std::string> tokenlar;
};

fs::path programYolu() {
#ifdef _WIN32
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        // A return equal to the buffer size means the path was cut short, so the buffer is doubled
        // and the call tried again.
        const DWORD n = GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size()));
        if (n == 0) throw std::runtime_error("programin yolu okunamadi");
        if (n < yol.size()) return yol.substr(0, n);
        yol.resize(yol.size() * 2);
    }
#else
    // On other platforms the path is read from the /proc/self/exe link.
    return fs::read_symlink("/proc/self/exe");
#endif
}

// mkdtemp: a new folder named by the template, its trailing XXXXXX made unique.
bool benzersizDizin(std::string& sablon) {
#ifdef _WIN32
    // Seeded once per process and shared by every call.
    static std::mt19937_64 uretec{std::random_device{}()};
    constexpr char kHarfler[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int deneme = 0; deneme < 100; ++deneme) {
        // The template's last six characters are overwritten with letters or digits on each try,
        // so it must end with six placeholders.
        for (size_t i = sablon.size() - 6; i < sablon.size(); ++i) sablon[i] = kHarfler[uretec() % 36];
        std::error_code hata;
        if (fs::create_directory(sablon, hata)) return true;
        // create_directory returns false with no error when the name already exists, and only that
        // case is retried; any other error gives up at once.
        if (hata) return false;
    }
    return false;
#else
    return mkdtemp(sablon.data()) != nullptr;
#endif
}

std::string onbellekAnahtari() {
    const fs::path program = programYolu();
    // The raw tick count of the file clock. Its unit depends on the platform, but the key only
    // needs it to be equal for the same build.
    const auto zaman = static_cast<uint64_t>(fs::last_write_time(program).time_since_epoch().count());
    const std::tm gun = demo::zaman::yerel(std::time(nullptr));
    char tarih[16];
    std::strftime(tarih, sizeof tarih, "%Y%m%d", &gun);
    // For example "tohum-<ticks>-<bytes>-<YYYYMMDD>". The last dash comes just before the day,
    // which tohum() relies on when it cuts the day off at rfind('-').
    return "tohum-" + std::to_string(zaman) + "-" + std::to_string(fs::file_size(program)) + "-" + tarih;
}

// Seeds the database (by default a file in the folder) and logs the staff in.
Tohum tohumOlustur(const fs::path& dizin, const std::string& adres = {}) {
    Tohum t;
    t.veritabani = dizin / "demo.db";
    Secenekler s;
    // With an address (PostgreSQL) the service seeds that database, but t.veritabani still names
    // the file, so the caller overwrites it.
    s.veritabani = adres.empty() ? t.veritabani.string() : adres;
    s.yuklemeDizini = (dizin / "yuklemeler").string();
    DemoServis servis(s);
    httplib::Client istemci("127.0.0.1", servis.baslat());
    for (const char* ad : kPersonel) {
        const Json govde = {{"kullanici_adi", ad}, {"sifre", std::string(ad) + "123"}, {"cihaz", "test"}};
        const auto r = istemci.Post("/api/v1/login.php", govde.dump(), "application/json");
        // A missing answer throws here. A body that is not JSON, or has no "token", throws from
        // parse or at().
        if (!r) throw std::runtime_error("tohum girisi yapilamadi");
        t.tokenlar[ad] = Json::parse(r->body).at("token").get<std::string>();
    }
    // The service is stopped before anything is copied or used as a template, so nothing holds the
    // database open.
    servis.durdur();
    // tokenlar.json is written last, and tohum() takes its presence as the mark of a finished
    // cache copy. On PostgreSQL the tokens go into a table instead.
    if (adres.empty()) std::ofstream(dizin / "tokenlar.json") << Json(t.tokenlar).dump();
    return t;
}

// The private PostgreSQL server of a run against that engine (tests/demo/postgresql_sunucusu.sh): the
// environment names its state folder, whose file "soket" names the folder of its Unix socket.
std::optional<std::string> postgresqlSoketi() {
    const char* durum = std::getenv("KASA_TEST_POSTGRESQL");
    // An unset or empty variable means the run uses SQLite.
    if (!durum || !*durum) return std::nullopt;
    std::ifstream in(fs::path(durum) / "soket");
    std::string soket;
    // The variable is set but the socket file is missing or its first line is empty.
    if (!std::getline(in, soket) || soket.empty()) throw std::runtime_error("PostgreSQL test sunucusu calismiyor");
    return soket;
}

std::string postgresqlAdresi(const std::string& veritabani) {
    return "postgresql:///" + veritabani + "?host=" + *postgresqlSoketi() + "&user=kasa";
}

// Against PostgreSQL the seeded database is a template on the run's server, made once by whichever test
// comes first (the others wait on a lock), its tokens kept in a table beside it; every test gets a copy.
Tohum postgresqlTohumu() {
    // Dashes become underscores so that the key can be used as an unquoted database name.
    const std::string anahtar = [] {
        std::string a = onbellekAnahtari();
        for (char& c : a)
            if (c == '-') c = '_';
        return a;
    }();
    Veritabani yonetim(postgresqlAdresi("postgres"));
    yonetim.calistir("SELECT pg_advisory_lock(1)");
    yonetim.calistir("CREATE TABLE IF NOT EXISTS kasa_tohumlari (ad TEXT PRIMARY KEY, tokenlar TEXT NOT NULL)");
    Tohum t;
    t.veritabani = anahtar;
    auto s = yonetim.sorgu("SELECT tokenlar FROM kasa_tohumlari WHERE ad = ?1", anahtar);
    // A row exists only for a key whose seeding finished.
    if (s.satir()) {
        t.tokenlar = Json::parse(s.metin(0)).get<std::map<std::string, std::string>>();
    } else {
        // A database of this name without its row is left over from seeding that never finished,
        // so it is dropped before seeding again.
        yonetim.calistir(("DROP DATABASE IF EXISTS " + anahtar).c_str());
        yonetim.calistir(("CREATE DATABASE " + anahtar).c_str());
        GeciciDizin yuklemeler;
        // The uploads folder is only needed while seeding and is removed when yuklemeler goes out
        // of scope.
        t = tohumOlustur(yuklemeler.yol(), postgresqlAdresi(anahtar));
        t.veritabani = anahtar;
        // The row is written only after seeding succeeded, before the unlock, so waiting tests
        // find it.
        yonetim.degistir("INSERT INTO kasa_tohumlari (ad, tokenlar) VALUES (?1, ?2)", anahtar, Json(t.tokenlar).dump());
    }
    yonetim.calistir("SELECT pg_advisory_unlock(1)");
    return t;
}

const Tohum& tohum() {
    // A function-local static, so the seed is made or loaded once per process and every later call
    // returns the same one.
    static const Tohum t = [] {
        // A PostgreSQL run takes precedence over the file cache.
        if (postgresqlSoketi()) return postgresqlTohumu();
#ifdef DEMO_TEST_ONBELLEGI
        const fs::path onbellek = DEMO_TEST_ONBELLEGI;
#else
        // Beside the program, where the build folder's path means nothing.
        const fs::path onbellek = programYolu().parent_path() / "tohum-onbellegi";
#endif
        fs::create_directories(onbellek);
        const std::string anahtar = onbellekAnahtari();
        const fs::path hedef = onbellek / anahtar;
        // If no finished copy exists for this key, one is made in a private folder under the
        // cache.
        if (!fs::exists(hedef / "tokenlar.json")) {
            // The private folder starts with the full key too, so the cleanup below keeps other
            // processes' unfinished folders for the current key.
            std::string sablon = (onbellek / (anahtar + ".XXXXXX")).string();
            if (!benzersizDizin(sablon)) throw std::runtime_error("onbellek dizini olusturulamadi");
            tohumOlustur(sablon);
            std::error_code hata;
            // The rename fails when another process already put its copy in place.
            fs::rename(sablon, hedef, hata);
            // Another test made it first: keep that one.
            if (hata) fs::remove_all(sablon, hata);
            // Copies of other builds are of no use any more, nor are old days' ones.
            const std::string yapi = anahtar.substr(0, anahtar.rfind('-'));
            // Entries of this build are removed only when they are of another day and were last
            // written more than 48 hours ago. Entries of other builds go whatever their age.
            const auto eski = fs::file_time_type::clock::now() - std::chrono::hours(48);
            for (const auto& e : fs::directory_iterator(onbellek)) {
                const std::string ad = e.path().filename().string();
                // With current key "tohum-A-B-D2", "tohum-A-B-D1" is removed once old and
                // "tohum-C-B-D2" at once. Removal errors are ignored.
                if (ad.rfind(yapi, 0) != 0 || (ad.rfind(anahtar, 0) != 0 && fs::last_write_time(e.path()) < eski)) {
                    fs::remove_all(e.path(), hata);
                }
            }
        }
        Tohum sonuc;
        // This is read whether this process made the copy or another one did.
        sonuc.veritabani = hedef / "demo.db";
        std::ifstream in(hedef / "tokenlar.json");
        sonuc.tokenlar = Json::parse(in).get<std::map<std::string, std::string>>();
        return sonuc;
    }();
    return t;
}

}  // namespace

GeciciDizin::GeciciDizin() {
    // The folder is made under the system temporary folder as "kasa-demo-" plus six unique
    // characters.
    std::string sablon = (fs::temp_directory_path() / "kasa-demo-XXXXXX").string();
    if (!benzersizDizin(sablon)) throw std::runtime_error("gecici dizin olusturulamadi");
    m_yol = sablon;
}

GeciciDizin::~GeciciDizin() {
    std::error_code yoksay;
    // The error code keeps the destructor from throwing.
    fs::remove_all(m_yol, yoksay);
}

bool Cevap::ok() const {
    // contains() runs first because operator[] on a const Json with a missing key is not allowed.
    // is_boolean rejects strings and numbers.
    return govde.is_object() && govde.contains("ok") && govde["ok"] == true && govde["ok"].is_boolean();
}

std::string Cevap::hata() const {
    // Answers an empty string when the body has no string "hata".
    if (govde.is_object() && govde.contains("hata") && govde["hata"].is_string())
        return govde["hata"].get<std::string>();
    return {};
}

::testing::AssertionResult tutarEsit(const Json& deger, double beklenen) {
    if (!deger.is_number()) return ::testing::AssertionFailure() << deger.dump() << " is not a number";
    // Absolute tolerance of 1e-9: 12.5 against 12.5000000001 passes, and 12.5 against 12.51 fails.
    if (std::fabs(deger.get<double>() - beklenen) > 1e-9) {
        return ::testing::AssertionFailure() << deger.dump() << " != " << beklenen;
    }
    return ::testing::AssertionSuccess();
}

HamBaglanti::HamBaglanti(int port, int alimTamponu) : m_soket(ham::tcp()) {
    // When no socket could be made, m_bagli stays false and the constructor stops.
    if (m_soket == ham::kGecersiz) return;
    // The buffer is set before connecting, as the header describes.
    if (alimTamponu > 0) ham::alimTamponu(m_soket, alimTamponu);
    m_bagli = ham::baglan(m_soket, port);
}

HamBaglanti::~HamBaglanti() {
    if (m_soket != ham::kGecersiz) ham::kapat(m_soket);
}

bool HamBaglanti::gonder(std::string_view veri) {
    return ham::gonder(m_soket, veri);
}

bool HamBaglanti::okunabilir(std::chrono::steady_clock::time_point son) {
    // The cast truncates, so less than a millisecond left counts as no time left, and poll is not
    // called.
    const auto kalan =
        std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now()).count();
    ham::Bekleyen p{m_soket, POLLIN, 0};
    // poll reports readiness for data but also for errors or hang-ups; birParcaOku then sees those
    // as a read of 0 or less.
    return kalan > 0 && ham::bekle(&p, 1, static_cast<int>(kalan)) > 0;
}

bool HamBaglanti::birParcaOku() {
    char parca[4096];
    const std::ptrdiff_t n = ham::al(m_soket, parca, sizeof parca);
    // A read of 0 or less (closed or failed) ends every reading loop.
    if (n <= 0) return false;
    m_alinan.append(parca, static_cast<size_t>(n));
    return true;
}

std::string HamBaglanti::oku(size_t n, std::chrono::milliseconds sinir) {
    const auto son = std::chrono::steady_clock::now() + sinir;
    // All answers in the buffer are recounted after each chunk. The loop stops at n final answers,
    // at the deadline, or when the peer closes.
    while (cevapSayisi(m_alinan) < n && okunabilir(son) && birParcaOku()) {
    }
    // The whole buffer is returned, including bytes read by earlier calls.
    return m_alinan;
}

bool HamBaglanti::bekle(std::string_view metin, std::chrono::milliseconds sinir) {
    const auto son = std::chrono::steady_clock::now() + sinir;
    while (m_alinan.find(metin) == std::string::npos && okunabilir(son) && birParcaOku()) {
    }
    // Checked again because the loop may have ended at the deadline or at a close.
    return m_alinan.find(metin) != std::string::npos;
}

bool HamBaglanti::kapanir(std::chrono::milliseconds sinir) {
    const auto son = std::chrono::steady_clock::now() + sinir;
    // Bytes that arrive before the close are kept in m_alinan. Reaching the deadline answers
    // false.
    while (okunabilir(son))
        if (!birParcaOku()) return true;
    return false;
}

bool HamBaglanti::veriGelir(std::chrono::milliseconds sinir) {
    // Nothing is read, so the bytes stay pending for a later read.
    return okunabilir(std::chrono::steady_clock::now() + sinir);
}

bool HamBaglanti::sifirlanir(std::chrono::milliseconds sinir) {
    // Asking for no event still reports an error or a hang-up, and unread bytes do not end the wait.
    ham::Bekleyen p{m_soket, 0, 0};
    // With no events asked for, poll sets only error, hang-up or invalid-socket bits, and only the
    // first two count.
    return ham::bekle(&p, 1, static_cast<int>(sinir.count())) > 0 && (p.revents & (POLLERR | POLLHUP));
}

size_t HamBaglanti::cevapSayisi(const std::string& metin) {
    // The whole buffer is parsed again just to count the answers.
    return cevaplar(metin).size();
}

std::vector<Cevap> HamBaglanti::cevaplar(const std::string& metin) {
    std::vector<Cevap> sonuc;
    // Each pass parses the headers up to the next blank line and skips the body by Content-Length.
    // For "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", the 100
    // ends at 21, i moves to 25, and the 200 is kept with body "{}".
    for (size_t i = 0;;) {
        const size_t bas = metin.find("\r\n\r\n", i);
        if (bas == std::string::npos) return sonuc;
        Cevap c;
        size_t uzunluk = 0;
        const std::string_view baslik = std::string_view(metin).substr(i, bas - i);
        for (size_t satir = 0; satir < baslik.size();) {
            size_t son = baslik.find("\r\n", satir);
            if (son == std::string_view::npos) son = baslik.size();
            const std::string_view s = baslik.substr(satir, son - satir);
            const size_t iki = s.find(": ");
            // The status is the three characters after "HTTP/1.1 ", and the size check makes sure
            // they are there. Lines without ": " are ignored.
            if (satir == 0 && s.starts_with("HTTP/1.1 ") && s.size() >= 12)
                c.durum = std::stoi(std::string(s.substr(9, 3)));
            else if (iki != std::string_view::npos)
                c.basliklar.emplace(std::string(s.substr(0, iki)), std::string(s.substr(iki + 2)));
            // On the last line son equals the size, so satir passes the end and the loop stops.
            satir = son + 2;
        }
        const auto cl = c.basliklar.find("Content-Length");
        // No Content-Length means an empty body. A value that is not a number throws from stoul.
        if (cl != c.basliklar.end()) uzunluk = std::stoul(cl->second);
        // An answer whose body has not fully arrived ends the list uncounted, so oku keeps
        // reading.
        if (metin.size() < bas + 4 + uzunluk) return sonuc;
        i = bas + 4 + uzunluk;
        // A 1xx answer is skipped only after i has moved past it.
        if (c.durum < 200) continue;
        const auto tur = c.basliklar.find("Content-Type");
        if (tur != c.basliklar.end()) c.tur = tur->second;
        c.ham = metin.substr(bas + 4, uzunluk);
        // Parsing does not throw, so a body that is not JSON leaves a discarded value.
        c.govde = Json::parse(c.ham, nullptr, false);
        sonuc.push_back(std::move(c));
    }
}

Secenekler DemoOrtami::varsayilanSecenekler() const {
    Secenekler s;
    s.veritabani = veritabaniAdresi();
    s.yuklemeDizini = yuklemeYolu().string();
    return s;
}

bool DemoOrtami::postgresqlde() {
    // The environment is read on each call, so it throws if the socket file went missing.
    return postgresqlSoketi().has_value();
}

std::string DemoOrtami::veritabaniAdresi() const {
    // An empty name means the SQLite file in this test's folder.
    return m_postgresqlAdi.empty() ? veritabaniYolu().string() : postgresqlAdresi(m_postgresqlAdi);
}

void DemoOrtami::veritabaniniBosalt() {
    // The client and service are freed first so that nothing holds the database when it is removed
    // or dropped.
    m_istemci.reset();
    m_servis.reset();
    if (m_postgresqlAdi.empty()) {
        // A missing file makes remove return false without throwing.
        fs::remove(veritabaniYolu());
        return;
    }
    Veritabani yonetim(postgresqlAdresi("postgres"));
    yonetim.calistir(("DROP DATABASE " + m_postgresqlAdi + " WITH (FORCE)").c_str());
    yonetim.calistir(("CREATE DATABASE " + m_postgresqlAdi).c_str());
}

void DemoOrtami::SetUp() {
    m_dizin = std::make_unique<GeciciDizin>();
    if (postgresqlde()) {
        // The pid plus a count of tests in this process makes the name unique among parallel test
        // processes, e.g. "test_4711_3".
        static int sayac = 0;
        m_postgresqlAdi = "test_" + std::to_string(
#ifdef _WIN32
                                        GetCurrentProcessId()
#else
                                        getpid()
#endif
                                            ) +
                          "_" + std::to_string(++sayac);
        Veritabani yonetim(postgresqlAdresi("postgres"));
        // A database of the same name may be left over from an earlier process with the same pid.
        yonetim.calistir(("DROP DATABASE IF EXISTS " + m_postgresqlAdi).c_str());
        // PostgreSQL copies the seeded template into this test's own database.
        yonetim.calistir(("CREATE DATABASE " + m_postgresqlAdi + " TEMPLATE " + tohum().veritabani.string()).c_str());
    } else {
        // The folder was just made, so the target does not exist and copy_file does not fail.
        fs::copy_file(tohum().veritabani, veritabaniYolu());
    }
    yenidenBaslat(varsayilanSecenekler());
}

void DemoOrtami::TearDown() {
    // The client and service go before the folder, so the service lets go of its files before they
    // are removed.
    m_istemci.reset();
    m_servis.reset();
    m_dizin.reset();
    if (!m_postgresqlAdi.empty()) {
        try {
            Veritabani yonetim(postgresqlAdresi("postgres"));
            // Errors are caught, so TearDown never throws.
            yonetim.calistir(("DROP DATABASE IF EXISTS " + m_postgresqlAdi + " WITH (FORCE)").c_str());
        } catch (const std::exception&) {
            // The server goes at the end of the run with everything in it.
        }
    }
}

void DemoOrtami::yenidenBaslat(Secenekler secenekler) {
    m_istemci.reset();
    // The old service is destroyed before the new one is built, so the two never run on the
    // database at the same time.
    m_servis.reset();
    m_servis = std::make_unique<DemoServis>(std::move(secenekler));
    const int port = m_servis->baslat();
    m_istemci = std::make_unique<httplib::Client>("127.0.0.1", port);
    // The read timeout is sixty seconds.
    m_istemci->set_read_timeout(60, 0);
}

std::string DemoOrtami::sifre(const std::string& kullanici) {
    return kullanici + "123";
}

const std::string& DemoOrtami::token(const std::string& kullanici) {
    const auto& tokenlar = tohum().tokenlar;
    const auto it = tokenlar.find(kullanici);
    // An unknown login throws instead of returning an empty token, which would send no
    // Authorization header.
    if (it == tokenlar.end()) throw std::invalid_argument("tohumda olmayan kullanici: " + kullanici);
    return it->second;
}

namespace {

httplib::Headers basliklar(const std::string& token) {
    httplib::Headers h;
    // An empty token sends no Authorization header, for requests made without logging in.
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return h;
}

Cevap cevapOku(const httplib::Result& r) {
    Cevap c;
    // With no answer, durum stays 0 and govde stays null.
    if (!r) return c;
    c.durum = r->status;
    c.tur = r->get_header_value("Content-Type");
    c.basliklar = r->headers;
    c.ham = r->body;
    c.govde = Json::parse(r->body, nullptr, false);
    return c;
}

}  // namespace

Cevap DemoOrtami::get(const std::string& yol, const std::string& token) {
    return cevapOku(m_istemci->Get(yol, basliklar(token)));
}

Cevap DemoOrtami::post(const std::string& yol, const Json& govde, const std::string& token) {
    return postHam(yol, govde.dump(), token);
}

Cevap DemoOrtami::postHam(const std::string& yol, const std::string& govde, const std::string& token) {
    return cevapOku(m_istemci->Post(yol, basliklar(token), govde, "application/json"));
}

Cevap DemoOrtami::yukle(const std::string& yol, const std::string& dosyaAdi, const std::string& icerik,
                        const std::string& token) {
    // One part, named "resim", carrying the file name and bytes.
    const httplib::MultipartFormDataItems parcalar = {{"resim", icerik, dosyaAdi, "application/octet-stream"}};
    return cevapOku(m_istemci->Post(yol, basliklar(token), parcalar));
}

::testing::AssertionResult DemoOrtami::kasaCevapAlir(const std::string& yol) {
    // A client of its own, with two-second timeouts, unaffected by whatever m_istemci is doing.
    httplib::Client kasa("127.0.0.1", m_servis->port());
    kasa.set_connection_timeout(2, 0);
    kasa.set_read_timeout(2, 0);
    const auto r = kasa.Get(yol, basliklar(token("kasiyer")));
    if (!r) return ::testing::AssertionFailure() << yol << ": no answer: " << httplib::to_string(r.error());
    if (r->status != 200) return ::testing::AssertionFailure() << yol << ": " << r->status << " " << r->body;
    return ::testing::AssertionSuccess();
}

Json DemoOrtami::sahipGet(const std::string& yol) {
    const Cevap c = get(yol, token("sahip"));
    // EXPECT rather than ASSERT: the failure is recorded and the body is still returned.
    EXPECT_TRUE(c.ok()) << yol << ": " << c.ham;
    return c.govde;
}

Json DemoOrtami::sahipPost(const std::string& yol, const Json& govde) {
    const Cevap c = post(yol, govde, token("sahip"));
    EXPECT_TRUE(c.ok()) << yol << " " << govde.dump() << ": " << c.ham;
    return c.govde;
}

int64_t DemoOrtami::masaId(const std::string& ad) {
    const Json liste = sahipGet("/api/v1/masalar.php")["masalar"];
    for (const Json& m : liste) {
        if (m["ad"] == ad) return m["id"].get<int64_t>();
    }
    // No match records a failure that does not stop the test, and returns id 0. The other lookups
    // behave the same way.
    ADD_FAILURE() << "masa yok: " << ad;
    return 0;
}

Json DemoOrtami::masa(int64_t id) {
    const Json liste = sahipGet("/api/v1/masalar.php")["masalar"];
    for (const Json& m : liste) {
        if (m["id"] == id) return m;
    }
    ADD_FAILURE() << "masa yok: " << id;
    return Json::object();
}

int64_t DemoOrtami::urunId(const std::string& ad) {
    const Json liste = sahipGet("/api/v1/menu.php")["kategoriler"];
    for (const Json& k : liste) {
        for (const Json& u : k["urunler"]) {
            if (u["ad"] == ad) return u["id"].get<int64_t>();
        }
    }
    ADD_FAILURE() << "urun yok: " << ad;
    return 0;
}

int64_t DemoOrtami::varyasyonId(int64_t urun, const std::string& ad) {
    const Json liste = sahipGet("/api/v1/urun_secenek.php?urun=" + std::to_string(urun))["varyasyonlar"];
    for (const Json& v : liste) {
        if (v["ad"] == ad) return v["id"].get<int64_t>();
    }
    ADD_FAILURE() << "varyasyon yok: " << ad;
    return 0;
}

int64_t DemoOrtami::ekstraId(int64_t urun, const std::string& ad) {
    const Json liste = sahipGet("/api/v1/urun_secenek.php?urun=" + std::to_string(urun))["ekstralar"];
    for (const Json& e : liste) {
        if (e["ad"] == ad) return e["id"].get<int64_t>();
    }
    ADD_FAILURE() << "ekstra yok: " << ad;
    return 0;
}

Json DemoOrtami::satir(const std::string& urun, const std::string& varyasyon, const std::vector<std::string>& ekstralar,
                       int adet, const std::string& notu) {
    const int64_t id = urunId(urun);
    Json ekstraIdler = Json::array();
    for (const auto& e : ekstralar) ekstraIdler.push_back(ekstraId(id, e));
    Json s = Json::object();
    s["urun_id"] = id;
    s["adet"] = adet;
    s["not"] = notu;
    // 0 stands for no variation, the case of an empty name.
    s["varyasyon_id"] = varyasyon.empty() ? 0 : varyasyonId(id, varyasyon);
    s["ekstra_ids"] = ekstraIdler;
    return s;
}

Json DemoOrtami::siparisVer(int64_t masa, const Json& satirlar) {
    Json govde = Json::object();
    govde["masa_id"] = masa;
    govde["kalemler"] = satirlar;
    // The post's answer is only checked for ok; the bill is fetched separately.
    sahipPost("/api/v1/siparis.php", govde);
    return adisyon(masa);
}

Json DemoOrtami::adisyon(int64_t masa) {
    return sahipGet("/api/v1/adisyon.php?masa=" + std::to_string(masa));
}

std::string DemoOrtami::dokum() {
    Veritabani db(veritabaniAdresi());
    std::vector<std::pair<std::string, bool>> tablolar;  // name, read in rowid order
    if (db.tur() == Veritabani::Tur::PostgreSQL) {
        // Every row of every table, each table's rows in the order of all their columns.
        std::vector<std::pair<std::string, int64_t>> pgTablolar;
        {
            // Each table's column count gives the ORDER BY below. The session and login-failure
            // tables are left out.
            auto s = db.sorgu(
                "SELECT t.table_name, COUNT(*) FROM information_schema.tables t JOIN information_schema.columns c"
                " ON c.table_schema = t.table_schema AND c.table_name = t.table_name WHERE t.table_schema ="
                " current_schema() AND t.table_name NOT IN ('oturumlar', 'giris_hatalari') GROUP BY t.table_name"
                " ORDER BY t.table_name");
            while (s.satir()) pgTablolar.emplace_back(s.metin(0), s.tamsayi(1));
        }
        std::string metin;
        for (const auto& [t, n] : pgTablolar) {
            metin += "[" + t + "]\n";
            std::string sira;
            // For n = 3 this gives "1, 2, 3", ordering by every column in turn.
            for (int64_t i = 1; i <= n; ++i) sira += (i > 1 ? ", " : "") + std::to_string(i);
            auto s = db.sorgu(("SELECT * FROM \"" + t + "\" ORDER BY " + sira).c_str());
            while (s.satir()) {
                // Each value is followed by "|", and a null is written as NULL.
                for (int i = 0; i < s.sutunSayisi(); ++i) metin += (s.bos(i) ? "NULL" : s.metin(i)) + "|";
                metin += "\n";
            }
        }
        return metin;
    }
    {
        // Internal sqlite_ tables and the sessions table are left out. The second column is 1
        // unless the CREATE text says WITHOUT ROWID.
        auto s = db.sorgu(
            "SELECT name, sql NOT LIKE '%WITHOUT ROWID%' FROM sqlite_master WHERE type = 'table' AND name <>"
            " 'oturumlar' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        while (s.satir()) tablolar.emplace_back(s.metin(0), s.tamsayi(1) != 0);
    }
    std::string metin;
    for (const auto& [t, rowid] : tablolar) {
        metin += "[" + t + "]\n";
        // A table without rowid is read in the order of its key.
        auto s = db.sorgu(("SELECT * FROM \"" + t + "\"" + (rowid ? " ORDER BY rowid" : "")).c_str());
        while (s.satir()) {
            for (int i = 0; i < s.sutunSayisi(); ++i) metin += (s.bos(i) ? "NULL" : s.metin(i)) + "|";
            metin += "\n";
        }
    }
    return metin;
}

int64_t DemoOrtami::sayi(const std::string& sql) {
    Veritabani db(veritabaniAdresi());
    // Answers -1 when the query gives no value.
    return db.tamsayi(sql.c_str()).value_or(-1);
}

void DemoOrtami::sqlCalistir(const std::string& sql) {
    Veritabani db(veritabaniAdresi());
    // The statement runs on a new connection of its own, beside any connection the running service
    // holds.
    db.calistir(sql.c_str());
}

}  // namespace demo::test
