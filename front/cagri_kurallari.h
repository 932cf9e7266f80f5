#pragma once

// Texts of the waiter calls and the rules of the update answer.
#include "service/json.h"

#include <QString>

namespace cagri {

// The guests ask for the bill ("hesap"); every other tip calls a waiter.
bool hesapMi(const Json& cagri);
// The calling table's name; "Masa" when absent.
QString baslik(const Json& cagri);
// "Hesap istiyor - 14:05" or "Garson cagiriyor - 14:05".
QString altYazi(const Json& cagri);
// The icon of the row: a receipt for the bill, a service bell otherwise.
const char* ikon(const Json& cagri);
// The floor's badge: "2 Cagri".
QString rozet(size_t adet);

}  // namespace cagri

namespace guncelleme {

// Mandatory only when zorunlu is the number 1 (the boolean true is optional).
bool zorunluMu(const Json& cevap);
// The origin followed by indirme_url, or by "/indir" when it is absent.
QString indirmeAdresi(const Json& cevap, const QString& origin);

}  // namespace guncelleme
