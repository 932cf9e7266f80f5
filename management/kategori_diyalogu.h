#pragma once

// "Kategori Ekle": a category's name and its parent, a main category or none.
#include "kit/diyalog.h"
#include "service/json.h"

class QLineEdit;

class KategoriDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `anaKategoriler`: the main categories when the dialog opens, offered as parents.
    KategoriDiyalogu(const std::vector<const Json*>& anaKategoriler, QWidget* ebeveyn);

    QString ad() const;
    // The chosen parent's id; 0 for a main category.
    const Json& ust() const { return m_ust; }

private:
    QLineEdit* m_ad;
    Json m_ust = 0;
};
