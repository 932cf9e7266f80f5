/*
 * Answers permission questions over the session user record, which may be null. A null record has
 * no role and no permissions, so var is false for it. The role table supplies labels and the
 * preset permission lists for each role.
 */
#include "service/yetki.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace yetki {

QString rol(const Json* kullanici) {
    if (!kullanici) return {};
    return json::metin(*kullanici, "rol");
}

QStringList yetkiler(const Json* kullanici) {
    if (!kullanici) return {};
    return json::metinler(*kullanici, "yetkiler");
}

bool var(const Json* kullanici, const QString& anahtar) {
    // The owner check comes first, so an owner record needs no yetkiler list at all.
    if (rol(kullanici) == QLatin1String("sahip")) return true;
    return yetkiler(kullanici).contains(anahtar);
}

bool acikcaYok(const Json* kullanici, const QString& anahtar) {
    // Only a record that carries yetkiler as an array can deny anything. A missing or non-array
    // list gives false here, even though var is also false for that record.
    if (!kullanici || !json::al(*kullanici, "yetkiler") || !json::al(*kullanici, "yetkiler")->is_array()) return false;
    return !var(kullanici, anahtar);
}

QString rolEtiketi(const QString& anahtar) {
    for (const Rol& r : roller)
        if (anahtar == QLatin1String(r.anahtar)) return QString::fromLatin1(r.etiket);
    // An unknown key, including the empty one, comes back unchanged.
    return anahtar;
}

QStringList hazirYetkiler(const QString& rol) {
    static const QHash<QString, QStringList> tablo{
        {u"yonetici"_s,
         {u"kasa_kullan"_s, u"odeme_al"_s, u"iskonto_yap"_s, u"ikram_yap"_s, u"masa_yonet"_s, u"menu_duzenle"_s,
          u"personel_yonet"_s, u"rapor_gor"_s, u"gun_sonu"_s, u"mutfak_ekran"_s}},
        {u"sef"_s, {u"mutfak_ekran"_s, u"menu_duzenle"_s}},
        {u"kasiyer"_s,
         {u"kasa_kullan"_s, u"odeme_al"_s, u"iskonto_yap"_s, u"ikram_yap"_s, u"masa_yonet"_s, u"gun_sonu"_s}},
        {u"garson"_s, {u"kasa_kullan"_s, u"masa_yonet"_s}},
        {u"mutfak"_s, {u"mutfak_ekran"_s}},
    };
    // value() gives an empty list for any role that isn't in the table, sahip included.
    return tablo.value(rol);
}

}  // namespace yetki
