// Stands in for explorer.exe beside win_test.exe, which is where Windows looks first for a bare
// program name: writes the arguments it got, as CommandLineToArgvW splits them, to the file named by
// KASA_EXPLORER_KAYDI (each followed by a NUL), then sets the event named by KASA_EXPLORER_OLAYI.
#include <windows.h>

#include <shellapi.h>  // after windows.h

#include <string>

int main() {
    int adet = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &adet);
    if (!argv) return 1;
    std::wstring kayit;
    for (int i = 1; i < adet; ++i) {
        kayit += argv[i];
        kayit += L'\0';
    }
    LocalFree(argv);

    wchar_t yol[MAX_PATH];
    wchar_t olayAdi[MAX_PATH];
    const DWORD boy = GetEnvironmentVariableW(L"KASA_EXPLORER_KAYDI", yol, MAX_PATH);
    const DWORD olayBoyu = GetEnvironmentVariableW(L"KASA_EXPLORER_OLAYI", olayAdi, MAX_PATH);
    if (boy == 0 || boy >= MAX_PATH || olayBoyu == 0 || olayBoyu >= MAX_PATH) return 2;
    HANDLE dosya = CreateFileW(yol, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE) return 3;
    DWORD yazilan = 0;
    const DWORD bayt = static_cast<DWORD>(kayit.size() * sizeof(wchar_t));
    const bool tamam = WriteFile(dosya, kayit.data(), bayt, &yazilan, nullptr) && yazilan == bayt;
    CloseHandle(dosya);

    HANDLE olay = OpenEventW(EVENT_MODIFY_STATE, FALSE, olayAdi);
    if (!olay) return 4;
    SetEvent(olay);
    CloseHandle(olay);
    return tamam ? 0 : 5;
}
