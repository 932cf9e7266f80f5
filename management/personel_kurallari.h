#pragma once

// Rules of the staff screen: what a staff card shows, the permission catalogue and role list of
// the service's answer, the permission dialog's working copy and the bodies the screen sends.
#include "service/json.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace personel {

// The owner's card shows "Tam yetki" and offers no buttons.
bool sahipMi(const Json& kayit);
// Only "aktif" is active; anything else is shown as inactive.
bool aktifMi(const Json& kayit);
// The avatar's letter: the name's first character (empty for an empty name).
QString basHarf(const Json& kayit);
// "Garson (ozel yetki) • @ali": the role's label, the custom mark when ozel is the number 1, the
// user name.
QString altYazi(const Json& kayit);

struct Yetki {
    QString anahtar;
    QString etiket;
};
// tum_yetkiler in the order received; empty when absent.
std::vector<Yetki> katalog(const Json& cevap);
// roller in the order received (texts only); empty when absent.
QStringList roller(const Json& cevap);

// The role and permissions the permission dialog works on: a copy of the record's, changed by
// picking a role (its preset replaces the set) and by ticking boxes.
class YetkiSecimi {
public:
    explicit YetkiSecimi(const Json& kayit);

    // The working role as text ("" when the record had none).
    QString rol() const;
    // The working set in the order of insertion, without repeats.
    const QStringList& yetkiler() const { return m_yetkiler; }
    bool var(const QString& anahtar) const { return m_yetkiler.contains(anahtar); }

    void rolSec(const QString& rol);
    // Ticking adds the key at the end; unticking removes it.
    void isaretle(const QString& anahtar, bool isaretli);

    // The "yetki" body: the record's id as received, the role, the set as a list.
    Json govde() const;

private:
    Json m_id;
    Json m_rol;  // the record's own value until a role is picked
    QStringList m_yetkiler;
};

// What the add dialog holds when "Ekle" is tapped.
struct YeniPersonel {
    QString adSoyad;
    QString kullaniciAdi;
    QString sifre;
    QString pin;
    QString rol = QStringLiteral("garson");
};
// The "ekle" body: trimmed texts, except the password, which goes exactly as typed.
Json ekleGovdesi(const YeniPersonel& p);

}  // namespace personel
