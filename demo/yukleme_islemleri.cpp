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

#include <httplib.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    auto s = b.db.sorgu("SELECT dosya FROM resimler WHERE NOT (tip = ? AND hedef_id IS NOT DISTINCT FROM ?)", tip, haric);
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

namespace {

// A picture opened to be served. A link is not followed and only a regular file is taken; it is read at
// given offsets of this one open file, so a picture replaced or removed meanwhile is still served whole.
class AcikResim {
public:
    static std::shared_ptr<const AcikResim> ac(const fs::path& yol);  // null: nothing to serve there
    ~AcikResim();
    AcikResim(const AcikResim&) = delete;
    AcikResim& operator=(const AcikResim&) = delete;

    uintmax_t boyut() const { return m_boyut; }
    // Bytes read into `hedef` from `konum` on; 0 or less: none (the file ended, or an error).
    std::ptrdiff_t oku(uintmax_t konum, char* hedef, size_t n) const;

private:
#ifdef _WIN32
    using Tutamac = HANDLE;
#else
    using Tutamac = int;
#endif
    explicit AcikResim(Tutamac dosya) : m_dosya(dosya) {}

    Tutamac m_dosya;
    uintmax_t m_boyut = 0;
};

#ifdef _WIN32

std::shared_ptr<const AcikResim> AcikResim::ac(const fs::path& yol) {
    // Shared for deleting too: the upload that replaces a picture, and its removal, go on meanwhile.
    const HANDLE h = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    std::shared_ptr<AcikResim> dosya(new AcikResim(h));
    // A link or junction (a reparse point) is opened as itself; a folder does not open at all.
    BY_HANDLE_FILE_INFORMATION bilgi{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &bilgi) ||
        (bilgi.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return nullptr;
    dosya->m_boyut = (uintmax_t{bilgi.nFileSizeHigh} << 32) | bilgi.nFileSizeLow;
    return dosya;
}

AcikResim::~AcikResim() {
    CloseHandle(m_dosya);
}

std::ptrdiff_t AcikResim::oku(uintmax_t konum, char* hedef, size_t n) const {
    OVERLAPPED yer{};
    yer.Offset = static_cast<DWORD>(konum);
    yer.OffsetHigh = static_cast<DWORD>(konum >> 32);
    DWORD okunan = 0;
    if (!ReadFile(m_dosya, hedef, static_cast<DWORD>(std::min<size_t>(n, 1u << 30)), &okunan, &yer)) return -1;
    return static_cast<std::ptrdiff_t>(okunan);
}

#else

std::shared_ptr<const AcikResim> AcikResim::ac(const fs::path& yol) {
    // A link is not followed; a FIFO put there does not make the open wait.
    const int fd = open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return nullptr;
    std::shared_ptr<AcikResim> dosya(new AcikResim(fd));
    struct stat bilgi {};
    if (fstat(fd, &bilgi) != 0 || !S_ISREG(bilgi.st_mode) || bilgi.st_size < 0) return nullptr;
    dosya->m_boyut = static_cast<uintmax_t>(bilgi.st_size);
    return dosya;
}

AcikResim::~AcikResim() {
    close(m_dosya);
}

std::ptrdiff_t AcikResim::oku(uintmax_t konum, char* hedef, size_t n) const {
    return pread(m_dosya, hedef, n, static_cast<off_t>(konum));
}

#endif

}  // namespace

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
    // Read from this open file only: a picture replaced meanwhile is still served whole.
    const auto dosya = AcikResim::ac(fs::path(dizin) / std::string(ad));
    if (!dosya || dosya->boyut() > islem::kEnBuyukDosya) return false;
    const char* tur = ad.ends_with(".jpg") ? "image/jpeg" : ad.ends_with(".png") ? "image/png" : "image/webp";
    cevap.set_content_provider(static_cast<size_t>(dosya->boyut()), tur,
                               [dosya](size_t konum, size_t uzunluk, httplib::DataSink& hedef) {
                                   char parca[64 * 1024];
                                   const std::ptrdiff_t n = dosya->oku(konum, parca, std::min(uzunluk, sizeof parca));
                                   // A file cut short meanwhile cuts the answer, and its connection.
                                   return n > 0 && hedef.write(parca, static_cast<size_t>(n));
                               });
    return true;
}

void kaldir(Baglam& b, std::string_view tip, std::optional<int64_t> hedef) {
    std::vector<std::string> dosyalar;
    {
        auto s = b.db.sorgu("SELECT dosya FROM resimler WHERE tip = ? AND hedef_id IS NOT DISTINCT FROM ?", tip, hedef);
        while (s.satir()) dosyalar.push_back(s.metin(0));
    }
    b.db.degistir("DELETE FROM resimler WHERE tip = ? AND hedef_id IS NOT DISTINCT FROM ?", tip, hedef);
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
