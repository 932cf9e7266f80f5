#pragma once

// The runs of a test program under a given system locale (KASA_TEST_YEREL, set by CTest) are
// worth something only if the process really took that locale: a machine without it would fall
// back to "C" silently and every check would pass for the wrong reason.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace yerel_denetimi {

// First thing in main: the locale asked for becomes the process's environment (LC_ALL), which the
// program then takes as the till takes the system's. One variable, so CTest passes it whole.
inline void ortamiHazirla() {
    const char* istenen = std::getenv("KASA_TEST_YEREL");
#ifdef _WIN32
    // Windows takes its locale from the user's settings (under wine: from LC_ALL as wine starts).
    (void)istenen;
#else
    if (istenen && *istenen) setenv("LC_ALL", istenen, 1);
#endif
}

// Call once the process has taken its locale from the environment (Qt does at start; a program
// without Qt calls setlocale(LC_ALL, "") itself). False, with a note, when the locale asked for is
// not the one in force or does not write a decimal comma.
inline bool istenenYerelEtkin() {
    const char* istenen = std::getenv("KASA_TEST_YEREL");
    if (!istenen || !*istenen) return true;
    const char* etkin = std::setlocale(LC_NUMERIC, nullptr);
    const char* nokta = std::localeconv()->decimal_point;
    if (!etkin || std::strcmp(etkin, istenen) != 0 || std::strcmp(nokta, ",") != 0) {
        std::fprintf(stderr, "The locale %s is not in force (LC_NUMERIC is %s): generate it (locale-gen)\n", istenen,
                     etkin ? etkin : "?");
        return false;
    }
    return true;
}

}  // namespace yerel_denetimi
