#pragma once

// Rules of the kitchen display: when a line is late, the colours of its card and
// every text the card shows, and the figures of the card grid.
#include "kit/izgara.h"
#include "service/json.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace mutfak {

// The state texts exchanged with the service.
inline constexpr const char* hazirlaniyor = "hazirlaniyor";
inline constexpr const char* hazir = "hazir";
// Minutes from which a line counts as late.
inline constexpr double gecikmeDakikasi = 15;

// The screen's fixed texts.
inline constexpr const char* baslikMetni = "Mutfak Ekrani (KDS)";
inline constexpr const char* bosMetin = "Bekleyen siparis yok";
inline constexpr const char* yenileMetni = "Yenile";
inline constexpr const char* kapatMetni = "Kapat";
inline constexpr const char* baslaMetni = "Basla";
inline constexpr const char* hazirMetni = "Hazir";

// Colours of the screen (ARGB).
inline constexpr quint32 sayfaRengi = 0xFF1A1A2E;
inline constexpr quint32 bosMetinRengi = 0xFFCBD5E1;
inline constexpr quint32 kartRengi = 0xFFFFFFFF;
inline constexpr quint32 anaYaziRengi = 0xFF111827;
inline constexpr quint32 notKutusuRengi = 0xFFFEF2F2;
inline constexpr quint32 cipArkaNormal = 0xFFE0E0E0;
inline constexpr quint32 cipYaziNormal = 0xFF424242;

// Minutes since the order; 0 when absent or not a number.
double dakika(const Json& kalem);
// Late from 15 minutes on, whatever the state.
bool gecikti(const Json& kalem);
// The band colour of a line that is not late: amber in preparation, else primary.
quint32 durumRengi(const QString& durum);

// Everything one card shows, worked out from its kitchen line.
struct Kart {
    std::optional<qint64> id;  // absent when the line has no integer id: nothing can be reported
    bool gec = false;
    quint32 bant = 0;                    // the band along the card's top edge
    QString baslik;                      // masa, or "Paket" for a takeaway order
    QString cip;                         // "<dk> dk"
    quint32 cipArka = 0;                 // the chip's background
    quint32 cipYazi = 0;                 // the chip's text colour
    QString ana;                         // "2x Doner (Buyuk)"
    std::optional<QString> ekstraMetni;  // "+ Sogan, Biber"
    std::optional<QString> notMetni;     // "NOT: Acisiz"
    bool basla = false;                  // "Basla" is offered (the line isn't in preparation yet)
};
Kart kart(const Json& kalem);

// The card grid: 4 cards to a row, each 0.85 times as wide as high, 14 apart and
// 14 from the edges of the area.
inline constexpr Izgara izgara{4, 0.85, 14, 14};
inline constexpr int bantYuksekligi = 6;
inline constexpr int kartYaricapi = 12;
inline constexpr int notYaricapi = 8;
// The cards [ilk, son) that stand at least partly in the band from `ust` down `yukseklik`
// pixels of the grid, with one more row above and below so scrolling finds them ready.
struct Aralik {
    int ilk;
    int son;
};
Aralik gorunenKartlar(int alanGenisligi, int adet, int ust, int yukseklik);

// Type and button sizes on a card (pixels). They grow with the card so a kitchen screen
// can be read from across the room: the figures below are for a 1920-pixel-wide screen
// (cards 462 wide) and scale with the card's width, between 0.7 and 1.3 times.
struct Olculer {
    int baslik;
    int cip;
    int ana;
    int ekstra;
    int notYazi;
    int dugme;
    int dugmeYuksekligi;
    int kenar;  // inner margin of the card
};
inline constexpr int olcuKartGenisligi = 462;
inline constexpr Olculer temelOlculer{26, 20, 38, 24, 22, 24, 64, 20};
Olculer olculer(int kartGenisligi);

inline constexpr int bosPunto = 24;

}  // namespace mutfak
