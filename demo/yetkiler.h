#pragma once
// The permission vocabulary and the presets the seeded accounts get. The role "sahip" holds every
// permission whatever its list says.
#include <array>
#include <string_view>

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

inline constexpr std::array<std::string_view, 11> hepsi = {kasaKullan,   odemeAl,     iskontoYap,    ikramYap,
                                                           masaYonet,    menuDuzenle, personelYonet, raporGor,
                                                           sadakatYonet, gunSonu,     mutfakEkran};
inline constexpr std::array<std::string_view, 6> kasiyer = {kasaKullan, odemeAl,   iskontoYap,
                                                            ikramYap,   masaYonet, gunSonu};
inline constexpr std::array<std::string_view, 2> garson = {kasaKullan, masaYonet};
inline constexpr std::array<std::string_view, 1> mutfak = {mutfakEkran};

inline constexpr std::string_view sahipRolu = "sahip";

}  // namespace demo::yetki
