// Menu management: categories in two levels, products, and the bulk product import.
#include "demo/girdi.h"
#include "demo/islemler.h"
#include "demo/para.h"
#include "demo/red.h"
#include "demo/resimler.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

namespace demo::islem {

namespace {

constexpr size_t kMenuAdUzunlugu = 100;
constexpr size_t kMenuAciklamaUzunlugu = 500;
// The highest price accepted, in lira, from the dialog and from import rows, before conversion to
// kurus.
constexpr double kMenuEnCokFiyat = 1'000'000.0;  // lira
// The most rows one bulk import may send.
constexpr size_t kMenuEnCokSatir = 5000;

// Preparation places an import row may name; urunAlanlari passes the same three to Girdi::secim,
// so the two lists must change together.
constexpr std::string_view kYerler[] = {"mutfak", "bar", "yok"};
// The only VAT rates a product may carry.
constexpr int64_t kKdvOranlari[] = {1, 10, 20};

bool yerBilinir(std::string_view yer) {
    return std::find(std::begin(kYerler), std::end(kYerler), yer) != std::end(kYerler);
}

// Accepts a number only when it equals an allowed rate exactly: 10.0 gives 10, while 10.5 or 0
// gives nothing.
std::optional<int64_t> kdvOrani(double oran) {
    for (const int64_t o : kKdvOranlari) {
        if (oran == static_cast<double>(o)) return o;
    }
    return std::nullopt;
}

std::string adGerekli(const Girdi& g, std::string_view anahtar) {
    std::string ad = g.metin(anahtar, kMenuAdUzunlugu);
    if (ad.empty()) Girdi::gecersiz(anahtar);
    return ad;
}

// The fields of a product as the product dialog sends them.
struct UrunAlanlari {
    std::string ad;  // empty: must be sent
    std::string aciklama;
    int64_t fiyat = -1;  // kurus; below 0: must be sent
    std::string yer = "mutfak";
    int64_t kdv = 10;
    int64_t aktif = 1;
};

// A key left out keeps the value given (the stored one when editing, the defaults when adding).
UrunAlanlari urunAlanlari(const Girdi& g, UrunAlanlari u) {
    // The name is read when sent or when none is held yet: adding always needs one, editing keeps
    // the stored name when the key is absent.
    if (!g.yok("ad") || u.ad.empty()) u.ad = adGerekli(g, "ad");
    u.aciklama = g.metin("aciklama", kMenuAciklamaUzunlugu, u.aciklama);
    // The same rule for the price, where -1 marks none held: editing a 2500 kurus product without
    // "fiyat" keeps 2500, while adding always reads it through g.sayi without a default.
    if (!g.yok("fiyat") || u.fiyat < 0) u.fiyat = para::kurus(g.sayi("fiyat", 0.0, kMenuEnCokFiyat));
    if (!g.yok("mutfak_yazici")) u.yer = g.secim("mutfak_yazici", {"mutfak", "bar", "yok"});
    // The rate is read as a number from 0 to 100, then must be exactly 1, 10 or 20. aktif is not
    // read here; urunDuzenle reads it itself.
    if (!g.yok("kdv_orani")) {
        const auto kdv = kdvOrani(g.sayi("kdv_orani", 0.0, 100.0));
        if (!kdv) throw Red("Gecersiz KDV orani (1, 10 veya 20)");
        u.kdv = *kdv;
    }
    return u;
}

// A product still on the menu (deleted ones are kept only for the bill lines that name them).
int64_t urunGerekli(Veritabani& db, int64_t id) {
    // Returns the product's category id; an unknown or deleted product answers 404.
    const auto kategori = db.tamsayi("SELECT kategori_id FROM urunler WHERE id = ? AND silindi = 0", id);
    if (!kategori) throw Red("Urun bulunamadi", 404);
    return *kategori;
}

bool ayniAdliUrunVar(Veritabani& db, int64_t kategori, const std::string& ad, int64_t haric = 0) {
    // Only products still on the menu count, so a deleted product's name may be reused; haric is
    // the product being edited, so keeping its own name is no clash.
    return db
        .tamsayi("SELECT id FROM urunler WHERE kategori_id = ? AND ad = ? AND silindi = 0 AND id <> ?", kategori, ad,
                 haric)
        .has_value();
}

int64_t urunEkle(Veritabani& db, int64_t kategori, const UrunAlanlari& u) {
    // The plain ? placeholders number 1 to 6 in order and ?1 is the category again, so sira counts
    // within that category: products at 1 to 3 give the new one 4.
    db.degistir(
        "INSERT INTO urunler (kategori_id, ad, aciklama, fiyat, kdv_orani, mutfak_yazici, sira) VALUES (?, ?, ?, ?, ?,"
        " ?, (SELECT COALESCE(MAX(sira), 0) + 1 FROM urunler WHERE kategori_id = ?1))",
        kategori, u.ad, u.aciklama, u.fiyat, u.kdv, u.yer);
    return db.sonEklenen();
}

Json kategoriListesi(Veritabani& db) {
    // Products grouped by category id, each group in sira, then id, order; deleted products are
    // left out.
    std::map<int64_t, Json> urunler;
    {
        auto s = db.sorgu(
            "SELECT kategori_id, id, ad, aciklama, fiyat, kdv_orani, mutfak_yazici, aktif, resim FROM urunler"
            " WHERE silindi = 0 ORDER BY sira, id");
        while (s.satir()) {
            Json u = Json::object();
            u["id"] = s.tamsayi(1);
            u["ad"] = s.metin(2);
            u["aciklama"] = s.metin(3);
            u["fiyat"] = para::lira(s.tamsayi(4));
            u["kdv_orani"] = s.tamsayi(5);
            u["mutfak_yazici"] = s.metin(6);
            u["aktif"] = s.tamsayi(7);
            u["resim"] = s.bos(8) ? Json(nullptr) : Json(s.metin(8));
            urunler[s.tamsayi(0)].push_back(std::move(u));
        }
    }
    Json kategoriler = Json::array();
    // Every main category followed by its sub-categories, as order entry shows them.
    auto s = db.sorgu(
        "SELECT k.id, k.ad, k.ust_kategori_id FROM kategoriler k LEFT JOIN kategoriler ust ON ust.id = "
        "k.ust_kategori_id"
        " ORDER BY COALESCE(ust.sira, k.sira), COALESCE(ust.id, k.id), k.ust_kategori_id IS NOT NULL, k.sira, k.id");
    while (s.satir()) {
        Json k = Json::object();
        k["id"] = s.tamsayi(0);
        k["ad"] = s.metin(1);
        k["ust_kategori_id"] = s.bos(2) ? Json(nullptr) : Json(s.tamsayi(2));
        auto it = urunler.find(s.tamsayi(0));
        k["urunler"] = it == urunler.end() ? Json::array() : std::move(it->second);
        kategoriler.push_back(std::move(k));
    }
    return kategoriler;
}

Json katEkle(Baglam& b) {
    const Girdi g(b.govde);
    const std::string ad = adGerekli(g, "ad");
    // 0, also the value when the key is absent, makes a main category; any other value must name
    // an existing main category.
    const int64_t ust = g.tamsayi("ust_kategori_id", 0, INT64_MAX, 0);
    std::optional<int64_t> ustId;
    if (ust != 0) {
        auto s = b.db.sorgu("SELECT ust_kategori_id FROM kategoriler WHERE id = ?", ust);
        if (!s.satir()) throw Red("Ust kategori bulunamadi", 404);
        // Two levels at most: a sub-category cannot hold another.
        if (!s.bos(0)) throw Red("Alt kategorinin altina kategori eklenemez", 409);
        ustId = ust;
    }
    // An empty ustId stands for a NULL parent, which IS NOT DISTINCT FROM matches with NULL, so
    // names are unique among main categories too; the insert counts sira the same way.
    if (b.db.tamsayi("SELECT id FROM kategoriler WHERE ad = ? AND ust_kategori_id IS NOT DISTINCT FROM ?", ad, ustId)) {
        throw Red("Bu adla bir kategori zaten var", 409);
    }
    b.db.degistir(
        "INSERT INTO kategoriler (ad, ust_kategori_id, sira) VALUES (?1, ?2, (SELECT COALESCE(MAX(sira), 0) + 1 FROM"
        " kategoriler WHERE ust_kategori_id IS NOT DISTINCT FROM ?2))",
        ad, ustId);
    Json cevap = tamam();
    cevap["id"] = b.db.sonEklenen();
    return cevap;
}

Json urunEkleIslemi(Baglam& b) {
    const Girdi g(b.govde);
    const int64_t kategori = g.kimlik("kategori_id");
    // Fields are checked before the category lookup, so a bad field is refused even for an unknown
    // category.
    const UrunAlanlari u = urunAlanlari(g, {});
    if (!b.db.tamsayi("SELECT id FROM kategoriler WHERE id = ?", kategori)) throw Red("Kategori bulunamadi", 404);
    if (ayniAdliUrunVar(b.db, kategori, u.ad)) throw Red("Bu kategoride ayni adli urun var", 409);
    Json cevap = tamam();
    cevap["id"] = urunEkle(b.db, kategori, u);
    return cevap;
}

Json urunDuzenle(Baglam& b) {
    const Girdi g(b.govde);
    const int64_t id = g.kimlik("id");
    const int64_t kategori = urunGerekli(b.db, id);
    UrunAlanlari kayitli;
    {
        auto s =
            b.db.sorgu("SELECT ad, aciklama, fiyat, mutfak_yazici, kdv_orani, aktif FROM urunler WHERE id = ?", id);
        // The row exists, as urunGerekli found it just before in the same transaction. The columns
        // follow the field order of UrunAlanlari, which the brace list fills in turn.
        s.satir();
        kayitli = {s.metin(0), s.metin(1), s.tamsayi(2), s.metin(3), s.tamsayi(4), s.tamsayi(5)};
    }
    UrunAlanlari u = urunAlanlari(g, kayitli);
    // aktif is 0 or 1 and keeps the stored value when absent.
    u.aktif = g.tamsayi("aktif", 0, 1, kayitli.aktif);
    if (ayniAdliUrunVar(b.db, kategori, u.ad, id)) throw Red("Bu kategoride ayni adli urun var", 409);
    // Bill lines keep the name and price they were ordered with: only the product changes.
    b.db.degistir(
        "UPDATE urunler SET ad = ?, aciklama = ?, fiyat = ?, mutfak_yazici = ?, aktif = ?, kdv_orani = ? WHERE id = ?",
        u.ad, u.aciklama, u.fiyat, u.yer, u.aktif, u.kdv, id);
    return tamam();
}

Json urunAktif(Baglam& b) {
    const int64_t id = Girdi(b.govde).kimlik("id");
    urunGerekli(b.db, id);
    // 1 - aktif flips 1 to 0 and 0 to 1; the new value is read back for the answer.
    b.db.degistir("UPDATE urunler SET aktif = 1 - aktif WHERE id = ?", id);
    Json cevap = tamam();
    cevap["aktif"] = b.db.tamsayi("SELECT aktif FROM urunler WHERE id = ?", id).value_or(0);
    return cevap;
}

Json urunSil(Baglam& b) {
    const int64_t id = Girdi(b.govde).kimlik("id");
    urunGerekli(b.db, id);
    // The image and the recipe go in both cases below.
    resim::kaldir(b, "urun", id);
    b.db.degistir("DELETE FROM receteler WHERE urun_id = ?", id);
    if (b.db.tamsayi("SELECT id FROM adisyon_kalemleri WHERE urun_id = ? LIMIT 1", id)) {
        // Bills (open ones too) still name it: it goes off sale and out of the lists, and their lines
        // stay exactly as they were ordered.
        b.db.degistir("UPDATE urunler SET silindi = 1, aktif = 0, resim = NULL WHERE id = ?", id);
    } else {
        // No bill line names it: its variations and extras go first, then the product row itself.
        b.db.degistir("DELETE FROM varyasyonlar WHERE urun_id = ?", id);
        b.db.degistir("DELETE FROM ekstralar WHERE urun_id = ?", id);
        b.db.degistir("DELETE FROM urunler WHERE id = ?", id);
    }
    return tamam();
}

// One import row: category, name, price, place, VAT rate (texts). Nothing when it must be skipped.
struct IceAktarilan {
    std::string kategori;
    UrunAlanlari urun;
};

// A row, or why it is skipped.
std::variant<IceAktarilan, std::string> satirOku(const Json& satir) {
    // Fewer than three cells (category, name, price) skip the row; at most the first five cells
    // are read, each through hucreMetni with a limit of 200, and later ones are ignored.
    if (satir.size() < 3) return std::string("eksik alan");
    std::optional<std::string> alan[5];
    for (size_t i = 0; i < 5 && i < satir.size(); ++i) {
        alan[i] = yonetim::hucreMetni(satir[i], 200);
        if (!alan[i]) return std::string("okunamayan alan");
    }
    IceAktarilan s;
    s.kategori = *alan[0];
    s.urun.ad = *alan[1];
    if (s.kategori.empty() || s.urun.ad.empty()) return std::string("kategori veya ad bos");
    if (s.kategori.size() > kMenuAdUzunlugu || s.urun.ad.size() > kMenuAdUzunlugu) return std::string("ad cok uzun");
    const auto fiyat = yonetim::hucreSayisi(*alan[2]);
    if (!fiyat || *fiyat > kMenuEnCokFiyat) return std::string("gecersiz fiyat");
    // No description comes from an import. For ["Icecek", "Ayran", "25", "Bar"] the row is
    // category Icecek, price 25 lira, place bar and VAT 10.
    s.urun.fiyat = para::kurus(*fiyat);
    // The place in any letter case ("Bar" is bar); missing cells take the template's defaults.
    std::string yer = alan[3].value_or("mutfak");
    std::transform(yer.begin(), yer.end(), yer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!yerBilinir(yer)) return std::string("bilinmeyen hazirlama yeri");
    s.urun.yer = yer;
    const auto kdv = yonetim::hucreSayisi(alan[4].value_or("10"));
    if (!kdv || !kdvOrani(*kdv)) return std::string("gecersiz KDV orani");
    s.urun.kdv = *kdvOrani(*kdv);
    return s;
}

// One row of a product import onto the menu as it stands (earlier rows included).
void urunAktar(Veritabani& db, yonetim::TopluAktarim& aktarim, int64_t sira, const Json& satir) {
    const auto okunan = satirOku(satir);
    if (const auto* neden = std::get_if<std::string>(&okunan)) {
        aktarim.atlandi(sira, *neden);
        return;
    }
    const IceAktarilan& s = std::get<IceAktarilan>(okunan);
    // An existing category of that name (a main one first); a missing one becomes a main category.
    auto kategori = db.tamsayi(
        "SELECT id FROM kategoriler WHERE ad = ? ORDER BY ust_kategori_id IS NOT NULL, sira, id LIMIT 1", s.kategori);
    if (kategori && ayniAdliUrunVar(db, *kategori, s.urun.ad)) {
        aktarim.atlandi(sira, "ayni adli urun var");
        return;
    }
    // A category created here is seen by later rows of the same import, as is each product added,
    // so a second row with the same category and name is skipped.
    if (!kategori) {
        db.degistir(
            "INSERT INTO kategoriler (ad, sira) VALUES (?, (SELECT COALESCE(MAX(sira), 0) + 1 FROM kategoriler"
            " WHERE ust_kategori_id IS NULL))",
            s.kategori);
        kategori = db.sonEklenen();
    }
    urunEkle(db, *kategori, s.urun);
    aktarim.eklendi();
}

}  // namespace

Json yonetimMenuOku(Baglam& b) {
    // Needs menuDuzenle; only the "liste" operation is known here.
    b.yetkiGerekli(yetki::menuDuzenle);
    if (yonetim::islemAdi(b) != "liste") yonetim::bilinmeyenIslem();
    Json cevap = tamam();
    cevap["kategoriler"] = kategoriListesi(b.db);
    return cevap;
}

Json yonetimMenu(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    const std::string islem = yonetim::islemAdi(b);
    if (islem == "kat_ekle") return katEkle(b);
    if (islem == "urun_ekle") return urunEkleIslemi(b);
    if (islem == "urun_duzenle") return urunDuzenle(b);
    if (islem == "urun_aktif") return urunAktif(b);
    if (islem == "urun_sil") return urunSil(b);
    // Any operation name outside the five above goes to yonetim::bilinmeyenIslem.
    yonetim::bilinmeyenIslem();
}

Json topluUrun(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    if (b.sorguMetni("islem") != "yukle") yonetim::bilinmeyenIslem();
    const Json& satirlar = Girdi(b.govde).dizi("satirlar", kMenuEnCokSatir);
    // Every row is checked to be an array before the first is imported, so one malformed row
    // refuses the whole request.
    for (const Json& satir : satirlar) {
        if (!satir.is_array()) Girdi::gecersiz("satirlar");
    }
    yonetim::TopluAktarim aktarim(b);
    int64_t sira = 0;
    for (const Json& satir : satirlar) {
        // Rows are numbered from 1 for the skip report, and satirBitti follows every row, skipped
        // or added.
        ++sira;
        urunAktar(b.db, aktarim, sira, satir);
        aktarim.satirBitti();
    }
    return aktarim.cevap();
}

}  // namespace demo::islem
