/*
 * Builds every request the till sends to the restaurant service and turns each answer into one
 * JSON object. The session (token and user record) and the service origin live in function-local
 * statics shared by all Api members: login and tokenYukle fill the session, cikis clears it, and
 * _headers reads it for each request. Most operations go adres, then getJson or postJson, then
 * http::gonder, nesneCoz, cevapOku and Api::_cevapCoz. liste and yonetim wrap the list and
 * management actions.
 */
#include "service/api.h"

#include "kasa_yapilandirma.h"
#include "service/baglanti.h"
#include "service/depo.h"
#include "service/arka_plan.h"
#include "service/http_istemci.h"
#include "service/okc.h"
#include "service/token_koruma.h"
#include "service/yetki.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>


#include <chrono>
#include <exception>
#include <memory>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The in-memory session. An absent token means requests go without Authorization; kullanici is the
// record the permission and fiscal rules read, and it stays absent when the service gave no
// object.
struct Oturum {
    std::optional<QString> token;
    std::optional<Json> kullanici;
};

// Created on first use and shared by every Api member; _oturumuUnut and cikis reset it by
// assigning an empty Oturum.
Oturum& oturum() {
    static Oturum o;
    return o;
}

// Starts as the build's KASA_SERVIS_ORIGIN and is replaced only when originAyarla accepts a new
// text.
QString& originDegeri() {
    static QString o = QStringLiteral(KASA_SERVIS_ORIGIN);
    return o;
}

using Sorgu = QList<QPair<QString, QString>>;

// Joins origin, the fixed /api/v1/ prefix and the path, then appends each pair percent-encoded,
// with ? before the first and & before the rest. For example, adisyon.php with masa=12 gives
// origin + /api/v1/adisyon.php?masa=12, and a value holding a space or & is encoded rather than
// splitting the query.
QUrl adres(const QString& yol, const Sorgu& sorgu) {
    QString metin = Api::origin() + u"/api/v1/"_s + yol;
    for (qsizetype i = 0; i < sorgu.size(); ++i) {
        metin += (i == 0 ? QLatin1Char('?') : QLatin1Char('&'));
        metin += QString::fromLatin1(QUrl::toPercentEncoding(sorgu[i].first)) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(sorgu[i].second));
    }
    // Strict mode makes a malformed result an invalid QUrl instead of a silently repaired one.
    return QUrl(metin, QUrl::StrictMode);
}

// Plain overloads: a braced query list inside a co_await expression trips GCC 12.
QUrl adres(const QString& yol) {
    return adres(yol, Sorgu());
}
QUrl adres(const QString& yol, const QString& ad, const QString& deger) {
    return adres(yol, Sorgu{{ad, deger}});
}
QUrl adres(const QString& yol, const QString& ad1, const QString& d1, const QString& ad2, const QString& d2) {
    return adres(yol, Sorgu{{ad1, d1}, {ad2, d2}});
}

// Answers longer than this (a list of thousands of rows) are read on a worker thread: reading
// them here would hold the screen for a visible moment.
constexpr qsizetype arkadaOkumaEsigi = 256 * 1024;

// Bodies under 256 KiB are decoded on the calling thread; larger ones go through arkadaCalistir.
// Its work must not throw, so the lambda catches any exception and the coroutine rethrows it here,
// on the caller's side.
QCoro::Task<Json> cevapOku(const HttpYanit& yanit) {
    if (yanit.govde.size() < arkadaOkumaEsigi) co_return Api::_cevapCoz(yanit.icerikTipi, yanit.govde);
    struct Sonuc {
        Json json;
        std::exception_ptr hata;
    };
    // Named before the wait: GCC 12 destroys a lambda temporary of a co_await expression twice.
    auto oku = [tip = yanit.icerikTipi, govde = yanit.govde] {
        Sonuc s;
        try {
            s.json = Api::_cevapCoz(tip, govde);
        } catch (...) {
            s.hata = std::current_exception();
        }
        return s;
    };
    Sonuc sonuc = co_await arkadaCalistir(std::move(oku));
    if (sonuc.hata) std::rethrow_exception(sonuc.hata);
    co_return std::move(sonuc.json);
}

// tokenIle says whether the request behind this answer carried a token. The body is decoded first,
// so a 401 whose body is not a JSON object throws from the decode and is not reported as a refused
// session.
QCoro::Task<Json> nesneCoz(HttpYanit yanit, bool tokenIle) {
    Json j = co_await cevapOku(yanit);
    // The one status the till reads: the session it holds is not (or no longer) the service's.
    if (tokenIle && yanit.durum == 401 && !json::dogruMu(j, "ok")) Baglanti::ornek().oturumReddi(json::hata(j));
    co_return j;
}

QCoro::Task<Json> getJson(QUrl url) {
    HttpIstek istek;
    istek.yontem = "GET";
    istek.adres = std::move(url);
    istek.basliklar = Api::_headers();
    // Read right after the headers are built, so it matches whether this request carried
    // Authorization even if the session changes while the request is in flight.
    const bool tokenIle = Api::token().has_value();
    HttpYanit yanit = co_await http::gonder(std::move(istek));
    co_return co_await nesneCoz(std::move(yanit), tokenIle);
}

QCoro::Task<Json> postJson(QUrl url, Json govde) {
    HttpIstek istek;
    istek.yontem = "POST";
    istek.adres = std::move(url);
    istek.basliklar = Api::_headers();
    istek.govde = QByteArray::fromStdString(govde.dump());
    const bool tokenIle = Api::token().has_value();
    HttpYanit yanit = co_await http::gonder(std::move(istek));
    co_return co_await nesneCoz(std::move(yanit), tokenIle);
}

// List operations: the array under the key when ok is true, else an empty list.
Json liste(const Json& yanit, std::string_view anahtar, bool eksikBos) {
    // A refusal (ok not true) yields an empty list just like an empty answer; only an accepted
    // answer with a missing or non-array key can throw.
    if (!json::dogruMu(yanit, "ok")) return Json::array();
    const Json* d = json::al(yanit, anahtar);
    // eksikBos decides what a missing key means: an empty list for the call list, ServisHatasi for
    // the other lists.
    if (!d) {
        if (eksikBos) return Json::array();
        throw ServisHatasi("answer lacks '" + std::string(anahtar) + "'");
    }
    if (!d->is_array()) throw ServisHatasi("'" + std::string(anahtar) + "' is not a list");
    return *d;
}

// Management requests: GET for listing actions, otherwise POST with islem first.
QCoro::Task<Json> yonetim(QString yol, QString islem, Json ekstra, bool dusukListe) {
    // 'liste' is always a GET with islem in the query, and 'dusuk' is one only when dusukListe is
    // set; a GET sends none of the ekstra fields.
    if (islem == QLatin1String("liste") || (dusukListe && islem == QLatin1String("dusuk")))
        co_return co_await getJson(adres(yol, u"islem"_s, islem));
    Json govde = Json::object();
    govde["islem"] = islem.toStdString();
    // ekstra's keys are copied after islem, so a key named islem in ekstra replaces it; a null or
    // non-object ekstra adds nothing.
    if (ekstra.is_object())
        for (auto it = ekstra.begin(); it != ekstra.end(); ++it) govde[it.key()] = it.value();
    co_return co_await postJson(adres(yol), std::move(govde));
}

}  // namespace

// Throws for text that isn't JSON, and for JSON that isn't an object, so every caller may index
// the result as an object.
Json Api::_cevapCoz(const QByteArray& icerikTipi, const QByteArray& govde) {
    const QString metin = http::coz(icerikTipi, govde);
    // Nested deeper than any record: not an answer of the service.
    Json j = json::cozumle(metin.toStdString());
    if (j.is_discarded()) throw ServisHatasi("answer is not JSON");
    if (!j.is_object()) throw ServisHatasi("answer is not a JSON object");
    return j;
}

// ---- origin ---------------------------------------------------------------------------

QString Api::origin() {
    return originDegeri();
}

// Works on the trimmed text with every trailing slash removed, then requires a valid URL with a
// host and with no path, query or fragment. On any refusal the stored origin stays as it was, and
// the message quotes the caller's original text.
std::optional<QString> Api::originAyarla(const QString& metin) {
    QString o = metin.trimmed();
    while (o.endsWith(QLatin1Char('/'))) o.chop(1);
    const QUrl url(o, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (!url.path().isEmpty()) || url.hasQuery() || url.hasFragment())
        return u"Gecersiz servis adresi: %1"_s.arg(metin);
    // Compared in lower case, so an upper-case scheme is accepted, while the stored origin keeps
    // the text as typed.
    const QString sema = url.scheme().toLower();
    if (sema == QLatin1String("http")) {
        if (!http::geriDonusAdi(url.host()))
            return u"Sifresiz http yalnizca bu bilgisayar icin kullanilabilir (https gerekli): %1"_s.arg(metin);
    } else if (sema != QLatin1String("https")) {
        return u"Gecersiz servis adresi: %1"_s.arg(metin);
    }
    originDegeri() = o;
    // No value means the origin was accepted and stored.
    return std::nullopt;
}

// ---- session ------------------------------------------------------------------------------

const std::optional<QString>& Api::token() {
    return oturum().token;
}
const std::optional<Json>& Api::kullanici() {
    return oturum().kullanici;
}

void Api::_oturumuUnut() {
    oturum() = {};
}

// Runs without suspending. A stored token goes through token_koruma::coz, and an absent key clears
// it. An absent user key leaves the in-memory record as it is; a stored one is kept only if it
// parses to an object.
QCoro::Task<> Api::tokenYukle() {
    QSettings& d = Depo::ayarlar();
    const QVariant t = d.value(u"kasa_token"_s);
    if (t.isValid()) {
        oturum().token = token_koruma::coz(t.toString());
    } else {
        oturum().token.reset();
    }
    const QVariant k = d.value(u"kasa_kullanici"_s);
    if (k.isValid()) {
        Json kayit = json::cozumle(k.toString().toStdString());
        // "null" restores as absent; a record that isn't an object is no record either.
        if (kayit.is_object())
            oturum().kullanici = std::move(kayit);
        else
            oturum().kullanici.reset();
    }
    co_return;
}

QCoro::Task<> Api::cikis() {
    // Memory is cleared first; sync writes the removal of both keys out at once.
    oturum() = {};
    QSettings& d = Depo::ayarlar();
    d.remove(u"kasa_token"_s);
    d.remove(u"kasa_kullanici"_s);
    d.sync();
    co_return;
}

// Built fresh for each request from the current session, so a login or logout takes effect on the
// next request.
QList<QPair<QByteArray, QByteArray>> Api::_headers() {
    QList<QPair<QByteArray, QByteArray>> h{{"Content-Type", "application/json"}};
    if (oturum().token) h.append({"Authorization", "Bearer " + oturum().token->toUtf8()});
    return h;
}

// ---- permission rule -----------------------------------------------------------------

QString Api::rol() {
    // The permission rules receive the user record, or null while none is held; the fiscal members
    // below pass it the same way.
    return yetki::rol(oturum().kullanici ? &*oturum().kullanici : nullptr);
}
QStringList Api::yetkiler() {
    return yetki::yetkiler(oturum().kullanici ? &*oturum().kullanici : nullptr);
}
bool Api::yetki(const QString& anahtar) {
    return yetki::var(oturum().kullanici ? &*oturum().kullanici : nullptr, anahtar);
}

// ---- fiscal hand-off --------------------------------------------------------------------

std::optional<Json> Api::okc() {
    const Json* a = okc::ayarlar(oturum().kullanici ? &*oturum().kullanici : nullptr);
    return a ? std::optional<Json>(*a) : std::nullopt;
}
bool Api::okcAktif() {
    return okc::aktif(okc::ayarlar(oturum().kullanici ? &*oturum().kullanici : nullptr));
}
QString Api::okcFisModu() {
    return okc::fisModu(okc::ayarlar(oturum().kullanici ? &*oturum().kullanici : nullptr));
}

// Works on a copy of the fiscal settings. Returns false with no output when okc::maliFisGerekir
// says no slip is needed, and true after the line is written.
QCoro::Task<bool> Api::okcMaliFis(QString tip, double tutar) {
    const std::optional<Json> ayar = okc();
    const Json* a = ayar ? &*ayar : nullptr;
    if (!okc::maliFisGerekir(a, tip)) co_return false;
    // The only log output of the till: one line on standard output.
    const QByteArray satir = okc::satir(a, tip, tutar).toUtf8() + '\n';
    std::fwrite(satir.constData(), 1, static_cast<size_t>(satir.size()), stdout);
    // Flushed at once, so the line reaches whatever reads standard output before the till moves
    // on, whatever its buffering.
    std::fflush(stdout);
    co_return true;
}

// ---- catalogue ----------------------------------------------------------------------------

QCoro::Task<Json> Api::login(QString kullaniciAdi, QString sifre) {
    // Login sends no Authorization and passes tokenIle false, so a 401 here comes back as a value
    // and never raises a refused session.
    Json govde = Json::object();
    govde["kullanici_adi"] = kullaniciAdi.toStdString();
    govde["sifre"] = sifre.toStdString();
    govde["cihaz"] = "windows-kasa";
    HttpIstek istek;
    istek.yontem = "POST";
    istek.adres = adres(u"login.php"_s);
    istek.basliklar = {{"Content-Type", "application/json"}};  // never Authorization
    istek.govde = QByteArray::fromStdString(govde.dump());
    HttpYanit cevap = co_await http::gonder(std::move(istek));
    Json yanit = co_await nesneCoz(std::move(cevap), false);
    // Only an accepted answer touches the session. The token becomes the token field through
    // json::metinBicimi, or an empty string when that field is missing, and the user record is
    // kept only if it is an object. A refusal leaves memory and store as they were.
    if (json::dogruMu(yanit, "ok")) {
        const Json* t = json::al(yanit, "token");
        oturum().token = t ? json::metinBicimi(*t) : QString();
        const Json* k = json::al(yanit, "kullanici");
        if (k && k->is_object())
            oturum().kullanici = *k;
        else
            oturum().kullanici.reset();
        QSettings& d = Depo::ayarlar();
        const QString korunan = token_koruma::koru(*oturum().token);
        // Never store the token in the clear: without protection the next start asks for a login.
        if (korunan.isEmpty())
            d.remove(u"kasa_token"_s);
        else
            d.setValue(u"kasa_token"_s, korunan);
        // An absent record is stored as null, which tokenYukle reads back as no record.
        d.setValue(u"kasa_kullanici"_s,
                   QString::fromStdString(oturum().kullanici ? oturum().kullanici->dump() : std::string("null")));
        d.sync();
    }
    co_return yanit;
}

QCoro::Task<Json> Api::masalar() {
    // masalar, menu and mutfakListe throw when an accepted answer lacks its list; cagrilar treats
    // that as empty.
    co_return liste(co_await getJson(adres(u"masalar.php"_s)), "masalar", false);
}

QCoro::Task<Json> Api::cagrilar() {
    co_return liste(co_await getJson(adres(u"cagri_liste.php"_s)), "cagrilar", true);
}

// Goes straight to http::gonder without nesneCoz, so its answer is never decoded and a 401 to it
// is not reported as a refused session; mutfakDurum works the same way.
QCoro::Task<> Api::cagriGordum(qint64 id) {
    Json govde = Json::object();
    govde["id"] = id;
    HttpIstek istek;
    istek.yontem = "POST";
    istek.adres = adres(u"cagri_gordum.php"_s);
    istek.basliklar = _headers();
    istek.govde = QByteArray::fromStdString(govde.dump());
    co_await http::gonder(std::move(istek));  // the answer is not examined
}

QCoro::Task<Json> Api::adisyon(qint64 masaId) {
    co_return co_await getJson(adres(u"adisyon.php"_s, u"masa"_s, QString::number(masaId)));
}

QCoro::Task<Json> Api::menu() {
    co_return liste(co_await getJson(adres(u"menu.php"_s)), "kategoriler", false);
}

QCoro::Task<Json> Api::urunSecenek(qint64 urunId) {
    co_return co_await getJson(adres(u"urun_secenek.php"_s, u"urun"_s, QString::number(urunId)));
}

QCoro::Task<Json> Api::siparisGonder(qint64 masaId, Json kalemler, std::optional<Json> adisyonId) {
    Json govde = Json::object();
    govde["masa_id"] = masaId;
    govde["kalemler"] = std::move(kalemler);
    if (adisyonId) govde["adisyon_id"] = std::move(*adisyonId);
    co_return co_await postJson(adres(u"siparis.php"_s), std::move(govde));
}

QCoro::Task<Json> Api::mutfakListe() {
    co_return liste(co_await getJson(adres(u"mutfak.php"_s)), "kalemler", false);
}

QCoro::Task<> Api::mutfakDurum(qint64 kalemId, QString durum) {
    Json govde = Json::object();
    govde["kalem_id"] = kalemId;
    govde["durum"] = durum.toStdString();
    HttpIstek istek;
    istek.yontem = "POST";
    istek.adres = adres(u"mutfak_durum.php"_s);
    istek.basliklar = _headers();
    istek.govde = QByteArray::fromStdString(govde.dump());
    co_await http::gonder(std::move(istek));  // the answer is not examined
}

QCoro::Task<Json> Api::odemeAl(qint64 adisyonId, QString tip, Json ikramIdler, QString iskontoTip, qint64 kullanPuan,
                               qint64 musteriId, double iskontoDeger, std::optional<Json> kalemIdler) {
    Json govde = Json::object();
    govde["adisyon_id"] = adisyonId;
    govde["tip"] = tip.toStdString();
    govde["iskonto_tip"] = iskontoTip.toStdString();
    govde["iskonto_deger"] = iskontoDeger;
    // A non-array ikramIdler is sent as an empty list; every field except kalem_idler is always
    // sent.
    govde["ikram_idler"] = ikramIdler.is_array() ? std::move(ikramIdler) : Json::array();
    govde["musteri_id"] = musteriId;
    govde["kullan_puan"] = kullanPuan;
    // The unpaid lines the dialog showed: the service refuses a bill that has other ones by now.
    if (kalemIdler) govde["kalem_idler"] = std::move(*kalemIdler);
    co_return co_await postJson(adres(u"odeme.php"_s), std::move(govde));
}

QCoro::Task<Json> Api::kismiOdeme(qint64 adisyonId, double tutar, Json kalemIdler,
                                  std::optional<Json> odenmemisKalemIdler) {
    Json govde = Json::object();
    govde["adisyon_id"] = adisyonId;
    govde["tutar"] = tutar;
    govde["tip"] = "nakit";
    govde["kalem_idler"] = kalemIdler.is_array() ? std::move(kalemIdler) : Json::array();
    if (odenmemisKalemIdler) govde["odenmemis_kalem_idler"] = std::move(*odenmemisKalemIdler);
    co_return co_await postJson(adres(u"kismi_odeme.php"_s), std::move(govde));
}

QCoro::Task<Json> Api::musteriBul(QString telefon) {
    Json govde = Json::object();
    govde["telefon"] = telefon.toStdString();
    // ad is always sent as an empty string.
    govde["ad"] = "";
    co_return co_await postJson(adres(u"musteri_bul.php"_s), std::move(govde));
}

QCoro::Task<Json> Api::sadakatAyar() {
    co_return co_await getJson(adres(u"sadakat_ayar.php"_s));
}

QCoro::Task<Json> Api::sadakatAyarKaydet(Json ayar) {
    co_return co_await postJson(adres(u"sadakat_ayar.php"_s), std::move(ayar));
}

QCoro::Task<Json> Api::masaIslem(QString islem, qint64 kaynakMasa, qint64 hedefMasa, std::optional<Json> adisyonId,
                                 std::optional<Json> hedefAdisyonId) {
    Json govde = Json::object();
    govde["islem"] = islem.toStdString();
    govde["kaynak_masa"] = kaynakMasa;
    govde["hedef_masa"] = hedefMasa;
    if (adisyonId) govde["adisyon_id"] = std::move(*adisyonId);
    if (hedefAdisyonId) govde["hedef_adisyon_id"] = std::move(*hedefAdisyonId);
    co_return co_await postJson(adres(u"masa_islem.php"_s), std::move(govde));
}

// Sent with no headers and limited to six seconds through sinir. An update is reported only when
// surum_kodu is a number greater than surumKodu. With surumKodu 1, a code of 2 returns the whole
// answer; a code of 1, or a missing field (kod stays 0), returns nullopt. Every exception is
// swallowed.
QCoro::Task<std::optional<Json>> Api::surumKontrol() {
    // Never fails: any trouble means "no update".
    try {
        HttpIstek istek;
        istek.yontem = "GET";
        istek.adres = adres(u"surum.php"_s, u"platform"_s, u"windows"_s);
        istek.sinir = std::chrono::seconds(6);
        HttpYanit cevap = co_await http::gonder(std::move(istek));
        Json yanit = co_await nesneCoz(std::move(cevap), false);
        if (!json::dogruMu(yanit, "ok")) co_return std::nullopt;
        double kod = 0;
        if (const Json* k = json::al(yanit, "surum_kodu")) {
            if (!k->is_number()) co_return std::nullopt;
            kod = k->get<double>();
        }
        if (kod > surumKodu) co_return yanit;
    } catch (...) {
    }
    co_return std::nullopt;
}

// The management calls differ only in path, and only ynStok lists the low-stock action with GET.
QCoro::Task<Json> Api::ynMenu(QString islem, Json ekstra) {
    co_return co_await yonetim(u"yonetim_menu.php"_s, islem, std::move(ekstra), false);
}
QCoro::Task<Json> Api::ynPersonel(QString islem, Json ekstra) {
    co_return co_await yonetim(u"yonetim_personel.php"_s, islem, std::move(ekstra), false);
}
QCoro::Task<Json> Api::ynMasa(QString islem, Json ekstra) {
    co_return co_await yonetim(u"yonetim_masa.php"_s, islem, std::move(ekstra), false);
}
QCoro::Task<Json> Api::ynStok(QString islem, Json ekstra) {
    co_return co_await yonetim(u"yonetim_stok.php"_s, islem, std::move(ekstra), true);
}
QCoro::Task<Json> Api::ynMagaza(QString islem, Json ekstra) {
    co_return co_await yonetim(u"yonetim_magaza.php"_s, islem, std::move(ekstra), false);
}

// The dates go into the query as given, percent-encoded, and the answer is returned whole, without
// liste.
QCoro::Task<Json> Api::ynRapor(QString bas, QString bit) {
    co_return co_await getJson(adres(u"yonetim_rapor.php"_s, u"bas"_s, bas, u"bit"_s, bit));
}

QCoro::Task<Json> Api::ynRecete(qint64 urunId) {
    co_return co_await getJson(
        adres(u"yonetim_stok.php"_s, u"islem"_s, u"recete"_s, u"urun"_s, QString::number(urunId)));
}

QCoro::Task<Json> Api::zRaporOnizle() {
    co_return co_await getJson(adres(u"z_rapor.php"_s, u"islem"_s, u"onizle"_s));
}

QCoro::Task<Json> Api::zRaporAl() {
    // The action travels in the query, so the body is an empty object.
    co_return co_await postJson(adres(u"z_rapor.php"_s, u"islem"_s, u"al"_s), Json::object());
}

QCoro::Task<Json> Api::menuAyar() {
    co_return co_await getJson(adres(u"menu_ayar.php"_s));
}

QCoro::Task<Json> Api::menuAyarKaydet(Json ayar) {
    co_return co_await postJson(adres(u"menu_ayar.php"_s), std::move(ayar));
}

QCoro::Task<Json> Api::topluUrunYukle(Json satirlar) {
    Json govde = Json::object();
    govde["satirlar"] = std::move(satirlar);
    co_return co_await postJson(adres(u"toplu_urun.php"_s, u"islem"_s, u"yukle"_s), std::move(govde));
}

// The file is read whole into memory before the request is built; a file that can't be opened
// throws before anything is sent. An id, when given, follows tip in the query.
QCoro::Task<Json> Api::resimYukle(QString dosyaYolu, QString tip, std::optional<qint64> id) {
    Sorgu sorgu{{u"tip"_s, tip}};
    if (id) sorgu.append({u"id"_s, QString::number(*id)});
    QFile dosya(dosyaYolu);
    if (!dosya.open(QIODevice::ReadOnly)) throw ServisHatasi("file can't be read");
    HttpIstek istek;
    istek.yontem = "POST";
    istek.adres = adres(u"resim_yukle.php"_s, sorgu);
    // Only Authorization, always; the multipart type and boundary come from the transport.
    istek.basliklar = {{"Authorization", "Bearer " + oturum().token.value_or(QString()).toUtf8()}};
    istek.dosya = HttpIstek::Dosya{"resim", QFileInfo(dosyaYolu).fileName(), dosya.readAll()};
    // Follows whether a session token exists, matching whether the Authorization value carries
    // one.
    const bool tokenIle = oturum().token.has_value();
    HttpYanit yanit = co_await http::gonder(std::move(istek));
    co_return co_await nesneCoz(std::move(yanit), tokenIle);
}
