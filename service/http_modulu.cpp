// The module tormelan-ag: one HTTP exchange over Qt's network library. See http_modulu.h.
#include "service/http_modulu.h"

#include <QCoroSignal>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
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

qsizetype ekSertifikalar(const QString& pemDosyasi) {
    ekCa() = pemDosyasi.isEmpty() ? QList<QSslCertificate>() : QSslCertificate::fromPath(pemDosyasi);
    return ekCa().size();
}

QCoro::Task<HamYanit> gonder(HttpIstek istek, bool vekilsiz) {
    // A manager per request: nothing (connections, cookies, caches) is shared between requests.
    auto yonetici = std::make_unique<QNetworkAccessManager>();
    yonetici->setCookieJar(nullptr);
    yonetici->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    if (vekilsiz) yonetici->setProxy(QNetworkProxy::NoProxy);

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
    // The finished signal, awaited as such: QCoro's headers alone serve it, so the Windows build
    // needs none of QCoro's compiled libraries.
    if (!yanit->isFinished()) co_await qCoro(yanit.get(), &QNetworkReply::finished);
    sinir.stop();

    HamYanit sonuc;
    if (sureDoldu) {
        sonuc.son = HamYanit::Son::SureDoldu;
        co_return sonuc;
    }
    if (cokBuyuk) {
        sonuc.son = HamYanit::Son::CokBuyuk;
        co_return sonuc;
    }
    const auto hata = yanit->error();
    // An HTTP error status still carries a body the envelope decides on; only a failed
    // exchange (connection, TLS, protocol) ends the request.
    const bool httpDurumu = hata >= QNetworkReply::ContentAccessDenied && hata <= QNetworkReply::UnknownServerError &&
                            yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (hata != QNetworkReply::NoError && !httpDurumu) {
        sonuc.son = HamYanit::Son::Kesildi;
        sonuc.hata = yanit->errorString();
        co_return sonuc;
    }
    sonuc.cevapGeldi = true;
    govde += yanit->read(azami + 1 - govde.size());
    if (govde.size() > azami) {
        sonuc.son = HamYanit::Son::CokBuyuk;
        co_return sonuc;
    }
    sonuc.son = HamYanit::Son::Geldi;
    sonuc.yanit.durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    sonuc.yanit.icerikTipi = yanit->rawHeader("Content-Type");
    sonuc.yanit.govde = std::move(govde);
    co_return sonuc;
}

constexpr Modul modul{modulSurumu, &gonder, &ekSertifikalar};

}  // namespace
}  // namespace http

extern "C" Q_DECL_EXPORT const http::Modul* tormelan_ag_modulu() {
    return &http::modul;
}
