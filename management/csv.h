#pragma once

// The CSV files of the bulk imports: the template a spreadsheet is filled from, and the rows
// read back from a filled file. One set of rules; each import brings its own values.
#include "service/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace csv {

// An import row: exactly five texts.
using Satir = std::array<QString, 5>;

struct Kurallar {
    int enAzAlan;                       // a line with fewer fields is skipped
    std::array<QString, 5> varsayilan;  // for a field the line doesn't have (those past enAzAlan)
};

// Products: category, name, price, place ("mutfak"), VAT rate ("10").
inline const Kurallar urunKurallari{3,
                                    {QString(), QString(), QString(), QStringLiteral("mutfak"), QStringLiteral("10")}};
// Raw materials: name, unit, stock, minimum, unit cost; the three numbers "0" when missing.
inline const Kurallar hammaddeKurallari{
    2, {QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}};

inline const QStringList urunSablonu{
    QStringLiteral("Kategori;Urun Adi;Fiyat;Hazirlama (mutfak/bar/yok);KDV (1/10/20)"),
    QStringLiteral("Sicak Icecekler;Turk Kahvesi;45;bar;10"),
    QStringLiteral("Tatlilar;Cheesecake;90;mutfak;10"),
};
inline const QStringList hammaddeSablonu{
    QStringLiteral("Hammadde Adi;Birim (adet/gram/kg/ml/lt);Baslangic Stok;Min Stok;Birim Maliyet (TL)"),
    QStringLiteral("Sut;ml;5000;1000;0.05"),
    QStringLiteral("Kahve Cekirdegi;gram;2000;500;0.80"),
};

// A template file: the UTF-8 byte-order mark, then each line in UTF-8 ended by a line feed.
QByteArray sablon(const QStringList& satirlar);

// The text of a file's bytes: UTF-8 when they are valid UTF-8. A spreadsheet on a Turkish
// Windows saves in the Windows Turkish code page (1254) instead; such bytes are read in it,
// so "Çay" keeps its letters. Every byte sequence gives a text.
QString metin(const QByteArray& baytlar);
// Windows-1254 decoding, one character per byte (bytes the code page leaves out give U+FFFD).
QString windows1254(const QByteArray& baytlar);

// The rows of a filled file, in file order: every U+FEFF removed, lines split at LF with an
// optional CR before it, the first line skipped (the header), lines trimmed and empty ones
// skipped, fields split at every ";" (no quoting) and trimmed; a line with fewer fields than
// the minimum skipped; the first five fields taken, defaults for those past the line's end.
std::vector<Satir> satirlar(const QString& metin, const Kurallar& kurallar);
// The same rows, with the file line (from 1, the header is line 1) each came from, the lines left
// out for too few fields, whether the header is split by "," and not ";", and (read from a file's
// bytes) whether they were read as Windows-1254.
struct Okuma {
    std::vector<Satir> satirlar;
    std::vector<int> dosyaSatirlari;
    std::vector<int> eksikAlanli;
    bool virgulluBaslik = false;
    bool windows1254 = false;
};
Okuma oku(const QString& metin, const Kurallar& kurallar);
Okuma oku(const QByteArray& baytlar, const Kurallar& kurallar);
// The service's answer with the lines left out here counted among its skipped ones (`atlanan`).
Json ozetCevabi(const Json& cevap, const Okuma& okuma);
// The message for a file without a usable line; a comma-separated file is told its separator.
QString bosMetni(const QString& bosMesaj, const Okuma& okuma);
// The result message: the service's summary, then the skipped lines by file line and reason (a
// few; the rest counted), then a note when the file was read as Windows-1254.
QString sonucMetni(const QString& ozet, const Okuma& okuma, const Json& cevap);
// The rows as the service takes them: an array of arrays of five texts.
Json json(const std::vector<Satir>& satirlar);
// One row: an array of five texts.
Json satirJson(const Satir& satir);

}  // namespace csv
