#pragma once

// "Hesabi Bol": equal shares or by the items each guest ate.
#include "kit/diyalog.h"

class BolmeSecici : public Diyalog {
    Q_OBJECT
public:
    explicit BolmeSecici(QWidget* ebeveyn);

Q_SIGNALS:
    void esitSecildi();
    void urunSecildi();
};
