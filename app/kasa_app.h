#pragma once

// The root of the till's interface: the main window with its navigation stack
// (push a screen on top, pop back, replace all) and the message bar.
#include "kit/gezgin.h"

#include <QMainWindow>

class QStackedLayout;

class KasaApp : public QMainWindow, public Gezgin {
    Q_OBJECT
public:
    // The home screen follows the session: the floor with a stored token, else the login.
    explicit KasaApp(QWidget* ebeveyn = nullptr);
    ~KasaApp() override;

    static KasaApp* ornek();

    void push(QWidget* ekran) override;
    void pop() override;
    void kapat(QWidget* ekran) override;
    void replace(QWidget* ekran) override;
    MesajCubugu* mesajCubugu() const override { return m_mesaj; }
    QWidget* ustEkran() const;
    int derinlik() const;
    // Fits the window to the screen it stands on (maximised when the screen is small).
    void ekranaYerles();

private:
    QWidget* m_merkez;
    QStackedLayout* m_yigin;
    MesajCubugu* m_mesaj;
};
