// Times the world's step and part dump inside the real host, checks that vector arithmetic
// allocates nothing, and times the interface layout, the task scheduler and the sound list.
// Prints figures; it is not a test.
// Usage: medir_motor [--interpretado] [motor_medir.luau [carpeta_del_mundo]]
// (--interpretado: without native code, as on a processor the code generator does not support)
// Under valgrind --tool=callgrind --collect-atstart=no only the timed calls are counted, and
// each section ends in a dump of its own, so the instruction counts are per section.
#include "guion/anfitrion.hpp"
#include "sistema/sistema.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fmt/core.h>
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

struct Medida {
    double mediana = 0, minimo = 0, maximo = 0; // milliseconds
};

Medida resumir(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// Calls M[nombre](args...) with the values already pushed; leaves nres results.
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

// Processor time of this process in milliseconds: on a shared machine the wall clock also
// counts the time other programs took the processor.
double msProcesador()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

// One timed W.paso + W.volcar; returns processor milliseconds, or a negative value on failure.
double pasoMedido(ScriptHost& h, int refM, int refW, int& registros)
{
    lua_State* L = h.estado();
    lua_getref(L, refW);
    lua_pushnumber(L, 1.0 / 60);
    CALLGRIND_TOGGLE_COLLECT;
    double t0 = msProcesador();
    bool bien = llamarM(h, refM, "paso", 2, 1);
    double t1 = msProcesador();
    CALLGRIND_TOGGLE_COLLECT;
    if (!bien)
        return -1;
    registros = int(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return t1 - t0;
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
    fs::path guion = argc > 1 ? fs::path(argv[1]) : fs::path(ZEVOZUV_FUENTES) / "tests/medir/motor_medir.luau";
    fs::path mundo = argc > 2 ? fs::path(argv[2]) : fs::path(ZEVOZUV_FUENTES) / "tests/mundos/basico";
    std::string medir;
    if (!sistema::leerArchivo(guion, medir))
    {
        fmt::print(stderr, "no se puede leer {}\n", guion.string());
        return 2;
    }
    std::map<std::string, std::string> archivos;
    for (const EntradaArchivo& e : Archivo::delJuego().entradas())
        if (e.ruta.starts_with("motor/"))
            archivos[std::string(e.ruta)] = std::string(e.contenido);
    if (fs::is_directory(mundo))
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(mundo))
            if (f.is_regular_file())
            {
                std::string contenido;
                sistema::leerArchivo(f.path(), contenido);
                archivos[fs::relative(f.path(), mundo).generic_string()] = contenido;
            }
    archivos["motor/medir.luau"] = medir;
    Archivo archivo(archivos);

    std::string error;
    std::unique_ptr<ScriptHost> h =
        ScriptHost::crear(archivo, ScriptHost::Forma::Juego, error, ScriptHost::kMemoriaPorDefecto,
                          interpretado ? ScriptHost::Codigo::Interpretado : ScriptHost::Codigo::Nativo);
    if (!h)
    {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    // Under valgrind a timed call runs far slower than any frame: no budget cuts it.
    h->limitarLlamadas(0);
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
        int registros = 0;
        for (int i = 0; i < 15; i++)
        {
            lua_getref(L, refW);
            lua_getref(L, refPiezas);
            lua_pushnumber(L, i + 1);
            if (!llamarM(*h, refM, "cambiarTodas", 3, 0))
                return 1;
            double t = pasoMedido(*h, refM, refW, registros);
            if (t < 0)
                return 1;
            ms.push_back(t);
        }
        CALLGRIND_DUMP_STATS_AT("20000 piezas cambiadas");
        Medida m = resumir(ms);
        fmt::print("W.paso + volcado con 20000 piezas cambiadas: {:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f}), {} registros\n",
                   m.mediana, ms.size(), m.minimo, m.maximo, registros);
        lua_unref(L, refW);
        lua_unref(L, refPiezas);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }

    // 2. 5000 parts, 200 of them moved by a Heartbeat handler each step.
    {
        int refW = 0, refPiezas = 0;
        if (!prepararMundo(*h, refM, 5000, refW, refPiezas))
            return 1;
        lua_getref(L, refW);
        lua_getref(L, refPiezas);
        lua_pushinteger(L, 200);
        if (!llamarM(*h, refM, "moverAlPaso", 3, 0))
            return 1;
        std::vector<double> ms;
        int registros = 0;
        for (int i = 0; i < 300; i++)
        {
            double t = pasoMedido(*h, refM, refW, registros);
            if (t < 0)
                return 1;
            ms.push_back(t);
        }
        CALLGRIND_DUMP_STATS_AT("5000 piezas, 200 movidas");
        Medida m = resumir(ms);
        fmt::print("W.paso + volcado con 5000 piezas, 200 movidas por paso: {:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f}), {} registros\n",
                   m.mediana, ms.size(), m.minimo, m.maximo, registros);
        lua_unref(L, refW);
        lua_unref(L, refPiezas);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }

    // 3. Vector arithmetic allocates nothing: the state's bytes before and after.
    {
        lua_pushinteger(L, 100);
        if (!llamarM(*h, refM, "vectores", 1, 1)) // warms the call path
            return 1;
        lua_pop(L, 1);
        lua_gc(L, LUA_GCCOLLECT, 0);
        size_t antes = h->memoriaUsada();
        lua_pushinteger(L, 100000);
        CALLGRIND_TOGGLE_COLLECT;
        double t0 = msProcesador();
        bool bien = llamarM(*h, refM, "vectores", 1, 1);
        double t1 = msProcesador();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("100000 vueltas de vectores");
        if (!bien)
            return 1;
        size_t despues = h->memoriaUsada();
        lua_pop(L, 1);
        fmt::print("memoria de Luau tras 100000 vueltas de operaciones con vectores: {:+} bytes ({:.3f} ms de procesador)\n",
                   static_cast<long long>(despues) - static_cast<long long>(antes),
                   t1 - t0);
    }
    // 4. One layout of a 500-element interface.
    {
        if (!llamarM(*h, refM, "juego", 0, 1))
            return 1;
        int refJ = lua_ref(L, -1);
        lua_pop(L, 1);
        std::vector<double> ms;
        int registros = 0;
        for (int i = 0; i < 300; i++)
        {
            lua_getref(L, refJ);
            lua_pushnumber(L, 1920);
            lua_pushnumber(L, 1080);
            CALLGRIND_TOGGLE_COLLECT;
            double t0 = msProcesador();
            bool bien = llamarM(*h, refM, "interfaz", 3, 1);
            double t1 = msProcesador();
            CALLGRIND_TOGGLE_COLLECT;
            if (!bien)
                return 1;
            registros = int(lua_tointeger(L, -1));
            lua_pop(L, 1);
            ms.push_back(t1 - t0);
        }
        CALLGRIND_DUMP_STATS_AT("interfaz de 500 elementos");
        Medida m = resumir(ms);
        fmt::print("J.interfaz de una interfaz de {} elementos: {:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f})\n",
                   registros, m.mediana, ms.size(), m.minimo, m.maximo);
        lua_unref(L, refJ);
    }

    // 5. The task scheduler: 1000 tasks waiting in loops, no part changing.
    {
        int refW = 0, refPiezas = 0;
        if (!prepararMundo(*h, refM, 0, refW, refPiezas))
            return 1;
        lua_getref(L, refW);
        lua_pushinteger(L, 1000);
        if (!llamarM(*h, refM, "tareas", 2, 0))
            return 1;
        std::vector<double> ms;
        int registros = 0;
        for (int i = 0; i < 300; i++)
        {
            double t = pasoMedido(*h, refM, refW, registros);
            if (t < 0)
                return 1;
            ms.push_back(t);
        }
        CALLGRIND_DUMP_STATS_AT("1000 tareas");
        Medida m = resumir(ms);
        fmt::print("W.paso con 1000 tareas que esperan: {:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f})\n",
                   m.mediana, ms.size(), m.minimo, m.maximo);
        lua_unref(L, refW);
        lua_unref(L, refPiezas);
    }

    // 6. The frame's sound list after 100000 sounds were made, 20 of them still playing.
    {
        if (!llamarM(*h, refM, "juego", 0, 1))
            return 1;
        int refJ = lua_ref(L, -1);
        lua_getref(L, refJ);
        lua_pushinteger(L, 100000);
        lua_pushinteger(L, 20);
        if (!llamarM(*h, refM, "sonidos", 3, 0))
            return 1;
        std::vector<double> ms;
        int oidos = 0;
        for (int i = 0; i < 300; i++)
        {
            lua_getref(L, refJ);
            CALLGRIND_TOGGLE_COLLECT;
            double t0 = msProcesador();
            bool bien = llamarM(*h, refM, "listaSonidos", 1, 1);
            double t1 = msProcesador();
            CALLGRIND_TOGGLE_COLLECT;
            if (!bien)
                return 1;
            oidos = int(lua_tointeger(L, -1));
            lua_pop(L, 1);
            ms.push_back(t1 - t0);
        }
        CALLGRIND_DUMP_STATS_AT("lista de sonidos");
        Medida m = resumir(ms);
        fmt::print("J.sonidos tras 100000 sonidos hechos, {} sonando: {:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f})\n",
                   oidos, m.mediana, ms.size(), m.minimo, m.maximo);
        lua_unref(L, refJ);
    }
    return 0;
}
