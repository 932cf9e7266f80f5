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
// Refuses "Adisyon bulunamadi" for an unknown id, "Adisyon kapali" for a settled one and "Adisyon
// baska masayla birlestirildi" for one merged into another bill.
AdisyonDurumu acikOlani(Veritabani& db, int64_t adisyonId);
// The bill a till last saw on a table (none: the table was free) must still be the table's open
// bill, so that an action never lands on a bill another till has meanwhile settled, merged or moved:
// refuses as acikOlani does, "Adisyon baska masaya tasindi" when it is open on another table and
// "Masada yeni adisyon acildi" when the table has a bill the till did not see.
void gorulenGerekli(Veritabani& db, int64_t masaId, std::optional<int64_t> gorulen);
// Refuses (409) an action on a bill that changed since the till loaded it; the answer carries
// `adisyon_degisti` true beside the message.
[[noreturn]] void degisti(const char* hata);
// The same for a request body's `adisyon_id` (null: the table was free); a body without the key is
// not checked, as before tills named the bill.
void gorulenVarsaGerekli(Veritabani& db, int64_t masaId, const Json& govde);
// The same for the target of a move or merge and the body's `hedef_adisyon_id`: the bill the till
// showed on the target (null: it showed the target free). The refusals name the target's bill.
void hedefGorulenVarsaGerekli(Veritabani& db, int64_t masaId, const Json& govde);
// The name of the table a bill stands on now (moves take a bill to another table); null when none.
Json masaAdi(Veritabani& db, int64_t adisyonId);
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
