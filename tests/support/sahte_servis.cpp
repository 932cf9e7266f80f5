/*
 * Runs a loopback HTTP or HTTPS server that tests script and inspect. Incoming bytes collect in a
 * buffer for each socket until the request head and body are complete. Each request is then
 * recorded and answered from the answer lists keyed by "METHOD path". Every answer closes its
 * connection, so each connection carries one exchange. durdur and devamEt close the server and
 * reopen it on the same port, while port() reports the saved port in between.
 */
#include "tests/support/sahte_servis.h"

#include "tests/support/gorev.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// Header names match without regard to case, and the first match wins; this tells an absent header
// apart from one sent with an empty value.
bool SahteServis::Istek::baslikVar(const QByteArray& ad) const {
    for (const auto& b : basliklar)
        if (b.first.compare(ad, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Returns the value of the first header with that name, or an empty array when there is none.
QByteArray SahteServis::Istek::baslik(const QByteArray& ad) const {
    for (const auto& b : basliklar)
        if (b.first.compare(ad, Qt::CaseInsensitive) == 0) return b.second;
    return {};
}

// Parses the recorded body as it arrived, with no check of Content-Type.
Json SahteServis::Istek::json() const {
    return Json::parse(govde.toStdString());
}

SahteServis::SahteServis() : m_sunucu(std::make_unique<QTcpServer>()) {
    dinle();
}

// If a PEM file cannot be opened, the test fails but construction goes on, so the server still
// listens with whatever certificate and key could be loaded.
SahteServis::SahteServis(const QString& sertifika, const QString& anahtar) : m_tls(true) {
    auto sunucu = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QFile s(sertifika), a(anahtar);
    if (!s.open(QIODevice::ReadOnly) || !a.open(QIODevice::ReadOnly)) ADD_FAILURE() << "certificate not readable";
    tls.setLocalCertificate(QSslCertificate(&s, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&a, QSsl::Rsa, QSsl::Pem));
    // VerifyNone means clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    sunucu->setSslConfiguration(tls);
    m_sunucu = std::move(sunucu);
    dinle();
}

void SahteServis::durdur() {
    // The port is saved before closing, because port() falls back to m_port while the server is
    // not listening, and devamEt reuses it.
    m_port = m_sunucu->serverPort();
    m_sunucu->close();
}

void SahteServis::devamEt() {
    if (!m_sunucu->listen(QHostAddress::LocalHost, m_port)) ADD_FAILURE() << "fake service cannot listen again";
}

void SahteServis::dinle() {
    // Port 0 lets the system choose a free port; origin() and port() report the one it chose.
    if (!m_sunucu->listen(QHostAddress::LocalHost, 0)) ADD_FAILURE() << "fake service cannot listen";
    connect(m_sunucu.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_sunucu->nextPendingConnection()) {
            // Parenting to the service deletes any sockets still open when the service goes away.
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { okunan(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // Drops the socket's partial buffer, so a pointer value reused by a later socket
                // starts with an empty buffer.
                m_tampon.remove(s);
                s->deleteLater();
            });
        }
    });
}

SahteServis::~SahteServis() {
    m_sunucu->close();
}

QString SahteServis::origin() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(port());
}

QString SahteServis::tamYol(const QString& yol) {
    // For example, "siparis.php" becomes "/api/v1/siparis.php", while "/saglik" is kept as it is;
    // any query stays part of the key.
    return yol.startsWith('/') ? yol : "/api/v1/" + yol;
}

void SahteServis::cevapla(const QByteArray& yontem, const QString& yol, QList<Cevap> cevaplar) {
    // Setting answers for a key replaces any answers still queued for it.
    m_cevaplar[yontem + ' ' + tamYol(yol).toUtf8()] = std::move(cevaplar);
}

void SahteServis::json(const QByteArray& yontem, const QString& yol, const Json& govde, int gecikmeMs) {
    Cevap c;
    c.govde = QByteArray::fromStdString(govde.dump());
    c.gecikmeMs = gecikmeMs;
    cevapla(yontem, yol, {c});
}

QList<SahteServis::Istek> SahteServis::istekler(const QString& yol) const {
    QList<Istek> sonuc;
    const QString tam = tamYol(yol);
    for (const auto& i : m_istekler)
        if (i.yol == tam) sonuc << i;
    return sonuc;
}

SahteServis::Istek SahteServis::son(const QString& yol) const {
    const auto liste = istekler(yol);
    if (liste.isEmpty()) {
        // An empty request comes back after the failure, so the test can go on and report its
        // other checks.
        ADD_FAILURE() << "no request to " << yol.toStdString();
        return {};
    }
    return liste.last();
}

bool SahteServis::bekle(const QString& yol, int adet, int sinirMs) {
    QDeadlineTimer son(sinirMs);
    while (sayi(yol) < adet && !son.hasExpired()) test::tur(20);
    return sayi(yol) >= adet;
}

void SahteServis::okunan(QTcpSocket* soket) {
    QByteArray& tampon = m_tampon[soket];
    tampon += soket->readAll();
    // Until the blank line after the headers has arrived, nothing is parsed and the bytes wait in
    // the buffer.
    const qsizetype basSonu = tampon.indexOf("\r\n\r\n");
    if (basSonu < 0) return;
    const QList<QByteArray> satirlar = tampon.left(basSonu).split('\n');
    Istek istek;
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    istek.yontem = ilk.value(0);
    const QByteArray hedef = ilk.value(1);
    const qsizetype soru = hedef.indexOf('?');
    // The path is percent-decoded, but the query is kept raw, so query-specific answers must be
    // set in the exact form the client sends.
    istek.yol = QUrl::fromPercentEncoding(soru < 0 ? hedef : hedef.left(soru));
    istek.sorgu = soru < 0 ? QString() : QString::fromUtf8(hedef.mid(soru + 1));
    qsizetype uzunluk = 0;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        QByteArray s = satirlar[i];
        if (s.endsWith('\r')) s.chop(1);
        const qsizetype iki = s.indexOf(':');
        if (iki < 0) continue;
        // The value as sent, without the blank after the colon: trailing blanks are kept.
        QByteArray deger = s.mid(iki + 1);
        while (deger.startsWith(' ')) deger.remove(0, 1);
        const QByteArray ad = s.left(iki).trimmed();
        istek.basliklar.append({ad, deger});
        if (ad.compare("Content-Length", Qt::CaseInsensitive) == 0) uzunluk = deger.toLongLong();
    }
    // For example, if the head ends at offset 100 and Content-Length is 20, the buffer needs 124
    // bytes: 100 for the head, 4 for the blank line and 20 for the body.
    if (tampon.size() < basSonu + 4 + uzunluk) return;  // body not complete yet
    istek.govde = tampon.mid(basSonu + 4, uzunluk);
    // Only the consumed request is removed from the buffer; any bytes after it stay for the next
    // call.
    tampon.remove(0, basSonu + 4 + uzunluk);
    m_istekler.append(istek);
    yanitla(soket, istek);
}

void SahteServis::yanitla(QTcpSocket* soket, const Istek& istek) {
    const QByteArray anahtar = istek.yontem + ' ' + istek.yol.toUtf8();
    Cevap c;
    // An answer set for exactly this query wins over the path's own.
    auto it = istek.sorgu.isEmpty() ? m_cevaplar.end() : m_cevaplar.find(anahtar + '?' + istek.sorgu.toUtf8());
    if (it == m_cevaplar.end()) it = m_cevaplar.find(anahtar);
    if (it == m_cevaplar.end() || it->isEmpty()) {
        c.durum = 404;
        c.govde = R"({"ok":false,"hata":"tanimsiz"})";
    } else {
        // A list is consumed from the front, but its last entry is never removed. With answers A,
        // B, C, the first request gets A, the second gets B, and the third and every later one get
        // C.
        c = it->size() > 1 ? it->takeFirst() : it->first();
    }
    QPointer<QTcpSocket> s(soket);
    // The QPointer lets a delayed answer skip a socket that has already been deleted.
    auto gonder = [s, c] {
        if (!s) return;
        if (c.kopar) {
            s->abort();
            return;
        }
        QByteArray yanit = "HTTP/1.1 " + QByteArray::number(c.durum) + " X\r\n";
        if (!c.icerikTipi.isEmpty()) yanit += "Content-Type: " + c.icerikTipi + "\r\n";
        for (const auto& [ad, deger] : c.basliklar) yanit += ad + ": " + deger + "\r\n";
        // Without Content-Length, the client can only find the end of the body when the connection
        // closes.
        if (!c.uzunluksuz) yanit += "Content-Length: " + QByteArray::number(c.govde.size()) + "\r\n";
        yanit += "Connection: close\r\n\r\n" + c.govde;
        s->write(yanit);
        s->disconnectFromHost();
    };
    if (c.gecikmeMs > 0)
        QTimer::singleShot(c.gecikmeMs, this, gonder);
    else
        gonder();
}
