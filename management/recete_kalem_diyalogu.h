#pragma once

// "Receteye Hammadde Ekle": which raw material, starting on the first of the list, and how much
// of it goes into one product.
#include "kit/diyalog.h"
#include "service/json.h"

class QLineEdit;

class ReceteKalemDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `hammaddeler`: the stock list, not empty.
    ReceteKalemDiyalogu(const Json& hammaddeler, QWidget* ebeveyn);

    // The chosen raw material's id as received, and the quantity as typed.
    const Json& hammaddeId() const { return m_hammaddeId; }
    QString miktarMetni() const;

private:
    Json m_hammaddeId;
    QLineEdit* m_miktar;
};
