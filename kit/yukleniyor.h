/*
 * A square widget that draws a turning arc in one colour as a progress indicator. Its timer is
 * started in showEvent and stopped in hideEvent, so it ticks only while the widget is shown.
 */
#pragma once

// A progress indicator: a turning arc.
#include "kit/renk.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

class Yukleniyor : public QWidget {
    Q_OBJECT
public:
    explicit Yukleniyor(QWidget* ebeveyn = nullptr, int boyut = 40, QColor renk = QColor::fromRgba(renk::birincil));
    QSize sizeHint() const override { return {m_boyut, m_boyut}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override { m_zamanlayici.start(); }
    void hideEvent(QHideEvent*) override { m_zamanlayici.stop(); }

private:
    int m_boyut;
    QColor m_renk;
    int m_aci = 0;
    QTimer m_zamanlayici;
};
