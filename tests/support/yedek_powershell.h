#pragma once

// A stand-in `powershell` program for the printer transport: while it exists, the
// PowerShell backend is selected and this script on the PATH records every call (its
// arguments and the receipt files present while it ran) and answers as told.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

// The variable that names the temp folder, where the till writes a receipt before handing it over.
#ifdef Q_OS_WIN
inline constexpr const char* kGeciciDizinDegiskeni = "TMP";
#else
inline constexpr const char* kGeciciDizinDegiskeni = "TMPDIR";
#endif

class YedekPowerShell {
public:
    struct Cagri {
        QStringList argumanlar;
        QMap<QString, QByteArray> dosyalar;  // tormelan_fis_* files present while it ran
    };

    YedekPowerShell();
    ~YedekPowerShell();
    YedekPowerShell(const YedekPowerShell&) = delete;
    YedekPowerShell& operator=(const YedekPowerShell&) = delete;

    // What every later call prints on standard output, and its exit code.
    void cevap(const QByteArray& cikti, int kod = 0);
    QList<Cagri> cagrilar() const;
    // The bytes of the receipt each raw send handed over, in call order.
    QList<QByteArray> gonderilenler() const;

private:
    QTemporaryDir m_dizin;
    QByteArray m_eskiYol, m_eskiArka;
    bool m_arkaVardi = false;
};
