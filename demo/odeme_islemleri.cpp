// Taking money: the whole open part of a bill at once, or a part of it (by lines or by amount).
#include "demo/adisyon_kayitlari.h"
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace demo::islem {

namespace {

constexpr double kEnCokTutar = 10'000'000.0;  // lira; anything above is a typing error
constexpr int64_t kEnCokPuan = 1'000'000'000;
constexpr size_t kEnCokKalem = 1000;

// Unpaid lines of a bill: id -> amount in kurus.
std::map<int64_t, int64_t> odenmemisKalemler(Veritabani& db, int64_t adisyonId) {
    std::map<int64_t, int64_t> sonuc;
    auto s = db.sorgu("SELECT id, adet * fiyat FROM adisyon_kalemleri WHERE adisyon_id = ? AND odendi = 0", adisyonId);
    while (s.satir()) sonuc[s.tamsayi(0)] = s.tamsayi(1);
    return sonuc;
}

// The till names the unpaid lines it showed: a bill that gained or lost unpaid lines since (another
// till's order, merge or partial payment by lines) is not paid on sums the cashier never saw.
void gorulenKalemlerGerekli(const Girdi& g, const char* anahtar, const std::map<int64_t, int64_t>& odenmemis) {
    if (g.yok(anahtar)) return;
    const std::vector<int64_t> gorulen = g.kimlikler(anahtar, kEnCokKalem);
    bool ayni = gorulen.size() == odenmemis.size();
    for (const int64_t id : gorulen) ayni = ayni && odenmemis.count(id);
    if (!ayni) adisyon::degisti("Adisyonun kalemleri degisti");
}

struct SadakatAyari {
    bool puanAktif = false;
    double puanOran = 0;
    double puanDeger = 0;
    bool damgaAktif = false;
    int64_t damgaHedef = 0;
    std::string damgaOdul;
};

SadakatAyari sadakatAyari(Veritabani& db) {
    auto s = db.sorgu(
        "SELECT puan_aktif, puan_oran, puan_deger, damga_aktif, damga_hedef, damga_odul FROM sadakat_ayar WHERE id = "
        "1");
    SadakatAyari a;
    if (s.satir()) {
        a = {s.tamsayi(0) == 1, s.reel(1), s.reel(2), s.tamsayi(3) == 1, s.tamsayi(4), s.metin(5)};
    }
    return a;
}

struct Musteri {
    int64_t id;
    int64_t puan;
    int64_t damga;
};

std::optional<Musteri> musteri(Veritabani& db, int64_t id) {
    auto s = db.sorgu("SELECT id, puan, damga FROM musteriler WHERE id = ?", id);
    if (!s.satir()) return std::nullopt;
    return Musteri{s.tamsayi(0), s.tamsayi(1), s.tamsayi(2)};
}

int64_t iskontoHesapla(const std::string& tip, double deger, int64_t araToplam) {
    if (tip == "yuzde") {
        if (deger > 100.0) throw Red("Gecersiz iskonto");
        return std::llround(static_cast<double>(araToplam) * deger / 100.0);
    }
    if (tip == "tutar") return std::min(para::kurus(deger), araToplam);
    return 0;
}

}  // namespace

Json odeme(Baglam& b) {
    b.yetkiGerekli(yetki::odemeAl);
    const Girdi g(b.govde);
    const int64_t adisyonId = g.kimlik("adisyon_id");
    const std::string tip = g.secim("tip", {"nakit", "kart", "yemek_karti", "diger"});
    const std::string iskontoTip = g.yok("iskonto_tip") ? "yok" : g.secim("iskonto_tip", {"yok", "yuzde", "tutar"});
    const double iskontoDeger = g.sayi("iskonto_deger", 0.0, kEnCokTutar, 0.0);
    const std::vector<int64_t> ikramlar = g.kimlikler("ikram_idler", kEnCokKalem);
    const int64_t musteriId = g.tamsayi("musteri_id", 0, INT64_MAX, 0);
    const int64_t istenenPuan = g.tamsayi("kullan_puan", 0, kEnCokPuan, 0);

    const AdisyonDurumu adisyon = adisyon::acikOlani(b.db, adisyonId);
    const auto odenmemis = odenmemisKalemler(b.db, adisyonId);
    if (odenmemis.empty()) throw Red("Tum urunler odenmis", 409);
    gorulenKalemlerGerekli(g, "kalem_idler", odenmemis);
    for (const int64_t id : ikramlar) {
        if (!odenmemis.count(id)) throw Red("Kalem bulunamadi", 404);
    }
    if (!ikramlar.empty()) b.yetkiGerekli(yetki::ikramYap);

    int64_t araToplam = 0;
    for (const auto& [id, tutar] : odenmemis) {
        if (std::find(ikramlar.begin(), ikramlar.end(), id) == ikramlar.end()) araToplam += tutar;
    }
    const int64_t iskonto = iskontoHesapla(iskontoTip, iskontoDeger, araToplam);
    if (iskonto > 0) b.yetkiGerekli(yetki::iskontoYap);

    const SadakatAyari ayar = sadakatAyari(b.db);
    std::optional<Musteri> m;
    if (musteriId != 0) {
        m = musteri(b.db, musteriId);
        if (!m) throw Red("Musteri bulunamadi", 404);
    }
    if (istenenPuan > 0 && !m) throw Red("Gecersiz istek (kullan_puan)");
    if (istenenPuan > 0 && !ayar.puanAktif) throw Red("Puan sistemi kapali", 409);

    // Money already taken by amount (equal shares) counts against what is left.
    const int64_t onceden = para::kurusaYuvarla(adisyon.serbestOdenen);
    const int64_t kalan = std::max<int64_t>(0, araToplam - iskonto - onceden);

    // Points: at most the balance, and no more than it takes to bring the bill to zero.
    int64_t kullanilanPuan = 0;
    int64_t puanIndirimi = 0;
    if (m && istenenPuan > 0 && ayar.puanDeger > 0) {
        const double puanKurus = ayar.puanDeger * 100.0;
        const auto gereken = static_cast<int64_t>(std::ceil(static_cast<double>(kalan) / puanKurus - 1e-9));
        kullanilanPuan = std::min({istenenPuan, m->puan, gereken});
        puanIndirimi = std::min<int64_t>(kalan, std::llround(static_cast<double>(kullanilanPuan) * puanKurus));
    }
    const int64_t net = kalan - puanIndirimi;

    int64_t kazanilanPuan = 0;
    Json odul = nullptr;
    if (m) {
        if (ayar.puanAktif && ayar.puanOran > 0) {
            kazanilanPuan = static_cast<int64_t>(std::floor(static_cast<double>(net) * ayar.puanOran / 10000.0));
        }
        int64_t damga = m->damga;
        if (ayar.damgaAktif) {
            ++damga;
            if (ayar.damgaHedef > 0 && damga >= ayar.damgaHedef) {
                damga -= ayar.damgaHedef;
                odul = ayar.damgaOdul;
            }
        }
        b.db.degistir("UPDATE musteriler SET puan = ?, damga = ? WHERE id = ?",
                      m->puan - kullanilanPuan + kazanilanPuan, damga, m->id);
    }

    for (const int64_t id : ikramlar) {
        b.db.degistir("UPDATE adisyon_kalemleri SET ikram = 1 WHERE id = ?", id);
    }
    b.db.degistir(
        "INSERT INTO odemeler (adisyon_id, tip, kismi, tutar, ara_toplam, iskonto, puan_indirimi, kullanilan_puan,"
        " kazanilan_puan, musteri_id, kullanici_id, zaman) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        adisyonId, tip, net, araToplam, iskonto, puanIndirimi, kullanilanPuan, kazanilanPuan,
        m ? std::optional<int64_t>(m->id) : std::nullopt, b.kullanici.id, zaman::simdi());
    const int64_t odemeId = b.db.sonEklenen();
    adisyon::kapat(b.db, adisyonId, b.kullanici.id, odemeId);

    Json cevap = tamam();
    cevap["odeme_id"] = odemeId;
    // Where the bill stands now: another till may have moved it since this till loaded it, and the
    // receipt names the table the guests sit at.
    cevap["masa"] = adisyon::masaAdi(b.db, adisyonId);
    cevap["ara_toplam"] = para::lira(araToplam);
    // The receipt prints ara_toplam, iskonto and net: the points are a reduction too, so that
    // Ara Toplam - Iskonto = TOPLAM holds on paper. The record keeps the two apart.
    cevap["iskonto"] = para::lira(iskonto + puanIndirimi);
    cevap["net"] = para::lira(net);
    cevap["onceden_odenen"] = para::lira(onceden);
    cevap["puan_indirimi"] = para::lira(puanIndirimi);
    cevap["kullanilan_puan"] = kullanilanPuan;
    cevap["kazanilan_puan"] = kazanilanPuan;
    cevap["odul"] = odul;
    return cevap;
}

Json kismiOdeme(Baglam& b) {
    b.yetkiGerekli(yetki::odemeAl);
    const Girdi g(b.govde);
    const int64_t adisyonId = g.kimlik("adisyon_id");
    const double tutar = g.sayi("tutar", 0.0, kEnCokTutar);
    const std::string tip = g.yok("tip") ? "nakit" : g.secim("tip", {"nakit", "kart", "yemek_karti", "diger"});
    const std::vector<int64_t> kalemler = g.kimlikler("kalem_idler", kEnCokKalem);

    AdisyonDurumu d = adisyon::acikOlani(b.db, adisyonId);
    // An equal share is worked out on the unpaid lines the till showed; a bill that has other
    // ones by now is not split on a total the cashier never saw.
    if (!g.yok("odenmemis_kalem_idler"))
        gorulenKalemlerGerekli(g, "odenmemis_kalem_idler", odenmemisKalemler(b.db, adisyonId));
    const int64_t acikOnce = d.acikTutar();
    int64_t alinan = 0;  // ten-thousandths
    int64_t paraUstu = 0;
    if (!kalemler.empty()) {
        // By lines: the lines are paid; the amount is worked out here from the lines themselves.
        const auto odenmemis = odenmemisKalemler(b.db, adisyonId);
        int64_t secilen = 0;
        for (const int64_t id : kalemler) {
            const auto it = odenmemis.find(id);
            if (it == odenmemis.end()) throw Red("Kalem bulunamadi", 404);
            secilen += it->second;
        }
        for (const int64_t id : kalemler) b.db.degistir("UPDATE adisyon_kalemleri SET odendi = 1 WHERE id = ?", id);
        d.odenmemis -= secilen;
        alinan = acikOnce - d.acikTutar();
    } else {
        const int64_t istenen = para::onbinde(tutar);
        if (istenen <= 0) throw Red("Gecersiz tutar");
        alinan = std::min(istenen, acikOnce);
        paraUstu = istenen - alinan;
        d.serbestOdenen += alinan;
    }
    const int64_t kayitTutari = para::kurusaYuvarla(d.kismiOdenen + alinan) - para::kurusaYuvarla(d.kismiOdenen);
    d.kismiOdenen += alinan;
    b.db.degistir("UPDATE adisyonlar SET kismi_odenen = ?, serbest_odenen = ? WHERE id = ?", d.kismiOdenen,
                  d.serbestOdenen, adisyonId);
    b.db.degistir(
        "INSERT INTO odemeler (adisyon_id, tip, kismi, tutar, ara_toplam, iskonto, puan_indirimi, kullanilan_puan,"
        " kazanilan_puan, musteri_id, kullanici_id, zaman) VALUES (?, ?, 1, ?, ?, 0, 0, 0, 0, NULL, ?, ?)",
        adisyonId, tip, kayitTutari, kayitTutari, b.kullanici.id, zaman::simdi());
    const int64_t odemeId = b.db.sonEklenen();
    // The lines paid here are settled by this payment (the reports count their VAT with it).
    for (const int64_t id : kalemler)
        b.db.degistir("UPDATE adisyon_kalemleri SET odeme_id = ? WHERE id = ?", odemeId, id);

    const int64_t acikSonra = d.acikTutar();
    const bool kapandi = acikSonra <= para::kYarimKurus;
    if (kapandi) adisyon::kapat(b.db, adisyonId, b.kullanici.id, odemeId);

    Json cevap = tamam();
    cevap["kapandi"] = kapandi;
    cevap["kalan"] = para::lira(kapandi ? 0 : para::kurusaYuvarla(acikSonra));
    cevap["odenen"] = para::lira(kayitTutari);
    cevap["para_ustu"] = para::lira(para::kurusaYuvarla(paraUstu));
    cevap["masa"] = adisyon::masaAdi(b.db, adisyonId);
    return cevap;
}

}  // namespace demo::islem
