#pragma once
// Reading and closing bills, shared by the floor, order and payment actions.
#include "demo/json.h"

#include <cstdint>
#include <optional>

namespace demo {

class Veritabani;

struct AdisyonDurumu {
    int64_t id = 0;
    std::optional<int64_t> masaId;
    bool acik = false;
    int64_t toplam = 0;         // kurus, every line
    int64_t odenmemis = 0;      // kurus, lines not yet paid
    int64_t kismiOdenen = 0;    // ten-thousandths: everything taken by partial payments
    int64_t serbestOdenen = 0;  // ten-thousandths: partial payments by amount, not tied to lines

    // What is still open, in ten-thousandths: the unpaid lines less what was paid by amount.
    int64_t acikTutar() const;
};

namespace adisyon {

// The open bill of a table, if any.
std::optional<int64_t> acikAdisyonu(Veritabani& db, int64_t masaId);
// Refuses "Adisyon bulunamadi" for an unknown id and "Adisyon kapali" for a settled one.
AdisyonDurumu acikOlani(Veritabani& db, int64_t adisyonId);
AdisyonDurumu oku(Veritabani& db, int64_t adisyonId);
// The bill lines as the till reads them, oldest first.
Json kalemler(Veritabani& db, int64_t adisyonId);
// Settles a bill with the payment that closes it: every line paid (by that payment, where no earlier
// one paid it), the bill closed, the table's waiting "hesap" calls answered.
void kapat(Veritabani& db, int64_t adisyonId, int64_t kullaniciId, int64_t odemeId);
// Refuses "Masa bulunamadi" for an unknown table.
void masaGerekli(Veritabani& db, int64_t masaId);

}  // namespace adisyon
}  // namespace demo
