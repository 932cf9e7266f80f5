#include "ham_soket.h"

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstdint>
#include <stdexcept>

namespace demo::test::ham {

namespace {

// Builds the loopback address in network byte order; port 0 lets bind pick any free port. The cast
// keeps only the low 16 bits of `port`.
sockaddr_in geriDongus(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

#ifdef _WIN32

Soket tcp(bool engellemesiz) {
    soket::hazirla();
    // WSA_FLAG_NO_HANDLE_INHERIT keeps the socket from child processes, as SOCK_CLOEXEC does on
    // the other branch.
    const Soket s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    // A socket that cannot be made non-blocking is closed and reported as kGecersiz rather than
    // handed back in blocking mode.
    if (s != kGecersiz && engellemesiz && !soket::engellemesiz(s)) {
        closesocket(s);
        return kGecersiz;
    }
    return s;
}

bool baglan(Soket s, int port) {
    const sockaddr_in a = geriDongus(port);
    // On a non-blocking socket the handshake is still running when connect returns WSAEWOULDBLOCK;
    // the caller waits for it with bekle.
    return connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || WSAGetLastError() == WSAEWOULDBLOCK;
}

void alimTamponu(Soket s, int bayt) {
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bayt), sizeof bayt);
}

bool engelleyen(Soket s) {
    u_long hayir = 0;
    return ioctlsocket(s, FIONBIO, &hayir) == 0;
}

bool gonder(Soket s, std::string_view veri) {
    return send(s, veri.data(), static_cast<int>(veri.size()), 0) == static_cast<int>(veri.size());
}

std::ptrdiff_t al(Soket s, char* hedef, std::size_t n) {
    return recv(s, hedef, static_cast<int>(n), 0);
}

int bekle(Bekleyen* liste, std::size_t n, int ms) {
    return WSAPoll(liste, static_cast<ULONG>(n), ms);
}

void kapat(Soket s) {
    closesocket(s);
}

#else

Soket tcp(bool engellemesiz) {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (engellemesiz ? SOCK_NONBLOCK : 0), 0);
}

bool baglan(Soket s, int port) {
    const sockaddr_in a = geriDongus(port);
    // EINPROGRESS is the POSIX form of the same still-connecting case.
    return connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || errno == EINPROGRESS;
}

void alimTamponu(Soket s, int bayt) {
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bayt, sizeof bayt);
}

bool engelleyen(Soket s) {
    const int bayraklar = fcntl(s, F_GETFL);
    // The current flags are read first so that only O_NONBLOCK is cleared; a failed F_GETFL
    // returns -1 and gives false.
    return bayraklar >= 0 && fcntl(s, F_SETFL, bayraklar & ~O_NONBLOCK) == 0;
}

bool gonder(Soket s, std::string_view veri) {
    // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE failure instead of SIGPIPE, which
    // would end the test process.
    return send(s, veri.data(), veri.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(veri.size());
}

std::ptrdiff_t al(Soket s, char* hedef, std::size_t n) {
    return recv(s, hedef, n, 0);
}

int bekle(Bekleyen* liste, std::size_t n, int ms) {
    return poll(liste, n, ms);
}

void kapat(Soket s) {
    close(s);
}

#endif

Dinleyici::Dinleyici() : m_soket(tcp()) {
    sockaddr_in a = geriDongus(0);
#ifdef _WIN32
    int uzunluk = sizeof a;
#else
    socklen_t uzunluk = sizeof a;
#endif
    // Each step runs only when the one before succeeded; getsockname overwrites `a` with the port
    // bind chose.
    if (m_soket == kGecersiz || bind(m_soket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(m_soket, 16) != 0 || getsockname(m_soket, reinterpret_cast<sockaddr*>(&a), &uzunluk) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        if (m_soket != kGecersiz) kapat(m_soket);
        throw std::runtime_error("dinlenemedi");
    }
    m_port = ntohs(a.sin_port);
}

Dinleyici::~Dinleyici() {
#ifdef _WIN32
    // A second closesocket would act on a handle that durdur already released.
    if (m_durdu) return;  // closed by durdur
#endif
    kapat(m_soket);
}

Soket Dinleyici::kabul() {
#ifdef _WIN32
    const Soket s = accept(m_soket, nullptr, nullptr);
#else
    const Soket s = accept4(m_soket, nullptr, nullptr, SOCK_CLOEXEC);
#endif
    // accept's failure value is returned as it is, so a stopped listener gives kGecersiz.
    return s;
}

void Dinleyici::durdur() {
    // m_durdu makes repeated calls do nothing, so the Windows socket is closed once.
    if (m_durdu) return;
    m_durdu = true;
#ifdef _WIN32
    // Only closing the socket ends a waiting accept here.
    closesocket(m_soket);
#else
    shutdown(m_soket, SHUT_RDWR);  // ends the accept; the socket is closed with the object
#endif
}

}  // namespace demo::test::ham
