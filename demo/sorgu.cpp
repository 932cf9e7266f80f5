#include "demo/sorgu.h"

#include <sqlite3.h>

#include <stdexcept>

namespace demo {

Sorgu::Sorgu(sqlite3* db, const char* sql) : m_db(db) {
    kontrol(sqlite3_prepare_v2(m_db, sql, -1, &m_komut, nullptr), "prepare");
}

Sorgu::Sorgu(sqlite3* db, sqlite3_stmt* komut, bool* kullanimda) : m_db(db), m_komut(komut), m_kullanimda(kullanimda) {
    *m_kullanimda = true;
}

Sorgu::~Sorgu() {
    if (!m_kullanimda) {
        sqlite3_finalize(m_komut);
        return;
    }
    // Reset at once: a read statement left stepping would keep its read transaction open.
    sqlite3_reset(m_komut);
    sqlite3_clear_bindings(m_komut);
    *m_kullanimda = false;
}

Sorgu::Sorgu(Sorgu&& diger) noexcept : m_db(diger.m_db), m_komut(diger.m_komut), m_kullanimda(diger.m_kullanimda) {
    diger.m_komut = nullptr;
    diger.m_kullanimda = nullptr;
}

bool Sorgu::satir() {
    const int sonuc = sqlite3_step(m_komut);
    if (sonuc == SQLITE_ROW) return true;
    if (sonuc == SQLITE_DONE) return false;
    kontrol(sonuc, "step");
    return false;
}

void Sorgu::calistir() {
    while (satir()) {
    }
}

int Sorgu::sutunSayisi() const {
    return sqlite3_column_count(m_komut);
}

int64_t Sorgu::tamsayi(int sutun) const {
    return sqlite3_column_int64(m_komut, sutun);
}

double Sorgu::reel(int sutun) const {
    return sqlite3_column_double(m_komut, sutun);
}

std::string Sorgu::metin(int sutun) const {
    const auto* veri = sqlite3_column_text(m_komut, sutun);
    const int uzunluk = sqlite3_column_bytes(m_komut, sutun);
    if (!veri) return {};
    return std::string(reinterpret_cast<const char*>(veri), static_cast<size_t>(uzunluk));
}

bool Sorgu::bos(int sutun) const {
    return sqlite3_column_type(m_komut, sutun) == SQLITE_NULL;
}

std::optional<int64_t> Sorgu::tamsayiYaDaBos(int sutun) const {
    if (bos(sutun)) return std::nullopt;
    return tamsayi(sutun);
}

std::optional<std::string> Sorgu::metinYaDaBos(int sutun) const {
    if (bos(sutun)) return std::nullopt;
    return metin(sutun);
}

void Sorgu::baglaBos(int sira) {
    kontrol(sqlite3_bind_null(m_komut, sira), "bind");
}

void Sorgu::baglaTamsayi(int sira, int64_t deger) {
    kontrol(sqlite3_bind_int64(m_komut, sira, deger), "bind");
}

void Sorgu::baglaReel(int sira, double deger) {
    kontrol(sqlite3_bind_double(m_komut, sira, deger), "bind");
}

void Sorgu::baglaMetin(int sira, std::string_view deger) {
    kontrol(sqlite3_bind_text64(m_komut, sira, deger.data(), deger.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
}

void Sorgu::kontrol(int sonuc, const char* ne) const {
    if (sonuc == SQLITE_OK) return;
    throw std::runtime_error(std::string("sqlite ") + ne + ": " + sqlite3_errmsg(m_db));
}

}  // namespace demo
