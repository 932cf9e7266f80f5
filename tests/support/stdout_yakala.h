#pragma once

// Catches what the process writes on standard output while it lives (the fiscal hand-off's
// line is the till's only output there).
#include <string>

class StdoutYakala {
public:
    StdoutYakala();
    ~StdoutYakala();
    StdoutYakala(const StdoutYakala&) = delete;
    StdoutYakala& operator=(const StdoutYakala&) = delete;

    // Everything written so far (stdout is flushed first).
    std::string metin();

private:
    void _oku();
    int m_boru[2] = {-1, -1};
    int m_eski = -1;
    std::string m_metin;
    std::string m_dosya;  // Windows: the file standing in for the pipe
};
