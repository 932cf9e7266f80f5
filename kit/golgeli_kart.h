#pragma once

// A white card with rounded corners and a soft shadow, painted by hand (a graphics
// effect would blur the whole card on every paint).
#include <QFrame>

class GolgeliKart : public QFrame {
    Q_OBJECT
public:
    explicit GolgeliKart(QWidget* ebeveyn = nullptr, int yaricap = 16, quint32 arka = 0xFFFFFFFF);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_yaricap;
    quint32 m_arka;
};
