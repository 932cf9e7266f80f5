#pragma once

// The receipt printer on the screen: a window that shows what a print would put on paper of
// the chosen width. Opened without waiting, so the till goes on while it stands; it scrolls
// when the receipt is taller than the screen.
#include "kit/diyalog.h"

class FisKagidi;

class FisOnizlemeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    FisOnizlemeDiyalogu(const QByteArray& baytlar, int genislik, QWidget* ebeveyn);

    FisKagidi* kagit() const { return m_kagit; }

    // Makes the on-screen printer show its receipts over this window (see Yazici::_ekran).
    static void kur(QWidget* pencere);

private:
    FisKagidi* m_kagit;
};
