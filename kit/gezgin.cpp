/*
 * One global holds the active stack, and destroying that stack clears it.
 */
#include "kit/gezgin.h"

namespace {
Gezgin* etkin = nullptr;
}

Gezgin::~Gezgin() {
    if (etkin == this) etkin = nullptr;
}

Gezgin* Gezgin::ornek() {
    return etkin;
}

void Gezgin::etkinlestir() {
    etkin = this;
}
