#pragma once

// What a settlement dialog knows of the bill it settles and may do to the screen showing it:
// values and callbacks, never that screen itself.
#include "service/json.h"

#include <QString>

#include <QCoroTask>

#include <functional>

struct AdisyonBaglami {
    qint64 masaId = 0;
    QString masaAdi;
    // Taken from the bill by amount before (equal shares): the service deducts it from the payment.
    double oncedenOdenen = 0;
    // Whether the bill is still shown; the steps after a wait end silently once it isn't.
    std::function<bool()> ekranda;
    // Reload the floor and the bill; reload and deselect (the bill is settled or gone).
    std::function<QCoro::Task<>()> yenile;
    std::function<void()> kapat;
    // Open the split chooser for the open part of the bill.
    std::function<void(qint64 adisyonId, Json odenmemisler, double araToplam)> bol;
    // After a part paid by items: carry on with the lines the reloaded bill still holds.
    std::function<void(qint64 adisyonId, Json kalemler)> kalanlarlaDevam;

    bool gosteriliyor() const { return ekranda && ekranda(); }

    // A payment request that failed on the way (a connection reset after it left): the service
    // may or may not have taken it, and nothing in the protocol makes a second request count
    // once only. The cashier is told to check, and the bill is reloaded while still shown, so the
    // next tap is made on what the service holds. Nothing is sent again.
    QCoro::Task<> odemeBelirsiz() const;
    // The service refused an action on the bill: its message in red; when the refusal says the bill
    // changed at another till meanwhile (settled, moved, merged, new lines), the bill is reloaded
    // while still shown, so the cashier sees what it holds now.
    QCoro::Task<> reddedildi(Json cevap) const;
};

// The customer receipt of money taken, when automatic customer receipts are on and a printer is
// chosen; a cash payment opens the drawer. Its result is not reported: the payment stands.
QCoro::Task<> otomatikMusteriFisi(QString masaAdi, Json kalemler, QString tip, double araToplam, double net,
                                  double iskonto);

// What the cashier reads then (red).
inline constexpr const char* odemeBelirsizMetni = "Baglanti hatasi: odeme durumunu kontrol edin";
