// Picture uploads. The client's file name is used only for its extension; the stored name is generated
// and the content must look like the picture type it claims to be. Also the serving of what was stored.
#include "demo/demo_servis.h"
#include "demo/guvenlik.h"
#include "demo/islemler.h"
#include "demo/red.h"
#include "demo/resimler.h"
#include "demo/veritabani.h"
#include "demo/yetkiler.h"
#include "demo/zaman.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace demo::islem {

namespace {

constexpr size_t kEnBuyukDosya = 5 * 1024 * 1024;

std::string kucukHarf(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The stored extension for an accepted one, or nothing.
std::optional<std::string> uzanti(const std::string& dosyaAdi) {
    const auto nokta = dosyaAdi.rfind('.');
    if (nokta == std::string::npos) return std::nullopt;
    const std::string u = kucukHarf(dosyaAdi.substr(nokta + 1));
    if (u == "jpg" || u == "jpeg") return std::string("jpg");
    if (u == "png" || u == "webp") return u;
    return std::nullopt;
}

bool imzaUyuyor(const std::string& uzanti, const std::string& icerik) {
    auto basi = [&](std::string_view imza, size_t konum = 0) {
        return icerik.size() >= konum + imza.size() && icerik.compare(konum, imza.size(), imza) == 0;
    };
    if (uzanti == "jpg") return basi("\xFF\xD8\xFF");
    if (uzanti == "png") return basi("\x89PNG\r\n\x1A\n");
    return basi("RIFF") && basi("WEBP", 8);
}

void dosyaYaz(const fs::path& yol, const std::string& icerik) {
    const fs::path gecici = fs::path(yol).concat(".part");
    {
        std::ofstream out(gecici, std::ios::binary | std::ios::trunc);
        out.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
        if (!out) {
            std::error_code yoksay;
            fs::remove(gecici, yoksay);
            throw std::runtime_error("yukleme yazilamadi: " + gecici.string());
        }
    }
    fs::rename(gecici, yol);
}

// Bytes of the stored pictures but those of one target (the one an upload replaces).
uintmax_t yuklenenBoyut(Baglam& b, std::string_view tip, std::optional<int64_t> haric) {
    uintmax_t toplam = 0;
    auto s = b.db.sorgu("SELECT dosya FROM resimler WHERE NOT (tip = ? AND hedef_id IS ?)", tip, haric);
    while (s.satir()) {
        const std::string ad = s.metin(0);
        if (!resim::uretilmisAd(ad)) continue;
        std::error_code yok;
        const uintmax_t boyut = fs::file_size(fs::path(b.yuklemeDizini) / ad, yok);
        if (!yok) toplam += boyut;
    }
    return toplam;
}

}  // namespace

}  // namespace demo::islem

namespace demo::resim {

bool uretilmisAd(std::string_view ad) {
    const size_t alt = ad.find('_');
    if (alt == std::string_view::npos) return false;
    const std::string_view tip = ad.substr(0, alt);
    if (tip != "urun" && tip != "magaza" && tip != "logo" && tip != "kapak") return false;
    const std::string_view kalan = ad.substr(alt + 1);
    if (kalan.size() < 33 || kalan[32] != '.') return false;
    for (const char c : kalan.substr(0, 32))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    const std::string_view u = kalan.substr(33);
    return u == "jpg" || u == "png" || u == "webp";
}

bool sun(const std::string& dizin, std::string_view ad, httplib::Response& cevap) {
    if (!uretilmisAd(ad)) return false;
    const std::string yol = dizin + "/" + std::string(ad);
    // A link is not followed; a FIFO put there does not make the open wait.
    const int fd = open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    // Read from this open file only: a picture replaced meanwhile is still served whole.
    const std::shared_ptr<const int> dosya(new int(fd), [](const int* f) {
        close(*f);
        delete f;
    });
    struct stat bilgi {};
    if (fstat(fd, &bilgi) != 0 || !S_ISREG(bilgi.st_mode) || bilgi.st_size < 0 ||
        static_cast<uintmax_t>(bilgi.st_size) > islem::kEnBuyukDosya)
        return false;
    const char* tur = ad.ends_with(".jpg") ? "image/jpeg" : ad.ends_with(".png") ? "image/png" : "image/webp";
    cevap.set_content_provider(static_cast<size_t>(bilgi.st_size), tur,
                               [dosya](size_t konum, size_t uzunluk, httplib::DataSink& hedef) {
                                   char parca[64 * 1024];
                                   const ssize_t n = pread(*dosya, parca, std::min(uzunluk, sizeof parca),
                                                           static_cast<off_t>(konum));
                                   // A file cut short meanwhile cuts the answer, and its connection.
                                   return n > 0 && hedef.write(parca, static_cast<size_t>(n));
                               });
    return true;
}

void kaldir(Baglam& b, std::string_view tip, std::optional<int64_t> hedef) {
    std::vector<std::string> dosyalar;
    {
        auto s = b.db.sorgu("SELECT dosya FROM resimler WHERE tip = ? AND hedef_id IS ?", tip, hedef);
        while (s.satir()) dosyalar.push_back(s.metin(0));
    }
    b.db.degistir("DELETE FROM resimler WHERE tip = ? AND hedef_id IS ?", tip, hedef);
    const fs::path dizin = b.yuklemeDizini;
    for (const std::string& ad : dosyalar) {
        // Only names this service generated: a plain file name inside the uploads folder.
        if (ad.empty() || ad.find('/') != std::string::npos || ad.front() == '.') continue;
        b.sonra.push_back([yol = dizin / ad] {
            std::error_code yoksay;
            fs::remove(yol, yoksay);
        });
    }
}

}  // namespace demo::resim

namespace demo::islem {

Json resimYukle(Baglam& b) {
    b.yetkiGerekli(yetki::menuDuzenle);
    const httplib::Request& istek = b.istek;
    const std::string tip = b.sorguMetni("tip").value_or("");
    const bool kimlikli = tip == "urun" || tip == "magaza";
    if (!kimlikli && tip != "logo" && tip != "kapak") throw Red("Gecersiz istek (tip)");
    std::optional<int64_t> id;
    if (b.sorguMetni("id")) id = b.sorguKimlik("id");
    if (kimlikli != id.has_value()) throw Red("Gecersiz istek (id)");
    // The picture must have an item to go with.
    if (tip == "urun" && !b.db.tamsayi("SELECT id FROM urunler WHERE id = ? AND silindi = 0", *id)) {
        throw Red("Urun bulunamadi", 404);
    }
    if (tip == "magaza" && !b.db.tamsayi("SELECT id FROM magaza_urunleri WHERE id = ?", *id)) {
        throw Red("Urun bulunamadi", 404);
    }

    if (!istek.is_multipart_form_data() || istek.files.count("resim") != 1) throw Red("Resim dosyasi yok");
    const httplib::MultipartFormData dosya = istek.get_file_value("resim");
    if (dosya.content.empty()) throw Red("Dosya bos");
    if (dosya.content.size() > kEnBuyukDosya) throw Red("Dosya cok buyuk (en fazla 5 MB)", 413);
    const auto u = uzanti(dosya.filename);
    if (!u) throw Red("Desteklenmeyen dosya turu (jpg, jpeg, png, webp)", 415);
    if (!imzaUyuyor(*u, dosya.content)) throw Red("Dosya icerigi turuyle uyusmuyor", 415);
    // The restaurant's pictures together stay within the quota; the one this replaces no longer counts.
    const auto kota = static_cast<uintmax_t>(std::max<int64_t>(b.secenekler.yuklemeKotasi, 0));
    if (yuklenenBoyut(b, tip, id) + dosya.content.size() > kota) throw Red("Yukleme kotasi doldu", 413);

    // The new picture replaces the old one, whose file goes once this is committed.
    resim::kaldir(b, tip, id);
    const std::string ad = tip + "_" + guvenlik::rastgeleHex(16) + "." + *u;
    const std::string url = "/yuklemeler/" + ad;
    b.db.degistir("INSERT INTO resimler (tip, hedef_id, dosya, kullanici_id, zaman) VALUES (?, ?, ?, ?, ?)", tip, id,
                  ad, b.kullanici.id, zaman::simdi());
    if (tip == "urun") b.db.degistir("UPDATE urunler SET resim = ? WHERE id = ?", url, *id);
    if (tip == "magaza") b.db.degistir("UPDATE magaza_urunleri SET resim = ? WHERE id = ?", url, *id);
    if (tip == "logo") b.db.degistir("UPDATE isletme SET logo = ? WHERE id = 1", url);
    if (tip == "kapak") b.db.degistir("UPDATE isletme SET kapak = ? WHERE id = 1", url);
    // Written last: a refusal above leaves no file behind.
    dosyaYaz(fs::path(b.yuklemeDizini) / ad, dosya.content);

    Json cevap = tamam();
    cevap["url"] = url;
    return cevap;
}

}  // namespace demo::islem
