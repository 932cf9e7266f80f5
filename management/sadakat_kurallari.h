#pragma once

// Rules of the loyalty settings screen: the switches and field texts a stored record shows, and
// the record the fields save as.
#include "service/json.h"

#include <QString>

#include <optional>

namespace sadakat {

// What the screen holds: two switches and four texts.
struct Alanlar {
    bool puanAktif = false;
    QString puanOran;
    QString puanDeger;
    bool damgaAktif = false;
    QString damgaHedef;
    QString damgaOdul;
};

// A switch is on when its value is the number 1; numbers are shown as the service sent them
// (2, 2.5), and a missing value by its default (1, 1, 10, "1 Ucretsiz Icecek").
Alanlar alanlar(const Json& ayar);
// The record to save, in its key order: the switches as 1 or 0, the rates as reals (a decimal
// comma too; 1 when left empty), the target as an integer (10 when left empty), the reward trimmed.
Json kayit(const Alanlar& a);
// A filled number field that is not a number is refused, not replaced by its default: what the
// screen says for the first such field, or nothing.
std::optional<QString> okunamayan(const Alanlar& a);

}  // namespace sadakat
