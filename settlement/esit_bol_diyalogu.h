#pragma once

// "Esit Bol": the bill divided among a number of persons; each share is taken on its
// own and the dialog stays open until the service reports the bill closed.
#include "kit/diyalog.h"
#include "settlement/adisyon_baglami.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

class QLabel;
class QPushButton;

class EsitBolDiyalogu : public Diyalog {
    Q_OBJECT
public:
    // `odenmemisler`: the unpaid lines the subtotal was worked out on; every share names them, so
    // the service refuses a share once the bill has other ones (another till ordered or paid lines).
    EsitBolDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, const Json& odenmemisler,
                    double araToplam);

    // After a share is taken the button rests this long, showing that it was taken, so the
    // second half of a double tap can't take the next share; the next guest waits no longer.
    static inline std::chrono::milliseconds dinlenme{1200};

    int kisi() const { return m_kisi; }
    double pay() const;
    // What the next share takes, to the kurus, as the service records it: the button says it.
    double siradakiPay() const;
    QCoro::Task<> _tahsilEt();

private:
    void _ciz();

    AdisyonBaglami m_baglam;
    qint64 m_adisyonId;
    Json m_odenmemisIdler;
    double m_araToplam;
    int m_kisi = 2;
    // The shares this dialog has taken, as the service counts them, and what it said is left.
    qint64 m_alinanOnbinde = 0;
    std::optional<qint64> m_kalanKurus;
    bool m_gonderiliyor = false;
    bool m_dinleniyor = false;
    QLabel* m_kisiEtiketi;
    QLabel* m_payEtiketi;
    QPushButton* m_tahsil;
};
