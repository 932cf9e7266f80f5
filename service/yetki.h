#pragma once

// The one permission rule of the till, over the session user record, and the
// vocabulary of roles.
#include "service/json.h"

#include <QString>
#include <QStringList>

#include <array>

namespace yetki {

// The record's rol ("" when there is no record or no rol).
QString rol(const Json* kullanici);
// The record's yetkiler (empty when there is no record or no list).
QStringList yetkiler(const Json* kullanici);
// "sahip" holds every permission; otherwise the key must be in yetkiler. Exact, case-sensitive.
bool var(const Json* kullanici, const QString& anahtar);
// The record lists what the account may do and the key is not among it (a record without a list
// says nothing either way): the till shows such an account no tables, for example the kitchen's.
bool acikcaYok(const Json* kullanici, const QString& anahtar);

struct Rol {
    const char* anahtar;
    const char* etiket;
};
inline constexpr std::array<Rol, 6> roller{{{"sahip", "Sahip"},
                                            {"yonetici", "Yonetici"},
                                            {"sef", "Sef"},
                                            {"kasiyer", "Kasiyer"},
                                            {"garson", "Garson"},
                                            {"mutfak", "Mutfak"}}};
// The label of a role key; an unknown key is shown as itself.
QString rolEtiketi(const QString& anahtar);
// The permissions a role is given when it is picked on the staff screen, in the order they enter
// the set. "sahip" holds every permission and has none, like a role the till doesn't know.
QStringList hazirYetkiler(const QString& rol);

}  // namespace yetki
