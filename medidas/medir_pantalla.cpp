// Times one refresh of the match interface on the game's own rules followed by one layout with
// J.interfaz, seated in the final fight, where the interface is at its fullest. The refreshes
// alternate between two records the client made a second apart, so texts and bars change. Prints figures; it is not
// a test. Figures to hold against the 1 ms target come from a release build.
#include "comun.hpp"
#include "guion/intercambio.hpp"

#include <fmt/core.h>
#include <lua.h>
#include <vector>

namespace {

constexpr const char* kPrimero = R"(
local W = J.W
registrosPantalla = { W.requerir(W.cliente.Pantalla).ultimo }
return tostring(registrosPantalla[1] ~= nil)
)";

constexpr const char* kPreparar = R"(
local W = J.W
local Pantalla = W.requerir(W.cliente.Pantalla)
local d = { registrosPantalla[1], Pantalla.ultimo }
local i = 0
function medirPantalla()
	i += 1
	Pantalla.mostrar(d[i % 2 + 1])
	return (J.interfaz(1920, 1080))
end
return tostring(d[2] ~= nil and d[2] ~= d[1])
)";

} // namespace

int main()
{
    std::unique_ptr<ScriptHost> h = juegoSentado("Combate");
    if (!h)
        return 1;
    std::string error;
    Paso paso;
    auto pasos = [&](int n) {
        for (int i = 0; i < n; i++)
            if (!J::paso(*h, 1.0 / 60, 0, 0, nullptr, paso, error))
                return false;
        return true;
    };
    if (!pasos(30))
        return fmt::print(stderr, "paso: {}\n", error), 1;
    h->sondear("J.depurar('robots')");
    if (!pasos(240))
        return fmt::print(stderr, "paso: {}\n", error), 1;
    std::string listo = h->sondear(kPrimero);
    if (listo == "true" && !pasos(60))
        return fmt::print(stderr, "paso: {}\n", error), 1;
    if (listo == "true")
        listo = h->sondear(kPreparar);
    if (listo != "true")
    {
        fmt::print(stderr, "sin registro de la interfaz: {}\n", listo);
        return 1;
    }
    lua_State* L = h->estado();
    std::vector<double> ms;
    int registros = 0;
    for (int i = 0; i < 300; i++)
    {
        lua_getglobal(L, "medirPantalla");
        double t0 = msProcesador();
        int r = h->pcall(0, 1);
        double t1 = msProcesador();
        if (r != 0)
        {
            fmt::print(stderr, "FALLO en medirPantalla: {}\n", textoDeError(L, -1));
            return 1;
        }
        registros = int(lua_tointeger(L, -1));
        lua_pop(L, 1);
        ms.push_back(t1 - t0);
    }
    fmt::print("Pantalla.mostrar + J.interfaz de la interfaz de la pelea final ({}, {} elementos): {}\n", J::fase(*h),
               registros, textoMedida(resumir(ms)));
    return h->fallos().empty() ? 0 : 1;
}
