#pragma once

// A stand-in for a program the till starts (the desktop's URL opener): a script of
// that name first on the PATH that records the arguments of every call.
#include <QStringList>
#include <QTemporaryDir>

class YedekProgram {
public:
    explicit YedekProgram(const QString& ad);
    ~YedekProgram();
    YedekProgram(const YedekProgram&) = delete;
    YedekProgram& operator=(const YedekProgram&) = delete;

    // The arguments of each call so far, one line per argument.
    QList<QStringList> cagrilar() const;

private:
    QTemporaryDir m_dizin;
    QByteArray m_eskiYol;
};
