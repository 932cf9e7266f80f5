#include "tests/support/stdout_yakala.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

std::string StdoutYakala::metin() {
    _oku();
    return m_metin;
}
