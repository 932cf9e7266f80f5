// Pictures shown from the service: where they are loaded from, what travels with the request,
// what a box shows on each way a load can fail, and what the screen's cache keeps.
#include "kit/servis_resmi.h"
#include "kit/resim_adresi.h"
#include "service/api.h"
#include "tests/support/kasa_test.h"
#include "tests/support/resim.h"

#include <QImage>
#include <QPointer>

#include <memory>

using Cevap = SahteServis::Cevap;

namespace {

QByteArray png(QColor renk, QSize boyut = {24, 24}) {
    return test::png(renk, boyut);
}

Cevap resimCevabi(const QByteArray& veri, int gecikmeMs = 0) {
    Cevap c;
    c.icerikTipi = "image/png";
    c.govde = veri;
    c.gecikmeMs = gecikmeMs;
    return c;
}

QColor orta(QWidget* w) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

}  // namespace

TEST(ResimAdresi, KokunArdinaDogrudanYolVeKokDisinaCikmaz) {
    struct D {
        const char* origin;
        const char* yol;
        const char* adres;  // nullptr: not loaded
    };
    const D durumlar[] = {
        {"http://127.0.0.1:8080", "/yuklemeler/logo_ab.png", "http://127.0.0.1:8080/yuklemeler/logo_ab.png"},
        {"https://servis.example.com", "/yuklemeler/kahve fincani.png",
         "https://servis.example.com/yuklemeler/kahve%20fincani.png"},
        // Nothing is put between the two: a second slash stays in the path, on the same host.
        {"https://servis.example.com", "//baska.example/x.png", "https://servis.example.com//baska.example/x.png"},
        {"https://servis.example.com", "", nullptr},
        // Paths that would move the address to another host or port.
        {"https://servis.example.com", "@baska.example/x.png", nullptr},
        {"http://127.0.0.1:8080", "@baska.example/x.png", nullptr},
        {"https://servis.example.com", ".baska.example/x.png", nullptr},
        {"https://servis.example.com", ":8443/x.png", nullptr},
        {"https://servis.example.com", "yuklemeler/x.png", nullptr},
        {"http://127.0.0.1:8080", "0/x.png", nullptr},
    };
    for (const D& d : durumlar) {
        const std::optional<QUrl> a = resim::adres(QString::fromLatin1(d.origin), QString::fromUtf8(d.yol));
        if (d.adres) {
            ASSERT_TRUE(a.has_value()) << d.yol;
            EXPECT_EQ(a->toString(QUrl::FullyEncoded), QString::fromLatin1(d.adres)) << d.yol;
        } else {
            EXPECT_FALSE(a.has_value()) << d.yol << " -> " << a.value_or(QUrl()).toString().toStdString();
        }
    }
}

class ServisResmiTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        girisYap(Json{{"rol", "sahip"}});
        sahip = std::make_unique<QWidget>();
        onbellek = new ResimOnbellegi(sahip.get());
    }
    void TearDown() override {
        sahip.reset();
        KasaTest::TearDown();
    }
    ServisResmi* kutu(const std::optional<QString>& yol) {
        ServisResmi::Gorunum g;
        g.yokMetni = QStringLiteral("Kapak yok");
        auto* k = new ServisResmi(onbellek, g, sahip.get());
        k->setFixedSize(60, 60);
        k->goster(yol);
        return k;
    }
    bool bitti(ServisResmi* k) {
        return test::bekle([k] { return k->durum() != ServisResmi::Durum::Yukleniyor; });
    }

    std::unique_ptr<QWidget> sahip;
    ResimOnbellegi* onbellek = nullptr;
};

TEST_F(ServisResmiTest, ServisKokundenYuklenirYetkiBasligiTasimaz) {
    servis->cevapla("GET", "/yuklemeler/logo_1.png", {resimCevabi(png(Qt::red))});
    ServisResmi* k = kutu(QStringLiteral("/yuklemeler/logo_1.png"));
    EXPECT_EQ(k->durum(), ServisResmi::Durum::Yukleniyor);
    ASSERT_TRUE(bitti(k));
    EXPECT_EQ(k->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(k), QColor(Qt::red));
    const SahteServis::Istek istek = servis->son("/yuklemeler/logo_1.png");
    EXPECT_EQ(istek.yontem, "GET");
    // Logged in with a token, and still none of it goes with a picture.
    ASSERT_TRUE(Api::token().has_value());
    EXPECT_FALSE(istek.baslikVar("Authorization"));
    for (const auto& [ad, deger] : istek.basliklar) EXPECT_FALSE(deger.contains("tok-123")) << ad.toStdString();
}

TEST_F(ServisResmiTest, HerBasarisizliktaYedekIkon) {
    const QString port = QString::number(servis->port());
    Cevap yok;
    yok.durum = 404;
    yok.icerikTipi = "text/html";
    yok.govde = "<html>yok</html>";
    Cevap html;
    html.icerikTipi = "image/png";  // what the type says doesn't matter: the bytes do
    html.govde = "<html>bu bir resim degil</html>";
    Cevap yarim = resimCevabi(png(Qt::blue).left(30));
    Cevap kopuk;
    kopuk.kopar = true;
    Cevap yonlendirme;
    yonlendirme.durum = 302;
    yonlendirme.icerikTipi = {};
    yonlendirme.basliklar = {{"Location", "/yuklemeler/hedef.png"}};
    Cevap hata500 = resimCevabi(png(Qt::green));
    hata500.durum = 500;
    servis->cevapla("GET", "/yuklemeler/hedef.png", {resimCevabi(png(Qt::green))});
    struct D {
        QString yol;
        std::optional<Cevap> cevap;  // none: never asked
    };
    const D durumlar[] = {
        {"/yuklemeler/yok.png", yok},
        {"/yuklemeler/html.png", html},
        {"/yuklemeler/yarim.png", yarim},
        {"/yuklemeler/kopuk.png", kopuk},
        {"/yuklemeler/tasindi.png", yonlendirme},
        {"/yuklemeler/sunucu.png", hata500},
        // Would leave the origin (localhost is this very fake service): never asked.
        {"@localhost:" + port + "/yuklemeler/hedef.png", std::nullopt},
    };
    for (const D& d : durumlar) {
        if (d.cevap) servis->cevapla("GET", d.yol, {*d.cevap});
        ServisResmi* k = kutu(d.yol);
        ASSERT_TRUE(bitti(k)) << d.yol.toStdString();
        EXPECT_EQ(k->durum(), ServisResmi::Durum::Hata) << d.yol.toStdString();
        EXPECT_FALSE(k->pixmap().isNull()) << d.yol.toStdString();  // the fallback icon
        // Asked (Qt itself asks once more when a connection drops before any answer to a GET).
        if (d.cevap) {
            EXPECT_GE(servis->sayi(d.yol), 1) << d.yol.toStdString();
        }
    }
    // The redirect was not followed, and nothing reached the origin through the other host.
    EXPECT_EQ(servis->sayi("/yuklemeler/hedef.png"), 0);
    for (const auto& i : servis->istekler()) EXPECT_TRUE(i.yol.startsWith("/yuklemeler/")) << i.yol.toStdString();
}

TEST_F(ServisResmiTest, ResimYokkenBosGorunum) {
    for (const std::optional<QString>& yol : {std::optional<QString>(), std::optional<QString>(QString())}) {
        ServisResmi* k = kutu(yol);
        EXPECT_EQ(k->durum(), ServisResmi::Durum::Yok);
        EXPECT_EQ(k->text(), "Kapak yok");
    }
    test::olaylar(50);
    EXPECT_TRUE(servis->istekler().isEmpty());
}

TEST_F(ServisResmiTest, OnbellekTekIstekUnutunceYeniden) {
    const QString yol = QStringLiteral("/yuklemeler/magaza_1.png");
    servis->cevapla("GET", yol, {resimCevabi(png(Qt::red), 100), resimCevabi(png(Qt::blue))});
    // Two boxes asking at once share one request.
    ServisResmi* a = kutu(yol);
    ServisResmi* b = kutu(yol);
    ASSERT_TRUE(bitti(a) && bitti(b));
    EXPECT_EQ(servis->sayi(yol), 1);
    EXPECT_EQ(orta(b), QColor(Qt::red));
    // A box drawn later (a redraw) shows it at once without asking again.
    ServisResmi* c = kutu(yol);
    EXPECT_EQ(c->durum(), ServisResmi::Durum::Resim);
    test::olaylar(50);
    EXPECT_EQ(servis->sayi(yol), 1);
    // A new upload under the same path: forgotten, then loaded afresh.
    onbellek->unut(yol);
    ServisResmi* d = kutu(yol);
    ASSERT_TRUE(bitti(d));
    EXPECT_EQ(servis->sayi(yol), 2);
    EXPECT_EQ(orta(d), QColor(Qt::blue));
    // Failures are not kept: the next box tries again.
    Cevap mesgul;
    mesgul.durum = 503;
    servis->cevapla("GET", QStringLiteral("/yuklemeler/gecici.png"), {mesgul, resimCevabi(png(Qt::green))});
    ServisResmi* e = kutu(QStringLiteral("/yuklemeler/gecici.png"));
    ASSERT_TRUE(bitti(e));
    EXPECT_EQ(e->durum(), ServisResmi::Durum::Hata);
    ServisResmi* f = kutu(QStringLiteral("/yuklemeler/gecici.png"));
    ASSERT_TRUE(bitti(f));
    EXPECT_EQ(f->durum(), ServisResmi::Durum::Resim);
}

TEST_F(ServisResmiTest, AyniAndaSinirliSonrakilerSiraBekler) {
    const int adet = ResimOnbellegi::ayniAnda + 2;
    QList<ServisResmi*> kutular;
    for (int i = 0; i < adet; ++i) {
        const QString yol = QStringLiteral("/yuklemeler/u%1.png").arg(i);
        servis->cevapla("GET", yol, {resimCevabi(png(Qt::red), 1000)});
        kutular << kutu(yol);
    }
    ASSERT_TRUE(test::bekle([&] { return servis->istekler().size() >= ResimOnbellegi::ayniAnda; }));
    test::olaylar(100);
    EXPECT_EQ(servis->istekler().size(), ResimOnbellegi::ayniAnda);
    for (ServisResmi* k : kutular) {
        ASSERT_TRUE(bitti(k));
        EXPECT_EQ(k->durum(), ServisResmi::Durum::Resim);
    }
    EXPECT_EQ(servis->istekler().size(), adet);
}

TEST_F(ServisResmiTest, SahibiGidinceGecCevapBirSeyYapmaz) {
    servis->cevapla("GET", "/yuklemeler/gec.png", {resimCevabi(png(Qt::red), 200)});
    QPointer<ServisResmi> k = kutu(QStringLiteral("/yuklemeler/gec.png"));
    ASSERT_TRUE(servis->bekle("/yuklemeler/gec.png"));
    sahip.reset();
    EXPECT_TRUE(k.isNull());
    test::olaylar(400);  // the answer lands on nothing
}

namespace {

// A PNG whose header declares another size than its pixels: what an upload built to exhaust a
// decoder looks like. The header's checksum is made right, so only the size is a lie.
QByteArray boyutuYalanPng(QSize beyan) {
    QByteArray veri = png(Qt::blue, {8, 8});
    // Signature (8), IHDR length (4) and type (4), then width and height, big-endian.
    auto yaz = [&](int yer, quint32 deger) {
        for (int i = 0; i < 4; ++i) veri[yer + i] = static_cast<char>(deger >> (24 - 8 * i));
    };
    yaz(16, static_cast<quint32>(beyan.width()));
    yaz(20, static_cast<quint32>(beyan.height()));
    quint32 crc = 0xffffffffu;
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= static_cast<quint8>(veri[i]);
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    yaz(29, crc ^ 0xffffffffu);
    return veri;
}

}  // namespace

// Decoded no larger than the box needs, and a picture declaring an absurd size is not decoded.
TEST(ResimCozme, KutununIstedigiKadarVeSacmaBoyutReddedilir) {
    struct D {
        QByteArray veri;
        int kenar;
        QSize beklenen;  // invalid: refused
    };
    const D durumlar[] = {
        {png(Qt::red, {40, 30}), 64, {40, 30}},      // smaller than the box: as it is
        {png(Qt::red, {3000, 1000}), 100, {300, 100}},  // covers a 100 x 100 box, no more
        {png(Qt::red, {1000, 3000}), 100, {100, 300}},
        {png(Qt::red, {2000, 50}), 100, {2000, 50}},  // one side already under it: nothing to gain
        {boyutuYalanPng({20000, 20000}), 1024, {}},
        {QByteArray("bu bir resim degil"), 100, {}},
    };
    for (const D& d : durumlar) {
        const std::optional<QImage> resim = ResimOnbellegi::coz(d.veri, d.kenar);
        if (!d.beklenen.isValid()) {
            EXPECT_FALSE(resim.has_value()) << d.veri.size();
            continue;
        }
        ASSERT_TRUE(resim.has_value()) << d.beklenen.width();
        EXPECT_EQ(resim->size(), d.beklenen);
    }
}

TEST_F(ServisResmiTest, KutuBoyundaTutulurDevResimYedekIkonOlur) {
    servis->cevapla("GET", "/yuklemeler/buyuk.png", {resimCevabi(png(Qt::red, {2000, 2000}))});
    servis->cevapla("GET", "/yuklemeler/dev.png", {resimCevabi(boyutuYalanPng({20000, 20000}))});
    ServisResmi* buyuk = kutu(QStringLiteral("/yuklemeler/buyuk.png"));
    ServisResmi* dev = kutu(QStringLiteral("/yuklemeler/dev.png"));
    ASSERT_TRUE(bitti(buyuk));
    ASSERT_TRUE(bitti(dev));
    EXPECT_EQ(buyuk->durum(), ServisResmi::Durum::Resim);
    EXPECT_EQ(orta(buyuk), QColor(Qt::red));
    // A 60-pixel box: kept at the smallest size the cache keeps, not 2000 pixels.
    ASSERT_NE(onbellek->resim(QStringLiteral("/yuklemeler/buyuk.png")), nullptr);
    EXPECT_EQ(onbellek->resim(QStringLiteral("/yuklemeler/buyuk.png"))->size(), QSize(64, 64));
    EXPECT_EQ(dev->durum(), ServisResmi::Durum::Hata);
}
