// The public QR menu's settings and the restaurant's store products.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/resimler.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"

#include <algorithm>

namespace demo::islem {

namespace {

// These are limits for store products; the price bound is in lira and is stored in kurus through
// para::kurus.
constexpr size_t kQrAdUzunlugu = 100;
constexpr size_t kQrAciklamaUzunlugu = 500;
constexpr double kQrEnCokFiyat = 1'000'000.0;  // lira

struct Tema {
    std::string_view anahtar;
    std::string_view ad;
};

// kTemalar is the only list menuAyarKaydet accepts for qr_tema and the key-to-name map menuAyar
// sends.
constexpr Tema kTemalar[] = {
    {"premium", "Premium"}, {"klasik", "Klasik"}, {"modern", "Modern"}, {"sicak", "Sicak"}, {"minimal", "Minimal"}};

// Reads the single isletme row with id 1; with no row the object is empty, and menuAyarKaydet then
// falls back to "" for every field.
Json qrAyarKaydi(Veritabani& db) {
    auto s = db.sorgu(
        "SELECT logo, kapak, qr_tema, qr_baslik, qr_aciklama, adres, telefon, instagram, google_harita FROM isletme"
        " WHERE id = 1");
    Json a = Json::object();
    if (!s.satir()) return a;
    a["logo"] = s.bos(0) ? Json(nullptr) : Json(s.metin(0));
    a["kapak"] = s.bos(1) ? Json(nullptr) : Json(s.metin(1));
    // These names follow the SELECT columns 2 to 8, and the loop bound of 7 must stay equal to
    // both.
    const char* const metinler[] = {"qr_tema", "qr_baslik", "qr_aciklama",  "adres",
                                    "telefon", "instagram", "google_harita"};
    for (int i = 0; i < 7; ++i) a[metinler[i]] = s.metin(2 + i);
    return a;
}

struct MagazaUrunu {
    std::string ad;
    std::string aciklama;
    // The -1 marks a new product: magazaAlanlari then demands fiyat in the body.
    int64_t fiyat = -1;  // kurus; below 0: must be sent
};

// A key left out keeps the value given (the stored one when editing).
MagazaUrunu magazaAlanlari(const Girdi& g, MagazaUrunu u) {
    // The name is read when it is sent, or when there is none yet (a new product); a stored name
    // is kept when ad is left out, and an empty name is rejected.
    if (!g.yok("ad") || u.ad.empty()) {
        u.ad = g.metin("ad", kQrAdUzunlugu);
        if (u.ad.empty()) Girdi::gecersiz("ad");
    }
    u.aciklama = g.metin("aciklama", kQrAciklamaUzunlugu, u.aciklama);
    // A new product must send fiyat; for example, 12.5 lira is stored as 1250 kurus.
    if (!g.yok("fiyat") || u.fiyat < 0) u.fiyat = para::kurus(g.sayi("fiyat", 0.0, kQrEnCokFiyat));
    return u;
}

// This serves as the base for an edit and as the existence check before a delete, giving 404 for
// an unknown id.
MagazaUrunu magazaUrunuGerekli(Veritabani& db, int64_t id) {
    auto s = db.sorgu("SELECT ad, aciklama, fiyat FROM magaza_urunleri WHERE id = ?", id);
    if (!s.satir()) throw Red("Urun bulunamadi", 404);
    return MagazaUrunu{s.metin(0), s.metin(1), s.tamsayi(2)};
}

}  // namespace

Json menuAyar(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    Json temalar = Json::object();
    for (const Tema& t : kTemalar) temalar[std::string(t.anahtar)] = std::string(t.ad);
    Json cevap = tamam();
    cevap["ayar"] = qrAyarKaydi(b.db);
    cevap["temalar"] = std::move(temalar);
    return cevap;
}

Json menuAyarKaydet(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    const Girdi g(b.govde);
    // The stored settings are read first so that each key left out of the body keeps its current
    // value.
    const Json eski = qrAyarKaydi(b.db);
    auto oku = [&](const char* ad, size_t enUzun, bool satirli) {
        const std::string varsayilan = eski.value(ad, "");
        // satirliMetin is used only for the fields that may hold several lines (qr_aciklama and
        // adres).
        return satirli ? g.satirliMetin(ad, enUzun, varsayilan) : g.metin(ad, enUzun, varsayilan);
    };
    // Lengths a QR menu can show; links are long, but not pages long.
    const std::string baslik = oku("qr_baslik", 100, false);
    const std::string aciklama = oku("qr_aciklama", 500, true);
    const std::string tema = oku("qr_tema", 20, false);
    const std::string adres = oku("adres", 300, true);
    const std::string telefon = oku("telefon", 30, false);
    const std::string instagram = oku("instagram", 300, false);
    const std::string harita = oku("google_harita", 1000, false);
    // The theme, whether sent or kept from storage, must be a key of kTemalar; otherwise nothing
    // is written.
    if (std::none_of(std::begin(kTemalar), std::end(kTemalar), [&](const Tema& t) { return t.anahtar == tema; })) {
        throw Red("Bilinmeyen tema");
    }
    b.db.degistir(
        "UPDATE isletme SET qr_baslik = ?, qr_aciklama = ?, qr_tema = ?, adres = ?, telefon = ?, instagram = ?,"
        " google_harita = ? WHERE id = 1",
        baslik, aciklama, tema, adres, telefon, instagram, harita);
    Json cevap = tamam();
    // The row is read again so the answer shows what was actually stored.
    cevap["ayar"] = qrAyarKaydi(b.db);
    return cevap;
}

Json yonetimMagazaOku(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    if (yonetim::islemAdi(b) != "liste") yonetim::bilinmeyenIslem();
    Json urunler = Json::array();
    auto s = b.db.sorgu("SELECT id, ad, aciklama, fiyat, resim FROM magaza_urunleri ORDER BY sira, id");
    while (s.satir()) {
        Json u = Json::object();
        u["id"] = s.tamsayi(0);
        u["ad"] = s.metin(1);
        u["aciklama"] = s.metin(2);
        u["fiyat"] = para::lira(s.tamsayi(3));
        u["resim"] = s.bos(4) ? Json(nullptr) : Json(s.metin(4));
        urunler.push_back(std::move(u));
    }
    Json cevap = tamam();
    cevap["urunler"] = std::move(urunler);
    return cevap;
}

Json yonetimMagaza(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    const std::string islem = yonetim::islemAdi(b);
    const Girdi g(b.govde);
    if (islem == "ekle") {
        // It starts from an empty product, so ad and fiyat are required; sira is one past the
        // largest, which is 1 on an empty table, so the product is placed last.
        const MagazaUrunu u = magazaAlanlari(g, {});
        b.db.degistir(
            "INSERT INTO magaza_urunleri (ad, aciklama, fiyat, sira) VALUES (?, ?, ?, (SELECT COALESCE(MAX(sira), 0)"
            " + 1 FROM magaza_urunleri))",
            u.ad, u.aciklama, u.fiyat);
        Json cevap = tamam();
        cevap["id"] = b.db.sonEklenen();
        return cevap;
    }
    if (islem == "duzenle") {
        const int64_t id = g.kimlik("id");
        // The stored product is the base, so any field left out keeps its value; an unknown id is
        // refused before the body's fields are read.
        const MagazaUrunu u = magazaAlanlari(g, magazaUrunuGerekli(b.db, id));
        b.db.degistir("UPDATE magaza_urunleri SET ad = ?, aciklama = ?, fiyat = ? WHERE id = ?", u.ad, u.aciklama,
                      u.fiyat, id);
        return tamam();
    }
    if (islem == "sil") {
        const int64_t id = g.kimlik("id");
        // The existence check comes first so an unknown id gives 404 before resim::kaldir runs,
        // and the image is removed before the row is deleted.
        magazaUrunuGerekli(b.db, id);
        resim::kaldir(b, "magaza", id);
        b.db.degistir("DELETE FROM magaza_urunleri WHERE id = ?", id);
        return tamam();
    }
    yonetim::bilinmeyenIslem();
}

}  // namespace demo::islem
