#pragma once

// Work too long for the UI thread (parsing a big answer, decoding a picture, measuring thousands
// of names), run on Qt's thread pool and awaited. The work must not throw and must touch no
// widget: it gets copies, never the screen's own objects.
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>
#include <QCoroTask>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

template <typename Is>
QCoro::Task<std::invoke_result_t<Is&>> arkadaCalistir(Is is) {
    using Sonuc = std::invoke_result_t<Is&>;
    // The result is handed over in a box of its own and moved out once the work is done: a
    // future's result is a copy, and copying an answer of a hundred thousand rows on the UI
    // thread costs what the worker saved.
    struct Kutu {
        std::optional<Sonuc> sonuc;
        QPromise<void> soz;
    };
    auto kutu = std::make_shared<Kutu>();
    QFuture<void> bitti = kutu->soz.future();
    kutu->soz.start();
    QThreadPool::globalInstance()->start([kutu, is = std::move(is)]() mutable {
        kutu->sonuc.emplace(is());
        kutu->soz.finish();
    });
    co_await bitti;
    co_return std::move(*kutu->sonuc);
}
