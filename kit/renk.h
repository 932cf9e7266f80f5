#pragma once

// Colours that carry meaning across screens (ARGB).
#include <QtGlobal>

namespace renk {
inline constexpr quint32 birincil = 0xFF1E3A5F;  // title bars, headings, selection
inline constexpr quint32 yesil = 0xFF16A34A;     // free tables, success, confirm
inline constexpr quint32 kirmizi = 0xFFDC2626;   // occupied tables, errors, late lines
inline constexpr quint32 amber = 0xFFF59E0B;     // bill asked, waiting calls, in preparation
inline constexpr quint32 mor = 0xFF7C3AED;
inline constexpr quint32 sayfa = 0xFFEEF1F5;  // page background
inline constexpr quint32 beyaz = 0xFFFFFFFF;
inline constexpr quint32 gri = 0xFF9E9E9E;
inline constexpr quint32 koyuGri = 0xFF616161;
inline constexpr quint32 soluk = 0xFF757575;  // small grey rows (VAT)
inline constexpr quint32 yazi = 0xFF212121;   // body text
inline constexpr quint32 yazi87 = 0xDE000000;  // amounts in the payment and split lists
inline constexpr quint32 satirKutusu = 0xFFF8FAFC;
inline constexpr quint32 ayirac = 0xFFE5E7EB;
inline constexpr quint32 acikKirmizi = 0xFFFDE8E8;
inline constexpr quint32 mesajVarsayilan = 0xFF323232;  // the message bar's neutral colour
}  // namespace renk
