// The kit's icons: every name it knows draws that icon of the shipped font, and a name it
// doesn't know is caught (it would draw nothing: a blank spot that still takes taps).
#include "kit/ikon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>

namespace {

// Text in the icon font as drawn: a glyph, or a name the font turns into its icon (ligature).
QImage ciz(const QString& metin) {
    QImage resim(48, 48, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    QPainter boya(&resim);
    boya.setFont(ikon::yazi(40));
    boya.setPen(Qt::black);
    boya.drawText(resim.rect(), Qt::AlignCenter, metin);
    return resim;
}

// Pixels whose coverage differs by more than a quarter.
int farkliPiksel(const QImage& a, const QImage& b) {
    int fark = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) fark += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64;
    return fark;
}

bool bos(const QImage& resim) {
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) != 0) return false;
    return true;
}

}  // namespace

TEST(Ikon, HerAdYazidakiSimgesiniCizer) {
    const auto tablo = ikon::tablo();
    ASSERT_FALSE(tablo.isEmpty());
    for (qsizetype i = 0; i < tablo.size(); ++i) {
        const auto& [ad, nokta] = tablo[i];
        const QByteArray adi = ad.toLatin1();
        // Looked up by halves: the table must stay in strcmp order.
        if (i > 0) {
            EXPECT_LT(std::strcmp(tablo[i - 1].first.toLatin1().constData(), adi.constData()), 0) << adi.data();
        }
        const QImage glif = ciz(QString::fromUcs4(&nokta, 1));
        EXPECT_FALSE(bos(glif)) << adi.data();
        // The font draws the icon's name as the icon itself: the code point is that icon's.
        EXPECT_EQ(glif, ciz(ad)) << adi.data();
        EXPECT_EQ(ikon::glif(adi.constData()), QString::fromUcs4(&nokta, 1));
        // The icons the screens show come from the shipped file itself: the same shape, in the same place.
        QImage simge(48, 48, QImage::Format_ARGB32);
        simge.fill(Qt::transparent);
        QPainter(&simge).drawPixmap(4, 4, ikon::resim(adi.constData(), Qt::black, 40));
        EXPECT_LT(farkliPiksel(simge, glif), 48 * 48 / 50) << adi.data();
    }
    for (const char* ad : {"create_new_folder", "visibility", "visibility_off"})
        EXPECT_FALSE(ikon::glif(ad).isEmpty()) << ad;
    EXPECT_TRUE(ikon::eksikAdlar().isEmpty()) << ikon::eksikAdlar().join(u',').toStdString();
}

TEST(Ikon, BilinmeyenAdYakalanir) {
    ikon::eksikAdlariUnut();
    EXPECT_TRUE(ikon::glif("boyle_bir_simge_yok").isEmpty());
    EXPECT_TRUE(bos(ikon::resim("boyle_bir_simge_yok", Qt::black, 24).toImage()));
    EXPECT_EQ(ikon::eksikAdlar(), QStringList{"boyle_bir_simge_yok"});
    ikon::eksikAdlariUnut();
}
