// Test main of the reference service's tests: the process takes its locale from the environment
// first, as the till that embeds the service does (Qt sets it at start), so a run under
// tr_TR.UTF-8 meets the decimal comma the service meets inside a Turkish till.
#include <gtest/gtest.h>

#include <clocale>

#ifndef _WIN32
#include "tests/support/yerel_denetimi.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Windows has no POSIX locale names to ask for: the user's own locale is taken, as a till takes it.
    std::setlocale(LC_ALL, "");
#else
    yerel_denetimi::ortamiHazirla();
    std::setlocale(LC_ALL, "");
    if (!yerel_denetimi::istenenYerelEtkin()) return 1;
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
