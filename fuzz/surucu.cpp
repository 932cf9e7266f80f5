// A main for the fuzz targets when libFuzzer isn't linked (the debug and asan trees): runs every
// file it is given, or every file of every folder it is given, through the target once. This is
// how the committed corpus replays as a test; a failure is the target's own crash or exception.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut);

namespace {

int calistir(const std::filesystem::path& yol) {
    std::ifstream dosya(yol, std::ios::binary);
    if (!dosya) {
        std::fprintf(stderr, "cannot read %s\n", yol.c_str());
        return 1;
    }
    const std::vector<char> bayt((std::istreambuf_iterator<char>(dosya)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bayt.data()), bayt.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int dosyalar = 0, hatalar = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path yol(argv[i]);
        std::vector<std::filesystem::path> liste;
        if (std::filesystem::is_directory(yol)) {
            for (const auto& g : std::filesystem::recursive_directory_iterator(yol))
                if (g.is_regular_file()) liste.push_back(g.path());
        } else {
            liste.push_back(yol);
        }
        for (const auto& p : liste) {
            // Named before it runs: a crash report then says which input it was.
            std::fprintf(stderr, "%s\n", p.c_str());
            hatalar += calistir(p);
            ++dosyalar;
        }
    }
    std::printf("%d inputs run\n", dosyalar);
    // An empty corpus is a mistake of the set-up, not a pass.
    return hatalar || dosyalar == 0 ? 1 : 0;
}
