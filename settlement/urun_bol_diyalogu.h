#pragma once

// "Urune Gore Bol": one guest pays for the lines they ate. After a part that leaves
// lines open it comes back over the reloaded panel, ready for the next guest.
#include "app/diyalog.h"
#include "service/json.h"

#include <QPointer>

#include <QCoroTask>

#include <vector>

class AdisyonPanel;
class QLabel;
class QPushButton;

class UrunBolDiyalogu : public Diyalog {
    Q_OBJECT
public:
    UrunBolDiyalogu(AdisyonPanel* panel, qint64 adisyonId, Json kalemler);

    QCoro::Task<> _tahsilEt();
    const std::vector<qint64>& secili() const { return m_secili; }

private:
    void _ciz();

    QPointer<AdisyonPanel> m_panel;
    qint64 m_adisyonId;
    Json m_kalemler;
    std::vector<qint64> m_secili;  // in tick order
    bool m_gonderiliyor = false;
    QLabel* m_secilen;
    QPushButton* m_tahsil;
};
