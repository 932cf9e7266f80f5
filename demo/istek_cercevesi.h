#pragma once
// Where an HTTP/1.1 request ends in the bytes a connection has received, so that the service hands a
// request to a worker only once it has fully arrived: a client that sends slowly then holds no thread.
// Reads the request line and headers only as far as framing needs (Content-Length, Transfer-Encoding
// chunked, Expect); the request itself is read by httplib. Incremental: every call looks only at the
// bytes added since the one before, so a request that trickles in costs linear time.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace demo {

class IstekCercevesi {
public:
    enum class Durum {
        Eksik,  // more bytes are needed
        Tamam,  // uzunluk() bytes are one request
        Bozuk,  // cannot be framed (head too large, bad length or chunk): answer what there is, then close
    };

    IstekCercevesi(size_t enBuyukBas, size_t enBuyukGovde);

    // `alinan` is everything received for the current request (and maybe more): the same bytes as at
    // the call before, with new ones appended.
    Durum ilerle(std::string_view alinan);
    // Bytes of the request when Tamam; of the head when Bozuk after its head (0 when the head never ended).
    size_t uzunluk() const { return m_uzunluk; }
    // The head is complete and asks for "100 Continue" before it sends its body.
    bool devamIster() const { return m_devamIster; }
    // The body was left unread (declared larger than allowed): the connection cannot be used again.
    bool kapatmali() const { return m_kapatmali; }
    // Starts on the next request.
    void sifirla();

private:
    enum class Asama { Bas, Uzunluk, ParcaSatiri, Parca, ParcaSonu, Ekler, Bitti };

    Durum basiOku(std::string_view alinan);
    Durum parcalariOku(std::string_view alinan);

    size_t m_enBuyukBas;
    size_t m_enBuyukGovde;
    Asama m_asama = Asama::Bas;
    size_t m_taranan = 0;  // bytes already searched for the end of the current line or head
    size_t m_konum = 0;    // where the current chunk line, chunk or trailer starts
    uint64_t m_govde = 0;  // body bytes: declared length, or the chunks so far
    uint64_t m_parca = 0;  // size of the chunk being read
    size_t m_uzunluk = 0;
    bool m_devamIster = false;
    bool m_kapatmali = false;
};

}  // namespace demo
