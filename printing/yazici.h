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
    // Queue names in the spooler's order; every failure gives the empty list.
    static QCoro::Task<QStringList> yazicilar();
    // True when the spooler accepted the whole stream as a RAW document of the queue. Never throws.
    static QCoro::Task<bool> rawGonder(QString kuyruk, QByteArray baytlar);
    // Both layouts build the whole stream, then send it once; false when it can't be built.
    static QCoro::Task<bool> musteriFisi(QString yazici, int genislik, QString isletme, Json kalemler, QString masa,
                                         QString odeme, double araToplam, double toplam, double iskonto = 0);
    static QCoro::Task<bool> mutfakFisi(QString yazici, int genislik, Json kalemler, QString masa);
    // "dd.MM.yyyy HH:mm" of the receipts' clock.
    static QString _saat();
    // The receipts' clock: the local time; tests put a fixed moment here so a receipt's bytes
    // can be compared whole.
    static inline std::function<QDateTime()> _simdi = [] { return QDateTime::currentDateTime(); };
};
