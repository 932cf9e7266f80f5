// Tests of the Win32 layer (win/), cross-compiled and run under wine by tests/win/denetle.sh.
// Prints every failed check; the exit code is non-zero when any check failed.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <shellapi.h>  // after windows.h

#include "win/dpapi.h"
#include "win/explorer.h"
#include "win/oem_metin.h"

namespace {

int gecen = 0;
int kalan = 0;

void kontrol(bool kosul, const std::string& ne) {
    if (kosul) {
        ++gecen;
        return;
    }
    ++kalan;
    std::printf("FAILED: %s\n", ne.c_str());
}

// Text as "..." with the code of every character outside printable ASCII, for failure messages.
std::string goster(std::wstring_view metin) {
    std::string sonuc = "\"";
    for (const wchar_t c : metin) {
        if (c >= 0x20 && c < 0x7f) {
            sonuc += static_cast<char>(c);
        } else {
            char kod[12];
            std::snprintf(kod, sizeof kod, "<U+%04X>", static_cast<unsigned>(c));
            sonuc += kod;
        }
    }
    return sonuc + "\"";
}

void dpapi() {
    const std::vector<std::string> tokenlar = {
        "b3f1c2d4e5a6978812ab34cd56ef7890b3f1c2d4e5a6978812ab34cd56ef7890",
        "",
        std::string("\0a\xff\x80z", 5),
        std::string(5000, 'T'),
    };
    for (const auto& token : tokenlar) {
        const std::string ad = "DPAPI, token of " + std::to_string(token.size()) + " bytes: ";
        const auto kapali = win::dpapiKoru(token);
        kontrol(kapali.has_value(), ad + "protected");
        if (!kapali) continue;
        kontrol(kapali->size() > token.size(), ad + "the blob is larger than the token");
        kontrol(token.empty() || kapali->find(token) == std::string::npos, ad + "the blob does not hold the token");
        kontrol(win::dpapiCoz(*kapali) == token, ad + "unprotected to the same bytes");
    }

    // A long token, so that past the header (its description is ours, the rest some 100 bytes) the
    // blob is the encrypted token and its signature. wine does not authenticate every header field.
    const std::string token(4000, 'K');
    const auto kapali = win::dpapiKoru(token);
    kontrol(kapali.has_value(), "DPAPI: the tampering sample protected");
    if (!kapali) return;
    std::vector<size_t> konumlar;
    // The tail byte by byte (the signature and the end of the data), before it one byte in 101.
    const size_t kuyruk = kapali->size() - 96;
    for (size_t konum = 512; konum < kuyruk; konum += 101) konumlar.push_back(konum);
    for (size_t konum = kuyruk; konum < kapali->size(); ++konum) konumlar.push_back(konum);
    int kabul = 0;
    for (const size_t konum : konumlar) {
        std::string bozuk = *kapali;
        bozuk[konum] = static_cast<char>(bozuk[konum] ^ 0x01);
        if (win::dpapiCoz(bozuk)) {
            ++kabul;
            std::printf("  blob of %zu bytes with byte %zu changed was accepted\n", kapali->size(), konum);
        }
    }
    kontrol(kapali->size() > token.size() && kabul == 0,
            "DPAPI: the encrypted token or its signature changed is refused");
    kontrol(!win::dpapiCoz(kapali->substr(0, kapali->size() - 1)), "DPAPI: a blob cut short is refused");
    kontrol(!win::dpapiCoz(""), "DPAPI: an empty blob is refused");
    kontrol(!win::dpapiCoz(token), "DPAPI: the token itself is no blob");
}

void oemKodSayfasi() {
    // The test runs under wine with LC_ALL=tr_TR.UTF-8: the OEM code page of a Turkish Windows.
    kontrol(GetOEMCP() == 857, "OEM: the test runs with OEM code page 857, got " + std::to_string(GetOEMCP()));
    struct Durum {
        std::string baytlar;
        std::wstring metin;
    };
    // What Windows PowerShell writes to a pipe for Get-Printer's names on a Turkish Windows.
    const std::vector<Durum> durumlar = {
        {"", L""},
        {"Kasa 1\r\n", L"Kasa 1\r\n"},
        {"\x87\x80\xa7\xa6\x8d\x98\x94\x99\x9f\x9e\x81\x9a", L"çÇğĞıİöÖşŞüÜ"},
        {"Mutfak Yaz\x8d\x63\x8d\x73\x8d\r\n\x9eube \x99n Kasa\r\n", L"Mutfak Yazıcısı\r\nŞube Ön Kasa\r\n"},
        {"\x98\x87"
         "ecek \x9f\x94le\x9fi",
         L"İçecek şöleşi"},
    };
    for (const auto& d : durumlar) {
        const std::wstring metin = win::oemMetin(d.baytlar);
        kontrol(metin == d.metin, "OEM: " + goster(d.metin) + " decoded as " + goster(metin));
    }
}

// How Windows splits a command line into arguments.
std::vector<std::wstring> bol(const std::wstring& satir) {
    int adet = 0;
    wchar_t** argv = CommandLineToArgvW(satir.c_str(), &adet);
    std::vector<std::wstring> sonuc;
    if (!argv) return sonuc;
    for (int i = 0; i < adet; ++i) sonuc.emplace_back(argv[i]);
    LocalFree(argv);
    return sonuc;
}

const std::vector<std::wstring> adresler = {
    L"https://servis.tormelan.com.tr/indir", L"https://servis.example.com/indir?surum=2.1&kanal=kararli&x=%20y",
    L"https://örnek.com.tr/İndir/şube ğ",    L"https://x/a b\"c\\d\\\"e\\",
    L"\\\\sunucu\\pay\\kurulum klasoru\\",
};

void komutSatiri() {
    struct Durum {
        std::vector<std::wstring> argumanlar;
        std::wstring satir;
    };
    const std::vector<Durum> durumlar = {
        {{L"https://a/b"}, LR"("explorer" "https://a/b")"},
        {{L""}, LR"("explorer" "")"},
        {{L"a b"}, LR"("explorer" "a b")"},
        {{L"a\"b"}, LR"("explorer" "a\"b")"},
        {{L"a\\b"}, LR"("explorer" "a\b")"},
        {{L"a\\\\b"}, LR"("explorer" "a\\b")"},
        {{L"a\\\"b"}, LR"("explorer" "a\\\"b")"},
        {{L"a\\"}, LR"("explorer" "a\\")"},
        {{L"a\\\\"}, LR"("explorer" "a\\\\")"},
        {{L"x", L"y z"}, LR"("explorer" "x" "y z")"},
    };
    for (const auto& d : durumlar) {
        const std::wstring satir = win::komutSatiri(L"explorer", d.argumanlar);
        kontrol(satir == d.satir, "command line " + goster(d.satir) + ", got " + goster(satir));
    }
    for (const auto& adres : adresler) {
        const auto argv = bol(win::komutSatiri(L"explorer", {adres}));
        kontrol(argv == std::vector<std::wstring>{L"explorer", adres},
                "command line: " + goster(adres) + " splits back into one argument");
    }
}

std::optional<std::wstring> oku(const std::wstring& yol) {
    HANDLE dosya = CreateFileW(yol.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE) return std::nullopt;
    std::wstring icerik(4096, L'\0');
    DWORD okunan = 0;
    const bool tamam =
        ReadFile(dosya, icerik.data(), static_cast<DWORD>(icerik.size() * sizeof(wchar_t)), &okunan, nullptr);
    CloseHandle(dosya);
    if (!tamam) return std::nullopt;
    icerik.resize(okunan / sizeof(wchar_t));
    return icerik;
}

void explorer() {
    // The stand-in explorer.exe beside this program records its arguments in a file and sets an event.
    wchar_t klasor[MAX_PATH];
    const DWORD boy = GetTempPathW(MAX_PATH, klasor);
    kontrol(boy > 0 && boy < MAX_PATH, "explorer: a temporary folder");
    // Names of this process's own, so that two runs at once keep apart.
    const std::wstring ek = std::to_wstring(GetCurrentProcessId());
    const std::wstring kayit = std::wstring(klasor) + L"kasa_explorer_" + ek + L".bin";
    const std::wstring olayAdi = L"KasaExplorerYerine" + ek;
    SetEnvironmentVariableW(L"KASA_EXPLORER_KAYDI", kayit.c_str());
    SetEnvironmentVariableW(L"KASA_EXPLORER_OLAYI", olayAdi.c_str());
    HANDLE olay = CreateEventW(nullptr, FALSE, FALSE, olayAdi.c_str());
    kontrol(olay != nullptr, "explorer: the event of the stand-in");
    if (!olay) return;
    // Three of the addresses: every start of a process costs wine a few tenths of a second.
    for (const auto& adres : {adresler[1], adresler[2], adresler[3]}) {
        DeleteFileW(kayit.c_str());
        const std::string ad = "explorer " + goster(adres) + ": ";
        const bool basladi = win::explorerAc(adres);
        kontrol(basladi, ad + "started");
        if (!basladi) continue;
        // A bound for a stand-in that never reports, not a pause: the event ends the wait.
        const bool bitti = WaitForSingleObject(olay, 30000) == WAIT_OBJECT_0;
        kontrol(bitti, ad + "the stand-in reported");
        if (!bitti) continue;
        const auto argumanlar = oku(kayit);
        kontrol(argumanlar == adres + L'\0',
                ad + "got the address as its single argument, got " + goster(argumanlar.value_or(L"(nothing)")));
    }
    CloseHandle(olay);
    DeleteFileW(kayit.c_str());
}

}  // namespace

int main() {
    dpapi();
    oemKodSayfasi();
    komutSatiri();
    explorer();
    std::printf("Windows layer: %d passed, %d failed\n", gecen, kalan);
    return kalan == 0 ? 0 : 1;
}
