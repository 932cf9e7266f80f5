#pragma once

// ESC/POS command builder: bytes only, no I/O. Every receipt gets a fresh builder.
#include <QByteArray>
#include <QString>

#include <vector>

class EscPos {
public:
    enum class Hiza { Sol, Orta, Sag };
    // Belirsiz: the style names no font, so the current font stays in force.
    enum class Yazi { Belirsiz, A, B };
    // How texts become bytes: Latin-1 (the printer's table as it stands) or the Turkish code
    // page PC857, which the stream then selects itself.
    enum class Kodlama { Latin1, Pc857 };

    struct Stil {
        // In the order the layouts read a style: alignment, bold, height, width, font.
        Stil(Hiza h = Hiza::Sol, bool k = false, int y = 1, int e = 1, Yazi f = Yazi::Belirsiz)
            : hiza(h), kalin(k), yazi(f), yukseklik(y), en(e) {}
        Hiza hiza;
        bool kalin;
        Yazi yazi;
        int yukseklik;  // height multiplier, 1 or 2
        int en;         // width multiplier, 1 or 2
        bool operator==(const Stil&) const = default;
    };

    // One column of a row; `genislik` in twelfths of the line, the widths of a row add up to 12.
    struct Sutun {
        int genislik = 12;
        QString metin;
        Stil stil;
    };

    // 58 selects the 58 mm geometry, every other width the 80 mm one.
    explicit EscPos(int kagitMm);

    // The whole text at the start of the line, then LF; a text longer than the line is sent whole.
    void satir(const QString& metin, const Stil& stil);
    void satir(const QString& metin) { satir(metin, Stil()); }
    // Columns with capacities; what does not fit goes to continuation rows.
    void sutunlar(const std::vector<Sutun>& sutunlar);
    // Dashes over the whole line, counted in the current font.
    void cizgi();
    void besle(int n);
    void kes();
    // ESC M 0: font A, whatever font an earlier job left the printer in, so the columns the
    // builder places for font A are where the printer prints them.
    void yaziASec();
    // ESC t 13: the printer's character table becomes PC857; later texts are encoded in it.
    void pc857Sec();
    // The cash drawer pulse (see cekmeceDarbesi).
    void cekmeceAc();

    const QByteArray& baytlar() const { return m_baytlar; }

    int noktaGenisligi() const { return m_nokta; }
    // Characters per line of a font; Belirsiz counts as font A.
    int satirKarakteri(Yazi yazi) const;

    // Text to printer bytes, one byte per character: typographic replacements, then Latin-1 with
    // the Turkish letters outside it as their plain forms, or PC857; "?" for anything else.
    static QByteArray kodla(const QString& metin, Kodlama kodlama = Kodlama::Latin1);
    // The character a byte prints as under PC857; 0 for a byte the page leaves empty.
    static char32_t pc857Karakteri(quint8 bayt);
    // ESC p 0 25 250: a 50 ms pulse on the drawer kick-out connector's pin 2, then 500 ms off.
    static QByteArray cekmeceDarbesi();

private:
    // Boundary before twelfth k, in dots.
    qint64 sinir(int k) const;
    Yazi etkinYazi(const Stil& stil) const;
    int kapasite(const Stil& stil, int c, int w) const;
    int konum(const Stil& stil, qsizetype bayt, int c, int w) const;
    void parca(const QByteArray& metin, const Stil& stil, int c, int w);
    void stilGonder(const Stil& stil);

    int m_nokta;
    int m_karakterA;
    int m_karakterB;
    Stil m_stil;
    Kodlama m_kodlama = Kodlama::Latin1;
    QByteArray m_baytlar;
};
