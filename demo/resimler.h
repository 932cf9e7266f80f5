#pragma once
// Stored pictures of products, store items, the logo and the cover.
#include "demo/baglam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Response;
}

namespace demo::resim {

// Whether `ad` has the form of a name the upload action generates: <tip>_<32 hex digits, lower
// case>.<jpg|png|webp>, tip one of urun, magaza, logo, kapak.
bool uretilmisAd(std::string_view ad);

// Answers the uploaded picture `ad` of the folder `dizin` with its Content-Type, its bytes read from
// the file straight into the answer. False (cevap untouched) unless `ad` is a generated name of a
// regular file (not a link) of at most the upload bound.
bool sun(const std::string& dizin, std::string_view ad, httplib::Response& cevap);

// Forgets the pictures of one target (tip "urun", "magaza", "logo" or "kapak"; hedef the item's id,
// none for logo and cover): their records at once, their files once the action is committed, so a
// refused action keeps them.
void kaldir(Baglam& b, std::string_view tip, std::optional<int64_t> hedef);

}  // namespace demo::resim
