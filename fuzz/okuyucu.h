#pragma once

// Reads a fuzz input as a few typed values: a byte or an integer in a range, a double from raw
// bytes (NaN and infinities included), and texts separated by the unit separator 0x1F. Past
// the end every read gives zero or an empty text, so any input is a valid one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class Okuyucu {
public:
    static constexpr char ayirac = '\x1f';

    Okuyucu(const uint8_t* veri, size_t boyut) : m_veri(reinterpret_cast<const char*>(veri)), m_boyut(boyut) {}

    bool bitti() const { return m_konum >= m_boyut; }
    uint8_t bayt() { return bitti() ? 0 : static_cast<uint8_t>(m_veri[m_konum++]); }
    // An integer in [enAz, enCok], from one byte.
    int aralik(int enAz, int enCok) { return enAz + bayt() % (enCok - enAz + 1); }
    double reel() {
        double d = 0;
        const size_t n = m_boyut - m_konum < sizeof d ? m_boyut - m_konum : sizeof d;
        if (n > 0) std::memcpy(&d, m_veri + m_konum, n);
        m_konum += n;
        return d;
    }
    // The bytes up to the next separator (which is skipped) or the end.
    std::string_view metin() {
        if (bitti()) return {};
        const std::string_view kalan(m_veri + m_konum, m_boyut - m_konum);
        const size_t son = kalan.find(ayirac);
        if (son == std::string_view::npos) {
            m_konum = m_boyut;
            return kalan;
        }
        m_konum += son + 1;
        return kalan.substr(0, son);
    }
    // Everything not read yet.
    std::string_view kalan() {
        const std::string_view k(m_veri + m_konum, bitti() ? 0 : m_boyut - m_konum);
        m_konum = m_boyut;
        return k;
    }

private:
    const char* m_veri;
    size_t m_boyut;
    size_t m_konum = 0;
};
