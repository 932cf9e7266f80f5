// Where the till's window and dialogs stand on a screen: plain geometry.
#include "kit/pencere_yerlesimi.h"

#include <gtest/gtest.h>

// The till is maximised on every screen, large ones included, never below its minimum.
TEST(PencereYerlesimi, HerEkrandaBuyutulur) {
    struct D {
        QRect kullanilabilir;
        QRect beklenen;
    };
    const QSize asgari(1000, 700);
    const D durumlar[] = {
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)},
        {QRect(0, 0, 1920, 1040), QRect(0, 0, 1920, 1040)},  // a panel takes the bottom 40 px
        {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
        {QRect(1920, 0, 1366, 728), QRect(1920, 0, 1366, 728)},  // the second screen
        {QRect(0, 0, 800, 600), QRect(0, 0, 1000, 700)},
    };
    for (const D& d : durumlar) {
        const yerlesim::Pencere p = yerlesim::pencere(d.kullanilabilir, asgari);
        EXPECT_TRUE(p.buyut);
        EXPECT_EQ(p.geometri, d.beklenen) << d.kullanilabilir.width() << "x" << d.kullanilabilir.height();
    }
}

// A dialog's frame is moved back inside the screen by as little as it takes.
TEST(PencereYerlesimi, CerceveEkranaCekilir) {
    const QRect ekran(8, 8, 1008, 752);
    struct D {
        QRect cerceve;
        QPoint beklenen;
    };
    const D durumlar[] = {
        {QRect(100, 100, 400, 300), QPoint(100, 100)},   // inside: stays
        {QRect(0, 0, 400, 300), QPoint(8, 8)},           // the top-left corner
        {QRect(300, 600, 400, 300), QPoint(300, 460)},   // past the bottom
        {QRect(900, 100, 400, 300), QPoint(616, 100)},   // past the right edge
        {QRect(300, 200, 400, 900), QPoint(300, 8)},     // taller than the screen: its top stays in
    };
    for (const D& d : durumlar) EXPECT_EQ(yerlesim::icerde(d.cerceve, ekran), d.beklenen);
}
