#include "demo/veritabani.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace demo {

namespace {

// More than the service's own statements; texts built at run time beyond it are prepared each time.
constexpr size_t kEnCokHazir = 512;

}  // namespace

Veritabani::Veritabani(const std::string& yol, bool yalnizOku) {
    const int kip = yalnizOku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int sonuc = sqlite3_open_v2(yol.c_str(), &m_db, kip, nullptr);
    if (sonuc != SQLITE_OK) {
        const std::string neden = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(sonuc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("veritabani acilamadi: " + yol + ": " + neden);
    }
    sqlite3_busy_timeout(m_db, 5000);
    try {
        calistir("PRAGMA foreign_keys = ON");
        if (!yalnizOku) {
            // Kept in the file. Readers go on while a change is written; a file system without shared
            // memory keeps the old journal, where they wait instead.
            calistir("PRAGMA journal_mode = WAL");
            // WAL's usual NORMAL may lose the last commits on a power cut; an answered change must stay.
            calistir("PRAGMA synchronous = FULL");
        }
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

Veritabani::~Veritabani() {
    for (auto& [sql, h] : m_hazir) sqlite3_finalize(h.komut);
    sqlite3_close(m_db);
}

Sorgu Veritabani::hazirla(const char* sql) {
    auto it = m_hazir.find(sql);
    if (it != m_hazir.end() && std::strcmp(it->second.sql.c_str(), sql) != 0) {
        // Another text at an address used before.
        if (it->second.kullanimda) return Sorgu(m_db, sql);
        sqlite3_finalize(it->second.komut);
        m_hazir.erase(it);
        it = m_hazir.end();
    }
    if (it == m_hazir.end()) {
        if (m_hazir.size() >= kEnCokHazir) return Sorgu(m_db, sql);
        sqlite3_stmt* komut = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &komut, nullptr) != SQLITE_OK) {
            sqlite3_finalize(komut);
            return Sorgu(m_db, sql);  // throws with SQLite's message
        }
        it = m_hazir.emplace(sql, Hazir{sql, komut, false}).first;
    }
    // The same statement still stepping further up (a query inside a loop over itself): a fresh one.
    if (it->second.kullanimda) return Sorgu(m_db, sql);
    return Sorgu(m_db, it->second.komut, &it->second.kullanimda);
}

void Veritabani::calistir(const char* sql) {
    char* hata = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        const std::string mesaj = hata ? hata : "bilinmeyen hata";
        sqlite3_free(hata);
        throw std::runtime_error("sqlite: " + mesaj);
    }
}

void Veritabani::geriAl() noexcept {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t Veritabani::sonEklenen() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Veritabani::degisen() const {
    return sqlite3_changes(m_db);
}

}  // namespace demo
