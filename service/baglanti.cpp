/*
 * Holds the single reachability flag and the pauses of polling loops: yoklamaAraligi derives a
 * pause, and bekle waits it, cutting it short when Baglanti reports the service reachable again.
 */
#include "service/baglanti.h"

#include "service/bekleme.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

Baglanti& Baglanti::ornek() {
    static Baglanti b;
    return b;
}

void Baglanti::bildir(bool cevapGeldi) {
    // Only a change is announced: a request costs one comparison.
    if (cevapGeldi == m_ulasilabilir) return;
    m_ulasilabilir = cevapGeldi;
    Q_EMIT degisti(m_ulasilabilir);
}

namespace baglanti {

// Doubles once for each outage until the ceiling is reached. For example, 5 s with three outages
// gives 40 s, and with four gives 80 s, capped at 60 s.
std::chrono::milliseconds yoklamaAraligi(std::chrono::milliseconds aralik, int ardisikKesinti,
                                         std::chrono::milliseconds azami) {
    if (ardisikKesinti <= 0 || aralik >= azami) return aralik;
    std::chrono::milliseconds sonuc = aralik;
    for (int i = 0; i < ardisikKesinti && sonuc < azami; ++i) sonuc *= 2;
    return std::min(sonuc, azami);
}

QCoro::Task<bool> bekle(QObject* baglam, std::chrono::milliseconds sure, std::chrono::milliseconds aralik) {
    if (!baglam) co_return false;
    auto* zamanlayici = new QTimer(baglam);
    zamanlayici->setSingleShot(true);
    zamanlayici->start(sure);
    if (sure > aralik)
        QObject::connect(&Baglanti::ornek(), &Baglanti::degisti, zamanlayici, [zamanlayici, aralik](bool ulasilabilir) {
            // Only a pause with more than one interval left is cut, by restarting the timer at the
            // loop's own interval.
            if (ulasilabilir && zamanlayici->remainingTimeAsDuration() > aralik) zamanlayici->start(aralik);
        });
    QPointer<QTimer> z(zamanlayici);
    const bool doldu = co_await bekleme::sinyal(zamanlayici, &QTimer::timeout);
    // The timer is a child of baglam and may already have been deleted with it.
    if (z) z->deleteLater();
    co_return doldu;
}

}  // namespace baglanti
