#pragma once

// "Stok Yonetimi": the raw materials as the service keeps them, with their stock, warning
// threshold and unit cost; add, edit and delete them, record stock movements, and import many
// at once from a CSV file.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <QStringList>

#include <optional>

class QFrame;
class QLabel;
class SatirListesi;

class StokYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit StokYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    // `ham`: the record to edit; none for a new raw material.
    QCoro::Task<> _hammaddeDialog(std::optional<Json> ham = std::nullopt);
    QCoro::Task<> _hareketDialog(Json ham);
    QCoro::Task<> _sil(Json ham);
    QCoro::Task<> _topluHammadde();

    const Json& hammaddeler() const { return m_hammaddeler; }

private:
    // One card per raw material, as rows of the list.
    void _ciz(Json hammaddeler);
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;

    Json m_hammaddeler = Json::array();
    QFrame* m_bant;
    QLabel* m_bantMetni;
    SatirListesi* m_liste;
    QLabel* m_bos;
};
