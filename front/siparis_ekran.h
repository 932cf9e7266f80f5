#pragma once

// Order entry for one table: the menu by category, a cart, and sending the cart
// as an order for the table's bill.
#include "front/siparis_kurallari.h"
#include "service/json.h"

#include <QWidget>

#include <QCoroTask>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class SiparisEkran : public QWidget {
    Q_OBJECT
public:
    SiparisEkran(qint64 masaId, QString masaAdi, QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle();
    // What an arrived menu does: keep it, leave the loading page, draw.
    void _menuGeldi(Json menu);
    QCoro::Task<> _urunSec(Json urun);
    void _sepeteEkle(qint64 urunId, const QString& ad, std::optional<QString> varyasyonAd,
                     std::optional<QString> ekstraAd, std::vector<qint64> ekstraIds, double fiyat, qint64 varyasyonId);
    void _sepetCikar(int sira);
    double _sepetTutar() const { return siparis::sepetTutar(m_sepet); }
    QCoro::Task<> _gonder();

    const std::vector<siparis::SepetSatiri>& sepet() const { return m_sepet; }
    bool yukleniyor() const { return m_yukleniyor; }

private:
    void _ciz();
    void _menuyuCiz();
    void _sepetiCiz();

    qint64 m_masaId;
    QString m_masaAdi;
    Json m_menu = Json::array();
    bool m_yukleniyor = true;
    std::vector<siparis::SepetSatiri> m_sepet;
    // A send under way: the button waits for its answer so a double tap can't send twice.
    bool m_gonderiliyor = false;

    QStackedWidget* m_govde;
    QScrollArea* m_menuAlani;
    QLabel* m_sepetBos;
    QScrollArea* m_sepetAlani;
    QVBoxLayout* m_sepetListesi;
    QLabel* m_toplam;
    QPushButton* m_gonder;
};
