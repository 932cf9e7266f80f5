#pragma once

// The network half of the HTTP transport lives in a module of its own (tormelan-ag, next to the
// program). Qt's network library and what it pulls in (Kerberos, proxy lookup, their crypto) is
// loaded with the first request instead of at start-up, so the login screen doesn't wait for it.
// The module knows nothing of the rest of the till: it reports how an exchange ended and the
// transport in the core turns that into an answer or a ServisHatasi.
#include "service/http_istemci.h"

#include <QString>

#include <QCoroTask>

namespace http {

struct HamYanit {
    enum class Son { Geldi, Kesildi, SureDoldu, CokBuyuk };
    Son son = Son::Kesildi;
    HttpYanit yanit;  // with Geldi
    QString hata;     // with Kesildi: why the exchange failed
    bool cevapGeldi = false;  // the service answered (also when that answer was too large)
};

struct Modul {
    int surum;
    // vekilsiz: the host is this computer; no proxy is asked.
    QCoro::Task<HamYanit> (*gonder)(HttpIstek istek, bool vekilsiz);
    // Extra CA certificates from a PEM file (an empty path clears them); returns how many were read.
    qsizetype (*ekSertifikalar)(const QString& pemDosyasi);
};

// Raised whenever the table or what crosses it changes: a module from another build is refused.
inline constexpr int modulSurumu = 1;

}  // namespace http

// The module's one exported symbol.
extern "C" const http::Modul* tormelan_ag_modulu();
