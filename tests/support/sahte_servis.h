#pragma once

// A scripted stand-in for the restaurant service: a loopback HTTP server on the
// test's own thread. Answers are set per method and path (status, content type,
// body, delay, or a dropped connection); every request is recorded as received.
#include "service/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

class SahteServis : public QObject {
    Q_OBJECT
public:
    struct Cevap {
        int durum = 200;
        QByteArray icerikTipi = "application/json";
        QByteArray govde;
        int gecikmeMs = 0;
        bool kopar = false;                                   // close the connection without answering
        bool uzunluksuz = false;                              // no Content-Length: the body ends at the close
        QList<QPair<QByteArray, QByteArray>> basliklar = {};  // further headers (a redirect's Location)
    };

    struct Istek {
        QByteArray yontem;
        QString yol;                                     // path without the query
        QString sorgu;                                   // the raw query, without '?'
        QList<QPair<QByteArray, QByteArray>> basliklar;  // as received
        QByteArray govde;

        bool baslikVar(const QByteArray& ad) const;
        QByteArray baslik(const QByteArray& ad) const;
        Json json() const;  // the body parsed (throws when it isn't JSON)
    };

    SahteServis();
    // Serves HTTPS with this certificate and key (PEM files).
    SahteServis(const QString& sertifika, const QString& anahtar);
    ~SahteServis() override;

    QString origin() const;
    quint16 port() const { return m_sunucu->isListening() ? m_sunucu->serverPort() : m_port; }

    // Answers for METHOD + path; a path without a leading "/" is taken under /api/v1/. A path
    // with a query ("yonetim_stok.php?islem=liste") answers only that exact query, before the
    // path's own answers.
    // Several answers are given out in turn, the last one for every later request.
    void cevapla(const QByteArray& yontem, const QString& yol, QList<Cevap> cevaplar);
    void json(const QByteArray& yontem, const QString& yol, const Json& govde, int gecikmeMs = 0);
    void get(const QString& yol, const Json& govde, int gecikmeMs = 0) { json("GET", yol, govde, gecikmeMs); }
    void post(const QString& yol, const Json& govde, int gecikmeMs = 0) { json("POST", yol, govde, gecikmeMs); }

    QList<Istek> istekler() const { return m_istekler; }
    QList<Istek> istekler(const QString& yol) const;
    Istek son(const QString& yol) const;  // the last request to the path (fails the test when none)
    int sayi(const QString& yol) const { return static_cast<int>(istekler(yol).size()); }
    void temizle() { m_istekler.clear(); }
    // An outage: connections are refused from now until devamEt, which listens again on the
    // same port (the till's origin stays right).
    void durdur();
    void devamEt();

    // Processes events until `adet` requests to the path have arrived or the limit passes.
    bool bekle(const QString& yol, int adet = 1, int sinirMs = 10000);

private:
    void okunan(QTcpSocket* soket);
    void yanitla(QTcpSocket* soket, const Istek& istek);
    static QString tamYol(const QString& yol);

    void dinle();

    std::unique_ptr<QTcpServer> m_sunucu;
    bool m_tls = false;
    quint16 m_port = 0;
    QHash<QByteArray, QList<Cevap>> m_cevaplar;
    QHash<QTcpSocket*, QByteArray> m_tampon;
    QList<Istek> m_istekler;
};
