// The on/off switch: its state reads from the knob's place, not only from its colour.
#include "kit/anahtar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QTest>

namespace {

// Whether the knob (white) stands at the left or the right end of the track.
QString dugmeYeri(Anahtar& a) {
    const QImage resim = a.grab().toImage();
    const int y = resim.height() / 2;
    const bool solBeyaz = resim.pixelColor(Anahtar::izBoyu / 2, y) == Qt::white;
    const bool sagBeyaz = resim.pixelColor(Anahtar::izEni - Anahtar::izBoyu / 2, y) == Qt::white;
    if (solBeyaz && !sagBeyaz) return "sol";
    if (sagBeyaz && !solBeyaz) return "sag";
    return "belirsiz";
}

}  // namespace

TEST(Anahtar, DugmeAcikkenSagdaKapalikenSolda) {
    Anahtar a(QStringLiteral("Mutfak fisi otomatik"));
    a.resize(a.sizeHint());
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(dugmeYeri(a), "sol");
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(a.width() - 4, a.height() / 2));  // on the label too
    EXPECT_TRUE(a.isChecked());
    EXPECT_EQ(dugmeYeri(a), "sag");
    // Disabled, the knob still tells the state.
    a.setEnabled(false);
    EXPECT_EQ(dugmeYeri(a), "sag");
}

TEST(Anahtar, ErisimdeIsaretKutusuVeDurum) {
    Anahtar a(QStringLiteral("Musteri fisi otomatik"));
    a.setChecked(true);
    QAccessibleInterface* e = QAccessible::queryAccessibleInterface(&a);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->role(), QAccessible::CheckBox);
    EXPECT_EQ(e->text(QAccessible::Name), "Musteri fisi otomatik");
    EXPECT_TRUE(e->state().checked);
}
