#pragma once

// Runs a coroutine to its end from a test, processing events meanwhile, and hands
// back its value or rethrows its exception.
#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>

#include <exception>
#include <optional>

namespace test {

void zamanAsimi(const char* ne);  // fails the test hard: a coroutine that never ends

// One turn of the event loop as the program's running loop would take it, deferred
// deletions included (processEvents alone leaves those to a loop that tests don't run).
inline void tur(int ms = 20) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A task whose value the test does not need, as a task of nothing (for tables of requests).
template <typename T>
QCoro::Task<> yoksay(QCoro::Task<T> t) {
    co_await std::move(t);
}

template <typename T>
T calistir(QCoro::Task<T> gorev, int sinirMs = 30000) {
    std::optional<T> deger;
    std::exception_ptr hata;
    bool bitti = false;
    auto sarici = [](QCoro::Task<T> g, std::optional<T>& d, std::exception_ptr& h, bool& b) -> QCoro::Task<> {
        try {
            d.emplace(co_await std::move(g));
        } catch (...) {
            h = std::current_exception();
        }
        b = true;
    };
    auto t = sarici(std::move(gorev), deger, hata, bitti);
    QDeadlineTimer son(sinirMs);
    while (!bitti) {
        if (son.hasExpired()) zamanAsimi("task");
        tur();
    }
    if (hata) std::rethrow_exception(hata);
    return std::move(*deger);
}

inline void calistir(QCoro::Task<> gorev, int sinirMs = 30000) {
    std::exception_ptr hata;
    bool bitti = false;
    auto sarici = [](QCoro::Task<> g, std::exception_ptr& h, bool& b) -> QCoro::Task<> {
        try {
            co_await std::move(g);
        } catch (...) {
            h = std::current_exception();
        }
        b = true;
    };
    auto t = sarici(std::move(gorev), hata, bitti);
    QDeadlineTimer son(sinirMs);
    while (!bitti) {
        if (son.hasExpired()) zamanAsimi("task");
        tur();
    }
    if (hata) std::rethrow_exception(hata);
}

// Processes events until the condition holds or the limit passes; returns the condition.
template <typename F>
bool bekle(F kosul, int sinirMs = 10000) {
    QDeadlineTimer son(sinirMs);
    while (!kosul()) {
        if (son.hasExpired()) return kosul();
        tur(10);
    }
    return true;
}

// Processes events for a while (lets pending answers and redraws land).
void olaylar(int ms = 50);

}  // namespace test
