#pragma once

// The till's command line.
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

struct KomutSatiri {
    std::optional<QString> servis;  // --servis URL: the service origin
    std::optional<QString> ca;      // --ca FILE: an extra trusted CA (PEM)
    bool demo = false;              // --demo: start the built-in demo restaurant and use it
    bool acilisOlcumu = false;      // --acilis-olcumu: quit once the first screen is shown (start-up bench)
};

// The options, or the message to print when they can't be used.
std::variant<KomutSatiri, QString> komutSatiriniOku(const QStringList& argumanlar);
QString komutSatiriYardimi();
