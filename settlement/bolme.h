#pragma once

// Figures of bill splitting.
#include "service/json.h"

#include <vector>

namespace bolme {

// The share per person, not rounded: it goes to the service as it is.
double pay(double araToplam, int kisi);
// The sum of the lines whose id is selected.
double seciliToplam(const Json& kalemler, const std::vector<qint64>& secili);
// Whether any of the lines is still unpaid.
bool odenmemisVar(const Json& kalemler);

}  // namespace bolme
