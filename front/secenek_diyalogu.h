#pragma once

// The options of a product: one variation (the first chosen at the start) and any
// extras, with the price they make.
#include "kit/diyalog.h"
#include "service/json.h"

#include <optional>
#include <vector>

class QLabel;

class SecenekDiyalogu : public Diyalog {
    Q_OBJECT
public:
    SecenekDiyalogu(Json urun, Json varyasyonlar, Json ekstralar, QWidget* ebeveyn);

    double fiyat() const;
    std::optional<qint64> secilenVaryasyon() const { return m_varyasyon; }
    const std::vector<qint64>& secilenEkstralar() const { return m_secilenEkstralar; }

Q_SIGNALS:
    // "Sepete Ekle": the chosen variation name, extras text and ids, and the price.
    void sepeteEkle(std::optional<QString> varyasyonAd, std::optional<QString> ekstraAd, std::vector<qint64> ekstraIds,
                    double fiyat, qint64 varyasyonId);

private:
    void _ciz();

    Json m_urun, m_varyasyonlar, m_ekstralar;
    std::optional<qint64> m_varyasyon;
    std::vector<qint64> m_secilenEkstralar;
    QLabel* m_fiyat = nullptr;
};
