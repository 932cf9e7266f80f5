#pragma once

// Rules of the stock screen: the units and movement kinds its dialogs offer, the texts of a raw
// material card and of the low-stock band, how a typed number is read, and the bodies it sends.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace stok {

struct Secenek {
    const char* anahtar;
    const char* etiket;
};
// The drop-downs, in their order.
const std::vector<Secenek>& birimler();
const std::vector<Secenek>& hareketTipleri();
// The entry of this key; nothing when it is not one of them (a unit imported as written).
std::optional<size_t> sira(const std::vector<Secenek>& secenekler, const Json& anahtar);

// A number as typed in a dialog: every "," read as ".", a text that is not a number counts as 0.
double sayi(const QString& metin);

// The records the service counts as low (dusuk exactly true), and the band that counts them.
int dusukSayisi(const Json& hammaddeler);
QString bantMetni(int dusuk);
// "Stok: 5000 ml • Min: 1000 • Maliyet: 0.05 TL/ml", the figures as received.
QString altYazi(const Json& hammadde);
// "Mevcut: 5000 ml".
QString mevcutMetni(const Json& hammadde);
// The quantity field's label for a movement kind.
QString miktarEtiketi(const QString& tip);

// What the raw material dialog holds.
struct HammaddeGirdisi {
    QString ad;
    Json birim;  // sent back as it came when not picked again
    QString stokMetni;
    QString minMetni;
    QString maliyetMetni;
};
// A new raw material's starting values, or those of the record to edit.
HammaddeGirdisi baslangic(const Json* hammadde);
// "hammadde_ekle" (without a record) or "hammadde_duzenle" (id last, never a stock); nothing
// when the trimmed name is blank. A new one's stock is the integer 0 when it isn't a number.
std::optional<Json> hammaddeGovdesi(const Json* hammadde, const HammaddeGirdisi& g);
// A filled number field that is not a number is refused, not sent as 0: what the dialog says for
// the first such field, or nothing (an empty field still counts as 0).
std::optional<QString> okunamayan(const HammaddeGirdisi& g);

// "hareket" for the record; nothing when the quantity is not above 0. A count ("sayim") of 0
// is real (the material ran out) and is sent, but only when 0 was typed: an empty or
// unreadable field never sets a stock to nothing.
std::optional<Json> hareketGovdesi(const Json& hammadde, const QString& tip, const QString& miktarMetni);

// The bulk import's success message: "3 hammadde eklendi, 1 atlandi".
QString topluSonucMetni(const Json& cevap);

}  // namespace stok
