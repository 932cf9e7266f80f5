#pragma once

// "Menu Yonetimi": the menu as the service keeps it, categories in two levels with their
// products; add categories, add and edit products, switch them on and off, delete them, give
// them pictures, open their recipes, and import many at once from a CSV file.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <optional>
#include <vector>

class SatirListesi;

class MenuYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit MenuYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    // What an arrived list does: keep it, leave the loading page, draw.
    void _yuklendi(Json cevap);
    QCoro::Task<> _urunDialog(Json katId, std::optional<Json> urun);
    QCoro::Task<> _urunSil(Json urun);
    QCoro::Task<> _katEkle();
    QCoro::Task<> _urunResim(Json urun);
    QCoro::Task<> _topluEkle();

    const Json& kategoriler() const { return m_kategoriler; }

private:
    // The list's rows: each main category as a card of its header, its products and its
    // sub-categories with theirs; an empty one says "Urun yok".
    enum Tur { AnaBaslik, AltBaslik, AnaUrun, AltUrun, AnaBos, AltBos };
    struct Satir {
        Tur tur;
        const Json* oge;  // the category of a header or an empty line, else the product
    };

    void _ciz();
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;
    QWidget* _kategoriBasligi(const Json& kategori, const QString& metin, bool ana, QWidget* ebeveyn);
    QWidget* _urunSatiri(const Json& urun, bool ana, QWidget* ebeveyn);

    Json m_kategoriler = Json::array();
    std::vector<Satir> m_satirlar;
    SatirListesi* m_liste;
};
