/*
 * Puts Winsock and POSIX sockets behind one set of calls: address lookup, socket options, and
 * non-blocking send and receive that return kBekle when the call would block and kHata on failure.
 * Gozcu watches sockets in one-shot mode: ekle registers a socket under a key with no read or
 * write interest, kur arms it for reading or writing, and once bekle has reported the key it stays
 * silent until kur arms it again. On Linux this is epoll with EPOLLONESHOT and an eventfd; on
 * Windows a mutex-guarded map becomes a fresh WSAPoll list on every wait, with a loopback UDP
 * socket to wake it. uyandir lets another thread cut a wait short.
 */
#include "demo/soket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>
#include <unordered_map>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <type_traits>

namespace demo::soket {

#ifdef _WIN32
// Soket must be Winsock's own handle type, so it can be passed straight to Winsock calls.
static_assert(std::is_same_v<Soket, SOCKET>);
using Uzunluk = int;
#else
using Uzunluk = socklen_t;
#endif

namespace {

#ifdef _WIN32
template <class T>
void secenek(Soket s, int seviye, int ad, const T& deger) {
    // Winsock's setsockopt takes the value as const char*; the size comes from the value's type,
    // an int for flags and a linger struct for SO_LINGER.
    setsockopt(s, seviye, ad, reinterpret_cast<const char*>(&deger), sizeof deger);
}
#else
template <class T>
void secenek(Soket s, int seviye, int ad, const T& deger) {
    setsockopt(s, seviye, ad, &deger, sizeof deger);
}
#endif

}  // namespace

// Fills the peer's address when karsi is true and the local one otherwise; if the lookup fails, ip
// and port are left as they were, and for a family other than IPv4 or IPv6, ip becomes empty and
// port is not changed.
void adres(Soket s, bool karsi, std::string& ip, int& port) {
    sockaddr_storage a{};
    Uzunluk uzunluk = sizeof a;
    const int sonuc = karsi ? getpeername(s, reinterpret_cast<sockaddr*>(&a), &uzunluk)
                            : getsockname(s, reinterpret_cast<sockaddr*>(&a), &uzunluk);
    if (sonuc != 0) return;
    char metin[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* a4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &a4->sin_addr, metin, sizeof metin);
        port = ntohs(a4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* a6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &a6->sin6_addr, metin, sizeof metin);
        port = ntohs(a6->sin6_port);
    }
    ip = metin;
}

void gecikmesiz(Soket s) {
    // Turns off Nagle's algorithm so small writes go out at once.
    secenek(s, IPPROTO_TCP, TCP_NODELAY, int{1});
}

void sertKapanis(Soket s) {
    // Linger on with a zero timeout: a later close drops unsent data and resets the connection
    // instead of a normal shutdown.
    secenek(s, SOL_SOCKET, SO_LINGER, linger{1, 0});
}

#ifdef _WIN32

void hazirla() {
    // A function-local static runs WSAStartup once across threads, and a failure is remembered, so
    // every later call throws.
    static const bool hazir = [] {
        WSADATA bilgi;
        return WSAStartup(MAKEWORD(2, 2), &bilgi) == 0;
    }();
    if (!hazir) throw std::runtime_error("winsock baslatilamadi");
}

void kirikBoruyaDayan() {}

bool engellemesiz(Soket s) {
    u_long evet = 1;
    return ioctlsocket(s, FIONBIO, &evet) == 0;
}

void kapat(Soket s) {
    closesocket(s);
}

void dinlemeAyari(Soket s) {
    // Windows' SO_REUSEADDR would let another program take over a port in use.
    secenek(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, int{1});
}

std::ptrdiff_t gonder(Soket s, const char* veri, std::size_t n) {
    for (;;) {
        // send takes an int length, so at most INT_MAX bytes go per call; the caller sends the
        // rest.
        const int k = ::send(s, veri, static_cast<int>(std::min<std::size_t>(n, INT_MAX)), 0);
        if (k > 0) return k;
        // A zero return without an error is reported as kHata, not kBekle.
        const int hata = k == SOCKET_ERROR ? WSAGetLastError() : 0;
        if (hata == WSAEINTR) continue;
        return hata == WSAEWOULDBLOCK ? kBekle : kHata;
    }
}

std::ptrdiff_t al(Soket s, char* hedef, std::size_t n) {
    for (;;) {
        const int k = ::recv(s, hedef, static_cast<int>(std::min<std::size_t>(n, INT_MAX)), 0);
        // 0 means the peer closed the connection, and it is passed through apart from kBekle and
        // kHata.
        if (k >= 0) return k;
        const int hata = WSAGetLastError();
        if (hata == WSAEINTR) continue;
        return hata == WSAEWOULDBLOCK ? kBekle : kHata;
    }
}

// WSAPoll over the armed sockets, rebuilt for every wait. A socket armed while the wait is going on
// wakes it through a UDP socket connected to itself on the loopback, so the next wait includes it.
struct Gozcu::Ic {
    // The key tells a later connection that gets the same handle value apart from the one that was
    // registered.
    struct Kayit {
        std::uint64_t anahtar;
        short olay;  // 0: not armed
    };
    std::mutex kilit;
    std::unordered_map<Soket, Kayit> kayitlar;
    SOCKET uyandirma = INVALID_SOCKET;
    bool bekliyor = false;  // inside WSAPoll
    bool uyarildi = false;  // a wake-up datagram is on its way or unread
    // The waiting thread's own.
    std::vector<WSAPOLLFD> liste;
    std::vector<std::uint64_t> anahtarlar;

    // At most one wake-up datagram is outstanding; if the send fails, the flag stays false and the
    // next call tries again.
    void uyar() {  // under kilit
        if (uyarildi) return;
        const char bayt = 0;
        uyarildi = ::send(uyandirma, &bayt, 1, 0) == 1;
    }
};

Gozcu::Gozcu() : m_ic(std::make_unique<Ic>()) {
    hazirla();
    Ic& ic = *m_ic;
    ic.uyandirma = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int uzunluk = sizeof a;
    // Port 0 lets the system pick a port, getsockname reads it back, and connecting to that
    // address makes every send arrive on this same socket; it is non-blocking so draining stops
    // when the queue is empty.
    if (ic.uyandirma == INVALID_SOCKET || bind(ic.uyandirma, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(ic.uyandirma, reinterpret_cast<sockaddr*>(&a), &uzunluk) != 0 ||
        connect(ic.uyandirma, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || !engellemesiz(ic.uyandirma)) {
        if (ic.uyandirma != INVALID_SOCKET) closesocket(ic.uyandirma);
        throw std::runtime_error("baglanti gozcusu kurulamadi");
    }
}

Gozcu::~Gozcu() {
    closesocket(m_ic->uyandirma);
}

bool Gozcu::ekle(Soket s, std::uint64_t anahtar) {
    std::lock_guard kilitli(m_ic->kilit);
    // The socket starts unarmed; false if the handle is already registered.
    return m_ic->kayitlar.emplace(s, Ic::Kayit{anahtar, 0}).second;
}

bool Gozcu::kur(Soket s, std::uint64_t anahtar, bool yazma) {
    Ic& ic = *m_ic;
    std::lock_guard kilitli(ic.kilit);
    const auto it = ic.kayitlar.find(s);
    if (it == ic.kayitlar.end() || it->second.anahtar != anahtar) return false;
    it->second.olay = yazma ? POLLOUT : POLLIN;
    // Only a wait already in progress needs waking, because the next bekle builds its list from
    // the map anyway.
    if (ic.bekliyor) ic.uyar();
    return true;
}

void Gozcu::cikar(Soket s) {
    std::lock_guard kilitli(m_ic->kilit);
    m_ic->kayitlar.erase(s);
}

// The lock is released during WSAPoll so kur, ekle and cikar can run meanwhile; the results are
// checked against the map once it is taken again.
void Gozcu::bekle(std::chrono::milliseconds sure, std::vector<std::uint64_t>& hazir) {
    Ic& ic = *m_ic;
    hazir.clear();
    {
        std::lock_guard kilitli(ic.kilit);
        // Index 0 is always the wake-up socket, and anahtarlar runs parallel to liste.
        ic.liste.assign(1, WSAPOLLFD{ic.uyandirma, POLLIN, 0});
        ic.anahtarlar.assign(1, 0);
        for (const auto& [s, k] : ic.kayitlar) {
            if (k.olay == 0) continue;
            ic.liste.push_back(WSAPOLLFD{s, k.olay, 0});
            ic.anahtarlar.push_back(k.anahtar);
        }
        ic.bekliyor = true;
    }
    const int n = WSAPoll(ic.liste.data(), static_cast<ULONG>(ic.liste.size()), static_cast<INT>(sure.count()));
    std::lock_guard kilitli(ic.kilit);
    ic.bekliyor = false;
    if (n <= 0) return;
    if (ic.liste[0].revents != 0) {
        char parca[64];
        // Every queued datagram is drained, so several wake-ups count as one.
        while (::recv(ic.uyandirma, parca, sizeof parca, 0) > 0) {
        }
        ic.uyarildi = false;
    }
    for (size_t i = 1; i < ic.liste.size(); ++i) {
        if (ic.liste[i].revents == 0) continue;
        // A socket closed meanwhile is gone, or its handle already serves a connection of another key.
        const auto it = ic.kayitlar.find(ic.liste[i].fd);
        if (it == ic.kayitlar.end() || it->second.anahtar != ic.anahtarlar[i] || it->second.olay == 0) continue;
        // Disarmed after reporting, like EPOLLONESHOT: the key is not reported again until kur.
        it->second.olay = 0;
        hazir.push_back(ic.anahtarlar[i]);
    }
}

void Gozcu::uyandir() {
    std::lock_guard kilitli(m_ic->kilit);
    m_ic->uyar();
}

#else

void hazirla() {}

void kirikBoruyaDayan() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

bool engellemesiz(Soket s) {
    const int bayraklar = fcntl(s, F_GETFL);
    return bayraklar >= 0 && fcntl(s, F_SETFL, bayraklar | O_NONBLOCK) == 0;
}

void kapat(Soket s) {
    close(s);
}

void dinlemeAyari(Soket s) {
    // Plain SO_REUSEADDR: SO_REUSEPORT would let a second service share a fixed port silently.
    secenek(s, SOL_SOCKET, SO_REUSEADDR, int{1});
}

std::ptrdiff_t gonder(Soket s, const char* veri, std::size_t n) {
    for (;;) {
        const ssize_t k = send(s, veri, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (k > 0) return k;
        if (k < 0 && errno == EINTR) continue;
        return k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? kBekle : kHata;
    }
}

std::ptrdiff_t al(Soket s, char* hedef, std::size_t n) {
    for (;;) {
        const ssize_t k = recv(s, hedef, n, 0);
        if (k >= 0) return k;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kBekle : kHata;
    }
}

namespace {
// Keys handed to ekle and kur must not be 0 here, or their events would be taken for a wake-up and
// dropped.
constexpr std::uint64_t kUyandirma = 0;  // the epoll key of the wake-up event
}

struct Gozcu::Ic {
    int epoll = -1;
    int uyandirma = -1;
};

Gozcu::Gozcu() : m_ic(std::make_unique<Ic>()) {
    Ic& ic = *m_ic;
    ic.epoll = epoll_create1(EPOLL_CLOEXEC);
    ic.uyandirma = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event olay{};
    olay.events = EPOLLIN;
    olay.data.u64 = kUyandirma;
    if (ic.epoll < 0 || ic.uyandirma < 0 || epoll_ctl(ic.epoll, EPOLL_CTL_ADD, ic.uyandirma, &olay) != 0) {
        if (ic.epoll >= 0) close(ic.epoll);
        if (ic.uyandirma >= 0) close(ic.uyandirma);
        throw std::runtime_error("baglanti gozcusu kurulamadi");
    }
}

Gozcu::~Gozcu() {
    close(m_ic->epoll);
    close(m_ic->uyandirma);
}

bool Gozcu::ekle(Soket s, std::uint64_t anahtar) {
    epoll_event olay{};
    // No read or write interest yet: kur arms it.
    olay.events = EPOLLONESHOT;
    olay.data.u64 = anahtar;
    return epoll_ctl(m_ic->epoll, EPOLL_CTL_ADD, s, &olay) == 0;
}

bool Gozcu::kur(Soket s, std::uint64_t anahtar, bool yazma) {
    epoll_event olay{};
    olay.events = (yazma ? EPOLLOUT : EPOLLIN) | EPOLLONESHOT;
    olay.data.u64 = anahtar;
    // EPOLL_CTL_MOD rearms the one-shot registration and sets its key again.
    return epoll_ctl(m_ic->epoll, EPOLL_CTL_MOD, s, &olay) == 0;
}

void Gozcu::cikar(Soket s) {
    epoll_ctl(m_ic->epoll, EPOLL_CTL_DEL, s, nullptr);
}

void Gozcu::bekle(std::chrono::milliseconds sure, std::vector<std::uint64_t>& hazir) {
    hazir.clear();
    // At most 64 events per call; any more come on the next call.
    epoll_event olaylar[64];
    const int n = epoll_wait(m_ic->epoll, olaylar, 64, static_cast<int>(sure.count()));
    for (int i = 0; i < n; ++i) {
        if (olaylar[i].data.u64 != kUyandirma) {
            hazir.push_back(olaylar[i].data.u64);
            continue;
        }
        uint64_t sayac = 0;
        // Reading resets the eventfd counter to zero so it stops being readable; several uyandir
        // calls give one wake-up.
        [[maybe_unused]] const auto okunan = read(m_ic->uyandirma, &sayac, sizeof sayac);
    }
}

void Gozcu::uyandir() {
    const uint64_t bir = 1;
    // Adds 1 to the counter, which makes the eventfd readable and ends a pending epoll_wait.
    [[maybe_unused]] const auto yazilan = write(m_ic->uyandirma, &bir, sizeof bir);
}

#endif

}  // namespace demo::soket
