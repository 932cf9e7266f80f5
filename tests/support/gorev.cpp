/*
 * Out-of-line test helpers: a hard process abort for overrunning coroutines, and event pumping for
 * a fixed time.
 */
#include "tests/support/gorev.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace test {

void zamanAsimi(const char* ne) {
    std::fprintf(stderr, "FATAL: %s did not finish in time\n", ne);
    std::abort();
}

void olaylar(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) tur(5);
}

}  // namespace test
