#include "app/komut_satiri.h"
#include "test_yollari.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

TEST(KomutSatiri, Secenekler) {
    auto oku = [](QStringList a) {
        a.prepend("tormelan-kasa");
        return komutSatiriniOku(a);
    };
    auto k = std::get<KomutSatiri>(oku({"--servis", "https://a.example", "--ca=/tmp/ca.pem"}));
    EXPECT_EQ(k.servis, "https://a.example");
    EXPECT_EQ(k.ca, "/tmp/ca.pem");
    EXPECT_FALSE(k.demo);
    EXPECT_TRUE(std::get<KomutSatiri>(oku({"--demo"})).demo);
    EXPECT_TRUE(std::get<KomutSatiri>(oku({})).servis == std::nullopt);
    for (const QStringList& hatali : {QStringList{"--servis"}, QStringList{"--bilinmeyen"},
                                      QStringList{"--demo", "--servis", "https://a"}, QStringList{"--ca"}})
        EXPECT_TRUE(std::holds_alternative<QString>(oku(hatali))) << hatali.join(' ').toStdString();
}

// The program itself: a plain-http origin off this computer is refused at start, and
// --demo starts the demo restaurant inside the till (its database appears).
namespace {
// The program started in an empty home of its own; gives its exit code and what it wrote to stderr.
class Program {
public:
    Program() {
        m_ortam = QProcessEnvironment::systemEnvironment();
        m_ortam.insert("HOME", m_ev.path());
        m_ortam.insert("XDG_CONFIG_HOME", m_ev.path() + "/c");
        m_ortam.insert("XDG_DATA_HOME", m_ev.path() + "/d");
        m_ortam.insert("QT_QPA_PLATFORM", "offscreen");
        // These tests are about the exit code of a start. Leaving at the first frame under a loaded
        // sanitizer run now and then leaves one small object inside Qt Core unfreed at exit, which
        // LeakSanitizer would turn into exit code 1; the same start runs in-process under the leak
        // checker in the other tests.
        m_ortam.insert("ASAN_OPTIONS", m_ortam.value("ASAN_OPTIONS") + ":detect_leaks=0");
    }
    QString ev() const { return m_ev.path(); }
    void ortam(const QString& ad, const QString& deger) { m_ortam.insert(ad, deger); }
    std::pair<int, QString> operator()(const QStringList& argumanlar) const {
        QProcess p;
        p.setProcessEnvironment(m_ortam);
        p.start(QStringLiteral(KASA_BIN_DIZINI "/tormelan-kasa"), argumanlar);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }

private:
    QTemporaryDir m_ev;
    QProcessEnvironment m_ortam;
};
}  // namespace

TEST(Program, BaslangicKurallari) {
    Program calistir;
    const auto [kod, hata] = calistir({"--servis", "http://192.168.1.20:8080", "--acilis-olcumu"});
    EXPECT_EQ(kod, 2);
    EXPECT_TRUE(hata.contains("https")) << hata.toStdString();
    const auto [demoKodu, demoHatasi] = calistir({"--demo", "--acilis-olcumu"});
    EXPECT_EQ(demoKodu, 0) << demoHatasi.toStdString();
    EXPECT_TRUE(QDir(calistir.ev() + "/d/Tormelan/Tormelan Kasa/demo").exists("demo.db"));
}

// The network library (and its Kerberos and proxy dependencies) comes with the first request, in
// the module next to the program: the login screen is shown without it. A --ca file is read by
// that module, so it is loaded then.
TEST(Program, AgKutuphanesiIlkIstekleYuklenir) {
    Program calistir;
    // The dynamic loader names every library it opens.
    calistir.ortam("LD_DEBUG", "files");
    const auto [kod, yuklenenler] = calistir({"--servis", "https://servis.ornek.com", "--acilis-olcumu"});
    ASSERT_EQ(kod, 0);
    EXPECT_TRUE(yuklenenler.contains("file=libQt6Widgets")) << "the loader named nothing";
    for (const char* ad : {"file=libQt6Network", "file=libgssapi_krb5", "file=libproxy", "tormelan-ag"})
        EXPECT_FALSE(yuklenenler.contains(QLatin1String(ad))) << ad;

    const QString yok = calistir.ev() + "/yok.pem";
    const auto [caKodu, caCiktisi] = calistir({"--servis", "https://servis.ornek.com", "--ca", yok, "--acilis-olcumu"});
    EXPECT_EQ(caKodu, 2);
    EXPECT_TRUE(caCiktisi.contains("No certificate could be read from " + yok));
    EXPECT_TRUE(caCiktisi.contains("tormelan-ag")) << "the certificates are read by the network module";
}
