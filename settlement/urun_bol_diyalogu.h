#pragma once

// "Urune Gore Bol": one guest pays for the lines they ate. After a part that leaves
// lines open the screen showing the bill opens it again, ready for the next guest.
#include "kit/diyalog.h"
#include "service/json.h"
#include "settlement/adisyon_baglami.h"

#include <QCoroTask>

#include <vector>

class QLabel;
class QPushButton;

class UrunBolDiyalogu : public Diyalog {
    Q_OBJECT
public:
    UrunBolDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, Json kalemler);

    QCoro::Task<> _tahsilEt();
    const std::vector<qint64>& secili() const { return m_secili; }

private:
    void _ciz();
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;

    AdisyonBaglami m_baglam;
    qint64 m_adisyonId;
    Json m_kalemler;
    std::vector<qint64> m_secili;  // in tick order
    bool m_gonderiliyor = false;
    QLabel* m_secilen;
    QPushButton* m_tahsil;
};
