#pragma once
// One prepared statement. Values only ever reach SQL through bind: no text of a request is ever
// pasted into a statement. A statement may be lent by its connection's cache (Veritabani): it is then
// reset and handed back, not thrown away, when the Sorgu ends.
#include "demo/komut.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace demo {

class Sorgu {
public:
    // A statement of its own, thrown away when this ends.
    explicit Sorgu(std::unique_ptr<Komut> komut);
    // A cached statement; `kullanimda` is its cache entry's mark, cleared when this ends.
    Sorgu(Komut* komut, bool* kullanimda);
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
    bool satir() { return m_komut->satir(); }
    // Steps to the end (statements without rows).
    void calistir() {
        while (satir()) {
        }
    }

    int sutunSayisi() const { return m_komut->sutunSayisi(); }
    int64_t tamsayi(int sutun) const { return m_komut->tamsayi(sutun); }
    double reel(int sutun) const { return m_komut->reel(sutun); }
    std::string metin(int sutun) const { return m_komut->metin(sutun); }
    bool bos(int sutun) const { return m_komut->bos(sutun); }
    std::optional<int64_t> tamsayiYaDaBos(int sutun) const;
    std::optional<std::string> metinYaDaBos(int sutun) const;

private:
    template <typename T>
    void baglaTek(int sira, const T& deger) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            m_komut->baglaBos(sira);
        } else if constexpr (std::is_same_v<T, bool>) {
            m_komut->baglaTamsayi(sira, deger ? 1 : 0);
        } else if constexpr (std::is_integral_v<T>) {
            m_komut->baglaTamsayi(sira, static_cast<int64_t>(deger));
        } else if constexpr (std::is_floating_point_v<T>) {
            m_komut->baglaReel(sira, static_cast<double>(deger));
        } else if constexpr (std::is_same_v<T, std::optional<int64_t>>) {
            if (deger)
                m_komut->baglaTamsayi(sira, *deger);
            else
                m_komut->baglaBos(sira);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (deger)
                m_komut->baglaMetin(sira, *deger);
            else
                m_komut->baglaBos(sira);
        } else {
            m_komut->baglaMetin(sira, std::string_view(deger));
        }
    }

    std::unique_ptr<Komut> m_sahip;
    Komut* m_komut;
    bool* m_kullanimda = nullptr;  // lent: hand back instead of throwing away
};

}  // namespace demo
