#pragma once

// On Windows the same class stands on the PowerShell stand-in (test_yazici_win.cpp): the bytes
// are those the till handed to PowerShell for the queue.
//
// A network receipt printer for tests: a private CUPS daemon on a free loopback port with one raw
// queue whose device is socket://127.0.0.1:PORT, a port-9100 style listener of this process that
// keeps every byte it receives. No system file is touched; the daemon and the listener stop with
// stop(), with the destructor, and with this process (the daemon gets SIGTERM when it dies).
//
// While running, CUPS_SERVER points the lp/lpstat clients of this process (and its children, so
// the till's transport) at the private daemon; stop() restores it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TestYazici {
public:
    explicit TestYazici(QString kuyruk = QStringLiteral("Tormelan_Test"));
    ~TestYazici();
    TestYazici(const TestYazici&) = delete;
    TestYazici& operator=(const TestYazici&) = delete;

    // Starts the daemon and the listener and adds the queue; false with hata() telling why
    // (for example cupsd not installed).
    bool start();
    void stop();
    bool calisiyor() const;
    QString hata() const { return m_hata; }

    QString kuyruk() const { return m_kuyruk; }
    // "127.0.0.1:PORT" of the daemon, the value of CUPS_SERVER while running.
    QString sunucu() const;

    // Bytes received since the last temizle(), after waiting until `isler` jobs have ended (the
    // spooler closed its connection) or, when enAzBayt >= 0, that many bytes have come, whichever
    // is first. Waits at most 30 s, so a lost job fails the comparison instead of hanging.
    QByteArray alinan(qsizetype enAzBayt = -1, int isler = 1);
    // Jobs ended since the last temizle().
    int bitenIs() const;
    void temizle();

    // Last lines of the daemon's error log, for failure messages.
    QString gunluk() const;

private:
#ifdef Q_OS_WIN
    // Windows: the till prints through PowerShell, here its stand-in, which keeps each receipt.
    std::unique_ptr<class YedekPowerShell> m_yedek;
    qsizetype m_temizlenen = 0;
#endif
    bool baslatmayiDene();
    bool istemci(const QString& program, const QStringList& argumanlar, QString* cikti = nullptr);

    struct Dinleyici;
    QString m_kuyruk;
    QString m_hata;
    std::unique_ptr<QTemporaryDir> m_dizin;
    std::unique_ptr<QProcess> m_cupsd;
    std::unique_ptr<Dinleyici> m_dinleyici;
    quint16 m_port = 0;
    bool m_eskiSunucuVar = false;
    QByteArray m_eskiSunucu;
};
