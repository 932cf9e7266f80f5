// Work awaited from the thread pool: its result reaches the caller moved, never copied (a copy
// of an answer of a hundred thousand rows would cost the UI thread what the worker saved), and
// the work runs off the calling thread.
#include "service/arka_plan.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QThread>

#include <memory>

namespace {
struct Sayac {
    static inline int kopya = 0;
    Qt::HANDLE is = nullptr;
    Sayac() = default;
    Sayac(const Sayac& o) : is(o.is) { ++kopya; }
    Sayac(Sayac&&) = default;
    Sayac& operator=(const Sayac& o) {
        is = o.is;
        ++kopya;
        return *this;
    }
    Sayac& operator=(Sayac&&) = default;
};
}  // namespace

TEST(ArkaPlan, SonucTasinirKopyalanmaz) {
    Sayac::kopya = 0;
    auto is = [] {
        Sayac s;
        s.is = QThread::currentThreadId();
        return s;
    };
    const Sayac sonuc = QCoro::waitFor(arkadaCalistir(std::move(is)));
    EXPECT_EQ(Sayac::kopya, 0);
    EXPECT_NE(sonuc.is, nullptr);
    EXPECT_NE(sonuc.is, QThread::currentThreadId());

    // A result that can only be moved comes through too.
    auto tek = [] { return std::make_unique<int>(7); };
    const std::unique_ptr<int> deger = QCoro::waitFor(arkadaCalistir(std::move(tek)));
    ASSERT_NE(deger, nullptr);
    EXPECT_EQ(*deger, 7);
}
