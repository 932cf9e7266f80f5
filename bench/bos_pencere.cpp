// The yardstick of the start-up bench: a bare Qt Widgets window that leaves as soon
// as its first frame has been painted, as `tormelan-kasa --acilis-olcumu` does.
#include "app/ilk_kare.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication uygulama(argc, argv);
    QLabel pencere(QStringLiteral("Tormelan Kasa"));
    pencere.resize(1366, 820);
    pencere.show();
    ilkKaredeCik(&pencere);
    return uygulama.exec();
}
