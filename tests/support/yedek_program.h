#pragma once

// A stand-in for a program the till starts (the desktop's URL opener): a script of
// that name first on the PATH that records the arguments of every call. On Windows the till
// opens addresses with explorer: the stand-in there is tests/support/yedek_yerine.cpp.
#include <QStringList>
#include <QTemporaryDir>

// What the till starts to open an address.
#ifdef Q_OS_WIN
inline constexpr const char* kAdresAcici = "explorer";
#else
inline constexpr const char* kAdresAcici = "xdg-open";
#endif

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
    QByteArray m_eskiKayit;
};
