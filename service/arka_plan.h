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
#include <type_traits>
#include <utility>

template <typename Is>
QCoro::Task<std::invoke_result_t<Is&>> arkadaCalistir(Is is) {
    using Sonuc = std::invoke_result_t<Is&>;
    auto soz = std::make_shared<QPromise<Sonuc>>();
    QFuture<Sonuc> gelecek = soz->future();
    soz->start();
    QThreadPool::globalInstance()->start([soz, is = std::move(is)]() mutable {
        soz->addResult(is());
        soz->finish();
    });
    co_return co_await gelecek;
}
