#pragma once

// "Personel Ekle": name, user name, password, PIN and role of a new staff account. The password
// and PIN are masked; nothing is checked here, the service decides. "Ekle" asks the screen to
// send; the dialog closes only once the service took the account, so a refusal keeps what was typed.
#include "kit/diyalog.h"
#include "management/personel_kurallari.h"

#include <QStringList>

class QLineEdit;
class QPushButton;

class PersonelEkleDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `roller`: the role keys the service offers, shown by their labels.
    PersonelEkleDiyalogu(const QStringList& roller, QWidget* ebeveyn);

    // The values as they stand.
    personel::YeniPersonel girdi() const;
    // While the account is being sent, "Ekle" can't be tapped again.
    void gonderiliyor(bool evet);

Q_SIGNALS:
    void ekle();

private:
    QPushButton* m_ekle;
    QLineEdit* m_adSoyad;
    QLineEdit* m_kullaniciAdi;
    QLineEdit* m_sifre;
    QLineEdit* m_pin;
    QString m_rol = QStringLiteral("garson");
};
