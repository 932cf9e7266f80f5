// The test printer on Windows: the till's PowerShell path, with the stand-in for powershell.exe
// keeping what each raw send handed over (see test_yazici.h).
#include "tests/printing/test_yazici.h"

#include "tests/support/yedek_powershell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {
constexpr int BEKLEME_SINIRI_MS = 30'000;
}

// The CUPS listener of the Linux printer: nothing to hold here.
struct TestYazici::Dinleyici {};

TestYazici::TestYazici(QString kuyruk) : m_kuyruk(std::move(kuyruk)) {}

TestYazici::~TestYazici() {
    stop();
}

bool TestYazici::start() {
    m_yedek = std::make_unique<YedekPowerShell>();
    m_temizlenen = 0;
    return true;
}

void TestYazici::stop() {
    m_yedek.reset();
}

bool TestYazici::calisiyor() const {
    return m_yedek != nullptr;
}

QString TestYazici::sunucu() const {
    return {};
}

QByteArray TestYazici::alinan(qsizetype enAzBayt, int isler) {
    if (!m_yedek) return {};
    QByteArray bayt;
    // The print runs on this thread's event loop (the till starts PowerShell and awaits it).
    const QDeadlineTimer sinir(BEKLEME_SINIRI_MS);
    while (true) {
        const QList<QByteArray> giden = m_yedek->gonderilenler();
        bayt.clear();
        for (qsizetype i = m_temizlenen; i < giden.size(); ++i) bayt += giden[i];
        if (giden.size() - m_temizlenen >= isler || (enAzBayt >= 0 && bayt.size() >= enAzBayt) || sinir.hasExpired())
            return bayt;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

int TestYazici::bitenIs() const {
    return m_yedek ? static_cast<int>(m_yedek->gonderilenler().size() - m_temizlenen) : 0;
}

void TestYazici::temizle() {
    if (m_yedek) m_temizlenen = m_yedek->gonderilenler().size();
}

QString TestYazici::gunluk() const {
    return {};
}
