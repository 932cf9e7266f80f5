#pragma once

// What the program does with its command line before the first screen: the service
// origin, extra trusted CAs, and the demo restaurant started inside the till.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

class Baslangic {
public:
    Baslangic();
    ~Baslangic();
    // Dates, month names and the toolkit's own dialogs (file picker, save dialog, date picker) in
    // Turkish: the default locale becomes Turkish and the toolkit's Turkish texts are installed
    // when they can be found (beside Qt, or in "translations" beside the program). Numbers never
    // follow a locale: they go through the till's own number forms. False without the texts.
    static bool turkceArayuz(QTranslator& ceviri);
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
