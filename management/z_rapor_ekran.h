#pragma once

// "Z Raporu (Gun Sonu)": the service's preview of the day's totals since the last Z report, and
// the red button that takes the Z report, which the service stores for good under a number.
// The screen computes nothing. A Z report runs once at a time: the button stays off from the
// question until the service has answered.
#include "kit/yonetim_sayfasi.h"
#include "service/json.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <optional>

class KartListesi;
class QLabel;
class QPushButton;

class ZRaporEkran : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit ZRaporEkran(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _zAl();

    const std::optional<Json>& rapor() const { return m_rapor; }
    // Whether a Z report is being asked for or taken right now.
    bool zSuruyor() const { return m_zSuruyor; }

    // The screen's clock (the heading's date): the local time; tests put a fixed moment here.
    static inline std::function<QDateTime()> _simdi = [] { return QDateTime::currentDateTime(); };

private:
    void _ciz();
    QWidget* _bolum(const QString& baslik, const QList<QWidget*>& satirlar, QWidget* ebeveyn);
    QWidget* _satir(const QString& etiket, const QString& deger, bool buyuk, QWidget* ebeveyn);
    void _zSuruyor(bool suruyor);

    std::optional<Json> m_rapor;
    KartListesi* m_liste;
    QLabel* m_veriYok;
    QPointer<QPushButton> m_zDugmesi;
    bool m_zSuruyor = false;
};
