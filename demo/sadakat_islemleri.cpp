// Loyalty customers and the loyalty settings.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"

namespace demo::islem {

namespace {

using yonetim::sayiDegeri;  // the settings screen shows numbers as typed: 5, not 5.0

// Reads the single settings row (id 1); the two rates pass through sayiDegeri so whole numbers go
// out without a fraction.
Json sadakatAyarKaydi(Veritabani& db) {
    auto s = db.sorgu(
        "SELECT puan_aktif, puan_oran, puan_deger, damga_aktif, damga_hedef, damga_odul FROM sadakat_ayar WHERE id = "
        "1");
    Json a = Json::object();
    // With no settings row the answer carries an empty object rather than a refusal, so payment
    // and the loyalty screen still open.
    if (!s.satir()) return a;
    a["puan_aktif"] = s.tamsayi(0);
    a["puan_oran"] = sayiDegeri(s.reel(1));
    a["puan_deger"] = sayiDegeri(s.reel(2));
    a["damga_aktif"] = s.tamsayi(3);
    a["damga_hedef"] = s.tamsayi(4);
    a["damga_odul"] = s.metin(5);
    return a;
}

}  // namespace

Json musteriBul(Baglam& b) {
    b.yetkiGerekli(yetki::odemeAl);
    const Girdi g(b.govde);
    const std::string telefon = g.metin("telefon", 32);
    g.metin("ad", 100, "");
    auto s = b.db.sorgu("SELECT id, ad, telefon, puan, damga FROM musteriler WHERE telefon = ?", telefon);
    // An empty phone refuses before any row is read, so a customer stored with an empty number is
    // never matched.
    if (telefon.empty() || !s.satir()) throw Red("Musteri bulunamadi", 404);
    Json m = Json::object();
    m["id"] = s.tamsayi(0);
    m["ad"] = s.metin(1);
    m["telefon"] = s.metin(2);
    m["puan"] = s.tamsayi(3);
    m["damga"] = s.tamsayi(4);
    // The settings ride along with the customer so the payment dialog can work out points and
    // stamps without a second request.
    Json cevap = tamam();
    cevap["musteri"] = std::move(m);
    cevap["ayar"] = sadakatAyarKaydi(b.db);
    return cevap;
}

Json sadakatAyar(Baglam& b) {
    // The payment dialog reads the settings too, not only the loyalty screen.
    if (!b.kullanici.yetkili(yetki::odemeAl)) b.yetkiGerekli(yetki::sadakatYonet);
    Json cevap = tamam();
    cevap["ayar"] = sadakatAyarKaydi(b.db);
    return cevap;
}

Json sadakatAyarKaydet(Baglam& b) {
    b.yetkiGerekli(yetki::sadakatYonet);
    const Girdi g(b.govde);
    // A key left out keeps its stored value.
    int64_t puanAktif = 0, damgaAktif = 0, damgaHedef = 0;
    double puanOran = 0, puanDeger = 0;
    std::string damgaOdul;
    {
        auto s = b.db.sorgu(
            "SELECT puan_aktif, puan_oran, puan_deger, damga_aktif, damga_hedef, damga_odul FROM sadakat_ayar"
            " WHERE id = 1");
        // Without the settings row nothing is written and the request is refused.
        if (!s.satir()) throw Red("Ayar bulunamadi", 404);
        // Each stored value is the default of its key; bounds: the two flags 0 or 1, both rates 0
        // to 1000, the stamp target 1 to 1000, the reward at most 100 characters.
        puanAktif = g.tamsayi("puan_aktif", 0, 1, s.tamsayi(0));
        puanOran = g.sayi("puan_oran", 0.0, 1000.0, s.reel(1));
        puanDeger = g.sayi("puan_deger", 0.0, 1000.0, s.reel(2));
        damgaAktif = g.tamsayi("damga_aktif", 0, 1, s.tamsayi(3));
        damgaHedef = g.tamsayi("damga_hedef", 1, 1000, s.tamsayi(4));
        damgaOdul = g.metin("damga_odul", 100, s.metin(5));
    }
    b.db.degistir(
        "UPDATE sadakat_ayar SET puan_aktif = ?, puan_oran = ?, puan_deger = ?, damga_aktif = ?, damga_hedef = ?,"
        " damga_odul = ? WHERE id = 1",
        puanAktif, puanOran, puanDeger, damgaAktif, damgaHedef, damgaOdul);
    Json cevap = tamam();
    // The row is read back after the update, so the answer shows what was stored, formatted as the
    // other settings reads.
    cevap["ayar"] = sadakatAyarKaydi(b.db);
    return cevap;
}

}  // namespace demo::islem
