// Times the world's step and part dump inside the real host, checks that vector arithmetic
// allocates nothing, and times the interface layout, the task scheduler and the sound list.
// Prints figures; it is not a test.
// Usage: medir_motor [--interpretado] [motor_medir.luau [carpeta_del_mundo]]
// (--interpretado: without native code, as on a processor the code generator does not support)
// Under valgrind --tool=callgrind --collect-atstart=no only the timed calls are counted, and
// each section ends in a dump of its own, so the instruction counts are per section.
#include "archivo_prueba.hpp"
#include "comun.hpp"
#include "sistema/sistema.hpp"

#include <filesystem>
#include <fmt/core.h>
#include <functional>
#include <lua.h>
#include <lualib.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nombre)
#endif

namespace fs = std::filesystem;

namespace {

// Calls M[nombre] with the values already pushed; leaves nres results.
bool llamarM(ScriptHost& h, int refM, const char* nombre, int nargs, int nres)
{
    lua_State* L = h.estado();
    lua_getref(L, refM);
    lua_getfield(L, -1, nombre);
    lua_remove(L, -2);
    lua_insert(L, -(nargs + 1));
    if (h.pcall(nargs, nres) != 0)
    {
        fmt::print(stderr, "FALLO en {}: {}\n", nombre, textoDeError(L, -1));
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// A world with `n` parts; leaves refs to the world and its parts.
bool prepararMundo(ScriptHost& h, int refM, int n, int& refW, int& refPiezas)
{
    lua_State* L = h.estado();
    if (!llamarM(h, refM, "mundo", 0, 1))
        return false;
    refW = lua_ref(L, -1);
    lua_getref(L, refW);
    lua_pushinteger(L, n);
    if (!llamarM(h, refM, "piezas", 2, 1))
        return false;
    refPiezas = lua_ref(L, -1);
    lua_pop(L, 2);
    return true;
}

// `veces` timed calls of M[nombre] with the arguments `empujar` pushes (it may do untimed work
// first; it returns how many it pushed, or -1 on failure). `resultado` takes the integer the
// last call returned. Under callgrind only the calls are counted, dumped as `seccion`.
bool medirLlamadas(ScriptHost& h, int refM, const char* nombre, int veces, const std::function<int()>& empujar,
                   const char* seccion, std::vector<double>& ms, long long& resultado)
{
    lua_State* L = h.estado();
    for (int i = 0; i < veces; i++)
    {
        int nargs = empujar();
        if (nargs < 0)
            return false;
        CALLGRIND_TOGGLE_COLLECT;
        double t0 = msProcesador();
        bool bien = llamarM(h, refM, nombre, nargs, 1);
        double t1 = msProcesador();
        CALLGRIND_TOGGLE_COLLECT;
        if (!bien)
            return false;
        resultado = lua_tointeger(L, -1);
        lua_pop(L, 1);
        ms.push_back(t1 - t0);
    }
    CALLGRIND_DUMP_STATS_AT(seccion);
    return true;
}

// `veces` timed steps with the part dump of the world at refW.
bool medirPasos(ScriptHost& h, int refM, int refW, int veces, const std::function<void()>& antes, const char* seccion,
                std::vector<double>& ms, long long& registros)
{
    lua_State* L = h.estado();
    return medirLlamadas(
        h, refM, "paso", veces,
        [&] {
            antes();
            lua_getref(L, refW);
            lua_pushnumber(L, 1.0 / 60);
            return 2;
        },
        seccion, ms, registros);
}

// 300 timed steps of a fresh world of `piezas` parts once M[carga](W, parts, n) has set its
// work up.
bool medirCarga(ScriptHost& h, int refM, int piezas, const char* carga, int n, const char* seccion,
                std::vector<double>& ms, long long& registros)
{
    lua_State* L = h.estado();
    int refW = 0, refPiezas = 0;
    if (!prepararMundo(h, refM, piezas, refW, refPiezas))
        return false;
    lua_getref(L, refW);
    lua_getref(L, refPiezas);
    lua_pushinteger(L, n);
    bool bien = llamarM(h, refM, carga, 3, 0) && medirPasos(h, refM, refW, 300, [] {}, seccion, ms, registros);
    lua_unref(L, refW);
    lua_unref(L, refPiezas);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return bien;
}

} // namespace

int main(int argc, char** argv)
{
    bool interpretado = argc > 1 && std::string_view(argv[1]) == "--interpretado";
    if (interpretado)
    {
        argc--;
        argv++;
    }
    fs::path guion = argc > 1 ? fs::path(argv[1]) : fs::path(ZEVOZUV_FUENTES) / "medidas/motor_medir.luau";
    fs::path mundo = argc > 2 ? fs::path(argv[2]) : fs::path(ZEVOZUV_FUENTES) / "tests/mundos/basico";
    std::string medir;
    if (!sistema::leerArchivo(guion, medir))
    {
        fmt::print(stderr, "no se puede leer {}\n", guion.string());
        return 2;
    }
    std::map<std::string, std::string> archivos = archivosDePrueba(mundo);
    archivos["motor/medir.luau"] = medir;
    // Under valgrind a timed call runs far slower than any frame: no budget cuts it.
    HostDePrueba anfitrion = hostDePrueba(archivos, interpretado);
    ScriptHost* h = anfitrion.h.get();
    if (!h)
        return 2;
    fmt::print("código nativo: {}\n", h->nativo() ? "sí" : "no");
    lua_State* L = h->estado();
    std::string r = h->sondear("medir = compilar('motor/medir', getfenv())() return ''");
    if (!r.empty())
    {
        fmt::print(stderr, "{}\n", r);
        return 2;
    }
    lua_getglobal(L, "medir");
    int refM = lua_ref(L, -1);
    lua_pop(L, 1);

    // 1. Every one of 20000 parts changed: the full dump.
    {
        int refW = 0, refPiezas = 0;
        if (!prepararMundo(*h, refM, 20000, refW, refPiezas))
            return 1;
        std::vector<double> ms;
        long long registros = 0;
        bool bien = true;
        int vuelta = 0;
        auto cambiar = [&] {
            lua_getref(L, refW);
            lua_getref(L, refPiezas);
            lua_pushnumber(L, ++vuelta);
            bien = bien && llamarM(*h, refM, "cambiarTodas", 3, 0);
        };
        if (!medirPasos(*h, refM, refW, 15, cambiar, "20000 piezas cambiadas", ms, registros) || !bien)
            return 1;
        fmt::print("W.paso + volcado con 20000 piezas cambiadas: {}, {} registros\n", textoMedida(resumir(ms)), registros);
        lua_unref(L, refW);
        lua_unref(L, refPiezas);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }

    // 2. 5000 parts, 200 of them moved by a Heartbeat handler each step.
    {
        std::vector<double> ms;
        long long registros = 0;
        if (!medirCarga(*h, refM, 5000, "moverAlPaso", 200, "5000 piezas, 200 movidas", ms, registros))
            return 1;
        fmt::print("W.paso + volcado con 5000 piezas, 200 movidas por paso: {}, {} registros\n", textoMedida(resumir(ms)),
                   registros);
    }

    // 3. Vector arithmetic allocates nothing: the state's bytes before and after.
    {
        lua_pushinteger(L, 100);
        if (!llamarM(*h, refM, "vectores", 1, 1)) // warms the call path
            return 1;
        lua_pop(L, 1);
        lua_gc(L, LUA_GCCOLLECT, 0);
        size_t antes = h->memoriaUsada();
        std::vector<double> ms;
        long long suma = 0;
        auto cien = [&] {
            lua_pushinteger(L, 100000);
            return 1;
        };
        if (!medirLlamadas(*h, refM, "vectores", 1, cien, "100000 vueltas de vectores", ms, suma))
            return 1;
        size_t despues = h->memoriaUsada();
        fmt::print("memoria de Luau tras 100000 vueltas de operaciones con vectores: {:+} bytes ({:.3f} ms de procesador)\n",
                   static_cast<long long>(despues) - static_cast<long long>(antes), ms[0]);
    }

    // 4. One layout of a 500-element interface.
    int refJ = 0;
    {
        if (!llamarM(*h, refM, "juego", 0, 1))
            return 1;
        refJ = lua_ref(L, -1);
        lua_pop(L, 1);
        std::vector<double> ms;
        long long registros = 0;
        auto pantalla = [&] {
            lua_getref(L, refJ);
            lua_pushnumber(L, 1920);
            lua_pushnumber(L, 1080);
            return 3;
        };
        if (!medirLlamadas(*h, refM, "interfaz", 300, pantalla, "interfaz de 500 elementos", ms, registros))
            return 1;
        fmt::print("J.interfaz de una interfaz de {} elementos: {}\n", registros, textoMedida(resumir(ms)));
        lua_unref(L, refJ);
    }

    // 5. The task scheduler: 1000 tasks waiting in loops, no part changing.
    {
        std::vector<double> ms;
        long long registros = 0;
        if (!medirCarga(*h, refM, 0, "tareas", 1000, "1000 tareas", ms, registros))
            return 1;
        fmt::print("W.paso con 1000 tareas que esperan: {}\n", textoMedida(resumir(ms)));
    }

    // 6. The frame's sound list after 100000 sounds were made, 20 of them still playing.
    {
        if (!llamarM(*h, refM, "juego", 0, 1))
            return 1;
        refJ = lua_ref(L, -1);
        lua_getref(L, refJ);
        lua_pushinteger(L, 100000);
        lua_pushinteger(L, 20);
        if (!llamarM(*h, refM, "sonidos", 3, 0))
            return 1;
        std::vector<double> ms;
        long long oidos = 0;
        auto juego = [&] {
            lua_getref(L, refJ);
            return 1;
        };
        if (!medirLlamadas(*h, refM, "listaSonidos", 300, juego, "lista de sonidos", ms, oidos))
            return 1;
        fmt::print("J.sonidos tras 100000 sonidos hechos, {} sonando: {}\n", oidos, textoMedida(resumir(ms)));
        lua_unref(L, refJ);
    }
    return 0;
}
