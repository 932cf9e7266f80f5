#pragma once

// A name asked for on its own ("Bolge Ekle", "Masa Ekle"): one field with the keyboard focus,
// "Iptal" and "Ekle". Enter in the field does not confirm.
#include "kit/diyalog.h"

class QLineEdit;

class AdDiyalogu : public Diyalog {
    Q_OBJECT
public:
    AdDiyalogu(const QString& baslik, const QString& etiket, QWidget* ebeveyn);

    // The name as typed.
    QString ad() const;

private:
    QLineEdit* m_ad;
};
