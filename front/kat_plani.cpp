/*
 * Turns table records and bill answers from the service into what the floor shows: tile colours,
 * region groups, tile captions, screen-reader texts and the bill footer, plus checks of whether a
 * fetched bill still matches its table. Each function only reads the Json it is given, so callers
 * can run them on every redraw or poll. Occupancy is decided in one place, dolu, and the colour,
 * captions and staleness check all go through it.
 */
#include "front/kat_plani.h"

#include "kit/renk.h"
#include "service/bicim.h"
#include "service/kayitlar.h"

#include <QHash>
#include <QStringList>

namespace kat {

bool dolu(const Json& masa) {
    return kayit::masaDoluMu(masa);
}

quint32 masaRenk(const Json& masa) {
    if (json::dogruMu(masa, "hesap_istendi")) return renk::amber;
    if (dolu(masa)) return renk::kirmizi;
    return renk::yesil;
}

QString bolgeAdi(const Json& masa) {
    return json::metinBicimi(masa, "bolge");
}

std::vector<Bolge> bolgeler(const Json& masalar) {
    std::vector<Bolge> sonuc;
    if (!masalar.is_array()) return sonuc;
    // Maps each region name to its index in sonuc, so a later table of a region already seen joins
    // that group instead of starting a new one.
    QHash<QString, size_t> sira;
    for (const Json& masa : masalar) {
        const QString ad = bolgeAdi(masa);
        auto it = sira.find(ad);
        if (it == sira.end()) {
            it = sira.insert(ad, sonuc.size());
            sonuc.push_back(Bolge{ad, {}});
        }
        // These pointers stay valid only while the caller's array is left unchanged.
        sonuc[*it].masalar.push_back(&masa);
    }
    return sonuc;
}

QString karoAltYazi(const Json& masa) {
    if (!dolu(masa)) return {};
    // What is still open once parts were paid; the whole bill where the service doesn't say.
    const std::optional<double> kalan = json::sayi(masa, "kalan");
    return bicim::tamTl(kalan ? *kalan : json::sayi(masa, "toplam", 0.0));
}

AdisyonAlti adisyonAlti(const Json& adisyon, double toplam) {
    const double odenen = json::sayi(adisyon, "odenen", 0.0);
    const std::optional<double> kalan = json::sayi(adisyon, "kalan");
    // Without a partial payment or a kalan, the footer shows the caller's total. With odenen 30,
    // kalan 70 and toplam 100, it shows KALAN 70 above a line built from 100 and 30.
    if (odenen <= 0 || !kalan) return {QStringLiteral("TOPLAM"), bicim::tl(toplam), {}};
    return {QStringLiteral("KALAN"), bicim::tl(*kalan),
            QStringLiteral("Toplam ") + bicim::tl(toplam) + QStringLiteral(", odenen ") + bicim::tl(odenen)};
}

QString karoAciklamasi(const Json& masa, bool secili) {
    QStringList parcalar;
    if (json::dogruMu(masa, "hesap_istendi")) parcalar << QStringLiteral("hesap istiyor");
    parcalar << (dolu(masa) ? QStringLiteral("dolu") : QStringLiteral("bos"));
    if (dolu(masa)) parcalar << karoAltYazi(masa);
    if (secili) parcalar << QStringLiteral("secili");
    return parcalar.join(QStringLiteral(", "));
}

bool adisyonEskimis(const Json& masa, const Json& adisyon) {
    // A bill counts as open when it carries an id or has lines. An answer without adisyon_id but
    // with one line is open, so it is stale beside a free table.
    const bool acik = !json::yok(adisyon, "adisyon_id") || !json::dizi(adisyon, "kalemler").empty();
    if (dolu(masa) != acik) return true;
    if (!acik) return false;
    // Bill ids are compared only when both sides carry one.
    if (!json::yok(masa, "adisyon_id") && !json::yok(adisyon, "adisyon_id") &&
        json::deger(masa, "adisyon_id") != json::deger(adisyon, "adisyon_id"))
        return true;
    auto farkli = [&](std::string_view anahtar) {
        const auto a = json::sayi(masa, anahtar);
        const auto b = json::sayi(adisyon, anahtar);
        // A missing amount on either side never counts as a difference.
        return a && b && bicim::kurus(*a) != bicim::kurus(*b);
    };
    return farkli("toplam") || farkli("kalan");
}

const Json* masaKaydi(const Json& masalar, std::optional<qint64> id) {
    if (!id || !masalar.is_array()) return nullptr;
    for (const Json& m : masalar)
        if (json::tamsayi(m, "id") == id) return &m;
    return nullptr;
}

std::optional<QString> tasinmaNotu(const Json& masalar, qint64 masaId, const Json& eskiAdisyon,
                                   const Json& yeniAdisyon) {
    const std::optional<qint64> eski = json::tamsayi(eskiAdisyon, "adisyon_id");
    const std::optional<qint64> yeni = json::tamsayi(yeniAdisyon, "adisyon_id");
    // The same bill id on both sides, or none on either, leaves the panel's note as it was.
    if (eski == yeni) return std::nullopt;
    // Another bill stands here now: the panel shows its lines.
    if (!eski || yeni) return QString();
    // Looks for the old bill id on other occupied tables, and the first match names the note. For
    // example, old bill 42 and an occupied Masa 5 holding 42 give the moved note ending in Masa 5.
    if (masalar.is_array())
        for (const Json& m : masalar)
            if (json::tamsayi(m, "id") != masaId && dolu(m) && json::tamsayi(m, "adisyon_id") == eski)
                return QStringLiteral("Adisyon baska masaya tasindi: ") + json::metinBicimi(m, "ad");
    return QString();
}

}  // namespace kat
