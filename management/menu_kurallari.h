#pragma once

// Rules of the menu screen: which categories are main and which hang under them, the texts of
// a product row, the choices of the product dialog and the bodies the screen sends.
#include "service/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace menu {

// A main category has no parent (ust_kategori_id absent or null).
bool anaMi(const Json& kategori);
// The main categories, in list order.
std::vector<const Json*> anaKategoriler(const Json& kategoriler);
// The categories whose parent is this category's id, in list order.
std::vector<const Json*> altKategoriler(const Json& kategoriler, const Json& ust);

// A product is on sale when aktif is the number 1.
bool aktifMi(const Json& urun);
// "45 TL • bar" under a main category's product; "45 TL" under a sub-category's.
QString anaUrunAltYazisi(const Json& urun);
QString altUrunAltYazisi(const Json& urun);

struct Secenek {
    const char* etiket;
    Json deger;
};
// The drop-downs of the product dialog, in their order.
const std::vector<Secenek>& hazirlamaYerleri();
const std::vector<Secenek>& kdvOranlari();
// The entry that shows this value; nothing when the value is not among them (shown unselected
// and saved unchanged).
std::optional<size_t> secenekSirasi(const std::vector<Secenek>& secenekler, const Json& deger);

// What the product dialog holds.
struct UrunGirdisi {
    QString ad;
    QString aciklama;
    QString fiyatMetni;
    Json yer;   // mutfak_yazici
    Json oran;  // kdv_orani, a real
};
// The dialog's starting values: a new product's, or those of the product as loaded.
UrunGirdisi baslangic(const Json* urun);

// Why a filled dialog sends nothing.
enum class Eksik { Yok, Ad, Fiyat };
Eksik eksik(const UrunGirdisi& g);
// The price as typed, read as a real number (a decimal comma too); nothing when unreadable.
std::optional<double> fiyat(const UrunGirdisi& g);
// The bodies of "urun_ekle" (kategori_id first) and "urun_duzenle" (id first, aktif unchanged
// before kdv_orani), with the trimmed texts and the reals. Call only when eksik() is Yok.
Json urunEkleGovdesi(const Json& kategoriId, const UrunGirdisi& g);
Json urunDuzenleGovdesi(const Json& urun, const UrunGirdisi& g);

}  // namespace menu
