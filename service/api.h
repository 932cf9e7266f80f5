#pragma once

// The only way the till talks to the restaurant service. Static operations named
// after the service's actions; they add the session token and unwrap the envelope.
// Refusals are values (ok not true); a request that can't be completed throws
// ServisHatasi.
#include "service/json.h"
#include "service/servis_hatasi.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class Api {
public:
    // Version code of this build, compared with the service's surum_kodu.
    static constexpr int surumKodu = 1;

    // --- origin -----------------------------------------------------------------
    // The service origin (scheme, host, port; no trailing slash).
    static QString origin();
    // Checks and sets the origin. Plain http is accepted only for loopback hosts so a
    // token never crosses a network in the clear; returns the reason when refused.
    static std::optional<QString> originAyarla(const QString& origin);

    // --- session ------------------------------------------------------------------
    static const std::optional<QString>& token();
    static const std::optional<Json>& kullanici();
    static QCoro::Task<> tokenYukle();
    static QCoro::Task<> cikis();
    // The JSON header set: Content-Type always, Authorization with a token.
    static QList<QPair<QByteArray, QByteArray>> _headers();

    // --- permission rule over the session user record -------------------------------
    static QString rol();
    static QStringList yetkiler();
    static bool yetki(const QString& anahtar);

    // --- fiscal device hand-off --------------------------------------------------------
    static std::optional<Json> okc();
    static bool okcAktif();
    static QString okcFisModu();
    static QCoro::Task<bool> okcMaliFis(QString tip, double tutar);

    // --- catalogue -------------------------------------------------------------------
    static QCoro::Task<Json> login(QString kullaniciAdi, QString sifre);
    static QCoro::Task<Json> masalar();
    static QCoro::Task<Json> cagrilar();
    static QCoro::Task<> cagriGordum(qint64 id);
    static QCoro::Task<Json> adisyon(qint64 masaId);
    static QCoro::Task<Json> menu();
    static QCoro::Task<Json> urunSecenek(qint64 urunId);
    // `adisyonId`: the bill the till showed for the table (null: none), sent as `adisyon_id` so the
    // service refuses an order onto a bill another till has meanwhile settled, moved or merged.
    static QCoro::Task<Json> siparisGonder(qint64 masaId, Json kalemler, std::optional<Json> adisyonId = std::nullopt);
    static QCoro::Task<Json> mutfakListe();
    static QCoro::Task<> mutfakDurum(qint64 kalemId, QString durum);
    static QCoro::Task<Json> odemeAl(qint64 adisyonId, QString tip, Json ikramIdler, QString iskontoTip,
                                     qint64 kullanPuan, qint64 musteriId, double iskontoDeger,
                                     std::optional<Json> kalemIdler = std::nullopt);
    // `odenmemisKalemIdler`: the unpaid lines an equal share was worked out on, so that the service
    // refuses the share once the bill has other ones.
    static QCoro::Task<Json> kismiOdeme(qint64 adisyonId, double tutar, Json kalemIdler = Json::array(),
                                        std::optional<Json> odenmemisKalemIdler = std::nullopt);
    static QCoro::Task<Json> musteriBul(QString telefon);
    static QCoro::Task<Json> sadakatAyar();
    static QCoro::Task<Json> sadakatAyarKaydet(Json ayar);
    // `adisyonId` and `hedefAdisyonId`: the bills the till showed on the source and on the target
    // (null: shown free); the service refuses the action once either table holds another.
    static QCoro::Task<Json> masaIslem(QString islem, qint64 kaynakMasa, qint64 hedefMasa,
                                       std::optional<Json> adisyonId = std::nullopt,
                                       std::optional<Json> hedefAdisyonId = std::nullopt);
    static QCoro::Task<std::optional<Json>> surumKontrol();

    static QCoro::Task<Json> ynMenu(QString islem, Json ekstra = nullptr);
    static QCoro::Task<Json> ynPersonel(QString islem, Json ekstra = nullptr);
    static QCoro::Task<Json> ynMasa(QString islem, Json ekstra = nullptr);
    static QCoro::Task<Json> ynStok(QString islem, Json ekstra = nullptr);
    static QCoro::Task<Json> ynMagaza(QString islem, Json ekstra = nullptr);
    static QCoro::Task<Json> ynRapor(QString bas, QString bit);
    static QCoro::Task<Json> ynRecete(qint64 urunId);
    static QCoro::Task<Json> zRaporOnizle();
    static QCoro::Task<Json> zRaporAl();
    static QCoro::Task<Json> menuAyar();
    static QCoro::Task<Json> menuAyarKaydet(Json ayar);
    static QCoro::Task<Json> topluUrunYukle(Json satirlar);
    static QCoro::Task<Json> resimYukle(QString dosyaYolu, QString tip, std::optional<qint64> id = std::nullopt);

    // Decodes an answer body and insists on one JSON object (nested no deeper than the
    // readers' limit); throws ServisHatasi otherwise. Every JSON answer goes through it.
    static Json _cevapCoz(const QByteArray& icerikTipi, const QByteArray& govde);

    // Tests: forget the in-memory session without touching the store.
    static void _oturumuUnut();
};
