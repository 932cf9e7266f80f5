/*
 * Out-of-line members of Sorgu: the two constructors for an owned or a lent statement, a
 * destructor that resets a lent one and hands it back, a move that leaves its source inert, and
 * nullable column reads that check bos before reading.
 */
#include "demo/sorgu.h"

namespace demo {

Sorgu::Sorgu(std::unique_ptr<Komut> komut) : m_sahip(std::move(komut)), m_komut(m_sahip.get()) {}

Sorgu::Sorgu(Komut* komut, bool* kullanimda) : m_komut(komut), m_kullanimda(kullanimda) {
    *m_kullanimda = true;
}

Sorgu::~Sorgu() {
    if (!m_kullanimda) return;
    // Reset at once: a read statement left stepping would keep its read transaction open.
    m_komut->sifirla();
    *m_kullanimda = false;
}

Sorgu::Sorgu(Sorgu&& diger) noexcept
    : m_sahip(std::move(diger.m_sahip)), m_komut(diger.m_komut), m_kullanimda(diger.m_kullanimda) {
    // With both pointers cleared, the moved-from destructor returns at once instead of resetting a
    // statement it no longer holds.
    diger.m_komut = nullptr;
    diger.m_kullanimda = nullptr;
}

std::optional<int64_t> Sorgu::tamsayiYaDaBos(int sutun) const {
    if (bos(sutun)) return std::nullopt;
    return tamsayi(sutun);
}

std::optional<std::string> Sorgu::metinYaDaBos(int sutun) const {
    if (bos(sutun)) return std::nullopt;
    return metin(sutun);
}

}  // namespace demo
