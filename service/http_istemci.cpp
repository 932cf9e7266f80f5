#include "service/http_istemci.h"

#include "service/baglanti.h"
#include "service/servis_hatasi.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <cstring>
#include <memory>

namespace http {
namespace {

// A request body that can be read once only. Qt resends a request when the connection
// closes before any answer; for a POST that could take a payment twice. A body that
// can't be read a second time makes Qt give up with an error instead.
class TekSeferlikGovde : public QIODevice {
public:
    explicit TekSeferlikGovde(QByteArray veri, QObject* ebeveyn) : QIODevice(ebeveyn), m_veri(std::move(veri)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_veri.size() - m_konum + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* hedef, qint64 en) override {
        const qint64 n = qMin(en, m_veri.size() - m_konum);
        std::memcpy(hedef, m_veri.constData() + m_konum, static_cast<size_t>(n));
        m_konum += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_veri;
    qint64 m_konum = 0;
};

QList<QSslCertificate>& ekCa() {
    static QList<QSslCertificate> liste;
    return liste;
}

bool geriDonusMu(const QString& host) {
    return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) ||
           host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

}  // namespace

void ekSertifikalar(const QList<QSslCertificate>& sertifikalar) {
    ekCa() = sertifikalar;
}

QString coz(const QByteArray& icerikTipi, const QByteArray& govde) {
    const QList<QByteArray> parcalar = icerikTipi.split(';');
    const QByteArray tur = parcalar.value(0).trimmed().toLower();
    std::optional<QByteArray> karakterSeti;
    for (qsizetype i = 1; i < parcalar.size(); ++i) {
        const QByteArray p = parcalar[i].trimmed();
        const qsizetype esit = p.indexOf('=');
        if (esit < 0 || p.left(esit).trimmed().toLower() != "charset") continue;
        QByteArray ad = p.mid(esit + 1).trimmed();
        if (ad.size() >= 2 && ad.startsWith('"') && ad.endsWith('"')) ad = ad.mid(1, ad.size() - 2);
        karakterSeti = ad;
    }
    if (karakterSeti) {
        QStringDecoder cozucu(karakterSeti->constData());
        if (cozucu.isValid()) return cozucu.decode(govde);
        return QString::fromLatin1(govde);
    }
    if (tur == "application/json") return QString::fromUtf8(govde);
    return QString::fromLatin1(govde);
}

namespace {
int& bekleyenSayisi() {
    static int n = 0;
    return n;
}
struct BekleyenIstek {
    BekleyenIstek() { ++bekleyenSayisi(); }
    ~BekleyenIstek() { --bekleyenSayisi(); }
    BekleyenIstek(const BekleyenIstek&) = delete;
    BekleyenIstek& operator=(const BekleyenIstek&) = delete;
};
}  // namespace

int bekleyenIstekler() {
    return bekleyenSayisi();
}

QCoro::Task<HttpYanit> gonder(HttpIstek istek) {
    const BekleyenIstek bekleyen;
    // A manager per request: nothing (connections, cookies, caches) is shared between requests.
    auto yonetici = std::make_unique<QNetworkAccessManager>();
    yonetici->setCookieJar(nullptr);
    yonetici->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    if (geriDonusMu(istek.adres.host())) yonetici->setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest talep(istek.adres);
    talep.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    talep.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    talep.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    talep.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    talep.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    talep.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!ekCa().isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(ekCa());
        talep.setSslConfiguration(tls);
    }
    for (const auto& [ad, deger] : istek.basliklar) talep.setRawHeader(ad, deger);

    QNetworkReply* yanitHam = nullptr;
    if (istek.dosya) {
        auto* cok = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart parca;
        QString ad = istek.dosya->dosyaAdi;
        ad.replace(QLatin1Char('"'), QLatin1String("%22"));
        parca.setHeader(
            QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(QString::fromLatin1(istek.dosya->alan), ad));
        parca.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        parca.setBody(istek.dosya->icerik);
        cok->append(parca);
        yanitHam = yonetici->post(talep, cok);
        cok->setParent(yanitHam);
    } else if (istek.yontem == "POST") {
        talep.setHeader(QNetworkRequest::ContentLengthHeader, istek.govde.size());
        talep.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* govde = new TekSeferlikGovde(istek.govde, yonetici.get());
        yanitHam = yonetici->post(talep, govde);
    } else {
        yanitHam = yonetici->get(talep);
    }
    std::unique_ptr<QNetworkReply> yanit(yanitHam);

    // The body is taken as it arrives, so an answer over the ceiling is dropped as soon as its
    // length is announced or its bytes pass the ceiling, not after it was all read.
    QByteArray govde;
    bool cokBuyuk = false;
    const qint64 azami = istek.azamiBoyut;
    QObject::connect(yanit.get(), &QNetworkReply::metaDataChanged, yanit.get(), [&cokBuyuk, azami, r = yanit.get()] {
        const QVariant uzunluk = r->header(QNetworkRequest::ContentLengthHeader);
        if (!cokBuyuk && uzunluk.isValid() && uzunluk.toLongLong() > azami) {
            cokBuyuk = true;
            r->abort();
        }
    });
    QObject::connect(yanit.get(), &QNetworkReply::readyRead, yanit.get(), [&govde, &cokBuyuk, azami, r = yanit.get()] {
        if (cokBuyuk) return;
        govde += r->read(azami + 1 - govde.size());
        if (govde.size() > azami) {
            cokBuyuk = true;
            r->abort();
        }
    });

    bool sureDoldu = false;
    QTimer sinir;
    if (istek.sinir) {
        sinir.setSingleShot(true);
        QObject::connect(&sinir, &QTimer::timeout, yanit.get(), [&sureDoldu, r = yanit.get()] {
            sureDoldu = true;
            r->abort();
        });
        sinir.start(*istek.sinir);
    }
    co_await qCoro(yanit.get()).waitForFinished();
    sinir.stop();

    // A request cut by its own limit says nothing about the connection: the service may be slow.
    if (sureDoldu) throw ServisHatasi("time limit reached");
    if (cokBuyuk) throw ServisHatasi("answer too large");
    const auto hata = yanit->error();
    // An HTTP error status still carries a body the envelope decides on; only a failed
    // exchange (connection, TLS, protocol) ends the request.
    const bool httpDurumu = hata >= QNetworkReply::ContentAccessDenied && hata <= QNetworkReply::UnknownServerError &&
                            yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool cevapGeldi = hata == QNetworkReply::NoError || httpDurumu;
    Baglanti::ornek().bildir(cevapGeldi);
    if (!cevapGeldi) throw ServisHatasi("request failed: " + yanit->errorString().toStdString());

    HttpYanit sonuc;
    sonuc.durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    sonuc.icerikTipi = yanit->rawHeader("Content-Type");
    govde += yanit->read(azami + 1 - govde.size());
    if (govde.size() > azami) throw ServisHatasi("answer too large");
    sonuc.govde = std::move(govde);
    co_return sonuc;
}

}  // namespace http
