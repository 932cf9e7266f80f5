// The house look of text fields and tooltips, given to each of them by the application's style
// rather than by a style sheet every widget would have to match: drawn, not read back.
#include "kit/renk.h"
#include "kit/tema.h"
#include "tests/support/gorev.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The colour at the middle of a widget's left edge, a pixel in.
QColor solKenar(QWidget* w, int iceri = 0) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(iceri, resim.height() / 2);
}
}  // namespace

TEST(Tema, MetinAlaniCerceveliVeOdaktaRenkli) {
    QWidget pencere;
    auto* duzen = new QVBoxLayout(&pencere);
    auto* alan = new QLineEdit(&pencere);
    auto* diger = new QLineEdit(&pencere);
    duzen->addWidget(alan);
    duzen->addWidget(diger);
    pencere.show();
    diger->setFocus();
    ASSERT_TRUE(test::bekle([&] { return diger->hasFocus(); }));
    // A grey 1 px frame with room inside (padding 8 px all round) on a white field.
    EXPECT_EQ(solKenar(alan), QColor(0xBD, 0xBD, 0xBD));
    EXPECT_EQ(solKenar(alan, 4), QColor(Qt::white));
    EXPECT_GE(alan->sizeHint().height(), 2 * 8 + alan->fontMetrics().height());
    // Focused: 2 px in the primary colour.
    alan->setFocus();
    ASSERT_TRUE(test::bekle([&] { return alan->hasFocus(); }));
    EXPECT_EQ(solKenar(alan), tema::renk(renk::birincil));
    EXPECT_EQ(solKenar(alan, 1), tema::renk(renk::birincil));
    // A password shows dots.
    alan->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(alan->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, alan), 8226);
}

TEST(Tema, IpucuKoyuGriUzerindeBeyaz) {
    QWidget pencere;
    pencere.resize(200, 100);
    pencere.show();
    QToolTip::showText(pencere.mapToGlobal(QPoint(20, 20)), QStringLiteral("Masa Sil"), &pencere);
    QLabel* ipucu = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) ipucu = qobject_cast<QLabel*>(w);
        return ipucu != nullptr;
    }));
    const QImage resim = ipucu->grab().toImage();
    EXPECT_EQ(resim.pixelColor(1, 1), QColor(0x61, 0x61, 0x61));
    // The text is drawn in white: some pixel of the middle line is lighter than the background.
    bool beyazVar = false;
    for (int x = 0; x < resim.width(); ++x) beyazVar |= resim.pixelColor(x, resim.height() / 2).lightness() > 200;
    EXPECT_TRUE(beyazVar);
    QToolTip::hideText();
}
