#pragma once
// Stored pictures of products, store items, the logo and the cover.
#include "demo/baglam.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace demo::resim {

// Forgets the pictures of one target (tip "urun", "magaza", "logo" or "kapak"; hedef the item's id,
// none for logo and cover): their records at once, their files once the action is committed, so a
// refused action keeps them.
void kaldir(Baglam& b, std::string_view tip, std::optional<int64_t> hedef);

}  // namespace demo::resim
