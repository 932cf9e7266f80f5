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

private:
    struct Demo;
    std::unique_ptr<Demo> m_demo;
    bool m_acilisOlcumu = false;
};
