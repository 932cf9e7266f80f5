#pragma once

// The frame every management screen shares: a coloured title bar with a back arrow and the
// screen's actions, a body that shows the loading indicator alone while the screen loads and
// its content otherwise, and "send a change, then load everything again". The first load
// starts once the screen is open.
#include "service/json.h"

#include <QWidget>

#include <QCoroTask>

class QAbstractButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class UstBar;

class YonetimSayfasi : public QWidget {
    Q_OBJECT
public:
    YonetimSayfasi(const QString& baslik, quint32 renk, QWidget* ebeveyn = nullptr);

    // Loads the screen's data and draws it: on opening and after every change.
    virtual QCoro::Task<> _yukle() = 0;
    bool yukleniyor() const { return m_yukleniyor; }

protected:
    UstBar* ustBar() const { return m_ustBar; }
    // An icon action of the title bar, with its tooltip (also its accessible name).
    QToolButton* eylemEkle(const char* ikon, const QString& ipucu);
    // The content page, laid out by the screen (a column without margins).
    QWidget* icerik() const { return m_icerik; }
    QVBoxLayout* icerikDuzeni() const { return m_icerikDuzeni; }
    // Loading shows the indicator alone; the content comes back as it was left.
    void yukleniyorAyarla(bool yukleniyor);
    // A change the screen sends: wait for it; a refusal shows the service's hata in red; then, if
    // the screen is still open, load everything again. A transport failure ends it silently.
    QCoro::Task<> _gonderVeYukle(QCoro::Task<Json> istek);
    // A change started by a tap: the button stays disabled until the change (and the load after
    // it) is over, so a double tap can't send it twice.
    static QCoro::Task<> _birKez(QAbstractButton* dugme, QCoro::Task<> degisiklik);

private:
    UstBar* m_ustBar;
    QStackedWidget* m_govde;
    QWidget* m_icerik;
    QVBoxLayout* m_icerikDuzeni;
    bool m_yukleniyor = true;
};
