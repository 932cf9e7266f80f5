#pragma once

// The tiles of the management hub: which screen each opens, under which permission,
// with which title, icon and colour, and the figures of the hub's grid.
#include "kit/izgara.h"
#include "kit/renk.h"
#include "service/json.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace yonetim {

// The screen a tile opens.
enum class Sayfa {
    MenuYonetim,
    PersonelYonetim,
    MasaYonetim,
    RaporEkran,
    SadakatYonetim,
    ZRaporEkran,
    StokYonetim,
    MenuAyarEkran,
    MagazaYonetim,
};

struct Kutu {
    const char* ad;       // the title
    const char* anahtar;  // the permission it needs
    const char* ikon;     // Material icon name
    quint32 renk;         // ARGB
    Sayfa sayfa;
};

// Every tile of the hub, in the order they are shown.
inline constexpr std::array<Kutu, 9> kutular{{
    {"Menu Yonetimi", "menu_duzenle", "restaurant_menu", renk::birincil, Sayfa::MenuYonetim},
    {"Personel ve Yetki", "personel_yonet", "people", renk::mor, Sayfa::PersonelYonetim},
    {"Masa ve Bolge", "masa_yonet", "table_restaurant", renk::yesil, Sayfa::MasaYonetim},
    {"Raporlar", "rapor_gor", "bar_chart", renk::amber, Sayfa::RaporEkran},
    {"Sadakat Programi", "sadakat_yonet", "card_giftcard", renk::kirmizi, Sayfa::SadakatYonetim},
    {"Z Raporu", "gun_sonu", "receipt_long", renk::birincil, Sayfa::ZRaporEkran},
    {"Stok Yonetimi", "menu_duzenle", "inventory_2", renk::yesil, Sayfa::StokYonetim},
    {"Menu Ayarlari", "menu_duzenle", "palette", renk::amber, Sayfa::MenuAyarEkran},
    {"Magaza", "menu_duzenle", "storefront", renk::mor, Sayfa::MagazaYonetim},
}};

// The tiles whose permission the predicate grants, in table order; it is asked once
// per tile, so a key that guards several tiles is asked for each of them.
std::vector<Kutu> suz(const std::function<bool(const QString&)>& yetkiVar);
// The tiles of a user record (nullptr: nobody logged in).
std::vector<Kutu> gorunenler(const Json* kullanici);
// The tiles of the session user, by Api::yetki.
std::vector<Kutu> gorunenler();

// The hub's texts and figures.
inline constexpr const char* baslikMetni = "Yonetim";
inline constexpr const char* yetkiYokMetni = "Yonetim yetkiniz yok";
inline constexpr quint32 baslikRengi = renk::birincil;
inline constexpr int yetkiYokPunto = 16;
// Three tiles a row, 1.3 times as wide as high, 20 apart, 32 from the edges. On a wide
// window the grid keeps to 900 wide, centred, so all nine tiles fit the till's usual
// window without scrolling.
inline constexpr Izgara izgara{3, 1.3, 20, 32, 900, true};
inline constexpr int kutuYaricapi = 16;
inline constexpr int ikonBoyutu = 48;
inline constexpr int ikonBaslikArasi = 12;
inline constexpr int baslikPunto = 16;
inline constexpr quint32 kutuBaslikRengi = 0xFF212121;

}  // namespace yonetim
