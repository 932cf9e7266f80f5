#pragma once

// "Urun Ekle" / "Urun Duzenle": name, description, price, preparation place and VAT rate of a
// product. A place or rate that is not among the choices shows no choice and is kept.
#include "kit/diyalog.h"
#include "management/menu_kurallari.h"

class QComboBox;
class QLabel;
class QLineEdit;

class UrunDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `urun`: the product to edit; nullptr for a new one.
    UrunDiyalogu(const Json* urun, QWidget* ebeveyn);

    // The values as they stand; when "Kaydet" closed the dialog, those to send.
    const menu::UrunGirdisi& girdi() const { return m_girdi; }

private:
    void _kaydet();

    menu::UrunGirdisi m_girdi;
    QLineEdit* m_ad;
    QLineEdit* m_aciklama;
    QLineEdit* m_fiyat;
    QLabel* m_fiyatUyari;
};
