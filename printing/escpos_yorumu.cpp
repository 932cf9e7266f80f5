#include "printing/escpos_yorumu.h"

#include "printing/escpos.h"

#include <algorithm>

namespace yorum {

namespace {

constexpr quint8 ESC = 0x1B;
constexpr quint8 GS = 0x1D;
constexpr quint8 FS = 0x1C;
constexpr quint8 LF = 0x0A;
// ESC 2: the default line spacing of 203 dpi receipt printers.
constexpr int VARSAYILAN_ARALIK = 30;
constexpr int PC857_TABLOSU = 13;

enum class Hiza { Sol, Orta, Sag };

// Parameter bytes of the commands that are skipped, so their parameters never print as text.
int escParametresi(quint8 komut) {
    switch (komut) {
        case '-':  // underline
        case 'G':  // double strike
        case ' ':  // right-side character spacing
        case '{':  // upside down
        case 'V':  // rotation
        case 'R':  // international character set
        case '=':  // peripheral device
        case 'U':  // unidirectional printing
        case 'c':  // panel buttons and sensors: ESC c 3/4/5 n
            return komut == 'c' ? 2 : 1;
        default:
            return 0;
    }
}

int gsParametresi(quint8 komut) {
    switch (komut) {
        case 'B':  // reverse printing
        case 'H':  // HRI position
        case 'h':  // bar code height
        case 'w':  // bar code width
        case 'f':  // HRI font
        case 'a':  // automatic status back
        case 'r':  // status
            return 1;
        case 'L':  // left margin
        case 'W':  // print area width
        case 'P':  // motion units
            return 2;
        default:
            return 0;
    }
}

class Yorumcu {
public:
    explicit Yorumcu(int kagitMm) {
        m_kagit.mm = kagitMm == 58 ? 58 : 80;
        m_kagit.nokta = kagitMm == 58 ? 384 : 576;
    }

    Kagit yorumla(const QByteArray& b) {
        const auto bayt = [&b](qsizetype i) { return i < b.size() ? quint8(b[i]) : quint8(0); };
        qsizetype i = 0;
        while (i < b.size()) {
            const quint8 c = bayt(i);
            if (c == ESC && i + 1 < b.size()) {
                i += esc(bayt(i + 1), b, i + 2);
            } else if (c == GS && i + 1 < b.size()) {
                i += gs(bayt(i + 1), b, i + 2);
            } else if (c == FS && i + 1 < b.size()) {
                // FS . (Kanji off), FS & (Kanji on): this printer has no Kanji mode.
                i += 2;
            } else if (c == LF) {
                bas(m_aralik);
                ++i;
            } else {
                if (c >= 0x20 && c != 0x7F) karakter(c);
                ++i;
            }
        }
        // Bytes still in the line buffer wait there for a line feed that never came.
        m_kagit.uzunluk = m_y;
        return std::move(m_kagit);
    }

private:
    // Bytes used by an ESC command and its parameters, the two command bytes included.
    qsizetype esc(quint8 komut, const QByteArray& b, qsizetype p) {
        const auto par = [&b, p](int k) { return p + k < b.size() ? quint8(b[p + k]) : quint8(0); };
        switch (komut) {
            case '@':
                // Initialise: the line buffer is dropped, every mode back to its power-on value.
                m_bekleyen.clear();
                m_x = 0;
                m_hiza = Hiza::Sol;
                m_kalin = false;
                m_yaziB = false;
                m_en = m_boy = 1;
                m_aralik = VARSAYILAN_ARALIK;
                m_pc857 = false;
                return 2;
            case 'a': {
                // Only at the start of a line, as on the printers this follows.
                const int n = par(0) >= 48 ? par(0) - 48 : par(0);
                if (m_bekleyen.empty() && n <= 2) m_hiza = Hiza(n);
                return 3;
            }
            case 'E':
                m_kalin = par(0) & 1;
                return 3;
            case 'M':
                if (par(0) == 0 || par(0) == 48) m_yaziB = false;
                if (par(0) == 1 || par(0) == 49) m_yaziB = true;
                return 3;
            case '!': {
                const int n = par(0);
                m_yaziB = n & 0x01;
                m_kalin = n & 0x08;
                m_boy = n & 0x10 ? 2 : 1;
                m_en = n & 0x20 ? 2 : 1;
                return 3;
            }
            case '$': {
                // A position off the printable line is ignored.
                const int konum = par(0) + 256 * par(1);
                if (konum < m_kagit.nokta) m_x = konum;
                return 4;
            }
            case 'd':
                bas(par(0) * m_aralik);
                return 3;
            case 'J':
                bas(par(0));
                return 3;
            case '2':
                m_aralik = VARSAYILAN_ARALIK;
                return 2;
            case '3':
                m_aralik = par(0);
                return 3;
            case 't':
                m_pc857 = par(0) == PC857_TABLOSU;
                return 3;
            case 'p':
                ++m_kagit.cekmece;
                return 5;
            default:
                return 2 + escParametresi(komut);
        }
    }

    qsizetype gs(quint8 komut, const QByteArray& b, qsizetype p) {
        const auto par = [&b, p](int k) { return p + k < b.size() ? quint8(b[p + k]) : quint8(0); };
        switch (komut) {
            case '!': {
                // Multipliers 1 to 8; a value outside that is ignored.
                const int en = (par(0) >> 4) + 1, boy = (par(0) & 0x0F) + 1;
                if (en <= 8 && boy <= 8) {
                    m_en = en;
                    m_boy = boy;
                }
                return 3;
            }
            case 'V': {
                const int m = par(0);
                const bool beslemeli = m == 65 || m == 66 || m == 97 || m == 98 || m == 103 || m == 104;
                if (m == 0 || m == 1 || m == 48 || m == 49 || beslemeli) {
                    if (!m_bekleyen.empty()) bas(m_aralik);
                    if (beslemeli) m_y += par(1);
                    m_kagit.kesimler.push_back(m_y);
                }
                return beslemeli ? 4 : 3;
            }
            default:
                return 2 + gsParametresi(komut);
        }
    }

    void karakter(quint8 c) {
        char32_t k = m_pc857 ? EscPos::pc857Karakteri(c) : char32_t(c);
        // An empty place of the table prints nothing visible.
        if (k == 0) k = U' ';
        Parca yeni;
        yeni.kalin = m_kalin;
        yeni.yaziB = m_yaziB;
        yeni.en = m_en;
        yeni.yukseklik = m_boy;
        // A character that no longer fits on the line starts the next one.
        if (m_x + yeni.karakterEni() > m_kagit.nokta && (m_x > 0 || !m_bekleyen.empty())) bas(m_aralik);
        const QString metin = QString::fromUcs4(&k, 1);
        if (!m_bekleyen.empty()) {
            Parca& son = m_bekleyen.back();
            if (son.x + son.genislik() == m_x && son.kalin == yeni.kalin && son.yaziB == yeni.yaziB &&
                son.en == yeni.en && son.yukseklik == yeni.yukseklik) {
                son.metin += metin;
                m_x += yeni.karakterEni();
                return;
            }
        }
        yeni.x = m_x;
        yeni.metin = metin;
        m_bekleyen.push_back(yeni);
        m_x += yeni.karakterEni();
    }

    // Prints the line buffer and feeds the paper; an empty buffer only feeds.
    void bas(int besleme) {
        if (m_bekleyen.empty()) {
            m_y += besleme;
            m_x = 0;
            return;
        }
        Satir satir;
        satir.y = m_y;
        int son = 0;
        for (const Parca& p : m_bekleyen) {
            satir.taban = std::max(satir.taban, p.karakterBoyu());
            son = std::max(son, p.x + p.genislik());
        }
        const int kayma = m_hiza == Hiza::Sol   ? 0
                          : m_hiza == Hiza::Sag ? std::max(0, m_kagit.nokta - son)
                                                : std::max(0, (m_kagit.nokta - son) / 2);
        for (Parca& p : m_bekleyen) p.x += kayma;
        satir.parcalar = std::move(m_bekleyen);
        m_bekleyen.clear();
        // A line taller than the spacing pushes the paper on by its own height.
        satir.yukseklik = std::max(besleme, satir.taban);
        m_y += satir.yukseklik;
        m_kagit.satirlar.push_back(std::move(satir));
        m_x = 0;
    }

    Kagit m_kagit;
    std::vector<Parca> m_bekleyen;
    int m_x = 0;
    int m_y = 0;
    Hiza m_hiza = Hiza::Sol;
    bool m_kalin = false;
    bool m_yaziB = false;
    int m_en = 1;
    int m_boy = 1;
    int m_aralik = VARSAYILAN_ARALIK;
    bool m_pc857 = false;
};

}  // namespace

QString Satir::metin() const {
    QStringList parcalar;
    for (const Parca& p : this->parcalar) parcalar << p.metin;
    return parcalar.join(QLatin1Char(' '));
}

QStringList Kagit::metin() const {
    QStringList sonuc;
    for (const Satir& s : satirlar) sonuc << s.metin();
    return sonuc;
}

Kagit yorumla(const QByteArray& baytlar, int kagitMm) {
    return Yorumcu(kagitMm).yorumla(baytlar);
}

}  // namespace yorum
