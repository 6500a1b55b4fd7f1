// Runs one Luau test file inside the real host: the embedded engine scripts plus a fixture
// rules tree read from disk (or, with the world "juego", the game's own embedded rules),
// the test framework, then the test file itself. With "interpretado" the state runs without
// native code, as on a processor the code generator does not support.
// Usage: correr_guion marco.luau prueba.luau carpeta_del_mundo|juego [interpretado]
#include "archivo_prueba.hpp"
#include "guion/anfitrion.hpp"
#include "sistema/sistema.hpp"

#include <filesystem>
#include <fmt/core.h>
#include <lua.h>
#include <lualib.h>

namespace fs = std::filesystem;

// Host failures recorded so far (avisarFallo and failed host calls), for tests that expect some.
static int fallosDelAnfitrion(lua_State* L)
{
    auto* h = static_cast<ScriptHost*>(lua_tolightuserdata(L, lua_upvalueindex(1)));
    lua_pushinteger(L, int(h->cuentaFallos()));
    return 1;
}

int main(int argc, char** argv)
{
    bool interpretado = argc == 5 && std::string_view(argv[4]) == "interpretado";
    if (argc != 4 && !interpretado)
    {
        fmt::print(stderr, "uso: correr_guion marco.luau prueba.luau carpeta_del_mundo|juego [interpretado]\n");
        return 2;
    }
    std::string marco, prueba;
    if (!sistema::leerArchivo(argv[1], marco) || !sistema::leerArchivo(argv[2], prueba))
    {
        fmt::print(stderr, "no se pueden leer {} o {}\n", argv[1], argv[2]);
        return 2;
    }

    // Engine scripts from the embedded archive; rules from the fixture world, or from the
    // archive too when the world is "juego".
    std::map<std::string, std::string> archivos = archivosDePrueba(argv[3], std::string_view(argv[3]) == "juego");
    archivos["motor/marco.luau"] = marco;
    archivos["motor/prueba.luau"] = prueba;
    // The whole test file runs as one call from the host: no frame's budget applies to it.
    HostDePrueba anfitrion = hostDePrueba(archivos, interpretado);
    ScriptHost* h = anfitrion.h.get();
    if (!h)
        return 2;
    lua_State* L = h->estado();
    lua_pushlightuserdata(L, h);
    lua_pushcclosure(L, fallosDelAnfitrion, "fallosDelAnfitrion", 1);
    lua_setglobal(L, "fallosDelAnfitrion");

    // Every generator the rules make without a seed takes one from math.random: seeding it
    // here makes a test's random draws the same on every run.
    h->sondear("math.randomseed(20261214)");
    std::string nombre = fs::path(argv[2]).stem().string();
    std::string r = h->sondear("local marco = compilar('motor/marco', getfenv())() "
                               "compilar('motor/prueba', marco.entorno())() "
                               "return marco.terminar('" + nombre + "')");
    fmt::print("{}\n", r);
    return r.starts_with("0 failed") || r.find(" passed, 0 failed") != std::string::npos ? 0 : 1;
}
