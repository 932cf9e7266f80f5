// Windows stand-in for the programs the till starts, built as explorer.exe beside the test programs
// (Windows looks for a bare program name beside the running program first) and copied by the tests
// as powershell.exe into a folder put first on the PATH (wine has no PowerShell). It records each
// call as the Linux stand-in scripts do (tests/support/yedek_program.cpp, yedek_powershell.cpp):
//   named powershell.exe: in cagri/<call>/ beside itself: arg1..argN, argc, and dosyalar/ with the
//     tormelan_fis_* files of the temp folder; prints the file "cevap" and exits with "kod";
//   any other name: one file per call in %KASA_YEDEK_KAYIT%\cagri, an argument per line.
#include <windows.h>

#include <shellapi.h>  // after windows.h

#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& m) {
    if (m.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, m.data(), static_cast<int>(m.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, m.data(), static_cast<int>(m.size()), s.data(), n, nullptr, nullptr);
    return s;
}

bool yaz(const std::wstring& yol, const std::string& icerik) {
    HANDLE d = CreateFileW(yol.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (d == INVALID_HANDLE_VALUE) return false;
    DWORD yazilan = 0;
    const bool tamam = WriteFile(d, icerik.data(), static_cast<DWORD>(icerik.size()), &yazilan, nullptr) &&
                       yazilan == icerik.size();
    CloseHandle(d);
    return tamam;
}

std::string oku(const std::wstring& yol) {
    HANDLE d = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (d == INVALID_HANDLE_VALUE) return {};
    std::string s;
    char tampon[4096];
    DWORD n = 0;
    while (ReadFile(d, tampon, sizeof tampon, &n, nullptr) && n > 0) s.append(tampon, n);
    CloseHandle(d);
    return s;
}

// A name no other call of this or another process has.
std::wstring tekAd() {
    static LONG sira = 0;
    return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) + L"-" +
           std::to_wstring(InterlockedIncrement(&sira));
}

int powershell(const std::wstring& dizin, const std::vector<std::wstring>& argumanlar) {
    const std::wstring cagri = dizin + L"\\cagri\\" + tekAd();
    if (!CreateDirectoryW(cagri.c_str(), nullptr)) return 90;
    for (size_t i = 0; i < argumanlar.size(); ++i)
        yaz(cagri + L"\\arg" + std::to_wstring(i + 1), utf8(argumanlar[i]));
    yaz(cagri + L"\\argc", std::to_string(argumanlar.size()) + "\n");
    const std::wstring dosyalar = cagri + L"\\dosyalar";
    CreateDirectoryW(dosyalar.c_str(), nullptr);
    wchar_t gecici[MAX_PATH + 1];
    const DWORD boy = GetTempPathW(MAX_PATH + 1, gecici);
    if (boy > 0 && boy <= MAX_PATH) {
        WIN32_FIND_DATAW bulunan;
        HANDLE arama = FindFirstFileW((std::wstring(gecici) + L"tormelan_fis_*").c_str(), &bulunan);
        if (arama != INVALID_HANDLE_VALUE) {
            do {
                CopyFileW((std::wstring(gecici) + bulunan.cFileName).c_str(),
                          (dosyalar + L"\\" + bulunan.cFileName).c_str(), FALSE);
            } while (FindNextFileW(arama, &bulunan));
            FindClose(arama);
        }
    }
    const std::string cevap = oku(dizin + L"\\cevap");
    DWORD yazilan = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), cevap.data(), static_cast<DWORD>(cevap.size()), &yazilan, nullptr);
    const std::string kod = oku(dizin + L"\\kod");
    return kod.empty() ? 0 : std::atoi(kod.c_str());
}

int program(const std::vector<std::wstring>& argumanlar) {
    wchar_t kayit[MAX_PATH];
    const DWORD boy = GetEnvironmentVariableW(L"KASA_YEDEK_KAYIT", kayit, MAX_PATH);
    if (boy == 0 || boy >= MAX_PATH) return 91;
    std::string satirlar;
    for (const auto& a : argumanlar) satirlar += utf8(a) + "\n";
    // Written aside and renamed, so a reader never sees a call half recorded.
    const std::wstring yol = std::wstring(kayit) + L"\\cagri\\" + tekAd();
    if (!yaz(yol, satirlar)) return 92;
    return MoveFileW(yol.c_str(), (yol + L".cagri").c_str()) ? 0 : 93;
}

}  // namespace

int main() {
    int adet = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &adet);
    if (!argv) return 1;
    std::vector<std::wstring> argumanlar(argv + 1, argv + adet);
    LocalFree(argv);

    wchar_t kendi[MAX_PATH];
    const DWORD boy = GetModuleFileNameW(nullptr, kendi, MAX_PATH);
    if (boy == 0 || boy >= MAX_PATH) return 2;
    std::wstring yol(kendi, boy);
    const size_t ayrac = yol.find_last_of(L"\\/");
    const std::wstring dizin = yol.substr(0, ayrac);
    std::wstring ad = yol.substr(ayrac + 1);
    for (auto& c : ad) c = static_cast<wchar_t>(towlower(c));
    return ad == L"powershell.exe" ? powershell(dizin, argumanlar) : program(argumanlar);
}
