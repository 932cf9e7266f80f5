#pragma once

// The receipt layouts as pure functions: same inputs and time stamp, same bytes.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include "service/json.h"

namespace fis {

// What the till's device settings add to a customer receipt; with the defaults not a byte.
struct Secenekler {
    // Starts with ESC t 13 and encodes every text in PC857 instead of Latin-1.
    bool pc857 = false;
    // The drawer pulse after the last feed, before the cut.
    bool cekmece = false;
};

// Customer receipt. nullopt when `kalemler` is not a list of objects, or a line's `adet`,
// `fiyat` or present `kdv_orani` is not a number.
std::optional<QByteArray> musteriFisi(int genislik, const QString& isletme, const Json& kalemler, const QString& masa,
                                      const QString& odeme, double araToplam, double toplam, double iskonto,
                                      const QString& saat, Secenekler secenekler = {});

// Kitchen ticket; `pc857` as in Secenekler. nullopt when `kalemler` is not a list of objects.
std::optional<QByteArray> mutfakFisi(int genislik, const Json& kalemler, const QString& masa, const QString& saat,
                                     bool pc857 = false);

// The drawer pulse alone: what "Cekmeceyi ac" sends.
QByteArray cekmece();

// "dd.MM.yyyy HH:mm", the year written as it is.
QString saat(const QDateTime& an);

// The printer settings' test receipt: ESC @, "TORMELAN KASA\nTest Fisi\n", the local time to the
// millisecond ("2026-12-16 14:05:09.042"), three line feeds, GS V 0. Not a layout: no builder state.
QByteArray testFisi(const QDateTime& an);

}  // namespace fis
