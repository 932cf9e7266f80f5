#pragma once

// Rules of the QR menu settings screen: the settings as loaded, the themes offered with their
// swatches, and the body "Kaydet" sends.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace menuayar {

inline constexpr const char* varsayilanTema = "premium";

struct Ayar {
    std::optional<QString> logo;  // stored paths; none when absent or empty
    std::optional<QString> kapak;
    QString tema = QString::fromLatin1(varsayilanTema);
    QString baslik;
    QString aciklama;
    QString adres;
    QString telefon;
    QString instagram;
    QString harita;
};
// The settings under the answer's `ayar` (absent: all empty, the default theme).
Ayar oku(const Json& cevap);

struct Tema {
    QString anahtar;
    QString ad;
};
// The themes under the answer's `temalar`, in the order given (absent: none).
std::vector<Tema> temalar(const Json& cevap);

// A theme's two swatches (background, accent); grey and black for a key the till doesn't know.
struct Renkler {
    quint32 zemin;
    quint32 vurgu;
};
Renkler renkler(const QString& anahtar);

// The saved object: qr_baslik, qr_aciklama, qr_tema, adres, telefon, instagram, google_harita,
// the texts trimmed. Pictures are not part of it: they are stored when uploaded.
Json kaydetGovdesi(const Ayar& a);

}  // namespace menuayar
