#pragma once

// A white card with rounded corners and a soft shadow, painted by hand (a graphics
// effect would blur the whole card on every paint).
#include <QFrame>

class QPainter;

class GolgeliKart : public QFrame {
    Q_OBJECT
public:
    explicit GolgeliKart(QWidget* ebeveyn = nullptr, int yaricap = 16, quint32 arka = 0xFFFFFFFF);

    // The room around the card that its shadow takes (also the card's contents margins).
    static QMargins golgePayi();
    // Paints such a card, shadow included, filling `alan` (the whole widget's rectangle).
    static void boya(QPainter& p, const QRect& alan, int yaricap, quint32 arka);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_yaricap;
    quint32 m_arka;
};
