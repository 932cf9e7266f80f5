#pragma once
// One prepared SQLite statement. Values only ever reach SQL through bind: no text of a request is
// ever pasted into a statement. A statement may be lent by its connection's cache (Veritabani): it
// is then reset and handed back, not finalized, when the Sorgu ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

class Sorgu {
public:
    Sorgu(sqlite3* db, const char* sql);
    // A cached statement; `kullanimda` is its cache entry's mark, cleared when this ends.
    Sorgu(sqlite3* db, sqlite3_stmt* komut, bool* kullanimda);
    ~Sorgu();
    Sorgu(Sorgu&& diger) noexcept;
    Sorgu(const Sorgu&) = delete;
    Sorgu& operator=(const Sorgu&) = delete;
    Sorgu& operator=(Sorgu&&) = delete;

    // Binds the values to ?1, ?2, ... in order.
    template <typename... T>
    void bagla(const T&... degerler) {
        int sira = 1;
        (baglaTek(sira++, degerler), ...);
    }

    // Steps once; true while a row is available.
    bool satir();
    // Steps to the end (statements without rows).
    void calistir();

    int sutunSayisi() const;
    int64_t tamsayi(int sutun) const;
    double reel(int sutun) const;
    std::string metin(int sutun) const;
    bool bos(int sutun) const;
    std::optional<int64_t> tamsayiYaDaBos(int sutun) const;
    std::optional<std::string> metinYaDaBos(int sutun) const;

private:
    template <typename T>
    void baglaTek(int sira, const T& deger) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            baglaBos(sira);
        } else if constexpr (std::is_same_v<T, bool>) {
            baglaTamsayi(sira, deger ? 1 : 0);
        } else if constexpr (std::is_integral_v<T>) {
            baglaTamsayi(sira, static_cast<int64_t>(deger));
        } else if constexpr (std::is_floating_point_v<T>) {
            baglaReel(sira, static_cast<double>(deger));
        } else if constexpr (std::is_same_v<T, std::optional<int64_t>>) {
            if (deger)
                baglaTamsayi(sira, *deger);
            else
                baglaBos(sira);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (deger)
                baglaMetin(sira, *deger);
            else
                baglaBos(sira);
        } else {
            baglaMetin(sira, std::string_view(deger));
        }
    }
    void baglaBos(int sira);
    void baglaTamsayi(int sira, int64_t deger);
    void baglaReel(int sira, double deger);
    void baglaMetin(int sira, std::string_view deger);
    void kontrol(int sonuc, const char* ne) const;

    sqlite3* m_db;
    sqlite3_stmt* m_komut = nullptr;
    bool* m_kullanimda = nullptr;  // lent: hand back instead of finalizing
};

}  // namespace demo
