#include "printing/escpos.h"

#include <QList>
#include <QtGlobal>

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char LF = 0x0A;
// Dots kept free at the right end of a column.
constexpr int SAG_BOSLUK = 5;

// Non-negative num/den rounded to the nearest integer, halves away from zero.
qint64 yuvarla(qint64 pay, qint64 payda) {
    return (2 * pay + payda) / (2 * payda);
}

// ESC t n: 13 is PC857 (Turkish) in the ESC/POS character code tables.
constexpr char PC857_TABLOSU = 13;

// Characters of PC857 from 0x80 to 0xFF; 0 where the page has none (D5, E7, F2).
constexpr char16_t PC857[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x0131, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x0130, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E,
    0x011F, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0x0000, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x0000,
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x0000, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// The PC857 byte of a character; "?" when the page lacks it.
char pc857Bayti(char32_t k) {
    if (k < 0x80) return char(k);
    for (int i = 0; i < 128; ++i)
        if (PC857[i] != 0 && PC857[i] == k) return char(0x80 + i);
    return '?';
}

}  // namespace

EscPos::EscPos(int kagitMm)
    : m_nokta(kagitMm == 58 ? 384 : 576), m_karakterA(kagitMm == 58 ? 32 : 48), m_karakterB(kagitMm == 58 ? 42 : 64) {}

int EscPos::satirKarakteri(Yazi yazi) const {
    return yazi == Yazi::B ? m_karakterB : m_karakterA;
}

qint64 EscPos::sinir(int k) const {
    // Both printable widths are multiples of 12, so every boundary is a whole dot.
    return k == 0 ? 0 : qint64(m_nokta) * k / 12 - 1;
}

EscPos::Yazi EscPos::etkinYazi(const Stil& stil) const {
    return stil.yazi != Yazi::Belirsiz ? stil.yazi : m_stil.yazi;
}

// The character width is W / (characters per line) x width multiplier. It is a fraction on 58 mm
// font B (384/42), so positions and capacities are computed on exact fractions, not doubles.
int EscPos::kapasite(const Stil& stil, int c, int w) const {
    const qint64 cpl = satirKarakteri(etkinYazi(stil));
    const qint64 alan = sinir(c + w) - SAG_BOSLUK - sinir(c);
    if (alan <= 0) return 0;
    return int(alan * cpl / (qint64(m_nokta) * stil.en));
}

int EscPos::konum(const Stil& stil, qsizetype bayt, int c, int w) const {
    const qint64 bas = sinir(c);
    if (w == 12 || stil.hiza == Hiza::Sol) return int(bas);
    const qint64 cpl = satirKarakteri(etkinYazi(stil));
    const qint64 son = sinir(c + w) - SAG_BOSLUK;
    // L x cpl = bytes x W x width multiplier.
    const qint64 uzunluk = qint64(bayt) * m_nokta * stil.en;
    qint64 pay, payda;
    if (stil.hiza == Hiza::Sag) {
        pay = son * cpl - uzunluk;
        payda = cpl;
    } else {
        pay = 2 * cpl * bas + cpl * (son - bas) - uzunluk;
        payda = 2 * cpl;
    }
    if (pay <= 0) return 0;
    return int(yuvarla(pay, payda));
}

void EscPos::stilGonder(const Stil& stil) {
    if (stil.hiza != m_stil.hiza) {
        const char rakam = stil.hiza == Hiza::Sol ? '0' : stil.hiza == Hiza::Orta ? '1' : '2';
        m_baytlar.append(ESC).append('a').append(rakam);
        m_stil.hiza = stil.hiza;
    }
    if (stil.kalin != m_stil.kalin) {
        m_baytlar.append(ESC).append('E').append(char(stil.kalin ? 1 : 0));
        m_stil.kalin = stil.kalin;
    }
    if (stil.yazi != Yazi::Belirsiz && stil.yazi != m_stil.yazi) {
        m_baytlar.append(ESC).append('M').append(char(stil.yazi == Yazi::B ? 1 : 0));
        m_stil.yazi = stil.yazi;
    }
    if (stil.yukseklik != m_stil.yukseklik || stil.en != m_stil.en) {
        m_baytlar.append(GS).append('!').append(char(16 * (stil.en - 1) + (stil.yukseklik - 1)));
        m_stil.yukseklik = stil.yukseklik;
        m_stil.en = stil.en;
    }
    // Cancel Kanji mode before every piece, so a printer left in it prints Latin-1.
    m_baytlar.append(FS).append('.');
}

void EscPos::parca(const QByteArray& metin, const Stil& stil, int c, int w) {
    const int p = konum(stil, metin.size(), c, w);
    m_baytlar.append(ESC).append('$').append(char(p % 256)).append(char(p / 256));
    stilGonder(stil);
    m_baytlar.append(metin);
}

void EscPos::satir(const QString& metin, const Stil& stil) {
    parca(kodla(metin, m_kodlama), stil, 0, 12);
    m_baytlar.append(LF);
}

void EscPos::sutunlar(const std::vector<Sutun>& sutunlar) {
    std::vector<QByteArray> kalan;
    kalan.reserve(sutunlar.size());
    for (const Sutun& s : sutunlar) kalan.push_back(kodla(s.metin, m_kodlama));
    bool devam = true;
    while (devam) {
        devam = false;
        int c = 0;
        for (size_t i = 0; i < sutunlar.size(); ++i) {
            const Sutun& s = sutunlar[i];
            // A column always takes at least one byte, so a long text cannot loop forever.
            const int sigan = qMax(1, kapasite(s.stil, c, s.genislik));
            QByteArray basilan = kalan[i];
            if (basilan.size() > sigan) {
                kalan[i] = basilan.mid(sigan);
                basilan.truncate(sigan);
                devam = true;
            } else {
                kalan[i].clear();
            }
            parca(basilan, s.stil, c, s.genislik);
            c += s.genislik;
        }
        m_baytlar.append(LF);
    }
}

void EscPos::cizgi() {
    satir(QString(satirKarakteri(m_stil.yazi), QLatin1Char('-')));
}

void EscPos::besle(int n) {
    m_baytlar.append(ESC).append('d').append(char(qBound(0, n, 255)));
}

void EscPos::kes() {
    m_baytlar.append(5, LF);
    m_baytlar.append(GS).append('V').append('0');
}

void EscPos::yaziASec() {
    m_baytlar.append(ESC).append('M').append(char(0));
    m_stil.yazi = Yazi::A;
}

void EscPos::pc857Sec() {
    m_baytlar.append(ESC).append('t').append(PC857_TABLOSU);
    m_kodlama = Kodlama::Pc857;
}

QByteArray EscPos::cekmeceDarbesi() {
    // m = 0: pin 2, where drawers are wired by default; t1 = 25 and t2 = 250 in 2 ms units.
    return QByteArray("\x1B\x70\x00\x19\xFA", 5);
}

char32_t EscPos::pc857Karakteri(quint8 bayt) {
    return bayt < 0x80 ? char32_t(bayt) : char32_t(PC857[bayt - 0x80]);
}

void EscPos::cekmeceAc() {
    m_baytlar.append(cekmeceDarbesi());
}

QByteArray EscPos::kodla(const QString& metin, Kodlama kodlama) {
    QByteArray sonuc;
    sonuc.reserve(metin.size());
    for (char32_t k : metin.toUcs4()) {
        // The typographic replacements come first with either table.
        switch (k) {
            case U'\u2019':
            case U'\u00B4':
                k = U'\'';
                break;
            case U'\u00BB':
                k = U'"';
                break;
            case U'\u2022':
                k = U'.';
                break;
            default:
                break;
        }
        if (kodlama == Kodlama::Pc857) {
            sonuc.append(pc857Bayti(k));
            continue;
        }
        switch (k) {
            // Turkish letters outside Latin-1, so a Turkish menu still prints readably.
            case U'\u011F':
                k = U'g';
                break;
            case U'\u011E':
                k = U'G';
                break;
            case U'\u0131':
                k = U'i';
                break;
            case U'\u0130':
                k = U'I';
                break;
            case U'\u015F':
                k = U's';
                break;
            case U'\u015E':
                k = U'S';
                break;
            default:
                break;
        }
        sonuc.append(k <= 0xFF ? char(k) : '?');
    }
    return sonuc;
}
