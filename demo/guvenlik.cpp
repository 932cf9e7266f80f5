/*
 * Wraps libsodium for password hashes, token hashes and random hex; hazirla must run before any of
 * the others.
 */
#include "demo/guvenlik.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace demo::guvenlik {

namespace {

std::string hex(const unsigned char* veri, size_t n) {
    std::string sonuc(n * 2 + 1, '\0');
    // sodium_bin2hex writes a terminating NUL, hence the extra byte that pop_back removes: 32
    // bytes give 64 characters.
    sodium_bin2hex(sonuc.data(), sonuc.size(), veri, n);
    sonuc.pop_back();
    return sonuc;
}

}  // namespace

void hazirla() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium baslatilamadi");
}

std::string sifreOzeti(std::string_view sifre) {
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, sifre.data(), sifre.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("sifre ozeti icin bellek yetmedi");
    }
    // crypto_pwhash_str leaves a NUL-terminated text, which is copied into the returned string.
    return ozet;
}

bool sifreDogru(const std::string& ozet, std::string_view sifre) {
    return crypto_pwhash_str_verify(ozet.c_str(), sifre.data(), sifre.size()) == 0;
}

void sahteDogrulama(std::string_view sifre) {
    static std::once_flag bir;
    static std::string sahte;
    // The fixed hash is made once, on first use, even with several threads; the check's result is
    // dropped, so a login for an unknown name still costs one full password check.
    std::call_once(bir, [] { sahte = sifreOzeti("tormelan-olmayan-kullanici"); });
    sifreDogru(sahte, sifre);
}

std::string yeniToken() {
    return rastgeleHex(32);
}

std::string tokenOzeti(std::string_view token) {
    unsigned char ozet[crypto_generichash_BYTES];
    crypto_generichash(ozet, sizeof ozet, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    // An unkeyed generic hash of crypto_generichash_BYTES bytes, returned as hex.
    return hex(ozet, sizeof ozet);
}

std::string rastgeleHex(size_t n) {
    std::vector<unsigned char> bayt(n);
    randombytes_buf(bayt.data(), n);
    return hex(bayt.data(), n);
}

}  // namespace demo::guvenlik
