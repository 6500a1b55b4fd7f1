/*
 * Implements the platform layer twice, once over the Windows API and once over POSIX, with the
 * branch chosen at compile time. On Windows, all text passing to or from the system is converted
 * between UTF-8 and UTF-16 through utf8DeAncho and anchoDeUtf8. On POSIX the bytes pass through
 * unchanged, except that variable rejects values that are not UTF-8. The shared functions below
 * build on these: carpetaDatos on variable and ruta, and leerArchivo and escribirAtomico on
 * abrirArchivo. escribirAtomico also names its temporary file with idProceso.
 */
#include "sistema/sistema.hpp"

#include "sistema/texto.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#endif

// In the sanitised build: the sanitiser's own bookkeeping of thread-local blocks that libraries
// loaded at run time allocate (the GL driver's threads do) misreads this C library's layout now
// and then, and its leak check then crashes at exit after every test passed. The blocks are
// ordinary heap memory, which the leak check still follows from each thread's own storage.
#if defined(__SANITIZE_ADDRESS__)
#define SISTEMA_SANEADO 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SISTEMA_SANEADO 1
#endif
#endif
#if defined(SISTEMA_SANEADO)
// The sanitiser calls this at start-up and takes its default options from the returned text.
// Settings in ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

namespace sistema {

#ifdef _WIN32
namespace {

// Nothing when the text is not valid UTF-16 (a lone surrogate), unless `sustituir` turns such
// units into U+FFFD.
std::optional<std::string> utf8DeAncho(std::wstring_view w, bool sustituir = false)
{
    if (w.empty())
        return std::string();
    DWORD modo = sustituir ? 0 : WC_ERR_INVALID_CHARS;
    // Measures first, then converts into a string of that size. With WC_ERR_INVALID_CHARS, a lone
    // surrogate makes the measure fail and the result is nothing.
    int n = WideCharToMultiByte(CP_UTF8, modo, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::nullopt;
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, modo, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Invalid bytes become U+FFFD.
std::wstring anchoDeUtf8(std::string_view s)
{
    if (s.empty())
        return std::wstring();
    // With flags 0, invalid bytes are replaced rather than rejected. An n of 0 or less still
    // yields an empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

} // namespace

std::vector<std::string> iniciarProceso(int, char**)
{
    // The console shows UTF-8, and binary mode stops the runtime from turning each "\n" into
    // "\r\n".
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Sleeps of a few milliseconds (a room's 60 steps a second) need a finer timer than 15.6 ms.
    timeBeginPeriod(1);
    std::vector<std::string> args;
    int n = 0;
    // argv is not used here, because the runtime built it in the ANSI code page; the wide command
    // line keeps every character. Index 0, the program name, is skipped, and a null result from
    // the parser leaves the list empty.
    wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
    for (int i = 1; w && i < n; i++)
        args.push_back(utf8DeAncho(w[i], true).value_or(std::string()));
    LocalFree(w);
    return args;
}

void soltarConsolaPropia()
{
    DWORD procesos[2];
    // The list has room for two entries. A count of 1 means no other process, such as a command
    // prompt, shares the console, so freeing it closes the window.
    if (GetConsoleProcessList(procesos, 2) == 1)
        FreeConsole();
}

std::filesystem::path ruta(std::string_view utf8)
{
    return std::filesystem::path(anchoDeUtf8(utf8));
}

std::string textoRuta(const std::filesystem::path& ruta)
{
    return utf8DeAncho(ruta.native(), true).value_or(std::string());
}

std::FILE* abrirArchivo(const std::filesystem::path& ruta, const char* modo)
{
    return _wfopen(ruta.c_str(), anchoDeUtf8(modo).c_str());
}

// The process environment itself (not the C runtime's copy), where a variable can be empty.
std::optional<std::string> variable(const char* nombre)
{
    std::wstring n = anchoDeUtf8(nombre);
    // Asked with no buffer, the system returns the size including the terminating null, or 0 when
    // the variable is unset. The second call returns the length without the null, and the resize
    // trims it.
    DWORD largo = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
    if (largo == 0)
        return std::nullopt;
    std::wstring v(largo, L'\0');
    v.resize(GetEnvironmentVariableW(n.c_str(), v.data(), largo));
    // No substitution here: a value that is not valid UTF-16 counts as unset, just as a non-UTF-8
    // value does on POSIX.
    return utf8DeAncho(v);
}

bool variablePresente(const char* nombre)
{
    return GetEnvironmentVariableW(anchoDeUtf8(nombre).c_str(), nullptr, 0) != 0;
}
#else
std::vector<std::string> iniciarProceso(int argc, char** argv)
{
    // Skips the program name. An argc of 0 gives an empty list instead of reading past argv.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void soltarConsolaPropia() {}

std::filesystem::path ruta(std::string_view utf8)
{
    return std::filesystem::path(utf8);
}

std::string textoRuta(const std::filesystem::path& ruta)
{
    return ruta.string();
}

std::FILE* abrirArchivo(const std::filesystem::path& ruta, const char* modo)
{
    return std::fopen(ruta.c_str(), modo);
}

std::optional<std::string> variable(const char* nombre)
{
    const char* v = std::getenv(nombre);
    // A value that is not UTF-8 counts as unset; variablePresente still tells such a variable
    // apart from an absent one.
    if (!v || !texto::esUtf8(v))
        return std::nullopt;
    return std::string(v);
}

bool variablePresente(const char* nombre)
{
    return std::getenv(nombre) != nullptr;
}
#endif

std::optional<std::filesystem::path> carpetaDatos()
{
    auto absoluta = [](const char* nombre) -> std::optional<std::filesystem::path> {
        std::optional<std::string> v = variable(nombre);
        if (!v || v->empty())
            return std::nullopt;
        std::filesystem::path p = ruta(*v);
        if (!p.is_absolute())
            return std::nullopt;
        return p;
    };
    // APPDATA is tried first on every platform. For example, with only HOME=/home/u set, the
    // result is /home/u/.config.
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
    std::FILE* f = abrirArchivo(ruta, "rb");
    if (!f)
        return false;
    // Cleared only after the open succeeds, so a missing file leaves contenido as it was. A read
    // error returns false with what was read so far.
    contenido.clear();
    char bloque[65536];
    size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        contenido.append(bloque, n);
    bool bien = !std::ferror(f);
    std::fclose(f);
    return bien;
}

bool escribirAtomico(const std::filesystem::path& ruta, std::string_view contenido)
{
    std::filesystem::path temporal = ruta;
    // The process id in the name, e.g. "x.json.tmp4321", keeps two processes writing the same file
    // from sharing one temporary file.
    temporal += ".tmp" + std::to_string(idProceso());
    std::FILE* f = abrirArchivo(temporal, "wb");
    if (!f)
        return false;
    bool bien = std::fwrite(contenido.data(), 1, contenido.size(), f) == contenido.size();
    // bien comes last in each condition, so every step still runs after an earlier failure: the
    // file is always flushed, synced and closed.
    bien = std::fflush(f) == 0 && bien;
#ifdef _WIN32
    bien = _commit(_fileno(f)) == 0 && bien;
#else
    bien = fsync(fileno(f)) == 0 && bien;
#endif
    bien = std::fclose(f) == 0 && bien;
    std::error_code ec;
#ifdef _WIN32
    // Replaces the old file in one step, as rename does on POSIX.
    if (bien && !MoveFileExW(temporal.c_str(), ruta.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ec = std::error_code(int(GetLastError()), std::system_category());
#else
    // On POSIX, rename replaces an existing target in one step. On any failure the temporary file
    // is removed and the old file stays as it was.
    if (bien)
        std::filesystem::rename(temporal, ruta, ec);
#endif
    if (!bien || ec)
    {
        std::filesystem::remove(temporal, ec);
        return false;
    }
    return true;
}

double segundosMonotonos()
{
#ifdef _WIN32
    // The counter's frequency is read once, on the first call, through a thread-safe static
    // initialisation.
    static const double porSegundo = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / porSegundo;
#else
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
#endif
}

void dormir(double segundos)
{
    // A zero or negative time returns at once.
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

uint32_t idProceso()
{
#ifdef _WIN32
    return uint32_t(GetCurrentProcessId());
#else
    return uint32_t(getpid());
#endif
}

bool azarDelSistema(void* destino, size_t n)
{
    auto* p = static_cast<unsigned char*>(destino);
#ifdef _WIN32
    while (n > 0)
    {
        // BCryptGenRandom takes a ULONG count, so large requests go in slices of 1 MiB.
        ULONG parte = ULONG(std::min<size_t>(n, 1u << 20));
        if (BCryptGenRandom(nullptr, p, parte, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
            return false;
        p += parte;
        n -= parte;
    }
#else
    while (n > 0)
    {
        // With flags 0, getrandom blocks until the system's pool is ready and may return fewer
        // bytes than asked, so the loop resumes where it stopped. An interrupted call is retried;
        // 0 or any other error gives false.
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
