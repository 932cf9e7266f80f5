#pragma once

// Plumbing of the printer transport: which spooler backend, the temporary byte file, and
// running a client program without blocking the UI thread.
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace aktarim {

// PowerShell + winspool (Windows) or the CUPS clients lp/lpstat (everywhere else).
enum class Arka { PowerShell, Cups };

// The environment variable that overrides the platform's backend: "powershell" or "cups".
inline constexpr char ARKA_DEGISKENI[] = "KASA_YAZICI_ARKA";
Arka secilenArka();

// "tormelan_fis_" + ms since the epoch + ".bin"; `sira` > 0 adds "_sira" for a name already taken.
QString geciciDosyaAdi(qint64 ms, int sira);
// Writes the bytes to a new file in the user's temporary folder, never over an existing one.
// The path is in native separators; nullopt when the folder is missing or the file can't be written.
std::optional<QString> geciciDosyaYaz(const QByteArray& baytlar, qint64 ms);

// lp -d QUEUE -o raw -t "Tormelan Fis" FILE, each one argument (no shell).
QStringList lpArgumanlari(const QString& kuyruk, const QString& dosya);
QStringList lpstatArgumanlari();

struct SurecSonucu {
    bool normalBitti = false;  // ended by itself, not crashed
    int kod = -1;
    QByteArray cikti;
};
// Starts the program (found through the search path) and waits for its end; nullopt when it
// can't be started.
QCoro::Task<std::optional<SurecSonucu>> calistir(QString program, QStringList argumanlar);
// How many programs started by calistir have not yet been waited for to their end (UI thread).
int bekleyenSurecler();

// Standard output of a client program as text (the OEM code page of PowerShell's pipe on Windows).
QString metin(const QByteArray& cikti);

}  // namespace aktarim
