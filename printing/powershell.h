#pragma once

// Texts of the Windows PowerShell backend and the reading of its output. No I/O.
#include <QString>
#include <QStringList>

namespace powershell {

// Arguments of the queue listing, in order.
QStringList listeArgumanlari();
// Arguments of a raw send: -NoProfile, -Command and the script.
QStringList gonderArgumanlari(const QString& dosyaYolu, const QString& kuyruk);

// A PowerShell literal string that is never expanded: single quotes around, every single quote
// inside doubled. PowerShell also takes the typographic single quotes as quotes, so those are
// doubled as well and a name can never end the literal early.
QString literal(const QString& metin);

// The raw-send script: read the file, name the printer, compile RawPrinter, print Send's result.
QString gonderBetigi(const QString& dosyaYolu, const QString& kuyruk);

// Queue names from the listing's standard output: split at "\r?\n", trimmed, blanks dropped.
QStringList listeAyristir(const QString& cikti);

// A raw send succeeded when the output, lower-cased, contains "true".
bool gonderildiMi(const QString& cikti);

}  // namespace powershell
