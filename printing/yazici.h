#pragma once

// The printing module: listing printer queues, the raw transport, and the two receipt layouts.
#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "service/json.h"

class Yazici {
public:
    // The receipt printer on the screen: a printer choice that is no spooler queue. Sends to it
    // show the receipt in a window, as paper of the given width would carry it.
    static inline const QString EKRAN = QStringLiteral("Ekran (onizleme)");

    // Queue names in the spooler's order; every failure gives the empty list.
    static QCoro::Task<QStringList> yazicilar();
    // True when the spooler accepted the whole stream as a RAW document of the queue. Never throws.
    // EKRAN goes to the screen at the paper width of the device settings.
    static QCoro::Task<bool> rawGonder(QString kuyruk, QByteArray baytlar);
    // The same, with the paper width the screen shows EKRAN's receipt on.
    static QCoro::Task<bool> rawGonder(QString kuyruk, QByteArray baytlar, int genislik);
    // Both layouts build the whole stream, then send it once; false when it can't be built. They
    // read the device settings' code page; `nakit` (a cash payment) opens a drawer the till has.
    static QCoro::Task<bool> musteriFisi(QString yazici, int genislik, QString isletme, Json kalemler, QString masa,
                                         QString odeme, double araToplam, double toplam, double iskonto = 0,
                                         bool nakit = false);
    static QCoro::Task<bool> mutfakFisi(QString yazici, int genislik, Json kalemler, QString masa);
    // "dd.MM.yyyy HH:mm" of the receipts' clock.
    static QString _saat();
    // The receipts' clock: the local time; tests put a fixed moment here so a receipt's bytes
    // can be compared whole.
    static inline std::function<QDateTime()> _simdi = [] { return QDateTime::currentDateTime(); };
    // The window of the on-screen printer (bytes, paper width in mm): true once it shows them.
    // The till's window sets it; without it EKRAN prints nothing and gives false.
    static inline std::function<bool(const QByteArray&, int)> _ekran;
};
