// Staff accounts: listing, adding, switching on and off, deleting, roles and permissions. Nothing here
// may lock the restaurant out: the owner account and one's own account are protected.
#include "demo/girdi.h"
#include "demo/guvenlik.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/yonetim.h"

#include <algorithm>
#include <set>

namespace demo::islem {

namespace {

constexpr size_t kPersonelAdUzunlugu = 100;
constexpr size_t kKullaniciAdiUzunlugu = 50;
constexpr size_t kEnKisaSifre = 4;
constexpr size_t kPinUzunlugu = 12;

struct Hesap {
    int64_t id = 0;
    std::string rol;
    bool aktif = false;
};

// An account that exists and was not deleted.
Hesap hesapGerekli(Veritabani& db, int64_t id) {
    auto s = db.sorgu("SELECT id, rol, durum = 'aktif' FROM kullanicilar WHERE id = ? AND silindi = 0", id);
    if (!s.satir()) throw Red("Personel bulunamadi", 404);
    return Hesap{s.tamsayi(0), s.metin(1), s.tamsayi(2) != 0};
}

bool sahip(const Hesap& h) {
    return h.rol == yetki::sahipRolu;
}

// A role that may be given: any of the six but the owner's, which belongs to one account only.
std::string verilebilirRol(const Girdi& g) {
    const std::string rol = g.metin("rol", 20);
    if (rol == yetki::sahipRolu) throw Red("Sahip rolu verilemez", 409);
    if (std::find(yetki::roller.begin(), yetki::roller.end(), rol) == yetki::roller.end()) Girdi::gecersiz("rol");
    return rol;
}

// Characters, not bytes: a password of four Turkish letters is four long.
size_t karakterSayisi(const std::string& metin) {
    return static_cast<size_t>(
        std::count_if(metin.begin(), metin.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// ozel is 1 when the permissions differ from the role's preset (the owner's never do: it holds all).
int ozelMi(const std::string& rol, const std::vector<std::string>& yetkiler) {
    if (rol == yetki::sahipRolu) return 0;
    const auto hazir = yetki::hazirAyar(rol);
    const std::set<std::string> sahip(yetkiler.begin(), yetkiler.end());
    const std::set<std::string> beklenen(hazir.begin(), hazir.end());
    return sahip == beklenen ? 0 : 1;
}

Json ekle(Baglam& b) {
    const Girdi g(b.govde);
    const std::string adSoyad = g.metin("ad_soyad", kPersonelAdUzunlugu);
    const std::string kullaniciAdi = g.metin("kullanici_adi", kKullaniciAdiUzunlugu);
    const std::string sifre = g.hamMetin("sifre", 1024);
    const std::string pin = g.metin("pin", kPinUzunlugu, "");
    const std::string rol = verilebilirRol(g);
    if (adSoyad.empty()) throw Red("Ad soyad gerekli");
    if (kullaniciAdi.empty()) throw Red("Kullanici adi gerekli");
    if (karakterSayisi(sifre) < kEnKisaSifre) throw Red("Sifre en az 4 karakter olmali");
    if (!std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw Red("PIN yalnizca rakamlardan olusmali");
    }
    if (b.db.tamsayi("SELECT id FROM kullanicilar WHERE kullanici_adi = ?", kullaniciAdi)) {
        throw Red("Bu kullanici adi alinmis", 409);
    }
    const auto hazir = yetki::hazirAyar(rol);
    b.db.degistir(
        "INSERT INTO kullanicilar (ad_soyad, kullanici_adi, sifre_ozeti, pin_ozeti, rol, yetkiler) VALUES (?, ?, ?, ?,"
        " ?, ?)",
        adSoyad, kullaniciAdi, guvenlik::sifreOzeti(sifre),
        pin.empty() ? std::optional<std::string>() : std::optional<std::string>(guvenlik::sifreOzeti(pin)), rol,
        yetki::listeYaz(hazir));
    Json cevap = tamam();
    cevap["id"] = b.db.sonEklenen();
    return cevap;
}

Json durum(Baglam& b) {
    const Hesap h = hesapGerekli(b.db, Girdi(b.govde).kimlik("id"));
    if (sahip(h)) throw Red("Sahip hesabi kapatilamaz", 409);
    if (h.id == b.kullanici.id) throw Red("Kendi hesabinizi kapatamazsiniz", 409);
    b.db.degistir("UPDATE kullanicilar SET durum = ? WHERE id = ?", h.aktif ? "pasif" : "aktif", h.id);
    // Switched off: its sessions end at once, and switching it on again does not bring them back.
    if (h.aktif) b.db.degistir("DELETE FROM oturumlar WHERE kullanici_id = ?", h.id);
    Json cevap = tamam();
    cevap["durum"] = h.aktif ? "pasif" : "aktif";
    return cevap;
}

Json sil(Baglam& b) {
    const Hesap h = hesapGerekli(b.db, Girdi(b.govde).kimlik("id"));
    if (sahip(h)) throw Red("Sahip hesabi silinemez", 409);
    if (h.id == b.kullanici.id) throw Red("Kendi hesabinizi silemezsiniz", 409);
    // Bills, payments and movements keep naming who did them, so the record stays, out of every list
    // and unable to log in; its user name is freed for a new account.
    b.db.degistir(
        "UPDATE kullanicilar SET silindi = 1, durum = 'pasif', sifre_ozeti = '', pin_ozeti = NULL,"
        " kullanici_adi = 'silindi-' || id || '-' || ? WHERE id = ?",
        guvenlik::rastgeleHex(8), h.id);
    b.db.degistir("DELETE FROM oturumlar WHERE kullanici_id = ?", h.id);
    return tamam();
}

Json yetkiVer(Baglam& b) {
    const Girdi g(b.govde);
    const Hesap h = hesapGerekli(b.db, g.kimlik("id"));
    if (sahip(h)) throw Red("Sahip hesabinin rolu degistirilemez", 409);
    const std::string rol = verilebilirRol(g);
    std::vector<std::string> yetkiler;
    for (const Json& y : g.dizi("yetkiler", yetki::hepsi.size() * 2)) {
        if (!y.is_string() || !yetki::bilinir(y.get<std::string>())) Girdi::gecersiz("yetkiler");
        // A repeated key counts once.
        if (std::find(yetkiler.begin(), yetkiler.end(), y.get<std::string>()) == yetkiler.end()) {
            yetkiler.push_back(y.get<std::string>());
        }
    }
    // Read on every request: the service applies it at once, the till's menus at the next login.
    b.db.degistir("UPDATE kullanicilar SET rol = ?, yetkiler = ? WHERE id = ?", rol, yetki::listeYaz(yetkiler), h.id);
    return tamam();
}

}  // namespace

Json yonetimPersonelOku(Baglam& b) {
    b.yetkiGerekli(yetki::personelYonet);
    if (yonetim::islemAdi(b) != "liste") yonetim::bilinmeyenIslem();
    Json personel = Json::array();
    auto s = b.db.sorgu(
        "SELECT id, ad_soyad, kullanici_adi, rol, yetkiler, durum FROM kullanicilar WHERE silindi = 0 ORDER BY id");
    while (s.satir()) {
        const std::string rol = s.metin(3);
        const std::vector<std::string> yetkiler = yetki::listeOku(s.metin(4));
        Json k = Json::object();
        k["id"] = s.tamsayi(0);
        k["ad_soyad"] = s.metin(1);
        k["kullanici_adi"] = s.metin(2);
        k["rol"] = rol;
        k["ozel"] = ozelMi(rol, yetkiler);
        k["durum"] = s.metin(5);
        k["yetkiler"] = yetkiler;
        personel.push_back(std::move(k));
    }
    Json katalog = Json::object();
    for (const auto& y : yetki::katalog) katalog[std::string(y.anahtar)] = std::string(y.etiket);
    Json roller = Json::array();
    for (const auto r : yetki::roller) roller.push_back(std::string(r));

    Json cevap = tamam();
    cevap["personel"] = std::move(personel);
    cevap["tum_yetkiler"] = std::move(katalog);
    cevap["roller"] = std::move(roller);
    return cevap;
}

Json yonetimPersonel(Baglam& b) {
    b.yetkiGerekli(yetki::personelYonet);
    const std::string islem = yonetim::islemAdi(b);
    if (islem == "ekle") return ekle(b);
    if (islem == "durum") return durum(b);
    if (islem == "sil") return sil(b);
    if (islem == "yetki") return yetkiVer(b);
    yonetim::bilinmeyenIslem();
}

}  // namespace demo::islem
