#pragma once

// "Raporlar": the sales figures of a range of days as the service computes them: turnover,
// transactions, expenses, net profit, takings per payment type and the best-selling products.
// The range starts as today; each bound is picked with the date picker and reloads. It
// changes nothing.
#include "kit/yonetim_sayfasi.h"
#include "management/rapor_kurallari.h"
#include "service/json.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>
#include <vector>

class SatirListesi;

class RaporEkran : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit RaporEkran(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    // Picks the start (true) or the end (false) and loads; cancelling changes nothing.
    QCoro::Task<> _tarihSec(bool bas);
    static QString _f(const QDate& tarih);

    QDate bas() const { return m_bas; }
    QDate bit() const { return m_bit; }
    const std::optional<Json>& rapor() const { return m_rapor; }

    // The screen's clock: the local time; tests put a fixed moment here.
    static inline std::function<QDateTime()> _simdi = [] { return QDateTime::currentDateTime(); };

private:
    void _ciz();
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;
    QWidget* _kart(const QString& baslik, const QString& deger, quint32 renk, QWidget* ebeveyn);

    QDate m_bas;
    QDate m_bit;
    std::optional<Json> m_rapor;
    // What the rows show, taken from the last answer.
    std::vector<rapor::Kart> m_kartlar;
    QList<rapor::TipSatiri> m_tipler;
    const Json* m_urunler = nullptr;  // the best sellers inside m_rapor
    std::vector<std::pair<int, int>> m_satirlar;  // each row's kind and place among its kind
    SatirListesi* m_liste;
};
