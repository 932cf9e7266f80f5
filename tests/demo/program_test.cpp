// The standalone program: prints where it listens, serves, and exits 0 on SIGINT and SIGTERM.
#include "demo_ortami.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

namespace demo::test {
namespace {

// Kills the child if a test ends early, so no program outlives its test.
class Cocuk {
public:
    explicit Cocuk(pid_t pid) : m_pid(pid) {}
    ~Cocuk() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Waits for the exit; answers the wait status.
    int bekle() {
        int durum = 0;
        waitpid(m_pid, &durum, 0);
        m_pid = -1;
        return durum;
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
};

class Program : public ::testing::TestWithParam<int> {};

TEST_P(Program, YazdigiPorttaHizmetVerirSinyalleTemizKapanir) {
    GeciciDizin dizin;
    const std::string db = (dizin.yol() / "demo.db").string();
    int boru[2];
    ASSERT_EQ(pipe(boru), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(boru[1], STDOUT_FILENO);
        close(boru[0]);
        close(boru[1]);
        execl(DEMO_SERVIS_PROGRAMI, DEMO_SERVIS_PROGRAMI, "--db", db.c_str(), "--port", "0", "--sessiz",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    Cocuk cocuk(pid);
    close(boru[1]);
    FILE* cikti = fdopen(boru[0], "r");
    ASSERT_NE(cikti, nullptr);
    char satir[256] = {};
    const bool okundu = std::fgets(satir, sizeof satir, cikti) != nullptr;
    std::fclose(cikti);
    ASSERT_TRUE(okundu) << "program wrote nothing";
    std::cmatch eslesme;
    ASSERT_TRUE(std::regex_search(satir, eslesme, std::regex("http://127\\.0\\.0\\.1:([0-9]+)"))) << satir;

    httplib::Client istemci("127.0.0.1", std::stoi(eslesme[1].str()));
    const auto r = istemci.Get("/api/v1/surum.php?platform=windows");
    ASSERT_TRUE(r);
    EXPECT_EQ(Json::parse(r->body)["ok"], true);

    ASSERT_EQ(kill(cocuk.pid(), GetParam()), 0);
    const int durum = cocuk.bekle();
    ASSERT_TRUE(WIFEXITED(durum)) << "status " << durum;
    EXPECT_EQ(WEXITSTATUS(durum), 0);
    EXPECT_FALSE(istemci.Get("/api/v1/surum.php?platform=windows"));
}

INSTANTIATE_TEST_SUITE_P(Sinyaller, Program, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& bilgi) { return bilgi.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// Without --db (with other options or with none at all) the program says what is missing, shows the
// usage and ends with status 2.
TEST(ProgramSecenekleri, VeritabaniVerilmezseEksikOldugunuSoylerVeCikar) {
    for (const char* secenekler : {"", " --port 0"}) {
        const std::string komut = std::string("'") + DEMO_SERVIS_PROGRAMI + "'" + secenekler + " 2>&1";
        FILE* boru = popen(komut.c_str(), "r");
        ASSERT_NE(boru, nullptr);
        std::string cikti;
        char parca[512];
        for (size_t n; (n = std::fread(parca, 1, sizeof parca, boru)) > 0;) cikti.append(parca, n);
        const int durum = pclose(boru);
        ASSERT_TRUE(WIFEXITED(durum)) << secenekler;
        EXPECT_EQ(WEXITSTATUS(durum), 2) << secenekler;
        EXPECT_EQ(cikti.rfind("--db eksik: veritabani dosyasi ya da PostgreSQL adresi verilmeli\n", 0), 0u) << cikti;
        EXPECT_NE(cikti.find("Kullanim: tormelan-demo-servis --db DOSYA"), std::string::npos) << cikti;
    }
}

}  // namespace
}  // namespace demo::test
