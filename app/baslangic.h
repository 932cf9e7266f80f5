#pragma once

// What the program does with its command line before the first screen: the service
// origin, extra trusted CAs, and the demo restaurant started inside the till.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Baslangic {
public:
    Baslangic();
    ~Baslangic();
    // Applies the command line; the message to print when the till can't start.
    std::optional<QString> hazirla(const QStringList& argumanlar);
    bool acilisOlcumu() const { return m_acilisOlcumu; }
    // Once the device settings are loaded: a demo till without a printer prints on the screen,
    // so the demo prints out of the box. Only in memory: the store keeps what the cashier saved.
    void cihazAyarlariniTamamla() const;

private:
    struct Demo;
    std::unique_ptr<Demo> m_demo;
    bool m_acilisOlcumu = false;
};
