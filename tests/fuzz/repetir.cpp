// Without libFuzzer: runs a fuzz target once on every file of the folders (or files) given, so
// that a build with any compiler replays the committed corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> archivos;
    for (int i = 1; i < argc; i++)
    {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p))
        {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    archivos.push_back(e.path());
        }
        else
            archivos.push_back(p);
    }
    if (archivos.empty())
    {
        std::fprintf(stderr, "sin entradas\n");
        return 1;
    }
    for (const auto& a : archivos)
    {
        std::ifstream f(a, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu entradas\n", archivos.size());
    return 0;
}
