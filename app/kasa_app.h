#pragma once

// The root of the till's interface: the main window with its navigation stack
// (push a screen on top, pop back, replace all) and the message bar.
#include <QMainWindow>

class MesajCubugu;
class QStackedLayout;

class KasaApp : public QMainWindow {
    Q_OBJECT
public:
    // The home screen follows the session: the floor with a stored token, else the login.
    explicit KasaApp(QWidget* ebeveyn = nullptr);
    ~KasaApp() override;

    static KasaApp* ornek();

    void push(QWidget* ekran);
    // Closes the top screen (never the last one).
    void pop();
    // Closes this screen wherever it is in the stack (never the last one).
    void kapat(QWidget* ekran);
    // Closes every screen; the given one becomes the only one.
    void replace(QWidget* ekran);
    QWidget* ustEkran() const;
    int derinlik() const;
    MesajCubugu* mesajCubugu() const { return m_mesaj; }
    // Fits the window to the screen it stands on (maximised when the screen is small).
    void ekranaYerles();

private:
    QWidget* m_merkez;
    QStackedLayout* m_yigin;
    MesajCubugu* m_mesaj;
};
