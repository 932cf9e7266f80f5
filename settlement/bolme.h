#pragma once

// Figures of bill splitting.
#include "service/json.h"

#include <optional>
#include <vector>

namespace bolme {

// The share per person, not rounded: it goes to the service as it is.
double pay(double araToplam, int kisi);

// The kurus the service records for the next equal share. The service keeps the running sum of the
// shares in ten-thousandths of a lira and records each share as the step of that sum rounded to the
// kurus, so 100.00 among 3 is taken as 33.33, 33.34 and 33.33 and the parts add up to the bill.
// `alinanOnbinde`: the ten-thousandths this split has taken so far (the sum starts from whole kurus);
// `kalanKurus`: what the service last said is still open, once it has said so.
qint64 siradakiPayKurus(double pay, qint64 alinanOnbinde, std::optional<qint64> kalanKurus);
// A share as the service counts it: ten-thousandths of a lira.
qint64 onbinde(double lira);
// The lines whose id is selected, in the bill's order.
Json seciliKalemler(const Json& kalemler, const std::vector<qint64>& secili);
// The sum of the lines whose id is selected.
double seciliToplam(const Json& kalemler, const std::vector<qint64>& secili);
// Whether any of the lines is still unpaid.
bool odenmemisVar(const Json& kalemler);

}  // namespace bolme
