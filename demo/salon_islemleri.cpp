// The floor: tables with their bills, waiter calls, moving and merging tables.
#include "demo/adisyon_kayitlari.h"
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

namespace demo::islem {

Json masalar(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    Json liste = Json::array();
    auto s = b.db.sorgu(
        "SELECT m.id, m.ad, bo.ad, bo.id, a.id,"
        " (SELECT COALESCE(SUM(k.adet * k.fiyat), 0) FROM adisyon_kalemleri k WHERE k.adisyon_id = a.id),"
        " EXISTS (SELECT 1 FROM cagrilar c WHERE c.masa_id = m.id AND c.tip = 'hesap' AND c.goruldu = 0),"
        " (SELECT COALESCE(SUM(k.adet * k.fiyat), 0) FROM adisyon_kalemleri k WHERE k.adisyon_id = a.id"
        "  AND k.odendi = 0),"
        " a.serbest_odenen"
        " FROM masalar m JOIN bolgeler bo ON bo.id = m.bolge_id"
        " LEFT JOIN adisyonlar a ON a.masa_id = m.id AND a.durum = 'acik'"
        " ORDER BY bo.sira, bo.id, m.sira, m.id");
    while (s.satir()) {
        const bool dolu = !s.bos(4);
        Json m = Json::object();
        m["id"] = s.tamsayi(0);
        m["ad"] = s.metin(1);
        m["bolge"] = s.metin(2);
        m["bolge_id"] = s.tamsayi(3);
        m["durum"] = dolu ? "dolu" : "bos";
        m["toplam"] = para::lira(dolu ? s.tamsayi(5) : 0);
        // What is still open once parts were paid (the tile shows it).
        AdisyonDurumu acik;
        if (dolu) {
            acik.odenmemis = s.tamsayi(7);
            acik.serbestOdenen = s.tamsayi(8);
        }
        m["kalan"] = para::lira(para::kurusaYuvarla(acik.acikTutar()));
        m["hesap_istendi"] = s.tamsayi(6) != 0;
        m["adisyon_id"] = dolu ? Json(s.tamsayi(4)) : Json(nullptr);
        liste.push_back(std::move(m));
    }
    Json cevap = tamam();
    cevap["masalar"] = std::move(liste);
    return cevap;
}

Json adisyon(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    const int64_t masa = b.sorguKimlik("masa");
    adisyon::masaGerekli(b.db, masa);
    Json cevap = tamam();
    cevap["masa_id"] = masa;
    const auto id = adisyon::acikAdisyonu(b.db, masa);
    if (!id) {
        cevap["adisyon_id"] = nullptr;
        cevap["kalemler"] = Json::array();
        cevap["toplam"] = 0.0;
        return cevap;
    }
    const AdisyonDurumu d = adisyon::oku(b.db, *id);
    cevap["adisyon_id"] = d.id;
    cevap["kalemler"] = adisyon::kalemler(b.db, d.id);
    cevap["toplam"] = para::lira(d.toplam);
    // After partial payments: what they took, what is still open, and the part of it taken by
    // amount (equal shares), which a payment of the rest deducts.
    cevap["odenen"] = para::lira(para::kurusaYuvarla(d.kismiOdenen));
    cevap["kalan"] = para::lira(para::kurusaYuvarla(d.acikTutar()));
    cevap["onceden_odenen"] = para::lira(para::kurusaYuvarla(d.serbestOdenen));
    return cevap;
}

Json cagriListe(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    Json liste = Json::array();
    auto s = b.db.sorgu(
        "SELECT c.id, c.tip, m.ad, m.id, c.zaman FROM cagrilar c JOIN masalar m ON m.id = c.masa_id"
        " WHERE c.goruldu = 0 ORDER BY c.zaman, c.id");
    while (s.satir()) {
        Json c = Json::object();
        c["id"] = s.tamsayi(0);
        c["tip"] = s.metin(1);
        c["masa"] = s.metin(2);
        c["masa_id"] = s.tamsayi(3);
        c["saat"] = zaman::saatDakika(s.tamsayi(4));
        liste.push_back(std::move(c));
    }
    Json cevap = tamam();
    cevap["cagrilar"] = std::move(liste);
    return cevap;
}

Json cagriGordum(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    const int64_t id = Girdi(b.govde).kimlik("id");
    if (!b.db.tamsayi("SELECT id FROM cagrilar WHERE id = ?", id)) throw Red("Cagri bulunamadi", 404);
    // Seeing a call twice is harmless: the first one who saw it stays recorded.
    b.db.degistir("UPDATE cagrilar SET goruldu = 1, goren_id = ? WHERE id = ? AND goruldu = 0", b.kullanici.id, id);
    Json cevap = tamam();
    return cevap;
}

Json masaIslem(Baglam& b) {
    b.yetkiGerekli(yetki::kasaKullan);
    b.yetkiGerekli(yetki::masaYonet);
    const Girdi g(b.govde);
    const std::string islem = g.secim("islem", {"tasi", "birlestir"});
    const int64_t kaynak = g.kimlik("kaynak_masa");
    const int64_t hedef = g.kimlik("hedef_masa");
    adisyon::masaGerekli(b.db, kaynak);
    adisyon::masaGerekli(b.db, hedef);
    if (kaynak == hedef) throw Red("Kaynak ve hedef masa ayni", 409);
    // The bills the till showed on the source and on the target, where it names them: a merge goes
    // only into the bill the cashier chose, a move only onto a table still free.
    adisyon::gorulenVarsaGerekli(b.db, kaynak, b.govde);
    adisyon::hedefGorulenVarsaGerekli(b.db, hedef, b.govde);

    const auto kaynakAdisyon = adisyon::acikAdisyonu(b.db, kaynak);
    if (!kaynakAdisyon) throw Red("Kaynak masada acik adisyon yok", 409);
    const auto hedefAdisyon = adisyon::acikAdisyonu(b.db, hedef);

    int64_t sonuc = *kaynakAdisyon;
    if (islem == "tasi") {
        if (hedefAdisyon) throw Red("Hedef masa dolu", 409);
        b.db.degistir("UPDATE adisyonlar SET masa_id = ? WHERE id = ?", hedef, *kaynakAdisyon);
    } else {
        if (!hedefAdisyon) throw Red("Hedef masa bos", 409);
        // The lines keep their paid marks; money already taken by amount stays credited.
        b.db.degistir("UPDATE adisyon_kalemleri SET adisyon_id = ? WHERE adisyon_id = ?", *hedefAdisyon,
                      *kaynakAdisyon);
        b.db.degistir(
            "UPDATE adisyonlar SET kismi_odenen = kismi_odenen + (SELECT kismi_odenen FROM adisyonlar WHERE id = ?2),"
            " serbest_odenen = serbest_odenen + (SELECT serbest_odenen FROM adisyonlar WHERE id = ?2) WHERE id = ?1",
            *hedefAdisyon, *kaynakAdisyon);
        b.db.degistir(
            "UPDATE adisyonlar SET durum = 'birlesti', kapanis = ?, birlestigi_adisyon = ?, kismi_odenen = 0,"
            " serbest_odenen = 0 WHERE id = ?",
            zaman::simdi(), *hedefAdisyon, *kaynakAdisyon);
        sonuc = *hedefAdisyon;
    }
    // The guests moved, and so do the calls they made.
    b.db.degistir("UPDATE cagrilar SET masa_id = ? WHERE masa_id = ? AND goruldu = 0", hedef, kaynak);

    Json cevap = tamam();
    cevap["adisyon_id"] = sonuc;
    return cevap;
}

}  // namespace demo::islem
