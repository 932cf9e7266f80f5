#include "demo/veritabani.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>

namespace demo {

namespace {

// More than the service's own statements; texts built at run time beyond it are prepared each time.
constexpr size_t kEnCokHazir = 512;

bool onEk(const std::string& metin, const char* on) {
    return metin.rfind(on, 0) == 0;
}

}  // namespace

Veritabani::Tur Veritabani::turu(const std::string& adres) {
    return onEk(adres, "postgresql://") || onEk(adres, "postgres://") ? Tur::PostgreSQL : Tur::SQLite;
}

Veritabani::Veritabani(const std::string& adres, bool yalnizOku)
    : m_tur(turu(adres)),
      m_motor(m_tur == Tur::PostgreSQL ? postgresqlAc(adres, yalnizOku) : sqliteAc(adres, yalnizOku)) {}

Veritabani::~Veritabani() {
    // The statements belong to the connection: gone before it.
    m_hazir.clear();
    m_motor.reset();
}

Sorgu Veritabani::hazirla(const char* sql) {
    auto it = m_hazir.find(sql);
    if (it != m_hazir.end() && std::strcmp(it->second.sql.c_str(), sql) != 0) {
        // Another text at an address used before.
        if (it->second.kullanimda) return Sorgu(m_motor->hazirla(sql, false));
        m_hazir.erase(it);
        it = m_hazir.end();
    }
    if (it == m_hazir.end()) {
        if (m_hazir.size() >= kEnCokHazir) return Sorgu(m_motor->hazirla(sql, false));
        it = m_hazir.emplace(sql, Hazir{sql, m_motor->hazirla(sql, true), false}).first;
    }
    // The same statement still stepping further up (a query inside a loop over itself): a fresh one.
    if (it->second.kullanimda) return Sorgu(m_motor->hazirla(sql, false));
    return Sorgu(it->second.komut.get(), &it->second.kullanimda);
}

void Veritabani::calistir(const char* sql) {
    m_motor->calistir(sql);
}

void Veritabani::islemiSurdur() {
    calistir(m_motor->degisiklikBaslat());
}

void Veritabani::geriAl() noexcept {
    try {
        m_motor->calistir("ROLLBACK");
    } catch (...) {
        // Nothing to roll back (the commit itself failed and ended it), or the connection is gone.
    }
}

void Veritabani::beklet(int deneme) {
    thread_local std::minstd_rand rastgele(std::random_device{}());
    const int ust = 1 << std::min(deneme, 6);  // up to 64 ms
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(100, ust * 1000)(rastgele)));
}

int64_t Veritabani::sonEklenen() const {
    return m_motor->sonEklenen();
}

int Veritabani::degisen() const {
    return m_motor->degisen();
}

}  // namespace demo
