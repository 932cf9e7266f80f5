#pragma once

// "Recete: <product>": which raw materials, and how much of each, go into one unit of a menu
// product, with its cost and profit as the service works them out.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <optional>

class KartListesi;
class QFrame;

class ReceteEkran : public YonetimSayfasi {
    Q_OBJECT
public:
    ReceteEkran(qint64 urunId, const QString& urunAd, QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _kalemEkle();
    QCoro::Task<> _kalemSil(Json kalem);
    // One line of the cost panel: the label at the left, the value at the right edge.
    QWidget* _karSatir(const QString& etiket, const QString& deger, quint32 renk, bool buyuk = false);

    qint64 urunId() const { return m_urunId; }
    const QString& urunAd() const { return m_urunAd; }
    const std::optional<Json>& recete() const { return m_recete; }
    const Json& hammaddeler() const { return m_hammaddeler; }

private:
    void _ciz();

    const qint64 m_urunId;
    const QString m_urunAd;
    std::optional<Json> m_recete;
    Json m_hammaddeler = Json::array();
    KartListesi* m_liste;
    QFrame* m_panel = nullptr;
};
