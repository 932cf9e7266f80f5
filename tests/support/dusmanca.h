#pragma once

// Hostile answers for the fake service: nesting far deeper than any record, and texts of any
// size. Built as bytes, never as a Json value (which a deep nesting would overflow).
#include "tests/support/sahte_servis.h"

#include <QByteArray>

namespace dusman {

// `derinlik` arrays nested in one another: "[[[...]]]".
inline QByteArray derinDizi(int derinlik) {
    return QByteArray(derinlik, '[') + QByteArray(derinlik, ']');
}
// A JSON text of `harf` letters, quotes included.
inline QByteArray uzunMetin(qsizetype harf) {
    return '"' + QByteArray(harf, 'a') + '"';
}
// An answer with exactly this body.
inline SahteServis::Cevap cevap(const QByteArray& govde) {
    SahteServis::Cevap c;
    c.govde = govde;
    return c;
}

}  // namespace dusman
