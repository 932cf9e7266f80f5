#pragma once

// "Magaza Urunu Ekle" / "Duzenle": name, description and price of a store item.
#include "kit/diyalog.h"
#include "management/magaza_kurallari.h"

class QLabel;
class QLineEdit;

class MagazaUrunDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `urun`: the item to edit; nullptr for a new one.
    MagazaUrunDiyalogu(const Json* urun, QWidget* ebeveyn);

    // The values as they stand; when "Kaydet" closed the dialog, those to send.
    const magaza::Girdi& girdi() const { return m_girdi; }

private:
    void _kaydet();

    magaza::Girdi m_girdi;
    QLineEdit* m_ad;
    QLineEdit* m_aciklama;
    QLineEdit* m_fiyat;
    QLabel* m_fiyatUyari;
};
