#pragma once
// Raw client sockets for the tests that act as misbehaving clients, and a raw listener, on Linux and
// Windows alike: a socket is the service's soket::Soket, and poll is WSAPoll on Windows.
#include "demo/soket.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

#include <cstddef>
#include <string_view>

namespace demo::test::ham {

using Soket = soket::Soket;
#ifdef _WIN32
using Bekleyen = WSAPOLLFD;
inline const Soket kGecersiz = INVALID_SOCKET;
#else
using Bekleyen = pollfd;
inline constexpr Soket kGecersiz = -1;
#endif

// A TCP socket (not inherited by child processes); kGecersiz when none could be made.
Soket tcp(bool engellemesiz = false);
// Connects to 127.0.0.1:port. A non-blocking socket: true too while the handshake goes on.
bool baglan(Soket s, int port);
void alimTamponu(Soket s, int bayt);  // SO_RCVBUF
bool engelleyen(Soket s);             // blocking again
// One send that takes all of `veri`; a closed peer fails it, never kills the process.
bool gonder(Soket s, std::string_view veri);
std::ptrdiff_t al(Soket s, char* hedef, std::size_t n);  // recv: < 0 an error, 0 the peer closed
int bekle(Bekleyen* liste, std::size_t n, int ms);       // poll
void kapat(Soket s);

// A socket listening on 127.0.0.1 (any free port).
class Dinleyici {
public:
    Dinleyici();  // throws std::runtime_error
    ~Dinleyici();
    Dinleyici(const Dinleyici&) = delete;
    Dinleyici& operator=(const Dinleyici&) = delete;

    int port() const { return m_port; }
    // Waits for a connection; kGecersiz once durdur was called.
    Soket kabul();
    // Ends a kabul going on in another thread, and every later one.
    void durdur();

private:
    Soket m_soket;
    int m_port = 0;
    bool m_durdu = false;
};

}  // namespace demo::test::ham
