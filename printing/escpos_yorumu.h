#pragma once

// What a thermal printer makes of an ESC/POS stream: the rows it prints, where and how large,
// the cuts and the drawer pulses. Reads the very bytes the printer gets, so a preview drawn from
// it shows what the paper would carry. Bytes only, no drawing.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace yorum {

// Characters in one style that follow each other on a printed row.
struct Parca {
    int x = 0;  // left edge in dots from the start of the printable line, alignment applied
    QString metin;
    bool kalin = false;
    bool yaziB = false;  // font B, 9 x 17 dots, instead of font A, 12 x 24
    int en = 1;          // width multiplier
    int yukseklik = 1;   // height multiplier

    int karakterEni() const { return (yaziB ? 9 : 12) * en; }
    int karakterBoyu() const { return (yaziB ? 17 : 24) * yukseklik; }
    int genislik() const { return int(metin.size()) * karakterEni(); }
    bool operator==(const Parca&) const = default;
};

// One printed line: characters of different sizes stand on a common baseline.
struct Satir {
    int y = 0;          // top, in dots from the start of the paper
    int yukseklik = 0;  // dots the paper moved for this line
    int taban = 0;      // the baseline, in dots below y: the tallest character's height
    std::vector<Parca> parcalar;
    // The pieces' texts, one blank between pieces.
    QString metin() const;
};

struct Kagit {
    int mm = 80;
    int nokta = 576;              // printable width in dots
    int uzunluk = 0;              // paper fed, in dots
    std::vector<Satir> satirlar;  // printed lines only; feeds show as gaps between them
    std::vector<int> kesimler;    // where the paper was cut, in dots from its start
    int cekmece = 0;              // drawer pulses
    // Every printed line's text, in order.
    QStringList metin() const;
};

// The paper from a stream on a printer of this width (58 mm: 384 dots; any other width: 80 mm,
// 576 dots), starting from the printer's power-on state: left aligned, bold off, font A, normal
// size, 30-dot line spacing, the Latin-1 table. Understood: ESC @, ESC a, ESC E, ESC M, ESC !,
// GS !, ESC $, LF, ESC d, ESC J, ESC 2, ESC 3, GS V, ESC t (13 is PC857, any other table prints
// as Latin-1), ESC p, FS . ; other commands are skipped. Data still in the line buffer when the
// stream ends is not printed, as on paper.
Kagit yorumla(const QByteArray& baytlar, int kagitMm);

}  // namespace yorum
