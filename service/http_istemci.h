#pragma once

// HTTP transport of the service client: one request, one fresh connection, the
// whole answer body decoded by its charset. No cookies, no redirects followed, no
// retries; only a caller-given time limit or an answer over the size ceiling ends a
// request early.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace http {
// The largest answer body taken: far above any answer of the service (a big menu or report is
// well under 1 MB), small enough that reading and laying it out can't stall the till.
inline constexpr qint64 azamiYanit = 16 * 1024 * 1024;
}  // namespace http

struct HttpIstek {
    QByteArray yontem = "GET";  // GET or POST
    QUrl adres;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QByteArray govde;
    // Multipart upload of one file; when set, govde is ignored.
    struct Dosya {
        QByteArray alan;
        QString dosyaAdi;
        QByteArray icerik;
    };
    std::optional<Dosya> dosya;
    std::optional<std::chrono::milliseconds> sinir;
    qint64 azamiBoyut = http::azamiYanit;  // bytes of the answer body
};

struct HttpYanit {
    int durum = 0;          // the HTTP status code (the service client never looks at it)
    QByteArray icerikTipi;  // the Content-Type header as sent
    QByteArray govde;       // raw bytes
};

namespace http {

// Sends the request and waits for the whole answer. Throws ServisHatasi when the
// exchange can't be completed (no connection, TLS, the time limit, a body over the
// size ceiling: announced or received, reading stops there; the network module missing).
QCoro::Task<HttpYanit> gonder(HttpIstek istek);

// Decodes an answer body by the charset of its Content-Type: UTF-8 for
// application/json without a charset, the named charset when known, Latin-1 otherwise.
QString coz(const QByteArray& icerikTipi, const QByteArray& govde);

// Extra CA certificates trusted for TLS, read from a PEM file (the system's stay trusted); an
// empty path clears them. Returns how many were read. Throws ServisHatasi when the network module
// can't be loaded.
qsizetype ekSertifikalar(const QString& pemDosyasi);

// Whether a host, as QUrl gives it (IPv4 and IPv6 addresses in their canonical spelling), is this
// computer: "localhost", 127.0.0.0/8, ::1 or ::ffff:127.x.x.x.
bool geriDonusAdi(const QString& host);

// Requests sent and not yet finished: a request can't be called back once it has left, so tests
// that count what reached the service wait for these before they count.
int bekleyenIstekler();

}  // namespace http
