#pragma once
// What the service's database access asks of an engine: a connection that prepares statements and
// runs plain ones, and a prepared statement with bound values whose rows are read one at a time.
// SQLite (a file) and PostgreSQL (a server) answer it; the service's statements are written once, in
// the SQL both speak, with ?N parameters.
#include <cstdint>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>

namespace demo {

class Komut {
public:
    virtual ~Komut() = default;

    virtual void baglaBos(int sira) = 0;
    virtual void baglaTamsayi(int sira, int64_t deger) = 0;
    virtual void baglaReel(int sira, double deger) = 0;
    virtual void baglaMetin(int sira, std::string_view deger) = 0;

    // Runs the statement on its first call; true while a row is available.
    virtual bool satir() = 0;
    // Ready to run again with new values.
    virtual void sifirla() = 0;

    virtual int sutunSayisi() const = 0;
    virtual int64_t tamsayi(int sutun) const = 0;
    virtual double reel(int sutun) const = 0;
    virtual std::string metin(int sutun) const = 0;
    virtual bool bos(int sutun) const = 0;
};

class Motor {
public:
    virtual ~Motor() = default;
    virtual std::unique_ptr<Komut> hazirla(const char* sql, bool kalici) = 0;
    // Statements without parameters, several at once allowed.
    virtual void calistir(const char* sql) = 0;
    virtual int64_t sonEklenen() = 0;
    virtual int degisen() const = 0;
    // The texts that start a change (one writer's, exact against every other writer) and a read (one
    // state of the database throughout).
    virtual const char* degisiklikBaslat() const = 0;
    virtual const char* okumaBaslat() const = 0;
};

// A change that lost a race with another connection's and may run again from its start.
class Cakisma : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace demo
