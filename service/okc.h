#pragma once

// The fiscal hand-off decision and its diagnostic line, over the user record's
// fiscal device settings.
#include "service/json.h"

#include <QString>

namespace okc {

// The device settings object, or nullptr when there is none.
const Json* ayarlar(const Json* kullanici);
bool aktif(const Json* ayar);
QString fisModu(const Json* ayar);
// Whether a payment of this type calls for a fiscal receipt.
bool maliFisGerekir(const Json* ayar, const QString& tip);
// "[OKC] Mali fis hazir (protokol bekliyor): tip=... tutar=150.0 ip=... port=..."
QString satir(const Json* ayar, const QString& tip, double tutar);

}  // namespace okc
