// What a person sends, as the room applies it: the real room world with the game's rules and
// one person in it. Any bytes may make the call fail with an error, never crash the host or
// make the budgeted reading go backwards or past the end.
#include "guion/anfitrion.hpp"
#include "guion/archivo.hpp"

#include <cstdlib>
#include <lua.h>
#include <lualib.h>
#include <string>

namespace {

struct Sala {
    std::unique_ptr<ScriptHost> h;
    int recibir = 0, paso = 0;
};

Sala& sala()
{
    static Sala s = [] {
        Sala s;
        std::string error;
        s.h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Sala, error, 256u << 20,
                                  ScriptHost::Codigo::Interpretado);
        if (!s.h || !s.h->evaluar("local S = compilar('motor/servidor', getfenv())() S.entrar(1, 'Ana') "
                                  "return S.recibir, S.paso",
                                  "sala", 2, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        lua_State* L = s.h->estado();
        s.paso = lua_ref(L, -1);
        s.recibir = lua_ref(L, -2);
        lua_pop(L, 2);
        return s;
    }();
    return s;
}

} // namespace

// The world is made before the first input, so that its start-up does not count as a slow one.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sala();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    Sala& s = sala();
    lua_State* L = s.h->estado();
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    std::string error;
    // A few records at a time, as the room does.
    double desde = 1;
    for (int vueltas = 0; vueltas <= int(n); vueltas++)
    {
        if (!s.h->llamarHandle(s.recibir, {1.0, bytes, desde, 3.0}, 2, error))
            break;
        double hechos = lua_tonumber(L, -2);
        bool sigue = lua_isnumber(L, -1);
        double siguiente = lua_tonumber(L, -1);
        lua_pop(L, 2);
        if (hechos < 0 || hechos > 3 || (sigue && (siguiente <= desde || siguiente > double(n))))
            std::abort();
        if (!sigue)
            break;
        desde = siguiente;
    }
    // Now and then the room steps, so that what the requests did is carried out too.
    static int vez = 0;
    if (++vez % 16 == 0 && s.h->llamarHandle(s.paso, {1.0 / 60.0}, 2, error))
        lua_pop(L, 2);
    lua_gc(L, LUA_GCSTEP, 64);
    return 0;
}
