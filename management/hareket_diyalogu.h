#pragma once

// "<name> - Stok Hareketi": the current stock, the movement kind and its quantity, whose label
// follows the kind ("Sayilan miktar" for a count).
#include "kit/diyalog.h"
#include "service/json.h"

class QLabel;
class QLineEdit;

class HareketDiyalogu : public Diyalog {
    Q_OBJECT
public:
    HareketDiyalogu(const Json& hammadde, QWidget* ebeveyn);

    // The kind key ("giris" at first) and the quantity as typed.
    QString tip() const { return m_tip; }
    QString miktarMetni() const;

private:
    QString m_tip = QStringLiteral("giris");
    QLabel* m_etiket;
    QLineEdit* m_miktar;
};
