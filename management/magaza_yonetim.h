#pragma once

// "Magaza (Marketing)": the restaurant's own merchandise that the public QR menu sells beside
// the food: list, add, edit, delete, and give each item a picture.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <optional>

class QWidget;
class SatirListesi;
class ResimOnbellegi;

class MagazaYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit MagazaYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _dialog(std::optional<Json> urun);
    QCoro::Task<> _sil(Json urun);
    QCoro::Task<> _resimYukle(Json urun);

    const Json& urunler() const { return m_urunler; }

private:
    void _ciz();
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;

    Json m_urunler = Json::array();
    SatirListesi* m_liste;
    QWidget* m_bos;  // said instead of the list when there is nothing
    ResimOnbellegi* m_resimler;
};
