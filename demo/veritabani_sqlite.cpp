// The SQLite engine: a file, one writer at a time (BEGIN IMMEDIATE), readers beside it in WAL mode.
#include "demo/veritabani.h"

#include <sqlite3.h>

#include <stdexcept>

namespace demo {

namespace {

// Takes the message from the connection, so it must be called before anything else runs on that
// connection.
[[noreturn]] void hata(sqlite3* db, const char* ne) {
    throw std::runtime_error(std::string("sqlite ") + ne + ": " + sqlite3_errmsg(db));
}

class SqliteKomut final : public Komut {
public:
    // SQLITE_PREPARE_PERSISTENT is a hint that the statement will be kept and reused.
    SqliteKomut(sqlite3* db, const char* sql, bool kalici) : m_db(db) {
        const int sonuc = sqlite3_prepare_v3(m_db, sql, -1, kalici ? SQLITE_PREPARE_PERSISTENT : 0, &m_komut, nullptr);
        if (sonuc != SQLITE_OK) {
            // The destructor does not run when a constructor throws, so any partial statement is
            // finalized here.
            sqlite3_finalize(m_komut);
            hata(m_db, "prepare");
        }
    }
    ~SqliteKomut() override { sqlite3_finalize(m_komut); }

    void baglaBos(int sira) override { kontrol(sqlite3_bind_null(m_komut, sira)); }
    void baglaTamsayi(int sira, int64_t deger) override { kontrol(sqlite3_bind_int64(m_komut, sira, deger)); }
    void baglaReel(int sira, double deger) override { kontrol(sqlite3_bind_double(m_komut, sira, deger)); }
    void baglaMetin(int sira, std::string_view deger) override {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string_view need not outlive the
        // call.
        kontrol(sqlite3_bind_text64(m_komut, sira, deger.data(), deger.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }

    bool satir() override {
        const int sonuc = sqlite3_step(m_komut);
        if (sonuc == SQLITE_ROW) return true;
        if (sonuc == SQLITE_DONE) return false;
        // Any other code, for example busy after the 5-second wait or a constraint failure, is
        // thrown.
        hata(m_db, "step");
    }
    void sifirla() override {
        // Resets the statement and clears its bindings, so values that are not bound again read as
        // NULL.
        sqlite3_reset(m_komut);
        sqlite3_clear_bindings(m_komut);
    }

    int sutunSayisi() const override { return sqlite3_column_count(m_komut); }
    int64_t tamsayi(int sutun) const override { return sqlite3_column_int64(m_komut, sutun); }
    double reel(int sutun) const override { return sqlite3_column_double(m_komut, sutun); }
    std::string metin(int sutun) const override {
        // The text is fetched before its byte count, the order SQLite gives for these two calls.
        const auto* veri = sqlite3_column_text(m_komut, sutun);
        const int uzunluk = sqlite3_column_bytes(m_komut, sutun);
        if (!veri) return {};
        return std::string(reinterpret_cast<const char*>(veri), static_cast<size_t>(uzunluk));
    }
    bool bos(int sutun) const override { return sqlite3_column_type(m_komut, sutun) == SQLITE_NULL; }

private:
    void kontrol(int sonuc) const {
        if (sonuc != SQLITE_OK) hata(m_db, "bind");
    }

    sqlite3* m_db;
    sqlite3_stmt* m_komut = nullptr;
};

class SqliteMotoru final : public Motor {
public:
    SqliteMotoru(const std::string& yol, bool yalnizOku) {
        // A read-only connection cannot create the file; a writing one creates it if it is
        // missing.
        const int kip = yalnizOku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const int sonuc = sqlite3_open_v2(yol.c_str(), &m_db, kip, nullptr);
        if (sonuc != SQLITE_OK) {
            // The handle may not exist when opening fails, so the reason then comes from the
            // result code.
            const std::string neden = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(sonuc);
            sqlite3_close(m_db);
            throw std::runtime_error("veritabani acilamadi: " + yol + ": " + neden);
        }
        // A locked database is retried for up to 5000 ms before an operation reports busy.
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
            // Closes the handle here because the destructor will not run after the constructor
            // throws.
            sqlite3_close(m_db);
            throw;
        }
    }
    ~SqliteMotoru() override { sqlite3_close(m_db); }

    std::unique_ptr<Komut> hazirla(const char* sql, bool kalici) override {
        return std::make_unique<SqliteKomut>(m_db, sql, kalici);
    }
    void calistir(const char* sql) override {
        char* ileti = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &ileti) != SQLITE_OK) {
            const std::string mesaj = ileti ? ileti : "bilinmeyen hata";
            sqlite3_free(ileti);
            throw std::runtime_error("sqlite: " + mesaj);
        }
    }
    int64_t sonEklenen() override { return sqlite3_last_insert_rowid(m_db); }
    // Counts the rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    int degisen() const override { return sqlite3_changes(m_db); }
    // IMMEDIATE takes the write lock at BEGIN, so a change waits for another writer at its start
    // instead of failing at its first write.
    const char* degisiklikBaslat() const override { return "BEGIN IMMEDIATE"; }
    // A plain deferred BEGIN: in WAL mode the reader's snapshot is fixed by its first read.
    const char* okumaBaslat() const override { return "BEGIN"; }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace

std::unique_ptr<Motor> sqliteAc(const std::string& yol, bool yalnizOku) {
    return std::make_unique<SqliteMotoru>(yol, yalnizOku);
}

}  // namespace demo
