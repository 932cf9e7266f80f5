/*
 * Implements the end-to-end fixture. A seeded database is built once per process by starting and
 * stopping the reference service over it, and each test's SetUp copies that file, starts its own
 * service on the copy and points the client at the returned port. The lookup helpers search the
 * service's table, menu and option lists by name. When nothing matches they record a test failure
 * and return an empty object or zero. siparis builds its order lines from those lookups and sends
 * them in one request.
 */
#include "tests/e2e/uctan_uca.h"

#include "service/api.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The database is seeded once per test program (password hashing makes seeding slow);
// every test gets its own copy.
QString tohumluVeritabani() {
    static QTemporaryDir dizin;
    // A function-local static, so seeding runs on the first call only. dizin is constructed before
    // it and therefore outlives it.
    static const QString yol = [] {
        const QString db = dizin.filePath(QStringLiteral("tohum.db"));
        demo::Secenekler s;
        s.veritabani = QFile::encodeName(db).toStdString();
        demo::DemoServis servis(s);
        servis.baslat();
        servis.durdur();
        return db;
    }();
    return yol;
}

}  // namespace

void UctanUcaTest::SetUp() {
    KatTest::SetUp();
    const QString db = yol(QStringLiteral("demo.db"));
    // QFile::copy does not overwrite, so this fails if demo.db already exists at the test's path.
    ASSERT_TRUE(QFile::copy(tohumluVeritabani(), db));
    demo::Secenekler s;
    s.veritabani = QFile::encodeName(db).toStdString();
    s.yuklemeDizini = QFile::encodeName(yol(QStringLiteral("yuklemeler"))).toStdString();
    demo = std::make_unique<demo::DemoServis>(s);
    const int port = demo->baslat();
    ASSERT_FALSE(Api::originAyarla(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

void UctanUcaTest::TearDown() {
    KatTest::TearDown();
    if (demo) demo->durdur();
}

QString UctanUcaTest::sifre(const QString& kullanici) {
    // For example, "sahip" logs in with "sahip123".
    return kullanici + QStringLiteral("123");
}

void UctanUcaTest::oturumAc(const QString& kullanici) {
    const Json cevap = test::calistir(Api::login(kullanici, sifre(kullanici)));
    ASSERT_TRUE(json::dogruMu(cevap, "ok")) << cevap.dump();
}

Json UctanUcaTest::masa(const QString& ad) {
    for (const Json& m : test::calistir(Api::masalar()))
        if (json::metin(m, "ad") == ad) return m;
    ADD_FAILURE() << "no table " << ad.toStdString();
    return Json::object();
}

Json UctanUcaTest::urun(const QString& ad) {
    for (const Json& k : test::calistir(Api::menu()))
        for (const Json& u : json::dizi(k, "urunler"))
            if (json::metin(u, "ad") == ad) return u;
    ADD_FAILURE() << "no product " << ad.toStdString();
    return Json::object();
}

qint64 UctanUcaTest::secenek(const Json& liste, const QString& ad) {
    for (const Json& e : liste)
        if (json::metin(e, "ad") == ad) return json::id(e);
    ADD_FAILURE() << "no option " << ad.toStdString();
    return 0;
}

void UctanUcaTest::siparis(const QString& masaAdi, const QStringList& urunler) {
    Json kalemler = Json::array();
    for (const QString& ad : urunler) {
        const Json u = urun(ad);
        const Json secenek = test::calistir(Api::urunSecenek(json::id(u)));
        const Json& v = json::dizi(secenek, "varyasyonlar");
        Json k = Json::object();
        k["urun_id"] = json::id(u);
        k["adet"] = 1;
        k["not"] = "";
        // Products without variations get 0, otherwise the id of their first variation.
        k["varyasyon_id"] = v.empty() ? 0 : json::id(v[0]);
        k["ekstra_ids"] = Json::array();
        kalemler.push_back(k);
    }
    const Json cevap = test::calistir(Api::siparisGonder(json::id(masa(masaAdi)), kalemler));
    ASSERT_TRUE(json::dogruMu(cevap, "ok")) << cevap.dump();
}
