#pragma once

// The tiles of the management hub: which screen each opens, under which permission,
// with which title, icon and colour, and the figures of the hub's grid.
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
    {"Menu Yonetimi", "menu_duzenle", "restaurant_menu", 0xFF1E3A5F, Sayfa::MenuYonetim},
    {"Personel ve Yetki", "personel_yonet", "people", 0xFF7C3AED, Sayfa::PersonelYonetim},
    {"Masa ve Bolge", "masa_yonet", "table_restaurant", 0xFF16A34A, Sayfa::MasaYonetim},
    {"Raporlar", "rapor_gor", "bar_chart", 0xFFF59E0B, Sayfa::RaporEkran},
    {"Sadakat Programi", "sadakat_yonet", "card_giftcard", 0xFFDC2626, Sayfa::SadakatYonetim},
    {"Z Raporu", "gun_sonu", "receipt_long", 0xFF1E3A5F, Sayfa::ZRaporEkran},
    {"Stok Yonetimi", "menu_duzenle", "inventory_2", 0xFF16A34A, Sayfa::StokYonetim},
    {"Menu Ayarlari", "menu_duzenle", "palette", 0xFFF59E0B, Sayfa::MenuAyarEkran},
    {"Magaza", "menu_duzenle", "storefront", 0xFF7C3AED, Sayfa::MagazaYonetim},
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
inline constexpr quint32 baslikRengi = 0xFF1E3A5F;
inline constexpr quint32 yetkiYokRengi = 0xFF9E9E9E;
inline constexpr int yetkiYokPunto = 16;
inline constexpr int sutun = 3;
inline constexpr double enBoyOrani = 1.3;  // width over height
inline constexpr int aralik = 20;
inline constexpr int kenar = 32;
// On a wide window the grid keeps to this width, centred, so all nine tiles fit the till's
// usual window without scrolling.
inline constexpr int azamiGenislik = 900;
inline constexpr int kutuYaricapi = 16;
inline constexpr int ikonBoyutu = 48;
inline constexpr int ikonBaslikArasi = 12;
inline constexpr int baslikPunto = 16;
inline constexpr quint32 kutuBaslikRengi = 0xFF212121;

// Where tile `sira` stands in an area of this width (the grid centred in it).
QRect kutuYeri(int alanGenisligi, int sira);
// The height the grid of `adet` tiles needs in an area of this width.
int izgaraYuksekligi(int alanGenisligi, int adet);

}  // namespace yonetim
