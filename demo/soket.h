#pragma once
// The socket calls the service makes itself, for Linux and Windows alike: there a socket is an int, here
// a SOCKET (a handle as wide as a pointer, never to be cut to an int), winsock has calls of its own for
// closing, non-blocking and errors, and Windows has neither epoll nor eventfd. Everything else about
// sockets is httplib's.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace demo::soket {

#ifdef _WIN32
using Soket = std::uintptr_t;  // SOCKET
#else
using Soket = int;
#endif

// Sets the process up for sockets: winsock started once; on Linux nothing.
void hazirla();

// The calling thread is not killed by a write to a connection its client closed (SIGPIPE: TLS writes
// through the socket itself). Nothing to do on Windows, where the write fails instead.
void kirikBoruyaDayan();

bool engellemesiz(Soket s);  // non-blocking
void gecikmesiz(Soket s);    // TCP_NODELAY
// Closing then drops what is still unsent and resets the connection.
void sertKapanis(Soket s);
void kapat(Soket s);
// For a listening socket: a fixed port already taken is refused, never shared.
void dinlemeAyari(Soket s);
// The peer's (karsi) or the own address of a connected socket; left as they are on failure.
void adres(Soket s, bool karsi, std::string& ip, int& port);

// gonder and al answer the bytes moved (> 0; al: 0 when the peer closed) or one of these. Neither ever
// waits: the socket is non-blocking, or the call asks not to.
inline constexpr std::ptrdiff_t kBekle = -1;  // the socket takes or has nothing now
inline constexpr std::ptrdiff_t kHata = -2;
std::ptrdiff_t gonder(Soket s, const char* veri, std::size_t n);
std::ptrdiff_t al(Soket s, char* hedef, std::size_t n);

// Waits for many sockets at once (epoll on Linux, WSAPoll on Windows). Each socket is registered with a
// key above 0 and armed for one event at a time: once reported it stays quiet until armed again. Any
// thread may register and arm; one thread waits.
class Gozcu {
public:
    Gozcu();  // throws std::runtime_error
    ~Gozcu();
    Gozcu(const Gozcu&) = delete;
    Gozcu& operator=(const Gozcu&) = delete;

    bool ekle(Soket s, std::uint64_t anahtar);  // registered, not armed
    bool kur(Soket s, std::uint64_t anahtar, bool yazma);  // armed for reading, or for writing
    void cikar(Soket s);  // before the socket is closed
    // Waits at most `sure` for armed sockets to be ready (or in error); their keys are put into `hazir`.
    void bekle(std::chrono::milliseconds sure, std::vector<std::uint64_t>& hazir);
    // The wait going on, or the next one, returns at once.
    void uyandir();

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

}  // namespace demo::soket
