#pragma once
// A SQLite connection. The service has one that writes, used by one change at a time (the dispatcher
// holds a lock around every change), and read-only ones for the reading actions. The database is in
// WAL mode, so readers and the writer never wait for each other, and every commit is synced to disk.
#include "demo/sorgu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

class Veritabani {
public:
    // Opens or creates the file, with foreign keys on and a 5-second wait for a lock; `yalnizOku`: opens
    // an existing file read-only. Throws std::runtime_error when it cannot.
    explicit Veritabani(const std::string& yol, bool yalnizOku = false);
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    // Statements without parameters only: the schema, BEGIN, COMMIT.
    void calistir(const char* sql);

    // A prepared statement with its parameters bound.
    // Statements are prepared once per connection and reused (see hazirla).
    template <typename... T>
    Sorgu sorgu(const char* sql, const T&... degerler) {
        Sorgu s = hazirla(sql);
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
        return islemIcinde("BEGIN IMMEDIATE", f);
    }
    // Runs f inside one read transaction: it sees one state of the database throughout.
    template <typename F>
    auto okumada(F&& f) {
        return islemIcinde("BEGIN", f);
    }

    int64_t sonEklenen() const;
    int degisen() const;

private:
    template <typename F>
    auto islemIcinde(const char* baslat, F& f) {
        calistir(baslat);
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
    void geriAl() noexcept;
    Sorgu hazirla(const char* sql);

    // Prepared statements by the address of their text: the service's statements are literals, so one
    // entry each. A text built at run time may reuse an address, hence the text kept beside it.
    struct Hazir {
        std::string sql;
        sqlite3_stmt* komut = nullptr;
        bool kullanimda = false;
    };
    std::unordered_map<const char*, Hazir> m_hazir;
    sqlite3* m_db = nullptr;
};

}  // namespace demo
