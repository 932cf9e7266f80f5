#pragma once

// Order entry for one table: the menu by category, a cart, and sending the cart
// as an order for the table's bill.
#include "front/klavye_kurallari.h"
#include "front/siparis_kurallari.h"
#include "service/json.h"

#include <QWidget>

#include <QCoroTask>

#include <utility>
#include <vector>

class KutuAkisi;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class SiparisEkran : public QWidget {
    Q_OBJECT
public:
    // `adisyonId`: the bill the floor showed for the table (null: none); the order goes onto that
    // bill only, or is refused when another till has changed it meanwhile.
    SiparisEkran(qint64 masaId, QString masaAdi, std::optional<Json> adisyonId = std::nullopt,
                 QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle();
    // What an arrived menu does: keep it, leave the loading page, draw.
    void _menuGeldi(Json menu);
    QCoro::Task<> _urunSec(Json urun);
    void _sepeteEkle(qint64 urunId, const QString& ad, std::optional<QString> varyasyonAd,
                     std::optional<QString> ekstraAd, std::vector<qint64> ekstraIds, double fiyat, qint64 varyasyonId);
    void _sepetCikar(int sira);
    double _sepetTutar() const { return siparis::sepetTutar(m_sepet); }
    QCoro::Task<> _gonder();
    // The back arrow: with an unsent cart, only after the cashier agrees to lose it.
    QCoro::Task<> _geri();

    const std::vector<siparis::SepetSatiri>& sepet() const { return m_sepet; }
    bool yukleniyor() const { return m_yukleniyor; }

    // The keyboard: typing filters the products by name, the arrow keys move the highlight,
    // Enter adds the highlighted product, Esc clears the text; F2 sends the order.
    void _filtrele(const QString& metin);
    void _vurguyuTasi(klavye::Yon yon);
    void _vurguluyuEkle();
    // The highlighted product's name; empty when none.
    QString vurgulu() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void _ciz();
    void _menuyuCiz();
    void _sepetiCiz();

    qint64 m_masaId;
    QString m_masaAdi;
    std::optional<Json> m_adisyonId;
    Json m_menu = Json::array();
    bool m_yukleniyor = true;
    std::vector<siparis::SepetSatiri> m_sepet;
    bool m_geriSoruluyor = false;
    // A send under way: the button waits for its answer so a double tap can't send twice.
    bool m_gonderiliyor = false;

    // The menu's products in menu order and its categories, each with where its products start
    // (one more entry: the end). Tiles are made only for what is in view, from these.
    std::vector<const Json*> m_kategoriler;
    std::vector<const Json*> m_urunler;
    std::vector<size_t> m_kategoriBasi;
    // The products the search shows, per category, as indexes into m_urunler.
    std::vector<std::vector<int>> m_gorunen;
    // The products' names as the search compares them, made at the first search.
    std::vector<QString> m_sadeAdlar;
    int m_vurgu = -1;  // an index into m_urunler
    void _vurgula(int sira);
    // Where a product is shown: its category and its place among the category's shown products.
    std::pair<int, int> _konum(int urun) const;
    // The product shown at that place of a category; what a heading (sira -1) or tile reads.
    const Json& _gorunenUrun(int kategori, int sira) const;
    QString _metin(int kategori, int sira) const;
    QWidget* _urunKarti(int kategori, int sira, QWidget* ebeveyn);

    QStackedWidget* m_govde;
    QLineEdit* m_arama;
    KutuAkisi* m_menuAlani;
    QLabel* m_sepetBos;
    QScrollArea* m_sepetAlani;
    QVBoxLayout* m_sepetListesi;
    QLabel* m_toplam;
    QPushButton* m_gonder;
};
