#pragma once
// The service's SQLite connection. One connection, used by one request at a time (the dispatcher
// holds a lock around every action), with foreign keys on.
#include "demo/sorgu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

struct sqlite3;

namespace demo {

class Veritabani {
public:
    // Opens or creates the file; throws std::runtime_error when it cannot.
    explicit Veritabani(const std::string& yol);
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    // Statements without parameters only: the schema, BEGIN, COMMIT.
    void calistir(const char* sql);

    // A prepared statement with its parameters bound.
    template <typename... T>
    Sorgu sorgu(const char* sql, const T&... degerler) {
        Sorgu s(m_db, sql);
        s.bagla(degerler...);
        return s;
    }
    // Runs a statement that changes rows; answers how many it changed.
    template <typename... T>
    int degistir(const char* sql, const T&... degerler) {
        sorgu(sql, degerler...).calistir();
        return degisen();
    }
    // The first column of the first row, or nothing when there is no row or it is NULL.
    template <typename... T>
    std::optional<int64_t> tamsayi(const char* sql, const T&... degerler) {
        Sorgu s = sorgu(sql, degerler...);
        if (!s.satir()) return std::nullopt;
        return s.tamsayiYaDaBos(0);
    }

    // Runs f inside one transaction: committed when f returns, rolled back when it throws.
    template <typename F>
    auto islemde(F&& f) {
        calistir("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                calistir("COMMIT");
            } else {
                auto sonuc = f();
                calistir("COMMIT");
                return sonuc;
            }
        } catch (...) {
            geriAl();
            throw;
        }
    }

    int64_t sonEklenen() const;
    int degisen() const;

private:
    void geriAl() noexcept;

    sqlite3* m_db = nullptr;
};

}  // namespace demo
