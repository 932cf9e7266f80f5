#pragma once

// "Personel Ekle": name, user name, password, PIN and role of a new staff account. The password
// and PIN are masked; nothing is checked here, the service decides.
#include "kit/diyalog.h"
#include "management/personel_kurallari.h"

#include <QStringList>

class QLineEdit;

class PersonelEkleDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `roller`: the role keys the service offers, shown by their labels.
    PersonelEkleDiyalogu(const QStringList& roller, QWidget* ebeveyn);

    // The values as they stand; when "Ekle" closed the dialog, those to send.
    personel::YeniPersonel girdi() const;

private:
    QLineEdit* m_adSoyad;
    QLineEdit* m_kullaniciAdi;
    QLineEdit* m_sifre;
    QLineEdit* m_pin;
    QString m_rol = QStringLiteral("garson");
};
