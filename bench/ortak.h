#pragma once

// What every bench's closing lines need: the median of its own figures, and figures printed with a
// decimal point whatever the system's locale.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// The median of a bench's own figures (the middle two averaged); 0 when there are none.
inline double ortanca(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Qt takes the C library's locale from the environment at start: under tr_TR.UTF-8 printf would
// write the figures with a decimal comma. Called once the application object exists.
inline void sayilarNoktayla() {
    std::setlocale(LC_NUMERIC, "C");
}

// Resident memory of this process in kB (VmRSS of /proc/self/status); -1 when unknown.
inline long rssKb() {
    std::ifstream f("/proc/self/status");
    for (std::string satir; std::getline(f, satir);)
        if (satir.rfind("VmRSS:", 0) == 0) return std::strtol(satir.c_str() + 6, nullptr, 10);
    return -1;
}
