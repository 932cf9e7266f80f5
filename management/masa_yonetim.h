#pragma once

// "Masa ve Bolge": the restaurant's regions and their tables; add and remove them. Whether a
// removal is allowed is the service's decision: its refusal is shown.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

class KartListesi;
class QAbstractButton;

class MasaYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit MasaYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _bolgeEkle();
    QCoro::Task<> _masaEkle(Json bolge);

    const Json& bolgeler() const { return m_bolgeler; }

private:
    void _ciz();
    QWidget* _bolgeKarti(const Json& bolge, QWidget* ebeveyn);
    QWidget* _masaCipi(const Json& masa, QWidget* ebeveyn);
    // "bolge_sil" or "masa_sil" at once; a refusal shows its text, then everything loads again.
    QCoro::Task<> _sil(QString islem, Json kayit);

    Json m_bolgeler = Json::array();
    KartListesi* m_liste;
};
