/*
 * Declares the payment dialog: a constructor that builds it from the context, the bill id and the
 * unpaid lines; the preview through ozet(); the customer lookup, payment and split actions; and
 * read-only views of the chosen state.
 */
#pragma once

// Taking payment for the open part of a table's bill: loyalty customer and points,
// complimentary lines, discount, payment type, and the preview of the sums.
#include "kit/diyalog.h"
#include "service/json.h"
#include "settlement/adisyon_baglami.h"
#include "settlement/odeme_hesabi.h"

#include <QCoroTask>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class OdemeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    OdemeDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, Json odenmemisler, bool sadakatGoster);

    odeme::Ozet ozet() const;
    QCoro::Task<> _musteriBul();
    QCoro::Task<> _tahsilEt();
    void _bol();

    // State, for the tests' eyes.
    const QString& tip() const { return m_tip; }
    const std::optional<Json>& musteri() const { return m_musteri; }
    qint64 kullanPuan() const { return m_kullanPuan; }

private:
    QWidget* _kalemSatiri(int sira, QWidget* ebeveyn);
    QStringList _kalemMetinleri(int sira) const;
    void _musteriCiz();
    void _ozetCiz();
    QWidget* _bolum(const QString& baslik);

    AdisyonBaglami m_baglam;
    qint64 m_adisyonId;
    Json m_odenmemisler;
    bool m_sadakat;

    QString m_tip = QStringLiteral("nakit");
    QString m_iskontoTip = QStringLiteral("yok");
    // Ids of the lines ticked as complimentary; odeme::hesapla leaves them out of every sum.
    std::vector<qint64> m_ikramlar;
    std::optional<Json> m_musteri;
    std::optional<Json> m_musteriAyar;
    // Points to spend, 0 when none; the use-points box sets it to the customer's whole balance.
    qint64 m_kullanPuan = 0;
    bool m_gonderiliyor = false;

    // Null unless loyalty is shown.
    QWidget* m_musteriKutusu = nullptr;
    QVBoxLayout* m_musteriDuzeni = nullptr;
    // Null while a customer card is shown, and always null without loyalty.
    QLineEdit* m_telefon = nullptr;
    QComboBox* m_iskontoTipi = nullptr;
    QLineEdit* m_iskontoDegeri = nullptr;
    QWidget* m_ozetKutusu = nullptr;
    QVBoxLayout* m_ozetDuzeni = nullptr;
    QPushButton* m_tahsil = nullptr;
};
