#include "sistema/sistema.hpp"

#include "sistema/texto.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#include <windows.h>
#include <bcrypt.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#endif

namespace sistema {

std::optional<std::string> variable(const char* nombre)
{
    const char* v = std::getenv(nombre);
    if (!v || !texto::esUtf8(v))
        return std::nullopt;
    return std::string(v);
}

bool variablePresente(const char* nombre)
{
    return std::getenv(nombre) != nullptr;
}

std::optional<std::filesystem::path> carpetaDatos()
{
    auto absoluta = [](const char* nombre) -> std::optional<std::filesystem::path> {
        std::optional<std::string> v = variable(nombre);
        if (!v || v->empty())
            return std::nullopt;
        std::filesystem::path p(*v);
        if (!p.is_absolute())
            return std::nullopt;
        return p;
    };
    if (auto p = absoluta("APPDATA"))
        return p;
#ifndef _WIN32
    if (auto p = absoluta("XDG_CONFIG_HOME"))
        return p;
    if (auto p = absoluta("HOME"))
        return *p / ".config";
#endif
    return std::nullopt;
}

bool leerArchivo(const std::filesystem::path& ruta, std::string& contenido)
{
    contenido.clear();
    // istream::read turns a failing read (a folder, an I/O error) into the bad bit; reading the
    // buffer directly would let the library's exception through.
    try
    {
        std::ifstream f(ruta, std::ios::binary);
        if (!f)
            return false;
        char trozo[1 << 16];
        while (f.read(trozo, sizeof trozo), f.gcount() > 0)
            contenido.append(trozo, size_t(f.gcount()));
        return !f.bad();
    }
    catch (const std::exception&) // out of memory for a huge file
    {
        contenido.clear();
        return false;
    }
}

bool escribirAtomico(const std::filesystem::path& ruta, std::string_view contenido)
{
    std::filesystem::path temporal = ruta;
    temporal += ".tmp" + std::to_string(getpid());
    std::FILE* f = std::fopen(temporal.string().c_str(), "wb");
    if (!f)
        return false;
    bool bien = std::fwrite(contenido.data(), 1, contenido.size(), f) == contenido.size();
    bien = std::fflush(f) == 0 && bien;
#ifndef _WIN32
    bien = fsync(fileno(f)) == 0 && bien;
#endif
    bien = std::fclose(f) == 0 && bien;
    std::error_code ec;
    if (bien)
        std::filesystem::rename(temporal, ruta, ec);
    if (!bien || ec)
    {
        std::filesystem::remove(temporal, ec);
        return false;
    }
    return true;
}

double segundosMonotonos()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void dormir(double segundos)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

uint32_t idProceso()
{
    return uint32_t(getpid());
}

bool azarDelSistema(void* destino, size_t n)
{
    auto* p = static_cast<unsigned char*>(destino);
#ifdef _WIN32
    while (n > 0)
    {
        ULONG parte = ULONG(std::min<size_t>(n, 1u << 20));
        if (BCryptGenRandom(nullptr, p, parte, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
            return false;
        p += parte;
        n -= parte;
    }
#else
    while (n > 0)
    {
        ssize_t r = getrandom(p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
    }
#endif
    return true;
}

} // namespace sistema
