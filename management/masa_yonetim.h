#pragma once

// "Masa ve Bolge": the restaurant's regions and their tables; add and remove them. Whether a
// removal is allowed is the service's decision: its refusal is shown.
#include "kit/etiket_olcusu.h"
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <memory>
#include <optional>
#include <vector>

class SatirListesi;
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
    // The list's rows: each region as a card of its band, then its tables' chips a line at a
    // time (as many as fit the width), or "Masa yok".
    enum Tur { Bant, CipSatiri, Bos };
    struct Satir {
        Tur tur;
        const Json* bolge;
        int ilk = 0;  // a line's chips: the region's tables [ilk, son)
        int son = 0;
        bool operator==(const Satir&) const = default;
    };

    // Splits the chips into lines for the list's width now and fills the list: after a load
    // always, after a change of width only when the lines differ.
    void _satirlariKur(bool yeni = false);
    // The room a line of chips has at the list's width now.
    int _cipAlani() const;
    // The never-shown chip that measures names as chips show them.
    void _olcuHazirla();
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;
    QWidget* _bolgeBandi(const Json& bolge, QWidget* ebeveyn);
    QWidget* _masaCipi(const Json& masa, QWidget* ebeveyn);
    // "bolge_sil" or "masa_sil" at once; a refusal shows its text, then everything loads again.
    QCoro::Task<> _sil(QString islem, Json kayit);

    Json m_bolgeler = Json::array();
    std::vector<std::vector<int>> m_cipGenislikleri;  // per region, each table's chip width
    std::unique_ptr<QWidget> m_olcuCipi;              // never shown: measures names as a chip shows them
    std::optional<EtiketOlcusu> m_olcu;               // its label's measure
    int m_cipPayi = 0;           // a chip's width beside its name's
    int m_kurulanGenislik = -1;  // the room for chips the lines were split for
    std::vector<Satir> m_satirlar;
    SatirListesi* m_liste;
};
