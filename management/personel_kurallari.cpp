/*
 * Turns the staff service's JSON into what the staff screen shows and sends. Card helpers read one
 * record's text fields. katalog and roller read the list answer. YetkiSecimi copies a record's id,
 * role and permission keys, then takes role picks and tick changes and writes them back as the
 * "yetki" body. ekleGovdesi builds the "ekle" body from the add dialog's values.
 */
#include "management/personel_kurallari.h"

#include "service/yetki.h"

using namespace Qt::StringLiterals;

namespace personel {

bool sahipMi(const Json& kayit) {
    return json::metinEsit(kayit, "rol", "sahip");
}

bool aktifMi(const Json& kayit) {
    return json::metinEsit(kayit, "durum", "aktif");
}

QString basHarf(const Json& kayit) {
    // metinBicimi gives the field as text, so a missing name gives an empty string and no letter.
    const QString ad = json::metinBicimi(kayit, "ad_soyad");
    if (ad.isEmpty()) return {};
    // A letter outside the basic plane is two code units.
    return ad.left(ad.at(0).isHighSurrogate() ? 2 : 1);
}

QString altYazi(const Json& kayit) {
    QString metin = yetki::rolEtiketi(json::metinBicimi(kayit, "rol"));
    if (json::birMi(kayit, "ozel")) metin += u" (ozel yetki)"_s;
    // For role "garson", ozel 1 and user "ali", this gives the role's label, the custom mark, then
    // " • @ali".
    return metin + u" \u2022 @"_s + json::metinBicimi(kayit, "kullanici_adi");
}

std::vector<Yetki> katalog(const Json& cevap) {
    std::vector<Yetki> sonuc;
    const Json& tum = json::nesne(cevap, "tum_yetkiler");
    // Each key of tum_yetkiler becomes a permission key and its value, as text, becomes the label.
    for (const auto& [anahtar, etiket] : tum.items())
        sonuc.push_back({QString::fromStdString(anahtar), json::metinBicimi(etiket)});
    return sonuc;
}

QStringList roller(const Json& cevap) {
    return json::metinler(cevap, "roller");
}

YetkiSecimi::YetkiSecimi(const Json& kayit) {
    m_id = json::deger(kayit, "id");
    const Json* rol = json::al(kayit, "rol");
    // A missing role stays null, so govde sends null until rolSec is called.
    m_rol = rol ? *rol : Json(nullptr);
    // A repeated key keeps only its first place.
    for (const QString& y : json::metinler(kayit, "yetkiler"))
        if (!m_yetkiler.contains(y)) m_yetkiler << y;
}

QString YetkiSecimi::rol() const {
    return m_rol.is_string() ? QString::fromStdString(m_rol.get<std::string>()) : QString();
}

void YetkiSecimi::rolSec(const QString& rol) {
    m_rol = rol.toStdString();
    // The role's preset replaces every earlier tick, so ticking must come after picking the role.
    m_yetkiler = yetki::hazirYetkiler(rol);
}

void YetkiSecimi::isaretle(const QString& anahtar, bool isaretli) {
    if (!isaretli)
        m_yetkiler.removeAll(anahtar);
    else if (!m_yetkiler.contains(anahtar))
        m_yetkiler << anahtar;
}

Json YetkiSecimi::govde() const {
    Json g = Json::object();
    g["id"] = m_id;
    g["rol"] = m_rol;
    Json liste = Json::array();
    for (const QString& y : m_yetkiler) liste.push_back(y.toStdString());
    g["yetkiler"] = std::move(liste);
    return g;
}

Json ekleGovdesi(const YeniPersonel& p) {
    Json g = Json::object();
    g["ad_soyad"] = p.adSoyad.trimmed().toStdString();
    g["kullanici_adi"] = p.kullaniciAdi.trimmed().toStdString();
    g["sifre"] = p.sifre.toStdString();
    g["pin"] = p.pin.trimmed().toStdString();
    g["rol"] = p.rol.toStdString();
    return g;
}

}  // namespace personel
