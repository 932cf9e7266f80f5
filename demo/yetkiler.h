#pragma once
// The permission vocabulary with its labels, the roles and their preset permissions. The role "sahip"
// holds every permission whatever its list says, and has no preset.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace demo::yetki {

inline constexpr std::string_view kasaKullan = "kasa_kullan";
inline constexpr std::string_view odemeAl = "odeme_al";
inline constexpr std::string_view iskontoYap = "iskonto_yap";
inline constexpr std::string_view ikramYap = "ikram_yap";
inline constexpr std::string_view masaYonet = "masa_yonet";
inline constexpr std::string_view menuDuzenle = "menu_duzenle";
inline constexpr std::string_view personelYonet = "personel_yonet";
inline constexpr std::string_view raporGor = "rapor_gor";
inline constexpr std::string_view sadakatYonet = "sadakat_yonet";
inline constexpr std::string_view gunSonu = "gun_sonu";
inline constexpr std::string_view mutfakEkran = "mutfak_ekran";

struct Etiketli {
    std::string_view anahtar;
    std::string_view etiket;
};

// Every permission, in the order the staff screen lists them.
inline constexpr std::array<Etiketli, 11> katalog = {{
    {kasaKullan, "Kasa kullanimi"},
    {odemeAl, "Odeme alma"},
    {iskontoYap, "Iskonto yapma"},
    {ikramYap, "Ikram yapma"},
    {masaYonet, "Masa yonetimi"},
    {menuDuzenle, "Menu ve stok duzenleme"},
    {personelYonet, "Personel yonetimi"},
    {raporGor, "Raporlari gorme"},
    {sadakatYonet, "Sadakat programi"},
    {gunSonu, "Gun sonu (Z raporu)"},
    {mutfakEkran, "Mutfak ekrani"},
}};

inline constexpr std::array<std::string_view, 11> hepsi = {kasaKullan,   odemeAl,     iskontoYap,    ikramYap,
                                                           masaYonet,    menuDuzenle, personelYonet, raporGor,
                                                           sadakatYonet, gunSonu,     mutfakEkran};
inline constexpr std::array<std::string_view, 10> yonetici = {
    kasaKullan, odemeAl, iskontoYap, ikramYap, masaYonet, menuDuzenle, personelYonet, raporGor, gunSonu, mutfakEkran};
inline constexpr std::array<std::string_view, 2> sef = {mutfakEkran, menuDuzenle};
inline constexpr std::array<std::string_view, 6> kasiyer = {kasaKullan, odemeAl,   iskontoYap,
                                                            ikramYap,   masaYonet, gunSonu};
inline constexpr std::array<std::string_view, 2> garson = {kasaKullan, masaYonet};
inline constexpr std::array<std::string_view, 1> mutfak = {mutfakEkran};

inline constexpr std::string_view sahipRolu = "sahip";
// The six roles, the owner first.
inline constexpr std::array<std::string_view, 6> roller = {sahipRolu, "yonetici", "sef", "kasiyer", "garson", "mutfak"};

// The preset permissions of a role; empty for the owner and for an unknown role.
std::span<const std::string_view> hazirAyar(std::string_view rol);
bool bilinir(std::string_view yetki);

// A permission list as stored (a JSON array of texts) and back; anything unreadable is an empty list.
std::vector<std::string> listeOku(const std::string& metin);
std::string listeYaz(std::span<const std::string> liste);
std::string listeYaz(std::span<const std::string_view> liste);

}  // namespace demo::yetki
