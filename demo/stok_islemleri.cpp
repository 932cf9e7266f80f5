// Raw materials, stock movements, the bulk import of raw materials, and product recipes with their cost
// and profit.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/stok.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"
#include "demo/zaman.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace demo {

namespace {

// Upper bound on a material name's length. It is passed to Girdi::metin for forms and compared
// with the name's size in satirOku for import rows.
constexpr size_t kStokAdUzunlugu = 100;
// These ceilings are in whole units and lira. binde(kEnCokMiktar) is 1,000,000,000 thousandths,
// the cap on the stock a purchase may leave; a recipe line is allowed a tenth of it.
constexpr double kEnCokMiktar = 1'000'000.0;  // units of a material, in one figure
constexpr double kEnCokMaliyet = 100'000.0;   // lira per unit
// Most rows one bulk import may carry, passed to Girdi::dizi.
constexpr size_t kStokEnCokSatir = 5000;
constexpr int64_t kBinde = 1000;
constexpr int64_t kOnbinde = 10000;

constexpr std::string_view kBirimler[] = {"adet", "gram", "kg", "ml", "lt"};

bool birimBilinir(std::string_view birim) {
    return std::find(std::begin(kBirimler), std::end(kBirimler), birim) != std::end(kBirimler);
}

// Converts to thousandths with llround, so 2.5 becomes 2500 and 0.0004 becomes 0. hareket and
// receteEkle then refuse such a zero for anything but a count.
int64_t binde(double miktar) {
    return std::llround(miktar * kBinde);
}

// Converts lira to ten-thousandths the same way: 0.45 lira per gram becomes 4500.
int64_t onbinde(double lira) {
    return std::llround(lira * kOnbinde);
}

// Back from thousandths to a plain JSON number: 2500 becomes 2.5.
Json miktarDegeri(int64_t binde) {
    return yonetim::sayiDegeri(static_cast<double>(binde) / kBinde);
}

// What a quantity of a material costs, in kurus, rounded once.
int64_t maliyetKurus(__int128 bindeCarpiOnbinde) {
    // A thousandths quantity times a ten-thousandths cost is in 1/10,000,000 lira, so dividing by
    // 100,000 gives kurus, and adding half first rounds to nearest. Example: 2500 (2.5 kg) times
    // 450000 (45 lira) is 1,125,000,000, which gives 11250 kurus. __int128 leaves room for such
    // products and their sums.
    constexpr __int128 bolen = kBinde * kOnbinde / 100;
    return static_cast<int64_t>((bindeCarpiOnbinde + bolen / 2) / bolen);
}

// A row of hammaddeler in its stored units: stok and minStok in thousandths, maliyet in
// ten-thousandths of a lira per unit.
struct Hammadde {
    int64_t id = 0;
    std::string ad;
    std::string birim;
    int64_t stok = 0;
    int64_t minStok = 0;
    int64_t maliyet = 0;
};

std::optional<Hammadde> hammaddeOku(Veritabani& db, int64_t id) {
    // Columns are read in the order of Hammadde's fields, which the brace initialisation below
    // relies on.
    auto s = db.sorgu("SELECT id, ad, birim, stok, min_stok, birim_maliyet FROM hammaddeler WHERE id = ?", id);
    if (!s.satir()) return std::nullopt;
    return Hammadde{s.tamsayi(0), s.metin(1), s.metin(2), s.tamsayi(3), s.tamsayi(4), s.tamsayi(5)};
}

Hammadde hammaddeGerekli(Veritabani& db, int64_t id) {
    auto h = hammaddeOku(db, id);
    // The edit, delete, movement and recipe actions go through this check, so a missing id becomes
    // a 404 refusal before anything is written.
    if (!h) throw Red("Hammadde bulunamadi", 404);
    return *h;
}

// Records a movement and sets the stock it leaves.
void hareketYaz(Veritabani& db, const Hammadde& h, std::string_view tip, int64_t miktar, int64_t sonraki, int64_t tutar,
                std::optional<int64_t> kalemId, int64_t kullaniciId) {
    // h.stok must be the stock before this movement, since it is recorded as onceki next to
    // sonraki. The name is copied so the history stays readable after the material is deleted.
    db.degistir("UPDATE hammaddeler SET stok = ? WHERE id = ?", sonraki, h.id);
    db.degistir(
        "INSERT INTO stok_hareketleri (hammadde_id, hammadde, tip, miktar, onceki, sonraki, tutar, kalem_id,"
        " kullanici_id, zaman) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        h.id, h.ad, tip, miktar, h.stok, sonraki, tutar, kalemId, kullaniciId, zaman::simdi());
}

Json hammaddeKaydi(const Hammadde& h) {
    Json j = Json::object();
    j["id"] = h.id;
    j["ad"] = h.ad;
    j["birim"] = h.birim;
    j["stok"] = miktarDegeri(h.stok);
    j["min_stok"] = miktarDegeri(h.minStok);
    j["birim_maliyet"] = yonetim::sayiDegeri(static_cast<double>(h.maliyet) / kOnbinde);
    // At or below the minimum counts as low, so a stock of 0 with a minimum of 0 is flagged too.
    j["dusuk"] = h.stok <= h.minStok;
    return j;
}

Json hammaddeListesi(Veritabani& db, bool yalnizDusuk) {
    Json liste = Json::array();
    // ?1 = 0 lets one statement serve both lists: false binds 0 and every row passes, while true
    // binds 1 and only low rows remain. id breaks ties between names that are equal apart from
    // case.
    auto s = db.sorgu(
        "SELECT id, ad, birim, stok, min_stok, birim_maliyet FROM hammaddeler WHERE ?1 = 0 OR stok <= min_stok ORDER"
        " BY lower(ad), id",
        yalnizDusuk);
    while (s.satir()) {
        liste.push_back(
            hammaddeKaydi({s.tamsayi(0), s.metin(1), s.metin(2), s.tamsayi(3), s.tamsayi(4), s.tamsayi(5)}));
    }
    return liste;
}

std::string adGerekli(const Girdi& g) {
    std::string ad = g.metin("ad", kStokAdUzunlugu);
    // An empty name is refused as invalid input for the ad field.
    if (ad.empty()) Girdi::gecersiz("ad");
    return ad;
}

std::string birimGerekli(const Girdi& g) {
    const std::string birim = g.metin("birim", 10);
    // The unit must match one of kBirimler exactly. Unlike import rows, no case folding happens
    // here.
    if (!birimBilinir(birim)) throw Red("Gecersiz birim (adet, gram, kg, ml, lt)");
    return birim;
}

bool ayniAdVar(Veritabani& db, const std::string& ad, int64_t haric = 0) {
    // haric lets an edit ignore the material's own row; with the default 0, every row with the
    // name counts.
    return db.tamsayi("SELECT id FROM hammaddeler WHERE ad = ? AND id <> ?", ad, haric).has_value();
}

// A new material; its starting stock is recorded as a count, not a purchase (it is not an expense).
int64_t hammaddeEkle(Veritabani& db, Hammadde h, int64_t stok, int64_t kullaniciId) {
    // The row starts at stock 0, and h.stok is still 0 from the caller. A non-zero opening stock
    // is therefore written by hareketYaz as a costless count from 0 to stok, which alimlar
    // ignores. h.id must be read right after the insert.
    db.degistir("INSERT INTO hammaddeler (ad, birim, stok, min_stok, birim_maliyet) VALUES (?, ?, 0, ?, ?)", h.ad,
                h.birim, h.minStok, h.maliyet);
    h.id = db.sonEklenen();
    if (stok > 0) hareketYaz(db, h, "sayim", stok, stok, 0, std::nullopt, kullaniciId);
    return h.id;
}

Json ekle(Baglam& b) {
    const Girdi g(b.govde);
    Hammadde h;
    h.ad = adGerekli(g);
    h.birim = birimGerekli(g);
    // Missing optional figures default to 0, and the ranges cap them before conversion.
    h.minStok = binde(g.sayi("min_stok", 0.0, kEnCokMiktar, 0.0));
    h.maliyet = onbinde(g.sayi("birim_maliyet", 0.0, kEnCokMaliyet, 0.0));
    const int64_t stok = binde(g.sayi("stok", 0.0, kEnCokMiktar, 0.0));
    // The duplicate check comes after all input is validated, so malformed input is reported
    // before a name clash (409).
    if (ayniAdVar(b.db, h.ad)) throw Red("Bu adla bir hammadde zaten var", 409);
    Json cevap = tamam();
    cevap["id"] = hammaddeEkle(b.db, h, stok, b.kullanici.id);
    return cevap;
}

Json duzenle(Baglam& b) {
    const Girdi g(b.govde);
    Hammadde h = hammaddeGerekli(b.db, g.kimlik("id"));
    // A key left out keeps its value; the stock changes only through movements.
    if (!g.yok("ad")) h.ad = adGerekli(g);
    if (!g.yok("birim")) h.birim = birimGerekli(g);
    if (!g.yok("min_stok")) h.minStok = binde(g.sayi("min_stok", 0.0, kEnCokMiktar));
    if (!g.yok("birim_maliyet")) h.maliyet = onbinde(g.sayi("birim_maliyet", 0.0, kEnCokMaliyet));
    // The material's own id is excluded, so saving an unchanged name is not a clash.
    if (ayniAdVar(b.db, h.ad, h.id)) throw Red("Bu adla bir hammadde zaten var", 409);
    b.db.degistir("UPDATE hammaddeler SET ad = ?, birim = ?, min_stok = ?, birim_maliyet = ? WHERE id = ?", h.ad,
                  h.birim, h.minStok, h.maliyet, h.id);
    return tamam();
}

Json sil(Baglam& b) {
    const Hammadde h = hammaddeGerekli(b.db, Girdi(b.govde).kimlik("id"));
    // A material still used in a recipe is refused with 409, so no recipe line is left pointing at
    // a deleted material.
    if (b.db.tamsayi("SELECT id FROM receteler WHERE hammadde_id = ? LIMIT 1", h.id)) {
        throw Red("Hammadde bir urun recetesinde kullaniliyor, once receteden cikarin", 409);
    }
    // Its movements stay in the books (a purchase is still an expense), under its name.
    b.db.degistir("DELETE FROM hammaddeler WHERE id = ?", h.id);
    return tamam();
}

Json hareket(Baglam& b) {
    const Girdi g(b.govde);
    const Hammadde h = hammaddeGerekli(b.db, g.kimlik("hammadde_id"));
    const std::string tip = g.secim("tip", {"giris", "cikis", "fire", "sayim"});
    // The same ceiling applies to every kind of movement; a value that rounds below one thousandth
    // becomes 0.
    const int64_t miktar = binde(g.sayi("miktar", 0.0, kEnCokMiktar));
    // A count of 0 says the material ran out; every other movement moves something.
    if (miktar <= 0 && tip != "sayim") throw Red("Miktar sifirdan buyuk olmali");
    int64_t sonraki = h.stok;
    int64_t tutar = 0;
    if (tip == "giris") {
        sonraki = h.stok + miktar;
        // The ceiling holds for the stock a purchase leaves, not only for one purchase.
        if (sonraki > binde(kEnCokMiktar)) {
            throw Red("Stok en fazla " + miktarDegeri(binde(kEnCokMiktar)).dump() + " " + h.birim + " olabilir", 409);
        }
        // A purchase is costed at the material's current unit cost: 2000 (2 kg) at 450000 (45
        // lira) gives 900,000,000 / 100,000 = 9000 kurus, which alimlar later sums.
        tutar = maliyetKurus(static_cast<__int128>(miktar) * h.maliyet);
    } else if (tip == "sayim") {
        // A count replaces the stock outright and carries no cost; miktar records the counted
        // figure.
        sonraki = miktar;
    } else {
        // More than is there is a typing error or a count that is due: refused rather than guessed.
        if (miktar > h.stok) {
            throw Red("Stok yetersiz (mevcut: " + miktarDegeri(h.stok).dump() + " " + h.birim + ")", 409);
        }
        // cikis and fire both land here and only lower the stock.
        sonraki = h.stok - miktar;
    }
    hareketYaz(b.db, h, tip, miktar, sonraki, tutar, std::nullopt, b.kullanici.id);
    Json cevap = tamam();
    cevap["stok"] = miktarDegeri(sonraki);
    return cevap;
}

// One import row: name, unit, stock, minimum, unit cost (texts); or why it is skipped.
std::variant<std::pair<Hammadde, int64_t>, std::string> satirOku(const Json& satir) {
    // Rows with fewer than two cells lack a name or a unit. The three numeric cells default to 0
    // when absent, and cells past the fifth are ignored.
    if (satir.size() < 2) return std::string("eksik alan");
    std::string alan[5] = {"", "", "0", "0", "0"};
    for (size_t i = 0; i < 5 && i < satir.size(); ++i) {
        const auto metin = yonetim::hucreMetni(satir[i], 200);
        if (!metin) return std::string("okunamayan alan");
        alan[i] = *metin;
    }
    Hammadde h;
    h.ad = alan[0];
    if (h.ad.empty()) return std::string("ad bos");
    if (h.ad.size() > kStokAdUzunlugu) return std::string("ad cok uzun");
    h.birim = alan[1];
    // The unit is lower-cased byte by byte, so KG or Kg matches kBirimler.
    std::transform(h.birim.begin(), h.birim.end(), h.birim.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!birimBilinir(h.birim)) return std::string("bilinmeyen birim");
    const auto stok = yonetim::hucreSayisi(alan[2]);
    const auto minStok = yonetim::hucreSayisi(alan[3]);
    const auto maliyet = yonetim::hucreSayisi(alan[4]);
    // A failed parse, or a number above its ceiling, skips the whole row.
    if (!stok || !minStok || !maliyet || *stok > kEnCokMiktar || *minStok > kEnCokMiktar || *maliyet > kEnCokMaliyet) {
        return std::string("gecersiz sayi");
    }
    h.minStok = binde(*minStok);
    h.maliyet = onbinde(*maliyet);
    // h.stok stays 0; the opening stock travels beside it so hammaddeEkle can record it as a
    // count.
    return std::pair{h, binde(*stok)};
}

Json topluYukle(Baglam& b) {
    // Every row is checked to be an array before anything is written, so a malformed body changes
    // nothing.
    const Json& satirlar = Girdi(b.govde).dizi("satirlar", kStokEnCokSatir);
    for (const Json& satir : satirlar) {
        if (!satir.is_array()) Girdi::gecersiz("satirlar");
    }
    yonetim::TopluAktarim aktarim(b);
    // sira counts from 1 and names the row in skip reports.
    int64_t sira = 0;
    for (const Json& satir : satirlar) {
        ++sira;
        const auto okunan = satirOku(satir);
        if (const auto* neden = std::get_if<std::string>(&okunan)) {
            aktarim.atlandi(sira, *neden);
        } else if (const auto& [h, stok] = std::get<0>(okunan); ayniAdVar(b.db, h.ad)) {
            // A material that exists already is left as it is (earlier rows of the same file included).
            aktarim.atlandi(sira, "ayni adli hammadde var");
        } else {
            // An accepted row takes the same path as a single addition, with its opening stock
            // recorded as a count movement.
            hammaddeEkle(b.db, h, stok, b.kullanici.id);
            aktarim.eklendi();
        }
        aktarim.satirBitti();
    }
    return aktarim.cevap();
}

struct StokUrunu {
    int64_t fiyat;  // kurus, VAT included
    // VAT percentage, such as 10.
    int64_t kdv;
};

StokUrunu urunGerekli(Veritabani& db, int64_t id) {
    // Deleted products are treated as not found.
    auto s = db.sorgu("SELECT fiyat, kdv_orani FROM urunler WHERE id = ? AND silindi = 0", id);
    if (!s.satir()) throw Red("Urun bulunamadi", 404);
    return StokUrunu{s.tamsayi(0), s.tamsayi(1)};
}

Json recete(Baglam& b) {
    const int64_t urunId = b.sorguKimlik("urun");
    const StokUrunu u = urunGerekli(b.db, urunId);
    Json satirlar = Json::array();
    __int128 toplam = 0;
    auto s = b.db.sorgu(
        "SELECT r.id, h.id, h.ad, r.miktar, h.birim, h.birim_maliyet FROM receteler r JOIN hammaddeler h ON h.id ="
        " r.hammadde_id WHERE r.urun_id = ? ORDER BY r.id",
        urunId);
    while (s.satir()) {
        // Each line cost stays unrounded in __int128 and is added to toplam, so the total is
        // rounded once. It can differ by a kurus from the sum of the rounded line costs.
        const __int128 maliyet = static_cast<__int128>(s.tamsayi(3)) * s.tamsayi(5);
        toplam += maliyet;
        Json r = Json::object();
        r["id"] = s.tamsayi(0);
        r["hammadde_id"] = s.tamsayi(1);
        r["ad"] = s.metin(2);
        r["miktar"] = miktarDegeri(s.tamsayi(3));
        r["birim"] = s.metin(4);
        r["maliyet"] = para::lira(maliyetKurus(maliyet));
        satirlar.push_back(std::move(r));
    }
    const int64_t toplamMaliyet = maliyetKurus(toplam);
    // The price without its VAT: what the restaurant keeps of a sale.
    const int64_t matrah = std::llround(static_cast<double>(u.fiyat) * 100.0 / static_cast<double>(100 + u.kdv));
    // Example: a recipe costing 9250 kurus against that base leaves 16205 kurus. A negative result
    // means the recipe costs more than the base.
    const int64_t kar = matrah - toplamMaliyet;
    Json cevap = tamam();
    cevap["recete"] = std::move(satirlar);
    cevap["toplam_maliyet"] = para::lira(toplamMaliyet);
    cevap["matrah"] = para::lira(matrah);
    cevap["kar"] = para::lira(kar);
    // Profit as a share of the price without VAT, to two decimals.
    cevap["kar_yuzde"] =
        matrah > 0 ? std::round(static_cast<double>(kar) * 10000.0 / static_cast<double>(matrah)) / 100.0 : 0.0;
    return cevap;
}

Json receteEkle(Baglam& b) {
    const Girdi g(b.govde);
    const int64_t urunId = g.kimlik("urun_id");
    const int64_t hammaddeId = g.kimlik("hammadde_id");
    // A recipe line is capped at a tenth of the stock ceiling: 100,000 units, or 100,000,000
    // thousandths.
    const int64_t miktar = binde(g.sayi("miktar", 0.0, kEnCokMiktar / 10));
    if (miktar <= 0) throw Red("Miktar sifirdan buyuk olmali");
    // Both must exist before the line is written; a deleted product is refused like a missing one.
    urunGerekli(b.db, urunId);
    hammaddeGerekli(b.db, hammaddeId);
    // The same material twice is one line with the two quantities together.
    const auto var = b.db.tamsayi("SELECT id FROM receteler WHERE urun_id = ? AND hammadde_id = ?", urunId, hammaddeId);
    if (var) {
        // Two additions together are held to the ceiling of one.
        const int64_t toplam = miktar + b.db.tamsayi("SELECT miktar FROM receteler WHERE id = ?", *var).value_or(0);
        if (toplam > binde(kEnCokMiktar / 10)) {
            throw Red("Recete miktari en fazla " + miktarDegeri(binde(kEnCokMiktar / 10)).dump() + " olabilir", 409);
        }
        b.db.degistir("UPDATE receteler SET miktar = ? WHERE id = ?", toplam, *var);
    } else {
        b.db.degistir("INSERT INTO receteler (urun_id, hammadde_id, miktar) VALUES (?, ?, ?)", urunId, hammaddeId,
                      miktar);
    }
    Json cevap = tamam();
    // sonEklenen is only called when a new line was inserted, so it is that insert's id.
    cevap["id"] = var ? *var : b.db.sonEklenen();
    return cevap;
}

Json receteSil(Baglam& b) {
    const int64_t id = Girdi(b.govde).kimlik("id");
    // degistir answers the number of rows changed; 0 means no line had this id.
    if (b.db.degistir("DELETE FROM receteler WHERE id = ?", id) == 0) throw Red("Recete satiri bulunamadi", 404);
    return tamam();
}

}  // namespace

namespace stok {

void receteyiDus(Veritabani& db, int64_t kalemId, int64_t urunId, int64_t adet, int64_t kullaniciId) {
    std::vector<std::pair<int64_t, int64_t>> recete;
    {
        // The recipe is copied out and the statement ends at the closing brace, before any update.
        // No read is left stepping while hareketYaz writes.
        auto s = db.sorgu("SELECT hammadde_id, miktar FROM receteler WHERE urun_id = ? ORDER BY id", urunId);
        while (s.satir()) recete.emplace_back(s.tamsayi(0), s.tamsayi(1));
    }
    for (const auto& [hammaddeId, miktar] : recete) {
        // Each material is read afresh, so h->stok is its current stock and is recorded as onceki.
        // A material no longer present is skipped.
        const auto h = hammaddeOku(db, hammaddeId);
        if (!h) continue;
        // Example: 200000 thousandths per portion times 3 portions is 600000. With 500000 in
        // stock, 500000 is taken, the stock drops to 0 and the shortfall is dropped. A movement is
        // written even when nothing is taken.
        const int64_t alinan = std::min(h->stok, miktar * adet);
        // A sale carries no cost and the order line's id, so it is not counted by alimlar and can
        // be traced to its order.
        hareketYaz(db, *h, "satis", alinan, h->stok - alinan, 0, kalemId, kullaniciId);
    }
}

int64_t alimlar(Veritabani& db, int64_t bas, int64_t bit) {
    // bas is included and bit excluded, so adjacent periods never count a movement twice. COALESCE
    // turns an empty period into 0.
    return db
        .tamsayi(
            "SELECT COALESCE(SUM(tutar), 0) FROM stok_hareketleri WHERE tip = 'giris' AND zaman >= ? AND zaman < ?",
            bas, bit)
        .value_or(0);
}

}  // namespace stok

namespace islem {

Json yonetimStokOku(Baglam& b) {
    // Reading stock also requires the menu editing permission.
    b.yetkiGerekli(yetki::menuDuzenle);
    const std::string islem = yonetim::islemAdi(b);
    // recete, liste and dusuk are the read actions; anything else goes to bilinmeyenIslem.
    if (islem == "recete") return recete(b);
    if (islem != "liste" && islem != "dusuk") yonetim::bilinmeyenIslem();
    Json cevap = tamam();
    cevap["hammaddeler"] = hammaddeListesi(b.db, islem == "dusuk");
    return cevap;
}

Json yonetimStok(Baglam& b) {
    // Each write action is picked by name after the same permission check.
    b.yetkiGerekli(yetki::menuDuzenle);
    const std::string islem = yonetim::islemAdi(b);
    if (islem == "hammadde_ekle") return ekle(b);
    if (islem == "hammadde_duzenle") return duzenle(b);
    if (islem == "hammadde_sil") return sil(b);
    if (islem == "hareket") return hareket(b);
    if (islem == "toplu_yukle") return topluYukle(b);
    if (islem == "recete_ekle") return receteEkle(b);
    if (islem == "recete_sil") return receteSil(b);
    yonetim::bilinmeyenIslem();
}

}  // namespace islem
}  // namespace demo
