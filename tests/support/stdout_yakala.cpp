#include "tests/support/stdout_yakala.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>

// Windows has no non-blocking pipe for a descriptor: standard output goes to a file, which a
// second descriptor of its own reads from where it stopped.
StdoutYakala::StdoutYakala() {
    std::fflush(stdout);
    char* ad = _tempnam(nullptr, "kasa");
    if (!ad) return;
    m_dosya = ad;
    std::free(ad);
    m_boru[1] = _open(m_dosya.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    m_boru[0] = _open(m_dosya.c_str(), _O_RDONLY | _O_BINARY);
    if (m_boru[0] < 0 || m_boru[1] < 0) return;
    m_eski = _dup(1);
    _dup2(m_boru[1], 1);
}

StdoutYakala::~StdoutYakala() {
    _oku();
    if (m_eski >= 0) {
        std::fflush(stdout);
        _dup2(m_eski, 1);
        _close(m_eski);
    }
    if (m_boru[0] >= 0) _close(m_boru[0]);
    if (m_boru[1] >= 0) _close(m_boru[1]);
    if (!m_dosya.empty()) std::remove(m_dosya.c_str());
}

void StdoutYakala::_oku() {
    if (m_boru[0] < 0) return;
    std::fflush(stdout);
    char tampon[512];
    int n;
    while ((n = _read(m_boru[0], tampon, sizeof tampon)) > 0) m_metin.append(tampon, static_cast<size_t>(n));
}
#else
#include <unistd.h>

StdoutYakala::StdoutYakala() {
    std::fflush(stdout);
    if (pipe(m_boru) != 0) return;
    // Non-blocking: the test reads what is there while the program keeps running.
    fcntl(m_boru[0], F_SETFL, fcntl(m_boru[0], F_GETFL) | O_NONBLOCK);
    m_eski = dup(STDOUT_FILENO);
    dup2(m_boru[1], STDOUT_FILENO);
}

StdoutYakala::~StdoutYakala() {
    _oku();
    if (m_eski >= 0) {
        std::fflush(stdout);
        dup2(m_eski, STDOUT_FILENO);
        close(m_eski);
    }
    if (m_boru[0] >= 0) close(m_boru[0]);
    if (m_boru[1] >= 0) close(m_boru[1]);
}

void StdoutYakala::_oku() {
    if (m_boru[0] < 0) return;
    std::fflush(stdout);
    char tampon[512];
    ssize_t n;
    while ((n = read(m_boru[0], tampon, sizeof tampon)) > 0) m_metin.append(tampon, static_cast<size_t>(n));
}
#endif

std::string StdoutYakala::metin() {
    _oku();
    return m_metin;
}
