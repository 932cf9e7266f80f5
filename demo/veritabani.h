#pragma once
// A database connection: a SQLite file or a PostgreSQL server, told apart by the address
// ("postgresql://..." or "postgres://..." is a server, anything else a file).
//
// SQLite: the service has one connection that writes, used by one change at a time (the dispatcher
// holds a lock around every change), and read-only ones for the reading actions. The database is in
// WAL mode, so readers and the writer never wait for each other, and every commit is synced to disk.
// Changes begin IMMEDIATE: one writer at a time across every process that opens the file.
//
// PostgreSQL: several service processes may share one database. Each change is a SERIALIZABLE
// transaction: the server refuses whichever of two overlapping changes would make the outcome differ
// from running them one after the other, and islemde runs the refused one again from its start, so a
// change sees the other's result (a bill already paid, a Z already taken) as if it had waited for it.
#include "demo/komut.h"
#include "demo/sorgu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace demo {

class Veritabani {
public:
    enum class Tur { SQLite, PostgreSQL };

    // Opens or creates the file (foreign keys on, a 5-second wait for a lock), or connects to the server;
    // `yalnizOku`: the connection only reads. Throws std::runtime_error when it cannot.
    explicit Veritabani(const std::string& adres, bool yalnizOku = false);
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    static Tur turu(const std::string& adres);
    Tur tur() const { return m_tur; }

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

    // Runs f inside one transaction: committed when f returns, rolled back when it throws. On a server
    // shared by several processes f may run more than once (see above): it must change nothing but the
    // database before it returns, or undo it when it starts again.
    template <typename F>
    auto islemde(F&& f) {
        for (int deneme = 1;; ++deneme) {
            try {
                return islemIcinde(m_motor->degisiklikBaslat(), f);
            } catch (const Cakisma&) {
                if (deneme >= kEnCokDeneme) throw;
                beklet(deneme);
            }
        }
    }
    // Runs f inside one read transaction: it sees one state of the database throughout.
    template <typename F>
    auto okumada(F&& f) {
        return islemIcinde(m_motor->okumaBaslat(), f);
    }
    // After a change's part was committed by hand: begins the next part the way islemde begins one.
    void islemiSurdur();

    int64_t sonEklenen() const;
    int degisen() const;

    // How many times a change runs at most before its conflict is answered as a failure.
    static constexpr int kEnCokDeneme = 64;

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
    // A short, growing, random pause, so that the changes that collided do not collide again.
    static void beklet(int deneme);
    Sorgu hazirla(const char* sql);

    // Prepared statements by the address of their text: the service's statements are literals, so one
    // entry each. A text built at run time may reuse an address, hence the text kept beside it.
    struct Hazir {
        std::string sql;
        std::unique_ptr<Komut> komut;
        bool kullanimda = false;
    };
    std::unordered_map<const char*, Hazir> m_hazir;
    Tur m_tur;
    std::unique_ptr<Motor> m_motor;
};

// The engines (veritabani_sqlite.cpp, veritabani_postgresql.cpp).
std::unique_ptr<Motor> sqliteAc(const std::string& yol, bool yalnizOku);
std::unique_ptr<Motor> postgresqlAc(const std::string& adres, bool yalnizOku);

}  // namespace demo
