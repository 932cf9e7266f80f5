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
    parca(kodla(metin), stil, 0, 12);
    m_baytlar.append(LF);
}

void EscPos::sutunlar(const std::vector<Sutun>& sutunlar) {
    std::vector<QByteArray> kalan;
    kalan.reserve(sutunlar.size());
    for (const Sutun& s : sutunlar) kalan.push_back(kodla(s.metin));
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

QByteArray EscPos::kodla(const QString& metin) {
    QByteArray sonuc;
    sonuc.reserve(metin.size());
    for (char32_t k : metin.toUcs4()) {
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
