// An answer of the service, as bytes, through the client's decoding and into every rule the
// floor, the bill panel, order entry, the kitchen display, the calls and the settlement dialogs
// read it with. A rule may refuse a record (KayitHatasi, as the screens expect); anything else
// that escapes, any sanitizer report or a failed check is a finding.
#include "front/cagri_kurallari.h"
#include "front/kat_plani.h"
#include "front/mutfak_kurallari.h"
#include "front/siparis_kurallari.h"
#include "fuzz/ortak.h"
#include "kit/kisaltma.h"
#include "service/bicim.h"
#include "service/kayitlar.h"
#include "service/okc.h"
#include "service/yetki.h"
#include "settlement/bolme.h"
#include "settlement/odeme_hesabi.h"

namespace {

// Runs one rule and swallows only KayitHatasi; any other exception still reaches the fuzzer as a
// finding. Calls not wrapped in it may not refuse a record: their KayitHatasi escapes too.
template <typename F>
void kayit(F f) {
    try {
        f();
    } catch (const KayitHatasi&) {
    }
}

// Keeps the "id" of each element for which json::tamsayi gives a value; others are skipped, so the
// result can be shorter than the list, or empty.
std::vector<qint64> idler(const Json& liste) {
    std::vector<qint64> sonuc;
    for (const Json& e : liste)
        if (auto id = json::tamsayi(e, "id")) sonuc.push_back(*id);
    return sonuc;
}

// Takes every area the floor groups the tables into, and each table in it, through the floor's
// colour, tile and description rules; the only check is that an area name shortened to a line fits
// the line limit.
void katKurallari(const Json& c) {
    const Json& masalar = json::dizi(c, "masalar");
    for (const kat::Bolge& b : kat::bolgeler(masalar)) {
        fuzz::dogrula(kisalt::satir(b.ad).size() <= kisalt::satirKarakteri);
        for (const Json* m : b.masalar) {
            kat::masaRenk(*m);
            kat::karoAltYazi(*m);
            kat::karoAciklamasi(*m, true);
            kisalt::satir(json::metinBicimi(*m, "ad"));
            // Only the id may refuse the table, so only it is wrapped.
            kayit([&] { json::id(*m); });
        }
    }
}

void adisyonKurallari(const Json& c) {
    const Json& kalemler = json::dizi(c, "kalemler");
    json::sayi(c, "toplam", 0.0);
    for (const Json& k : kalemler) {
        kayit::odendiMi(k);
        kayit::tutar(k);
        kayit::kdvOrani(k);
        kayit::dolu(k, "ekstralar");
        // The bill line, shortened to a paragraph, must fit the paragraph limit.
        fuzz::dogrula(kisalt::paragraf(kayit::satirMetni(k)).size() <= kisalt::paragrafKarakteri);
        kisalt::satir(kayit::kisaMetin(k));
    }
    // The unpaid items feed both the split and the settlement rules.
    const Json odenmemisler = kayit::odenmemisler(kalemler);
    std::vector<qint64> hepsi = idler(odenmemisler);
    // The first half of the unpaid ids, rounded down (2 of 5), stands as the complimentary items.
    std::vector<qint64> yarisi(hepsi.begin(), hepsi.begin() + static_cast<std::ptrdiff_t>(hepsi.size() / 2));
    bolme::seciliToplam(kalemler, hepsi);
    bolme::odenmemisVar(kalemler);
    // The person count is taken modulo 1000 so a huge "kisi" fits an int (2500 gives 500); an
    // absent one means 2.
    bolme::pay(json::sayi(c, "toplam", 0.0), static_cast<int>(json::tamsayi(c, "kisi").value_or(2) % 1000));

    const Json& ayar = json::nesne(c, "ayar");
    const Json& musteri = json::nesne(c, "musteri");
    // Settlement runs once per discount type with the same discount text, points and settings, so
    // each type's path sees the same input.
    for (const char* tip : {"yok", "yuzde", "tutar"}) {
        odeme::Girdi g;
        g.odenmemisler = &odenmemisler;
        g.ikramlar = yarisi;
        g.iskontoTip = QString::fromLatin1(tip);
        g.iskontoMetni = json::metinBicimi(c, "deger");
        g.kullanPuan = json::tamsayi(musteri, "puan").value_or(0);
        // A missing "ayar" gives null settings instead of the object json::nesne returns for it.
        g.musteriAyar = json::yok(c, "ayar") ? nullptr : &ayar;
        const odeme::Ozet o = odeme::hesapla(g);
        // Every VAT rate and amount of the summary is labelled and formatted.
        for (const auto& [oran, tutar] : o.kdv) {
            odeme::kdvEtiketi(oran);
            bicim::tl(tutar);
        }
        bicim::tl(o.net);
        bicim::tl(o.iskonto);
    }
    odeme::musteriAdi(musteri);
    odeme::puanMetni(musteri, ayar);
    odeme::fisKalemleri(odenmemisler, yarisi);
    odeme::sayiOku(json::metinBicimi(c, "net"));
    json::sayi(c, "ara_toplam", 0.0);
    json::dogruMu(c, "kapandi");
    bicim::tl(json::sayi(c, "kalan", 0.0));
}

void mutfakKurallari(const Json& c) {
    for (const Json& k : json::dizi(c, "kalemler")) {
        const mutfak::Kart kart = mutfak::kart(k);
        mutfak::gecikti(k);
        kisalt::satir(kart.baslik);
        kisalt::paragraf(kart.ana);
    }
}

void siparisKurallari(const Json& c) {
    const Json& urun = json::nesne(c, "urun");
    const Json& varyasyonlar = json::dizi(c, "varyasyonlar");
    const Json& ekstralar = json::dizi(c, "ekstralar");
    const std::vector<qint64> v = idler(varyasyonlar), e = idler(ekstralar);
    // The last variation id stands as the selected one; with no variations none is selected.
    const std::optional<qint64> secilen = v.empty() ? std::nullopt : std::optional<qint64>(v.back());
    siparis::secenekFiyati(urun, varyasyonlar, ekstralar, secilen, e);
    for (const Json& x : varyasyonlar) siparis::farkEtiketi(x);
    for (const Json& x : ekstralar) siparis::ekstraEtiketi(x);
    siparis::SepetSatiri s;
    // A refused product id leaves urunId as default and the line is still built.
    kayit([&] { s.urunId = json::id(urun); });
    s.ad = json::metinBicimi(urun, "ad");
    s.fiyat = siparis::secenekFiyati(urun, varyasyonlar, ekstralar, secilen, e);
    s.varyasyonAd = siparis::varyasyonAdi(varyasyonlar, secilen);
    s.varyasyonId = secilen.value_or(0);
    s.ekstraAd = siparis::ekstraMetni(ekstralar, e);
    s.ekstraIds = e;
    // Two equal lines, so the basket rules total and list more than one line.
    const std::vector<siparis::SepetSatiri> sepet{s, s};
    siparis::sepetTutar(sepet);
    siparis::siparisKalemleri(sepet);
    siparis::mutfakKalemleri(sepet);
    for (const Json& k : json::dizi(c, "kategoriler"))
        for (const Json& u : json::dizi(k, "urunler")) {
            kisalt::satir(json::metinBicimi(u, "ad"));
            bicim::tl(json::sayi(u, "fiyat", 0.0));
        }
}

void cagriVeSurum(const Json& c) {
    const Json& cagrilar = json::dizi(c, "cagrilar");
    for (const Json& x : cagrilar) {
        cagri::hesapMi(x);
        cagri::baslik(x);
        cagri::altYazi(x);
        cagri::ikon(x);
    }
    // The badge gets the number of calls.
    cagri::rozet(cagrilar.size());
    guncelleme::zorunluMu(c);
    // The download address is built on a fixed base address.
    guncelleme::indirmeAdresi(c, QStringLiteral("https://servis.example"));
    json::sayi(c, "surum_kodu");
}

void oturum(const Json& c) {
    // Without "kullanici" the session rules get null and take their no-user path.
    const Json* k = json::yok(c, "kullanici") ? nullptr : &json::nesne(c, "kullanici");
    yetki::rol(k);
    yetki::yetkiler(k);
    yetki::var(k, QStringLiteral("odeme_al"));
    const Json* a = okc::ayarlar(k);
    okc::aktif(a);
    okc::fisModu(a);
    // Each payment type goes through the fiscal receipt rules with the answer's "net".
    for (const char* tip : {"nakit", "kart", "yemek_karti", "diger"}) {
        okc::maliFisGerekir(a, QString::fromLatin1(tip));
        okc::satir(a, QString::fromLatin1(tip), json::sayi(c, "net", 0.0));
    }
    // What the session store keeps and reads back.
    if (k) fuzz::dogrula(json::cozumle(k->dump()) == *k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    // An input the client would fail ends here; every rule group then reads the same decoded
    // answer.
    const std::optional<Json> c = fuzz::cevap(veri, boyut);
    if (!c) return 0;
    json::metinBicimi(*c, "hata");
    kisalt::paragraf(json::metinBicimi(*c, "hata"));
    katKurallari(*c);
    adisyonKurallari(*c);
    mutfakKurallari(*c);
    siparisKurallari(*c);
    cagriVeSurum(*c);
    oturum(*c);
    return 0;
}
