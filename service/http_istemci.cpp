/*
 * Core side of the HTTP transport. gonder loads the network module on first use and lets it run
 * the exchange, then turns how the exchange ended into an answer or a ServisHatasi while reporting
 * the connection state to Baglanti. A guard in each gonder frame keeps the in-flight count.
 */
#include "service/http_istemci.h"

#include "service/baglanti.h"
#include "service/http_modulu.h"
#include "service/servis_hatasi.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringDecoder>

#include <cstdio>

namespace http {

// The media type is the part before the first ';'. Of the parameters, the last charset wins and
// its surrounding quotes are removed: 'application/json; charset="utf-8"' gives type
// application/json and charset utf-8.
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
    // A named but unknown charset falls back to Latin-1, even for JSON, not to UTF-8.
    if (karakterSeti) {
        QStringDecoder cozucu(karakterSeti->constData());
        if (cozucu.isValid()) return cozucu.decode(govde);
        return QString::fromLatin1(govde);
    }
    if (tur == "application/json") return QString::fromUtf8(govde);
    return QString::fromLatin1(govde);
}

namespace {

bool ipv4GeriDonus(QStringView metin) {
    const auto parcalar = metin.split(QLatin1Char('.'));
    if (parcalar.size() != 4) return false;
    for (QStringView p : parcalar) {
        if (p.isEmpty() || p.size() > 3) return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        if (p.toInt() > 255) return false;
    }
    return parcalar[0] == QLatin1String("127");
}

// The network module, loaded once, at the first request. When it can't be loaded, every request
// fails as one that could not be completed (the login screen shows "Baglanti hatasi").
const Modul* modul() {
    // Kept loaded for the program's life: its code runs under every pending request.
    static QLibrary* const kutuphane = new QLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/tormelan-ag"));
    // Initialised once. A failed load or a table of another surum leaves m null for good, so every
    // later call throws without trying to load again.
    static const Modul* const m = []() -> const Modul* {
        using Giris = const Modul* (*)();
        auto giris = reinterpret_cast<Giris>(kutuphane->resolve("tormelan_ag_modulu"));
        const Modul* bulunan = giris ? giris() : nullptr;
        if (!bulunan || bulunan->surum != modulSurumu) {
            std::fprintf(stderr, "tormelan-ag: %s\n",
                         bulunan ? "a module of another build" : qPrintable(kutuphane->errorString()));
            return nullptr;
        }
        return bulunan;
    }();
    if (!m) throw ServisHatasi("the network module could not be loaded");
    return m;
}

int& bekleyenSayisi() {
    static int n = 0;
    return n;
}
// Lives in the gonder coroutine frame, so the count drops however the request ends, a throw
// included.
struct BekleyenIstek {
    BekleyenIstek() { ++bekleyenSayisi(); }
    ~BekleyenIstek() { --bekleyenSayisi(); }
    BekleyenIstek(const BekleyenIstek&) = delete;
    BekleyenIstek& operator=(const BekleyenIstek&) = delete;
};

}  // namespace

bool geriDonusAdi(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == QLatin1String("::1")) return true;
    const QLatin1String eslenmis("::ffff:");
    if (host.startsWith(eslenmis)) return ipv4GeriDonus(QStringView(host).mid(eslenmis.size()));
    return ipv4GeriDonus(host);
}

qsizetype ekSertifikalar(const QString& pemDosyasi) {
    return modul()->ekSertifikalar(pemDosyasi);
}

int bekleyenIstekler() {
    return bekleyenSayisi();
}

QCoro::Task<HttpYanit> gonder(HttpIstek istek) {
    // Made before modul(), so a request that fails because the module is missing is still counted
    // and then uncounted.
    const BekleyenIstek bekleyen;
    const Modul* m = modul();
    const bool vekilsiz = geriDonusAdi(istek.adres.host());
    HamYanit ham = co_await m->gonder(std::move(istek), vekilsiz);
    switch (ham.son) {
    case HamYanit::Son::Geldi:
        break;
    // A request cut by its own limit says nothing about the connection: the service may be slow.
    case HamYanit::Son::SureDoldu:
        throw ServisHatasi("time limit reached");
    case HamYanit::Son::CokBuyuk:
        // An answer dropped on its announced length alone does not set cevapGeldi, so only bytes
        // that actually arrived mark the connection as working.
        if (ham.cevapGeldi) Baglanti::ornek().bildir(true);
        throw ServisHatasi("answer too large");
    case HamYanit::Son::Kesildi:
        Baglanti::ornek().bildir(false);
        throw ServisHatasi("request failed: " + ham.hata.toStdString());
    }
    Baglanti::ornek().bildir(true);
    co_return std::move(ham.yanit);
}

}  // namespace http
