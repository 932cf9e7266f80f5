#pragma once
// The lock around the service's one writer, taken in turn: whoever asked first writes first. A bulk
// import lets it go between its batches so that the tills' orders and payments are written in
// between; with a plain mutex the importer would mostly take it back before a waiting thread woke.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace demo {

class YazmaSirasi {
public:
    void lock() {
        std::unique_lock kilitli(m_kilit);
        const uint64_t bilet = m_sonraki++;
        m_sira.wait(kilitli, [&] { return m_yazan == bilet; });
    }
    void unlock() {
        {
            std::lock_guard kilitli(m_kilit);
            ++m_yazan;
        }
        m_sira.notify_all();
    }

    // Changes waiting for their turn behind the one writing.
    uint64_t bekleyen() {
        std::lock_guard kilitli(m_kilit);
        return m_sonraki > m_yazan ? m_sonraki - m_yazan - 1 : 0;
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_sira;
    uint64_t m_sonraki = 0;  // the next ticket given
    uint64_t m_yazan = 0;    // the ticket whose turn it is
};

}  // namespace demo
