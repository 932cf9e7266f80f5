// The kit's date picker: its bounds hold whatever the user does, and it answers without a nested
// event loop.
#include "kit/tarih_secici.h"
#include "tests/support/bulucu.h"
#include "tests/support/gorev.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// The allowed range for every test; the late bound falls mid-month, in March 2025, so the month
// arrows have a bound page to stop on.
const QDate enErken(2024, 1, 1);
const QDate enGec(2025, 3, 7);

// The calendar's day grid, found by its Qt object name; key clicks go to it. It returns null if no
// child has that name, and callers assert on that.
QAbstractItemView* gorunum(QCalendarWidget* takvim) {
    return takvim->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
}

// Polls until some TarihSecici exists and takes the first; `s` stays null if the wait ends without
// one, so each caller asserts it.
TarihSecici* aciktaki() {
    TarihSecici* s = nullptr;
    test::bekle([&] { return (s = bul::hepsi<TarihSecici>().value(0)) != nullptr; });
    return s;
}

}  // namespace

class TarihSeciciTest : public testing::Test {
protected:
    // The owner window must be shown and exposed before a test starts, so that dialogs parented to
    // it can take focus and key events.
    void SetUp() override {
        sahip = std::make_unique<QWidget>();
        sahip->resize(800, 600);
        sahip->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sahip.get()));
    }
    void TearDown() override {
        // Destroying the owner also destroys any picker still parented to it, before the next test
        // looks for open pickers.
        sahip.reset();
        test::olaylar(10);
    }
    std::unique_ptr<QWidget> sahip;
};

TEST_F(TarihSeciciTest, IlkTarihSinirlarIcineAlinir) {
    struct D {
        QDate ilk;
        QDate secili;
    };
    // Each case pairs a start date with the date expected: inside stays, 2023-12-31 rises to
    // enErken, 2025-03-08 drops to enGec, and a bound stays itself.
    const D durumlar[] = {{QDate(2025, 2, 1), QDate(2025, 2, 1)},
                          {QDate(2023, 12, 31), enErken},
                          {QDate(2025, 3, 8), enGec},
                          {enGec, enGec}};
    for (const D& d : durumlar) {
        TarihSecici s(d.ilk, enErken, enGec, sahip.get());
        EXPECT_EQ(s.takvim()->minimumDate(), enErken);
        EXPECT_EQ(s.takvim()->maximumDate(), enGec);
        EXPECT_EQ(s.secilen(), d.secili) << d.ilk.toString(Qt::ISODate).toStdString();
    }
}

// Keys and the month arrows move the selection and the page, but never past a bound.
TEST_F(TarihSeciciTest, KlavyeVeAyOklariSinirdaDurur) {
    // tarihSec returns a task while the dialog is still open, so the test drives the dialog and
    // only collects the result later with test::calistir.
    auto gorev = tarihSec(sahip.get(), enErken, enErken, enGec);
    TarihSecici* s = aciktaki();
    ASSERT_NE(s, nullptr);
    QAbstractItemView* v = gorunum(s->takvim());
    ASSERT_NE(v, nullptr);
    // Starting on the first allowed day, each of these keys would move earlier, so the selection
    // must stay put.
    for (Qt::Key tus : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home}) {
        QTest::keyClick(v, tus);
        EXPECT_EQ(s->secilen(), enErken) << tus;
    }
    // January 2024 is already the first page; going back must not show December 2023.
    bul::tikla(bul::dugme(QStringLiteral("Onceki ay"), s));
    EXPECT_EQ(s->takvim()->yearShown(), 2024);
    EXPECT_EQ(s->takvim()->monthShown(), 1);
    // One step inside moves.
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(s->secilen(), QDate(2024, 1, 2));

    s->takvim()->setSelectedDate(enGec);
    for (Qt::Key tus : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        QTest::keyClick(v, tus);
        EXPECT_EQ(s->secilen(), enGec) << tus;
    }
    // March 2025 holds the last allowed day, so the next-month arrow leaves the page on March.
    bul::tikla(bul::dugme(QStringLiteral("Sonraki ay"), s));
    EXPECT_EQ(s->takvim()->yearShown(), 2025);
    EXPECT_EQ(s->takvim()->monthShown(), 3);
    // A day outside can't be selected from code either.
    s->takvim()->setSelectedDate(QDate(2025, 3, 20));
    EXPECT_LE(s->secilen(), enGec);
    bul::tikla(bul::dugme(QStringLiteral("Iptal"), s));
    EXPECT_EQ(test::calistir(std::move(gorev)), std::nullopt);
}

TEST_F(TarihSeciciTest, TamamSeciliGunuVerirIptalHicbirSey) {
    {
        auto gorev = tarihSec(sahip.get(), enGec, enErken, enGec);
        TarihSecici* s = aciktaki();
        ASSERT_NE(s, nullptr);
        // The dialog opens modal over its owner, with a fixed title.
        EXPECT_EQ(s->windowTitle(), "Tarih Sec");
        EXPECT_TRUE(s->isModal());
        s->takvim()->setSelectedDate(QDate(2025, 2, 1));
        bul::tikla(bul::dugme(QStringLiteral("Tamam"), s));
        EXPECT_EQ(test::calistir(std::move(gorev)), QDate(2025, 2, 1));
    }
    {
        auto gorev = tarihSec(sahip.get(), enGec, enErken, enGec);
        TarihSecici* s = aciktaki();
        ASSERT_NE(s, nullptr);
        s->takvim()->setSelectedDate(QDate(2025, 2, 1));
        bul::tikla(bul::dugme(QStringLiteral("Iptal"), s));
        EXPECT_EQ(test::calistir(std::move(gorev)), std::nullopt);
    }
    {
        // Closed any other way: nothing.
        auto gorev = tarihSec(sahip.get(), enGec, enErken, enGec);
        TarihSecici* s = aciktaki();
        ASSERT_NE(s, nullptr);
        // Closing the window directly, with neither button, must end the task with no date.
        s->close();
        EXPECT_EQ(test::calistir(std::move(gorev)), std::nullopt);
    }
    // After all three pickers close, none may remain; each must be deleted, not only hidden.
    EXPECT_TRUE(test::bekle([] { return bul::hepsi<TarihSecici>().isEmpty(); }));
}

// Enter (or a double click) on a day picks it at once, and once.
TEST_F(TarihSeciciTest, GunuEtkinlestirmekSecer) {
    auto gorev = tarihSec(sahip.get(), QDate(2024, 6, 15), enErken, enGec);
    TarihSecici* s = aciktaki();
    ASSERT_NE(s, nullptr);
    QAbstractItemView* v = gorunum(s->takvim());
    ASSERT_NE(v, nullptr);
    // Right moves from 15 to 16 June, and Return on that day ends the task with it.
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(test::calistir(std::move(gorev)), QDate(2024, 6, 16));
}

TEST_F(TarihSeciciTest, SahibiGidinceHicbirSey) {
    auto gorev = tarihSec(sahip.get(), enGec, enErken, enGec);
    // The QPointer turns null once the dialog is deleted, which the last check relies on.
    QPointer<TarihSecici> s = aciktaki();
    ASSERT_TRUE(s);
    // Deleting the owner takes the open picker with it; the task must still finish, with no date.
    sahip.reset();
    EXPECT_EQ(test::calistir(std::move(gorev)), std::nullopt);
    EXPECT_TRUE(s.isNull());
}
