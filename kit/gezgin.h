#pragma once

// The window's screen stack as every screen sees it: open a screen on top, close one, go
// back, or make one the only screen; and the message bar under them. The program's window
// provides it, so screens never reach the program itself.
class MesajCubugu;
class QWidget;

class Gezgin {
public:
    virtual ~Gezgin();

    // Opens the screen on top.
    virtual void push(QWidget* ekran) = 0;
    // Closes the top screen (never the last one).
    virtual void pop() = 0;
    // Closes this screen wherever it is in the stack (never the last one).
    virtual void kapat(QWidget* ekran) = 0;
    // Closes every screen; the given one becomes the only one.
    virtual void replace(QWidget* ekran) = 0;
    virtual MesajCubugu* mesajCubugu() const = 0;

    // The open window's stack; nullptr while no window is open.
    static Gezgin* ornek();

protected:
    // The window that provides the stack makes itself the one.
    void etkinlestir();
};
