// Program entry: restore the session and the device settings, then show the till.
#include "app/baslangic.h"
#include "app/ilk_kare.h"
#include "app/kasa_app.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/ayar.h"

#include <QApplication>
#include <QCoroTask>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {
QCoro::Task<> baslat(const Baslangic& baslangic, std::unique_ptr<KasaApp>& pencere) {
    co_await Api::tokenYukle();
    co_await Ayar::yukle();
    baslangic.cihazAyarlariniTamamla();
    pencere = std::make_unique<KasaApp>();
    pencere->show();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication uygulama(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tormelan Kasa"));
    QApplication::setOrganizationName(QStringLiteral("Tormelan"));
    QTranslator ceviri;
    Baslangic::turkceArayuz(ceviri);

    Baslangic baslangic;
    if (auto hata = baslangic.hazirla(uygulama.arguments())) {
        std::fprintf(stderr, "%s\n", hata->toLocal8Bit().constData());
        return 2;
    }
    tema::uygula(uygulama);
    std::unique_ptr<KasaApp> pencere;
    baslat(baslangic, pencere);
    // Start-up measurement: leave as soon as the first screen has been painted.
    if (baslangic.acilisOlcumu() && pencere) ilkKaredeCik(pencere.get());
    const int sonuc = uygulama.exec();
    pencere.reset();
    return sonuc;
}
