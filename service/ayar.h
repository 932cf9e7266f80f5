#pragma once

// Device settings of this till, loaded once at start and changed only by the
// printer settings dialog. Screens read them at the moment they print.
#include <QString>

#include <QCoroTask>

#include <optional>

class Ayar {
public:
    static inline std::optional<QString> yazici;  // printer queue; absent = none chosen
    static inline int genislik = 80;              // paper width in millimetres
    static inline bool otoMutfak = true;          // kitchen ticket after an order
    static inline bool otoMusteri = true;         // customer receipt after a payment
    // Off by default, so a till that never turns them on sends the same bytes as before.
    static inline bool paraCekmecesi = false;   // a cash payment's receipt opens the drawer
    static inline bool turkceKarakter = false;  // receipts select PC857 and print Turkish letters

    static QCoro::Task<> yukle();
    // Writes in this order: yazici (only when present), genislik, otoMutfak, otoMusteri,
    // paraCekmecesi, turkceKarakter.
    static QCoro::Task<> kaydet();
};
