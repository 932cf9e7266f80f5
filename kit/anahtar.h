#pragma once

// An on/off switch: a rounded track with a round knob that stands right when on and left
// when off, so the state reads without its colour; the label follows the track.
#include "kit/renk.h"

#include <QAbstractButton>

class Anahtar : public QAbstractButton {
    Q_OBJECT
public:
    explicit Anahtar(const QString& metin, QWidget* ebeveyn = nullptr, quint32 acikRenk = renk::birincil);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int izEni = 44;
    static constexpr int izBoyu = 24;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& nokta) const override { return rect().contains(nokta); }

private:
    quint32 m_acikRenk;
};
