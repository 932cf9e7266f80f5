// The PostgreSQL engine (libpq). Statements keep the service's ?N parameters, turned into $N here;
// values travel as text and are parsed with the C locale's rules whatever the process's locale is.
#include "demo/veritabani.h"

#if KASA_DEMO_POSTGRESQL
#include <libpq-fe.h>

#endif

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo {

#if KASA_DEMO_POSTGRESQL

namespace {

// ?N stays N; a bare ? takes the next number, as SQLite counts them. Quoted text and comments are left
// as they are.
std::string parametreleriCevir(const char* sql) {
    std::string sonuc;
    int sonraki = 1;
    for (const char* p = sql; *p;) {
        const char c = *p;
        // A quoted run is copied up to its closing quote, or to the end if it never closes, so a ?
        // inside it is never rewritten.
        if (c == '\'' || c == '"') {
            const char* son = p + 1;
            while (*son && *son != c) ++son;
            if (*son) ++son;
            sonuc.append(p, son);
            p = son;
        } else if (c == '-' && p[1] == '-') {
            const char* son = p;
            while (*son && *son != '\n') ++son;
            sonuc.append(p, son);
            p = son;
        } else if (c == '?') {
            ++p;
            int no = 0;
            while (*p >= '0' && *p <= '9') no = no * 10 + (*p++ - '0');
            if (no == 0) no = sonraki;
            sonraki = no + 1;
            sonuc += '$';
            sonuc += std::to_string(no);
        } else {
            sonuc += c;
            ++p;
        }
    }
    return sonuc;
}

// Owns one PGresult and clears it when it goes out of scope, including when hata throws past it.
struct Sonuc {
    PGresult* r = nullptr;
    explicit Sonuc(PGresult* s) : r(s) {}
    ~Sonuc() { PQclear(r); }
    Sonuc(const Sonuc&) = delete;
    Sonuc& operator=(const Sonuc&) = delete;
};

// Serialization failures and deadlocks: the change may run again.
bool cakismaMi(const PGresult* r) {
    // A missing result or one without an SQLSTATE field counts as no conflict.
    const char* durum = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return durum && (std::string_view(durum) == "40001" || std::string_view(durum) == "40P01");
}

[[noreturn]] void hata(PGconn* baglanti, const PGresult* r, const char* ne) {
    // Prefers the result's own message and falls back to the connection's when there is none.
    std::string mesaj = r ? PQresultErrorMessage(r) : "";
    if (mesaj.empty()) mesaj = PQerrorMessage(baglanti);
    while (!mesaj.empty() && (mesaj.back() == '\n' || mesaj.back() == ' ')) mesaj.pop_back();
    // A conflict is thrown as Cakisma so that Veritabani::islemde can run the change again; every
    // other error is a plain runtime_error.
    if (cakismaMi(r)) throw Cakisma(std::string("postgresql ") + ne + ": " + mesaj);
    throw std::runtime_error(std::string("postgresql ") + ne + ": " + mesaj);
}

bool basarili(const PGresult* r) {
    // A missing result counts as a fatal error; an empty query counts as success.
    const ExecStatusType d = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return d == PGRES_COMMAND_OK || d == PGRES_TUPLES_OK || d == PGRES_EMPTY_QUERY;
}

class PostgresqlMotoru;

class PostgresqlKomut final : public Komut {
public:
    PostgresqlKomut(PostgresqlMotoru& motor, const char* sql, bool kalici);
    ~PostgresqlKomut() override { PQclear(m_sonuc); }

    void baglaBos(int sira) override { deger(sira).reset(); }
    void baglaTamsayi(int sira, int64_t d) override { deger(sira) = std::to_string(d); }
    // to_chars writes the shortest text that reads back to the same double and ignores the process
    // locale.
    void baglaReel(int sira, double d) override {
        char metin[64];
        const auto [son, h] = std::to_chars(metin, metin + sizeof metin, d);
        deger(sira) = std::string(metin, son);
    }
    void baglaMetin(int sira, std::string_view d) override { deger(sira) = std::string(d); }

    bool satir() override;
    // Drops the last result and sets every bound value back to NULL, keeping the count, so the
    // next satir call executes the statement again.
    void sifirla() override {
        PQclear(m_sonuc);
        m_sonuc = nullptr;
        m_satir = -1;
        for (auto& d : m_degerler) d.reset();
    }

    int sutunSayisi() const override { return m_sonuc ? PQnfields(m_sonuc) : 0; }
    // NULL or empty gives 0. The integer reading must use up the whole text, otherwise the text is
    // read as a double and truncated: "12.75" stops at '.', reel gives 12.75, and the answer is
    // 12.
    int64_t tamsayi(int sutun) const override {
        const char* m = hucre(sutun);
        if (!m || !*m) return 0;
        if (m[0] == 't' && !m[1]) return 1;  // a boolean
        if (m[0] == 'f' && !m[1]) return 0;
        const char* son = m + std::char_traits<char>::length(m);
        int64_t d = 0;
        const auto [kalan, h] = std::from_chars(m, son, d);
        if (h == std::errc() && kalan == son) return d;
        return static_cast<int64_t>(reel(sutun));  // a fraction: cut, as SQLite does
    }
    double reel(int sutun) const override {
        const char* m = hucre(sutun);
        if (!m || !*m) return 0;
        double d = 0;
        // If the text does not parse, d keeps its 0.
        std::from_chars(m, m + std::char_traits<char>::length(m), d);
        return d;
    }
    std::string metin(int sutun) const override {
        const char* m = hucre(sutun);
        if (!m) return {};
        // The length comes from PQgetlength rather than from the first zero byte.
        return std::string(m, static_cast<size_t>(PQgetlength(m_sonuc, m_satir, sutun)));
    }
    // With no result at all, every column reads as NULL.
    bool bos(int sutun) const override { return !m_sonuc || PQgetisnull(m_sonuc, m_satir, sutun); }

private:
    // Parameters are numbered from 1. Binding ?3 first grows the list to three, and slots 1 and 2
    // stay nullopt, which is sent as NULL.
    std::optional<std::string>& deger(int sira) {
        if (static_cast<size_t>(sira) > m_degerler.size()) m_degerler.resize(static_cast<size_t>(sira));
        return m_degerler[static_cast<size_t>(sira - 1)];
    }
    // Answers nullptr for a NULL value and for a row or column outside the result, so the getters
    // fall back to 0 or an empty text.
    const char* hucre(int sutun) const {
        if (!m_sonuc || m_satir < 0 || m_satir >= PQntuples(m_sonuc) || sutun >= PQnfields(m_sonuc)) return nullptr;
        if (PQgetisnull(m_sonuc, m_satir, sutun)) return nullptr;
        return PQgetvalue(m_sonuc, m_satir, sutun);
    }
    void hazirla();

    PostgresqlMotoru& m_motor;
    std::string m_sql;
    std::string m_ad;  // the prepared statement's name; empty: sent whole each time
    // The connection generation this statement was prepared under; it is compared with the
    // engine's in satir.
    uint64_t m_nesil = 0;
    std::vector<std::optional<std::string>> m_degerler;
    PGresult* m_sonuc = nullptr;
    int m_satir = -1;
};

class PostgresqlMotoru final : public Motor {
public:
    PostgresqlMotoru(const std::string& adres, bool yalnizOku) : m_yalnizOku(yalnizOku) {
        m_baglanti = PQconnectdb(adres.c_str());
        if (PQstatus(m_baglanti) != CONNECTION_OK) {
            std::string neden = PQerrorMessage(m_baglanti);
            while (!neden.empty() && neden.back() == '\n') neden.pop_back();
            PQfinish(m_baglanti);
            // The address may hold a password: never repeated.
            throw std::runtime_error("veritabani sunucusuna baglanilamadi: " + neden);
        }
        ayarla();
    }
    ~PostgresqlMotoru() override { PQfinish(m_baglanti); }

    std::unique_ptr<Komut> hazirla(const char* sql, bool kalici) override {
        return std::make_unique<PostgresqlKomut>(*this, sql, kalici);
    }
    // A reconnect happens only before a BEGIN, so a connection is never replaced silently in the
    // middle of a transaction.
    void calistir(const char* sql) override {
        // A connection lost between changes (the server restarted) is made again before the next one.
        if (PQstatus(m_baglanti) == CONNECTION_BAD && std::string_view(sql).starts_with("BEGIN")) yenidenBaglan();
        Sonuc r(PQexec(m_baglanti, sql));
        if (!basarili(r.r)) hata(m_baglanti, r.r, "exec");
    }
    int64_t sonEklenen() override {
        // lastval() answers the value most recently taken from a sequence in this session; if none
        // was taken, the server refuses it and hata throws.
        Sonuc r(PQexec(m_baglanti, "SELECT lastval()"));
        if (!basarili(r.r) || PQntuples(r.r) != 1) hata(m_baglanti, r.r, "lastval");
        return std::strtoll(PQgetvalue(r.r, 0, 0), nullptr, 10);
    }
    // Set only by degisti, that is by statements run through PostgresqlKomut::satir; a statement
    // passed to calistir leaves it unchanged.
    int degisen() const override { return m_degisen; }
    const char* degisiklikBaslat() const override { return "BEGIN ISOLATION LEVEL SERIALIZABLE"; }
    // REPEATABLE READ takes one snapshot for the whole transaction, so a reader sees one state
    // throughout.
    const char* okumaBaslat() const override { return "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"; }

    PGconn* baglanti() const { return m_baglanti; }
    uint64_t nesil() const { return m_nesil; }
    // Gives names k1, k2 and so on, unique on this connection. The counter is not reset on
    // reconnect, and the new session holds no statements yet.
    std::string yeniAd() { return "k" + std::to_string(++m_sayac); }
    void degisti(const PGresult* r) {
        const char* n = PQcmdTuples(const_cast<PGresult*>(r));
        // PQcmdTuples gives an empty text for commands that carry no row count; that is taken as
        // 0.
        m_degisen = n && *n ? std::atoi(n) : 0;
    }

private:
    static void sessiz(void*, const char*) {}
    // Session settings are lost with the connection, so this runs after the first connect and
    // after every reconnect.
    void ayarla() {
        // Notices ("no transaction in progress") are not the service's output.
        PQsetNoticeProcessor(m_baglanti, sessiz, nullptr);
        if (PQsetClientEncoding(m_baglanti, "UTF8") != 0) hata(m_baglanti, nullptr, "encoding");
        calistir(m_yalnizOku ? "SET default_transaction_read_only = on" : "SET default_transaction_read_only = off");
    }
    void yenidenBaglan() {
        // PQreset connects again with the same parameters.
        PQreset(m_baglanti);
        if (PQstatus(m_baglanti) != CONNECTION_OK) hata(m_baglanti, nullptr, "reconnect");
        ++m_nesil;  // the server forgot the prepared statements
        ayarla();
    }

    PGconn* m_baglanti = nullptr;
    bool m_yalnizOku;
    uint64_t m_nesil = 0;
    uint64_t m_sayac = 0;
    int m_degisen = 0;
};

PostgresqlKomut::PostgresqlKomut(PostgresqlMotoru& motor, const char* sql, bool kalici)
    : m_motor(motor), m_sql(parametreleriCevir(sql)) {
    // A lasting statement is prepared on the server under its own name now. Otherwise m_ad stays
    // empty and the text is sent whole with its values on every run.
    if (kalici) {
        m_ad = m_motor.yeniAd();
        hazirla();
    }
}

void PostgresqlKomut::hazirla() {
    // Zero parameter types: the server infers them from the text.
    Sonuc r(PQprepare(m_motor.baglanti(), m_ad.c_str(), m_sql.c_str(), 0, nullptr));
    if (!basarili(r.r)) hata(m_motor.baglanti(), r.r, "prepare");
    m_nesil = m_motor.nesil();
}

bool PostgresqlKomut::satir() {
    if (!m_sonuc) {
        std::vector<const char*> degerler;
        degerler.reserve(m_degerler.size());
        for (const auto& d : m_degerler) degerler.push_back(d ? d->c_str() : nullptr);
        const int n = static_cast<int>(degerler.size());
        PGconn* b = m_motor.baglanti();
        // After a reconnect the named statement is prepared again before it is used.
        if (!m_ad.empty() && m_nesil != m_motor.nesil()) hazirla();
        PGresult* r = m_ad.empty() ? PQexecParams(b, m_sql.c_str(), n, nullptr, degerler.data(), nullptr, nullptr, 0)
                                   : PQexecPrepared(b, m_ad.c_str(), n, degerler.data(), nullptr, nullptr, 0);
        if (!basarili(r)) {
            // Guards the failed result so it is cleared when hata throws.
            Sonuc s(r);
            hata(b, r, "step");
        }
        // The whole result arrives at once; m_satir starts at -1 so that the increment below lands
        // on row 0.
        m_sonuc = r;
        m_satir = -1;
        m_motor.degisti(r);
    }
    // Later calls only walk the result already fetched; nothing is sent to the server again until
    // sifirla.
    ++m_satir;
    return m_satir < PQntuples(m_sonuc);
}

}  // namespace

std::unique_ptr<Motor> postgresqlAc(const std::string& adres, bool yalnizOku) {
    return std::make_unique<PostgresqlMotoru>(adres, yalnizOku);
}

#else

// A build without libpq can still open SQLite files; any server address fails here.
std::unique_ptr<Motor> postgresqlAc(const std::string&, bool) {
    throw std::runtime_error("bu derleme PostgreSQL desteklemiyor (libpq olmadan derlendi)");
}

#endif

}  // namespace demo
