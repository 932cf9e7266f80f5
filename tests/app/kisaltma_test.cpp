// Bounding outside texts before they reach a label.
#include "kit/kisaltma.h"

#include <gtest/gtest.h>

namespace {

const QString uc(QChar(0x2026));

}  // namespace

TEST(Kisaltma, KarakterVeSatirSinirlari) {
    struct D {
        QString metin;
        qsizetype karakter;
        qsizetype satir;
        QString beklenen;
    };
    const D durumlar[] = {
        {"", 5, 1, ""},
        {"Masa 1", 6, 1, "Masa 1"},
        {"Masa 12", 6, 1, "Masa " + uc},
        {"a\nb\nc", 10, 3, "a\nb\nc"},
        {"a\nb\nc", 10, 2, "a\nb" + uc},
        {"Cadde 1\nKat 2", 100, 1, "Cadde 1" + uc},
        {"abcdef\nx", 4, 5, "abc" + uc},
        {"abcd\nx", 4, 1, "abc" + uc},
        // A surrogate pair is kept whole or left out whole.
        {"ab" + QString::fromUtf16(u"\U0001F600") + "cd", 4, 1, "ab" + uc},
        {"ab" + QString::fromUtf16(u"\U0001F600") + "cd", 5, 1, "ab" + QString::fromUtf16(u"\U0001F600") + uc},
    };
    for (const D& d : durumlar)
        EXPECT_EQ(kisalt::metin(d.metin, d.karakter, d.satir), d.beklenen) << d.metin.toStdString();
}

TEST(Kisaltma, AdlarVeMesajlar) {
    // The reference service's longest name, with what a screen writes around it, stays whole.
    const QString ad = "2x " + QString(100, 'a') + " (Buyuk)";
    EXPECT_EQ(kisalt::satir(ad), ad);
    const QString dev(5'000'000, 'a');
    EXPECT_EQ(kisalt::satir(dev), QString(kisalt::satirKarakteri - 1, 'a') + uc);
    EXPECT_EQ(kisalt::paragraf(dev).size(), kisalt::paragrafKarakteri);
    EXPECT_EQ(kisalt::sayfa(dev).size(), kisalt::sayfaKarakteri);
    QString satirlar;
    for (int i = 0; i < 100000; ++i) satirlar += "x\n";
    EXPECT_EQ(kisalt::paragraf(satirlar).count('\n'), kisalt::paragrafSatiri - 1);
    EXPECT_EQ(kisalt::sayfa(satirlar).count('\n'), kisalt::sayfaSatiri - 1);
}
