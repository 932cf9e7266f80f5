#include "tests/support/kasa_test.h"

#include "app/kasa_app.h"
#include "front/kasa_ekran.h"
#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "printing/aktarim.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"
#include "service/baglanti.h"
#include "service/depo.h"

#include <QApplication>
#include <QTest>

void KasaTest::SetUp() {
    ASSERT_TRUE(m_dizin.isValid());
    Depo::dosyaKullan(m_dizin.filePath(QStringLiteral("ayarlar.ini")));
    Depo::veriDiziniKullan(m_dizin.filePath(QStringLiteral("veri")));
    Api::_oturumuUnut();
    Ayar::yazici.reset();
    Ayar::genislik = 80;
    Ayar::otoMutfak = true;
    Ayar::otoMusteri = true;
    Ayar::paraCekmecesi = false;
    Ayar::turkceKarakter = false;
    // The floor's note on automatic printing without a printer is tested by itself.
    KasaEkran::yaziciNotuVerildi = true;
    ikon::eksikAdlariUnut();
    // Every test starts with a service that answers, as the program does.
    Baglanti::ornek()._sifirla();
    baglanti::azamiAralik = std::chrono::seconds(60);
    // Receipts carry a fixed moment, so their bytes are compared whole.
    Yazici::_simdi = [] { return QDateTime(QDate(2026, 3, 7), QTime(14, 5)); };
    servis = std::make_unique<SahteServis>();
    ASSERT_FALSE(Api::originAyarla(servis->origin()).has_value());
}

void KasaTest::TearDown() {
    pencere.reset();
    // A printer listing or send still running would leave its coroutine suspended for ever once
    // the test's event loop stops (the leak checker reports it): let each reach its end.
    test::bekle([] { return aktarim::bekleyenSurecler() == 0; });
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    test::olaylar(10);
    Api::_oturumuUnut();
    servis.reset();
    Yazici::_simdi = [] { return QDateTime::currentDateTime(); };
    // An icon the kit has no glyph for draws nothing: a control that can't be seen.
    EXPECT_TRUE(ikon::eksikAdlar().isEmpty()) << "icons without a glyph: " << ikon::eksikAdlar().join(u',').toStdString();
    ikon::eksikAdlariUnut();
}

KasaApp* KasaTest::pencereAc() {
    pencere = std::make_unique<KasaApp>();
    if (!m_ekranaSigdir) {
        // The screens' tests draw at the till's preferred size whatever the test screen is.
        pencere->setWindowState(Qt::WindowNoState);
        pencere->resize(1366, 820);
    }
    pencere->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
    return pencere.get();
}

void KasaTest::girisYap(const Json& kullanici, const QString& token) {
    servis->post("login.php", Json{{"ok", true}, {"token", token.toStdString()}, {"kullanici", kullanici}});
    test::calistir(Api::login(QStringLiteral("kasiyer"), QStringLiteral("1234")));
    servis->temizle();
}

QString KasaTest::mesaj() const {
    return pencere->mesajCubugu()->isVisible() ? pencere->mesajCubugu()->metin() : QString();
}
