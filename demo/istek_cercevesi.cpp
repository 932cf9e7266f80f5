#include "demo/istek_cercevesi.h"

#include <algorithm>

namespace demo {

namespace {

constexpr std::string_view kSatirSonu = "\r\n";
constexpr std::string_view kBasSonu = "\r\n\r\n";
// A chunk-size line is a few hex digits and maybe an extension; anything longer is not a request.
constexpr size_t kEnUzunParcaSatiri = 1024;
// Content-Length: at most 18 digits, so the value always fits.
constexpr size_t kEnUzunSayi = 18;

char kucuk(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ayniKelime(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return kucuk(x) == kucuk(y); });
}

std::string_view kirp(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int onaltilik(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = kucuk(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

IstekCercevesi::IstekCercevesi(size_t enBuyukBas, size_t enBuyukGovde)
    : m_enBuyukBas(enBuyukBas), m_enBuyukGovde(enBuyukGovde) {}

void IstekCercevesi::sifirla() {
    *this = IstekCercevesi(m_enBuyukBas, m_enBuyukGovde);
}

IstekCercevesi::Durum IstekCercevesi::ilerle(std::string_view alinan) {
    switch (m_asama) {
        case Asama::Bitti:
            return Durum::Tamam;
        case Asama::Bas:
            return basiOku(alinan);
        case Asama::Uzunluk:
            if (alinan.size() - m_konum < m_govde) return Durum::Eksik;
            m_uzunluk = m_konum + static_cast<size_t>(m_govde);
            m_asama = Asama::Bitti;
            return Durum::Tamam;
        default:
            return parcalariOku(alinan);
    }
}

IstekCercevesi::Durum IstekCercevesi::basiOku(std::string_view alinan) {
    // The end may straddle what was searched before and what is new.
    const size_t son = alinan.find(kBasSonu, m_taranan >= 3 ? m_taranan - 3 : 0);
    if (son == std::string_view::npos || son + kBasSonu.size() > m_enBuyukBas) {
        m_taranan = alinan.size();
        return alinan.size() > m_enBuyukBas ? Durum::Bozuk : Durum::Eksik;
    }
    const std::string_view bas = alinan.substr(0, son);
    bool uzunlukVar = false;
    bool parcali = false;
    uint64_t uzunluk = 0;
    // Header lines follow the request line, each after a CR LF.
    for (size_t i = bas.find(kSatirSonu); i != std::string_view::npos && i < bas.size();) {
        i += kSatirSonu.size();
        const size_t satirSonu = std::min(bas.find(kSatirSonu, i), bas.size());
        const std::string_view satir = bas.substr(i, satirSonu - i);
        i = satirSonu;
        const size_t ikiNokta = satir.find(':');
        if (ikiNokta == std::string_view::npos) continue;
        const std::string_view ad = satir.substr(0, ikiNokta);
        const std::string_view deger = kirp(satir.substr(ikiNokta + 1));
        if (ayniKelime(ad, "Content-Length")) {
            if (deger.empty() || deger.size() > kEnUzunSayi ||
                !std::all_of(deger.begin(), deger.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                return Durum::Bozuk;
            }
            uint64_t n = 0;
            for (const char c : deger) n = n * 10 + static_cast<uint64_t>(c - '0');
            // Two different lengths: which one the body has is anybody's guess.
            if (uzunlukVar && n != uzunluk) return Durum::Bozuk;
            uzunluk = n;
            uzunlukVar = true;
        } else if (ayniKelime(ad, "Transfer-Encoding")) {
            // httplib reads "chunked" only; any other coding has no length to frame by.
            if (!ayniKelime(deger, "chunked")) return Durum::Bozuk;
            parcali = true;
        } else if (ayniKelime(ad, "Expect") && ayniKelime(deger, "100-continue")) {
            m_devamIster = true;
        }
    }
    m_konum = son + kBasSonu.size();
    m_taranan = m_konum;
    if (parcali) {
        // Chunks take precedence over a length, as httplib reads them.
        m_asama = Asama::ParcaSatiri;
        return parcalariOku(alinan);
    }
    if (uzunluk > m_enBuyukGovde) {
        // Answered at once ("too large") without reading the body, which makes the connection unusable.
        m_kapatmali = true;
        m_uzunluk = m_konum;
        m_asama = Asama::Bitti;
        return Durum::Tamam;
    }
    m_govde = uzunluk;
    m_asama = Asama::Uzunluk;
    return ilerle(alinan);
}

IstekCercevesi::Durum IstekCercevesi::parcalariOku(std::string_view alinan) {
    for (;;) {
        switch (m_asama) {
            case Asama::ParcaSatiri:
            case Asama::Ekler: {
                const size_t bas = m_taranan > m_konum ? m_taranan - 1 : m_konum;
                const size_t son = alinan.find(kSatirSonu, bas);
                const size_t sinir = m_asama == Asama::Ekler ? m_enBuyukBas : kEnUzunParcaSatiri;
                if (son == std::string_view::npos) {
                    m_taranan = alinan.size();
                    // A CR that came without its LF yet is not part of the line.
                    size_t uzunluk = alinan.size() - m_konum;
                    if (uzunluk > 0 && alinan.back() == '\r') --uzunluk;
                    return uzunluk > sinir ? Durum::Bozuk : Durum::Eksik;
                }
                if (son - m_konum > sinir) return Durum::Bozuk;
                const std::string_view satir = alinan.substr(m_konum, son - m_konum);
                m_konum = son + kSatirSonu.size();
                m_taranan = m_konum;
                if (m_asama == Asama::Ekler) {
                    // Trailer lines end with an empty line, which ends the request.
                    if (!satir.empty()) break;
                    m_uzunluk = m_konum;
                    m_asama = Asama::Bitti;
                    return Durum::Tamam;
                }
                // Hex digits, then maybe blanks and an extension after ";".
                size_t i = 0;
                uint64_t boyut = 0;
                for (; i < satir.size() && onaltilik(satir[i]) >= 0; ++i) {
                    if (i == 15) return Durum::Bozuk;
                    boyut = boyut * 16 + static_cast<uint64_t>(onaltilik(satir[i]));
                }
                const std::string_view kalan = kirp(satir.substr(i));
                if (i == 0 || (!kalan.empty() && kalan.front() != ';')) return Durum::Bozuk;
                if (boyut == 0) {
                    m_asama = Asama::Ekler;
                    break;
                }
                m_govde += boyut;
                if (m_govde > m_enBuyukGovde) return Durum::Bozuk;
                m_parca = boyut;
                m_asama = Asama::Parca;
                break;
            }
            case Asama::Parca:
                if (alinan.size() - m_konum < m_parca + kSatirSonu.size()) return Durum::Eksik;
                if (alinan.substr(m_konum + m_parca, kSatirSonu.size()) != kSatirSonu) return Durum::Bozuk;
                m_konum += m_parca + kSatirSonu.size();
                m_taranan = m_konum;
                m_asama = Asama::ParcaSatiri;
                break;
            default:
                return ilerle(alinan);
        }
    }
}

}  // namespace demo
