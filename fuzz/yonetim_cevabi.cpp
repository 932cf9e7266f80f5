// An answer of the service, as bytes, through the client's decoding and into the rules of the
// management screens: menu, staff and permissions, tables, loyalty, reports and the Z report,
// stock, recipes, QR menu settings, store products, and the hub's tiles. A rule may refuse a
// record (KayitHatasi); anything else that escapes, or a sanitizer report, is a finding.
#include "fuzz/ortak.h"
#include "kit/kisaltma.h"
#include "management/magaza_kurallari.h"
#include "management/masa_kurallari.h"
#include "management/menu_ayar_kurallari.h"
#include "management/menu_kurallari.h"
#include "management/personel_kurallari.h"
#include "management/rapor_kurallari.h"
#include "management/recete_kurallari.h"
#include "management/sadakat_kurallari.h"
#include "management/stok_kurallari.h"
#include "management/yonetim_kutulari.h"

namespace {

// A member as the screens read it: null when absent or the record is not an object.
Json deger(const Json& kayit, std::string_view anahtar) {
    // A copy, so a missing member still yields a value: a null Json.
    const Json* d = json::al(kayit, anahtar);
    return d ? *d : Json();
}

// Swallows only KayitHatasi; any other exception reaches the fuzzer.
template <typename F>
void kayit(F f) {
    try {
        f();
    } catch (const KayitHatasi&) {
    }
}

// Takes each main category with its subcategories, and every product in any of them, through the
// menu rules; the add and edit bodies are built only when the product's input lacks nothing.
void menuKurallari(const Json& c) {
    const Json& kategoriler = json::dizi(c, "kategoriler");
    for (const Json* ana : menu::anaKategoriler(kategoriler)) {
        menu::anaMi(*ana);
        const std::vector<const Json*> altlar = menu::altKategoriler(kategoriler, *ana);
        std::vector<const Json*> hepsi{ana};
        hepsi.insert(hepsi.end(), altlar.begin(), altlar.end());
        for (const Json* k : hepsi)
            for (const Json& urun : json::dizi(*k, "urunler")) {
                menu::aktifMi(urun);
                menu::anaUrunAltYazisi(urun);
                menu::altUrunAltYazisi(urun);
                // The option lists are matched against the product's raw values, null where
                // missing.
                menu::secenekSirasi(menu::hazirlamaYerleri(), deger(urun, "mutfak_yazici"));
                menu::secenekSirasi(menu::kdvOranlari(), deger(urun, "kdv_orani"));
                const menu::UrunGirdisi g = menu::baslangic(&urun);
                menu::fiyat(g);
                if (menu::eksik(g) == menu::Eksik::Yok) {
                    // The add body gets the category's raw id, null if absent.
                    menu::urunEkleGovdesi(deger(*k, "id"), g);
                    menu::urunDuzenleGovdesi(urun, g);
                }
            }
    }
}

void personelKurallari(const Json& c) {
    for (const Json& p : json::dizi(c, "personel")) {
        personel::sahipMi(p);
        personel::aktifMi(p);
        personel::basHarf(p);
        personel::altYazi(p);
        personel::YetkiSecimi secim(p);
        for (const personel::Yetki& y : personel::katalog(c)) {
            // Flips every catalogue permission once: a held one is cleared, any other is granted.
            secim.isaretle(y.anahtar, !secim.var(y.anahtar));
            kisalt::satir(y.etiket);
        }
        // Every role is picked in turn before the body is built.
        for (const QString& r : personel::roller(c)) secim.rolSec(r);
        secim.govde();
    }
}

void masaKurallari(const Json& c) {
    for (const Json& b : json::dizi(c, "bolgeler")) {
        // A fixed table name goes into each area's add body.
        masa::masaEkleGovdesi(b, QStringLiteral("Masa 9"));
        masa::silGovdesi(b);
        for (const Json& m : json::dizi(b, "masalar")) {
            masa::doluMu(m);
            masa::cipRengi(m);
            masa::silGovdesi(m);
        }
    }
    // The area add body takes the answer's "ad" as the name.
    masa::bolgeEkleGovdesi(json::metinBicimi(c, "ad"));
}

void raporKurallari(const Json& c) {
    rapor::gosterilir(c);
    rapor::kartlar(c);
    rapor::odemeTipleri(c);
    rapor::enCokSatan(c);
    // The turnover reaches metinSayisi raw, null when absent.
    rapor::metinSayisi(deger(c, "ciro"));
    const Json& r = json::nesne(c, "rapor");
    zrapor::bolumler(r);
    zrapor::kdvSatirlari(r);
    zrapor::basariMetni(c);
    json::hata(c);
}

void stokVeRecete(const Json& c) {
    const Json& hammaddeler = json::dizi(c, "hammaddeler");
    // The count of low ingredients goes into the band text.
    stok::bantMetni(stok::dusukSayisi(hammaddeler));
    for (const Json& h : hammaddeler) {
        stok::altYazi(h);
        stok::mevcutMetni(h);
        stok::sira(stok::birimler(), deger(h, "birim"));
        const stok::HammaddeGirdisi g = stok::baslangic(&h);
        stok::hammaddeGovdesi(&h, g);
        // One movement body per movement type, each with the answer's "miktar" text.
        for (const stok::Secenek& tip : stok::hareketTipleri())
            stok::hareketGovdesi(h, QString::fromLatin1(tip.anahtar), json::metinBicimi(c, "miktar"));
        recete::hammaddeSecenegi(h);
        // A fixed 7 as the first argument and the ingredient's raw id.
        recete::kalemGovdesi(7, deger(h, "id"), json::metinBicimi(c, "miktar"));
    }
    stok::topluSonucMetni(c);
    stok::sayi(json::metinBicimi(c, "miktar"));
    for (const Json& k : json::dizi(c, "recete")) recete::kalemAltYazisi(k);
    recete::panelVar(c);
    recete::panel(c);
    recete::karMetni(c);
}

void ayarlar(const Json& c) {
    // The loyalty record is built from the fields read off "ayar".
    sadakat::kayit(sadakat::alanlar(json::nesne(c, "ayar")));
    const menuayar::Ayar a = menuayar::oku(c);
    menuayar::kaydetGovdesi(a);
    menuayar::renkler(a.tema);
    // Colours for the saved theme and for every listed theme's key.
    for (const menuayar::Tema& t : menuayar::temalar(c)) menuayar::renkler(t.anahtar);
    for (const Json& u : json::dizi(c, "urunler")) {
        magaza::altYazi(u);
        magaza::resimYolu(u);
        const magaza::Girdi g = magaza::baslangic(&u);
        magaza::fiyat(g);
        // The store body is built only when the input lacks nothing.
        if (magaza::eksik(g) == magaza::Eksik::Yok) magaza::govde(g, &u);
    }
    // Without "kullanici" the hub's tile rule gets null.
    const Json* k = json::yok(c, "kullanici") ? nullptr : &json::nesne(c, "kullanici");
    yonetim::gorunenler(k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const std::optional<Json> c = fuzz::cevap(veri, boyut);
    if (!c) return 0;
    // Each group runs in its own kayit, so a refused record ends only that group and the later
    // ones still run on the same answer.
    kayit([&] { menuKurallari(*c); });
    kayit([&] { personelKurallari(*c); });
    kayit([&] { masaKurallari(*c); });
    kayit([&] { raporKurallari(*c); });
    kayit([&] { stokVeRecete(*c); });
    kayit([&] { ayarlar(*c); });
    return 0;
}
