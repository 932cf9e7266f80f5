/*
 * Runs printing asynchronously. Depending on the chosen backend, it lists queues with powershell
 * or lpstat, and sends raw bytes by writing them to a temporary file and running powershell or lp
 * on it. The receipt methods build their bytes with fis, stamped by the _simdi clock, and pass
 * them to rawGonder. The EKRAN queue name never reaches a spooler: those bytes go to the _ekran
 * callback instead.
 */
#include "printing/yazici.h"

#include <QDateTime>
#include <QFile>

#include "printing/aktarim.h"
#include "printing/fis.h"
#include "printing/powershell.h"
#include "service/ayar.h"

using aktarim::Arka;

QCoro::Task<QStringList> Yazici::yazicilar() {
    try {
        const bool powershellArka = aktarim::secilenArka() == Arka::PowerShell;
        // No co_await inside a conditional expression: g++ 12 destroys its result twice.
        std::optional<aktarim::SurecSonucu> sonuc;
        if (powershellArka)
            sonuc = co_await aktarim::calistir(QStringLiteral("powershell"), powershell::listeArgumanlari());
        else
            sonuc = co_await aktarim::calistir(QStringLiteral("lpstat"), aktarim::lpstatArgumanlari());
        // No result, an abnormal end or a non-zero exit code all give the empty list.
        if (!sonuc || !sonuc->normalBitti || sonuc->kod != 0) co_return QStringList();
        // The output of both backends goes through the same line splitter, one queue name per
        // line.
        co_return powershell::listeAyristir(aktarim::metin(sonuc->cikti));
    } catch (...) {
        co_return QStringList();
    }
}

QCoro::Task<bool> Yazici::rawGonder(QString kuyruk, QByteArray baytlar) {
    // Uses the saved paper width, which matters only when the queue is EKRAN.
    co_return co_await rawGonder(std::move(kuyruk), std::move(baytlar), Ayar::genislik);
}

QCoro::Task<bool> Yazici::rawGonder(QString kuyruk, QByteArray baytlar, int genislik) {
    // The one place that tells the screen from a spooler queue: it gets the very bytes the paper would.
    if (kuyruk == EKRAN) co_return _ekran ? _ekran(baytlar, genislik) : false;
    try {
        const bool powershellArka = aktarim::secilenArka() == Arka::PowerShell;
        const auto dosya = aktarim::geciciDosyaYaz(baytlar, QDateTime::currentMSecsSinceEpoch());
        // If the temporary file cannot be written, no process is started.
        if (!dosya) co_return false;
        std::optional<aktarim::SurecSonucu> sonuc;
        if (powershellArka)
            sonuc =
                co_await aktarim::calistir(QStringLiteral("powershell"), powershell::gonderArgumanlari(*dosya, kuyruk));
        else
            sonuc = co_await aktarim::calistir(QStringLiteral("lp"), aktarim::lpArgumanlari(kuyruk, *dosya));
        // The Windows contract keeps the file when PowerShell could not be started at all.
        if (sonuc || !powershellArka) QFile::remove(*dosya);
        if (!sonuc) co_return false;
        // PowerShell success is judged by Send's printed result, not by the exit code; lp needs a
        // normal end with code 0.
        if (powershellArka) co_return powershell::gonderildiMi(aktarim::metin(sonuc->cikti));
        co_return sonuc->normalBitti && sonuc->kod == 0;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> Yazici::musteriFisi(QString yazici, int genislik, QString isletme, Json kalemler, QString masa,
                                      QString odeme, double araToplam, double toplam, double iskonto, bool nakit) {
    fis::Secenekler secenekler;
    secenekler.pc857 = Ayar::turkceKarakter;
    // The drawer opens only for a cash payment on a till whose settings have the drawer turned on.
    secenekler.cekmece = nakit && Ayar::paraCekmecesi;
    const auto akis =
        fis::musteriFisi(genislik, isletme, kalemler, masa, odeme, araToplam, toplam, iskonto, _saat(), secenekler);
    // A layout that cannot be built sends nothing and gives false.
    if (!akis) co_return false;
    co_return co_await rawGonder(yazici, *akis, genislik);
}

QCoro::Task<bool> Yazici::mutfakFisi(QString yazici, int genislik, Json kalemler, QString masa) {
    const auto akis = fis::mutfakFisi(genislik, kalemler, masa, _saat(), Ayar::turkceKarakter);
    if (!akis) co_return false;
    co_return co_await rawGonder(yazici, *akis, genislik);
}

QString Yazici::_saat() {
    return fis::saat(_simdi());
}
