// A batch from the server, as a game in a room applies it: a client world started from a real
// room's snapshot. Any bytes may make the batch fail with an error, never crash the host.
#include "guion/anfitrion.hpp"
#include "guion/archivo.hpp"

#include <cstdlib>
#include <lua.h>
#include <string>

namespace {

std::string fotoDeSala()
{
    std::string error;
    std::unique_ptr<ScriptHost> h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Sala, error,
                                                        ScriptHost::kMemoriaPorDefecto, ScriptHost::Codigo::Interpretado);
    if (!h || !h->evaluar("return compilar('motor/servidor', getfenv())().entrar(1, 'Ana')", "sala", 1, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    size_t n = 0;
    const char* s = lua_tolstring(h->estado(), -1, &n);
    return std::string(s, n);
}

// The world grows with what batches create; it starts again from the snapshot once it has grown
// well past its start. Making it takes as long as thousands of batches, so not more often.
std::unique_ptr<ScriptHost> juegoNuevo()
{
    static const std::string foto = fotoDeSala();
    std::string error;
    std::unique_ptr<ScriptHost> h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error, 256u << 20,
                                                          ScriptHost::Codigo::Interpretado);
    if (!h || !h->arrancarEnLinea(foto, 1, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return h;
}

struct Juego {
    std::unique_ptr<ScriptHost> h;
    int inicialKB = 0;

    void empezar()
    {
        h.reset();
        h = juegoNuevo();
        inicialKB = lua_gc(h->estado(), LUA_GCCOUNT, 0);
    }
};

Juego& juego()
{
    static Juego j;
    return j;
}

} // namespace

// The world is made before the first input, so that its start-up does not count as a slow one.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    juego().empezar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    constexpr int kCrecimientoKB = 64 << 10;
    Juego& j = juego();
    if (!j.h || lua_gc(j.h->estado(), LUA_GCCOUNT, 0) > j.inicialKB + kCrecimientoKB)
        j.empezar();
    std::string error;
    j.h->llamarSinAviso("recibir", {std::string_view(reinterpret_cast<const char*>(datos), n)}, 0, error);
    lua_gc(j.h->estado(), LUA_GCSTEP, 64);
    return 0;
}
