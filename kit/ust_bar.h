#pragma once

// A screen's title bar: coloured band, white title with an optional leading icon
// and back arrow, and actions on the right.
#include "kit/renk.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QToolButton;

class UstBar : public QFrame {
    Q_OBJECT
public:
    UstBar(const QString& baslik, QWidget* ebeveyn, quint32 renk = renk::birincil, const char* ikon = nullptr,
           bool geriVar = false);

    void baslikAyarla(const QString& baslik);
    QString baslik() const;
    // An icon action with its tooltip; added from left to right.
    QToolButton* eylemEkle(const char* ikon, const QString& ipucu);
    void widgetEkle(QWidget* w);

Q_SIGNALS:
    void geri();

private:
    QLabel* m_baslik;
    QHBoxLayout* m_eylemler;
};
