/*
 * Filters the tile table by a permission predicate and keeps table order. The two gorunenler
 * overloads differ only in whether they ask a given user record through yetki::var or the session
 * through Api::yetki.
 */
#include "management/yonetim_kutulari.h"

#include "service/api.h"
#include "service/yetki.h"

#include <algorithm>
#include <cmath>

namespace yonetim {

std::vector<Kutu> suz(const std::function<bool(const QString&)>& yetkiVar) {
    std::vector<Kutu> sonuc;
    for (const Kutu& k : kutular)
        if (yetkiVar(QString::fromLatin1(k.anahtar))) sonuc.push_back(k);
    return sonuc;
}

std::vector<Kutu> gorunenler(const Json* kullanici) {
    return suz([kullanici](const QString& anahtar) { return yetki::var(kullanici, anahtar); });
}

std::vector<Kutu> gorunenler() {
    return suz([](const QString& anahtar) { return Api::yetki(anahtar); });
}

}  // namespace yonetim
