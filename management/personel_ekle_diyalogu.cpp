/*
 * Builds the add-staff dialog on the Diyalog base: four text fields, a role picker that shows
 * labels but keeps the role key, and a cancel and an "Ekle" button. "Ekle" only emits the ekle
 * signal. The listener reads girdi() and brackets its send with gonderiliyor(true/false), so the
 * dialog stays open until that listener accepts it.
 */
#include "management/personel_ekle_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "service/yetki.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PersonelEkleDiyalogu::PersonelEkleDiyalogu(const QStringList& roller, QWidget* ebeveyn)
    : Diyalog(u"Personel Ekle"_s, 360, ebeveyn) {
    m_adSoyad = alanEkle(u"Ad Soyad"_s);
    m_kullaniciAdi = alanEkle(u"Kullanici adi"_s);
    m_sifre = alanEkle(u"Sifre (min 4)"_s);
    m_sifre->setEchoMode(QLineEdit::Password);
    m_pin = alanEkle(u"PIN (opsiyonel)"_s);
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly);
    QStringList etiketler;
    for (const QString& r : roller) etiketler << yetki::rolEtiketi(r);
    // The initial pick is where the default key "garson" sits in roller. For roller
    // ["sahip","garson"] that is index 1.
    auto* rol = secimEkle(u"Rol"_s, etiketler, static_cast<int>(roller.indexOf(m_rol)));
    // roller is captured by value, so the key is looked up from the same list the labels were
    // built from.
    connect(rol, &QComboBox::activated, this, [this, roller](int i) { m_rol = roller.value(i); });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    m_ekle = doluEylem(u"Ekle"_s, renk::mor);
    connect(m_ekle, &QPushButton::clicked, this, &PersonelEkleDiyalogu::ekle);
}

void PersonelEkleDiyalogu::gonderiliyor(bool evet) {
    m_ekle->setEnabled(!evet);
}

personel::YeniPersonel PersonelEkleDiyalogu::girdi() const {
    personel::YeniPersonel p;
    p.adSoyad = m_adSoyad->text();
    p.kullaniciAdi = m_kullaniciAdi->text();
    p.sifre = m_sifre->text();
    p.pin = m_pin->text();
    p.rol = m_rol;
    return p;
}
