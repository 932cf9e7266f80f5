#pragma once

// Waiting on Qt objects from coroutines without outliving them: every wait also
// ends when the object it waits on is destroyed, so a coroutine never hangs on a
// closed screen or dialog. Resumption is queued to the event loop, never run from
// inside the emitting (or destroying) code.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>

namespace bekleme {

namespace detail {

class OlayBekleyici {
public:
    using Baglayici = std::function<QMetaObject::Connection(std::function<void()>)>;
    OlayBekleyici(QObject* nesne, Baglayici baglayici) : m_nesne(nesne), m_baglayici(std::move(baglayici)) {}

    bool await_ready() const noexcept { return m_nesne.isNull(); }
    void await_suspend(std::coroutine_handle<> devam) {
        auto bitir = [this, devam](bool sinyal) {
            if (m_bitti) return;
            m_bitti = true;
            m_sinyal = sinyal;
            QObject::disconnect(m_sinyalBag);
            QObject::disconnect(m_yokBag);
            QMetaObject::invokeMethod(
                qApp, [devam] { devam.resume(); }, Qt::QueuedConnection);
        };
        m_sinyalBag = m_baglayici([bitir] { bitir(true); });
        m_yokBag = QObject::connect(m_nesne.data(), &QObject::destroyed, qApp, [bitir] { bitir(false); });
    }
    bool await_resume() const noexcept { return m_sinyal; }

private:
    QPointer<QObject> m_nesne;
    Baglayici m_baglayici;
    QMetaObject::Connection m_sinyalBag, m_yokBag;
    bool m_bitti = false;
    bool m_sinyal = false;
};

}  // namespace detail

// Waits for the signal; true when it came, false when the object was (or is) gone.
template <typename T, typename Sinyal>
detail::OlayBekleyici sinyal(T* nesne, Sinyal sinyal) {
    return detail::OlayBekleyici(nesne, [nesne, sinyal](std::function<void()> geldi) {
        return QObject::connect(nesne, sinyal, nesne, [geldi](auto&&...) { geldi(); });
    });
}

// Waits for the object to be destroyed (a closed screen).
inline detail::OlayBekleyici yokOlus(QObject* nesne) {
    return detail::OlayBekleyici(nesne, [](std::function<void()>) { return QMetaObject::Connection(); });
}

// Waits the given time; false when the context object went away first.
inline QCoro::Task<bool> sure(QObject* baglam, std::chrono::milliseconds ms) {
    if (!baglam) co_return false;
    auto* zamanlayici = new QTimer(baglam);
    zamanlayici->setSingleShot(true);
    zamanlayici->start(ms);
    QPointer<QTimer> z(zamanlayici);
    const bool doldu = co_await sinyal(zamanlayici, &QTimer::timeout);
    if (z) z->deleteLater();
    co_return doldu;
}

// Runs an action the user may see fail silently: a request that can't be completed
// ends it without a message, as if nothing had been pressed.
QCoro::Task<> sessiz(QCoro::Task<> eylem);

}  // namespace bekleme
