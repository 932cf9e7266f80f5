#pragma once

// A bulk import from a CSV file: the dialog that explains it and offers the template or the
// upload, and the whole run (template saved, or file read → rows → the rows in parts the service
// takes, one after another, with a progress bar → one message for the whole file → reload). The
// product and the raw-material imports differ only in the values they give.
#include "kit/diyalog.h"
#include "management/csv.h"
#include "service/json.h"

#include <QCoroTask>

#include <functional>
#include <vector>

class QWidget;

struct TopluYukleme {
    struct Metin {
        QString metin;
        int boyut = 14;
        bool yariKalin = false;
        quint32 renk = renk::yazi;
        int ustBosluk = 0;
    };
    QString baslik;
    int genislik = 380;
    std::vector<Metin> metinler;
    QString sablonDugmesi;  // closes with 1
    QString yukleDugmesi;   // closes with 2
    QString sablonAdi;
    QStringList sablon;
    csv::Kurallar kurallar;
    QString bosMesaj;  // no usable line in the file
    // The request with a part's rows, the request body with an empty list under "satirlar" (its
    // size counts toward each part's), and the summary made from an answer's counts.
    std::function<QCoro::Task<Json>(Json satirlar)> gonder;
    Json zarf;
    std::function<QString(const Json& cevap)> basariMetni;
};

class TopluYuklemeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    TopluYuklemeDiyalogu(const TopluYukleme& ayar, QWidget* ebeveyn);
};

// The whole run over `ekran`; `yenile` reloads the screen after an accepted upload, or after a
// stopped one that added something (it is called only while `ekran` exists).
QCoro::Task<> topluYukle(QWidget* ekran, TopluYukleme ayar, std::function<QCoro::Task<>()> yenile);
