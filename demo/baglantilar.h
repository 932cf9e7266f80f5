#pragma once
// The service's connections. One thread watches every open connection (epoll) and gathers what each
// sends until a whole request has arrived (IstekCercevesi); only then does a worker take it, answer it
// through httplib and hand the connection back. So a client that sends slowly, or keeps its connection
// idle, holds no worker, and the tills are answered beside any number of them. Deadlines: a request
// must have fully arrived within `istekSuresi` of its first byte (a new connection's, TLS handshake
// included, from its acceptance); an idle kept connection is closed after `bosSure`; an answer must
// have left within `yazmaSuresi` of being made. At most `enCokBaglanti` connections are open: a new one
// beyond that closes the one idle longest, or else the one busy longest.
//
// A worker never waits for a client to read: it sends what the socket takes at once and parks the rest
// on the connection, which the watcher writes as the socket becomes writable. Parked answers hold at
// most `enCokBekleyen` bytes together; beyond that the connection whose parked answer moved last longest
// ago is reset.
#include "demo/soket.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace httplib {
class Stream;
}
struct ssl_ctx_st;

namespace demo {

struct BaglantiAyari {
    std::chrono::milliseconds istekSuresi{10'000};
    std::chrono::milliseconds bosSure{5'000};
    std::chrono::milliseconds yazmaSuresi{10'000};
    size_t enCokBaglanti = 512;
    size_t isciSayisi = 16;
    size_t enCokIstek = 100;  // requests on one kept connection; the last one is answered with close
    size_t enBuyukBas = 64 * 1024;
    size_t enBuyukGovde = 6 * 1024 * 1024;
    size_t enCokBekleyen = 128 * 1024 * 1024;  // bytes of answers parked, over all connections
};

class Baglantilar {
public:
    // Answers the one request `akis` holds, as httplib's Server::process_request does: `sonIstek` asks
    // it to close the connection after the answer, `kapandi` tells that the client asked so. False when
    // no answer could be made.
    using Isleyici = std::function<bool(httplib::Stream& akis, bool sonIstek, bool& kapandi)>;

    // `tls`: the context of an HTTPS service, or null for plain HTTP (the only choice in a build without
    // TLS, KASA_DEMO_TLS 0). Starts its threads.
    Baglantilar(BaglantiAyari ayar, ssl_ctx_st* tls, Isleyici isleyici);
    ~Baglantilar();
    Baglantilar(const Baglantilar&) = delete;
    Baglantilar& operator=(const Baglantilar&) = delete;

    // Takes over an accepted socket (closes it in the end). Any thread.
    void ekle(soket::Soket soket);
    // Finishes the answers being made, closes every connection and stops the threads.
    void durdur();

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

}  // namespace demo
