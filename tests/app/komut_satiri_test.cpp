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
TEST(Program, BaslangicKurallari) {
    QTemporaryDir ev;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("HOME", ev.path());
    ortam.insert("XDG_CONFIG_HOME", ev.path() + "/c");
    ortam.insert("XDG_DATA_HOME", ev.path() + "/d");
    ortam.insert("QT_QPA_PLATFORM", "offscreen");
    // This test is about the exit code of a start. Leaving at the first frame under a loaded
    // sanitizer run now and then leaves one small object inside Qt Core unfreed at exit, which
    // LeakSanitizer would turn into exit code 1; the same start runs in-process under the leak
    // checker in the other tests.
    ortam.insert("ASAN_OPTIONS", ortam.value("ASAN_OPTIONS") + ":detect_leaks=0");
    auto calistir = [&](const QStringList& argumanlar) {
        QProcess p;
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral(KASA_BIN_DIZINI "/tormelan-kasa"), argumanlar);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    };
    const auto [kod, hata] = calistir({"--servis", "http://192.168.1.20:8080", "--acilis-olcumu"});
    EXPECT_EQ(kod, 2);
    EXPECT_TRUE(hata.contains("https")) << hata.toStdString();
    const auto [demoKodu, demoHatasi] = calistir({"--demo", "--acilis-olcumu"});
    EXPECT_EQ(demoKodu, 0) << demoHatasi.toStdString();
    EXPECT_TRUE(QDir(ev.path() + "/d/Tormelan/Tormelan Kasa/demo").exists("demo.db"));
}
