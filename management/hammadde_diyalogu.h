#pragma once

// "Hammadde Ekle" / "Hammadde Duzenle": name, unit, minimum and unit cost of a raw material, and
// the starting stock of a new one. An imported unit that is not among the choices shows no
// choice and is kept.
#include "kit/diyalog.h"
#include "management/stok_kurallari.h"

class QLabel;
class QLineEdit;

class HammaddeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `hammadde`: the record to edit; nullptr for a new one.
    HammaddeDiyalogu(const Json* hammadde, QWidget* ebeveyn);

    // The values as they stand; when "Kaydet" closed the dialog, those to send.
    const stok::HammaddeGirdisi& girdi() const { return m_girdi; }

private:
    stok::HammaddeGirdisi m_girdi;
    QLineEdit* m_ad;
    QLineEdit* m_stok = nullptr;
    QLineEdit* m_min;
    QLineEdit* m_maliyet;
    QLabel* m_uyari;
};
