// A room's world (motor/servidor in a room's state) and a player's game (motor/juego started
// online) in two script hosts, on the fixture world: the snapshot, the batches and the game's
// requests cross between them as C++ strings, the way the room thread and the frame loop pass
// them.
#include "archivo_prueba.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"

#include <gtest/gtest.h>
#include <lua.h>
#include <lualib.h>

namespace {

std::string textoEn(lua_State* L, int idx)
{
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    return s ? std::string(s, n) : std::string();
}

// A room's state, called as the room thread calls S.
struct Sala {
    Sala()
    {
        std::string error;
        h = ScriptHost::crear(archivoBasico(), ScriptHost::Forma::Sala, error);
        EXPECT_TRUE(h) << error;
        lua_State* L = h->estado();
        lua_pushboolean(L, false);
        lua_setglobal(L, "DEPURAR");
        EXPECT_EQ(h->sondear("S = compilar('motor/servidor', getfenv())() return ''"), "");
    }
    // Pushes S.<nombre>.
    void funcion(const char* nombre)
    {
        lua_State* L = h->estado();
        lua_getglobal(L, "S");
        lua_getfield(L, -1, nombre);
        lua_remove(L, -2);
    }
    std::string entrar(double id, const char* nombre)
    {
        lua_State* L = h->estado();
        funcion("entrar");
        lua_pushnumber(L, id);
        lua_pushstring(L, nombre);
        bool bien = h->pcall(2, 1) == 0;
        EXPECT_TRUE(bien) << textoEn(L, -1);
        std::string r = bien ? textoEn(L, -1) : "";
        lua_pop(L, 1);
        return r;
    }
    void recibir(double id, std::string_view datos)
    {
        lua_State* L = h->estado();
        funcion("recibir");
        lua_pushnumber(L, id);
        lua_pushlstring(L, datos.data(), datos.size());
        EXPECT_EQ(h->pcall(2, 0), 0) << textoEn(L, -1);
        lua_settop(L, 0);
    }
    // One step: the batch for everyone and person id's own batch ("" when it has none).
    void paso(double id, std::string& comun, std::string& propio)
    {
        lua_State* L = h->estado();
        funcion("paso");
        lua_pushnumber(L, 1.0 / 60);
        ASSERT_EQ(h->pcall(1, 2), 0) << textoEn(L, -1);
        comun = textoEn(L, -2);
        lua_pushnumber(L, id);
        lua_gettable(L, -2);
        propio = textoEn(L, -1);
        lua_settop(L, 0);
    }
    std::unique_ptr<ScriptHost> h;
};

// One frame of both: the room steps, the game applies its batches, steps and sends.
void cuadro(Sala& sala, ScriptHost& juego, Paso& paso, std::vector<std::string> antes = {})
{
    std::string comun, propio;
    sala.paso(1, comun, propio);
    std::vector<std::string> lotes = std::move(antes);
    lotes.push_back(comun);
    if (!propio.empty())
        lotes.push_back(propio);
    std::string salida;
    RedDelPaso red;
    red.lotes = lotes;
    red.enviar = [&](std::string_view s) { salida = s; };
    std::string error;
    ASSERT_TRUE(J::paso(juego, 1.0 / 60, 0, 0, &red, paso, error)) << error;
    if (!salida.empty())
        sala.recibir(1, salida);
}

TEST(Replicacion, UnaSalaYUnJuegoEnLinea)
{
    Sala sala;
    std::string foto = sala.entrar(1, "Ana");
    ASSERT_FALSE(foto.empty());
    EXPECT_EQ(foto[0], 'T');

    std::string error;
    std::unique_ptr<ScriptHost> juego = ScriptHost::crear(archivoBasico(), ScriptHost::Forma::Juego, error);
    ASSERT_TRUE(juego) << error;
    ASSERT_TRUE(juego->arrancarEnLinea(foto, 1, error)) << error;
    EXPECT_EQ(juego->sondear("return J.W.jugador.Name"), "Ana");

    // The first frame draws every part of the room.
    Paso paso;
    cuadro(sala, *juego, paso);
    std::string piezas = sala.h->sondear(R"(
        local n = 0
        local function contar(o)
            for _, h in o.hijos do
                if h.numero then n += 1 end
                contar(h)
            end
        end
        contar(S.W.espacio)
        return n)");
    EXPECT_EQ(std::to_string(paso.piezas.size()), piezas);

    // A seat asked for from the game is taken in the room and seen back in the game.
    EXPECT_FALSE(J::sentado(*juego));
    J::sentarse(*juego, "Capitan");
    cuadro(sala, *juego, paso);
    cuadro(sala, *juego, paso);
    EXPECT_TRUE(J::sentado(*juego));
    EXPECT_EQ(sala.h->sondear("return tostring(S.W.servicio('Players'):GetPlayerByUserId(1):GetAttribute('Lider'))"),
              "true");
    EXPECT_TRUE(juego->fallos().empty());

    // A bad batch is reported and the ones after it are still applied.
    EXPECT_EQ(sala.h->sondear("S.W.servicio('ReplicatedStorage').Partida:SetAttribute('Ronda', 2) return ''"), "");
    cuadro(sala, *juego, paso, {std::string("Z"), std::string("P\x01\x00\x00\x00\x04Name\x63", 11)});
    ASSERT_EQ(juego->fallos().size(), 2u);
    EXPECT_EQ(juego->fallos()[0], "registro de red desconocido: 90");
    EXPECT_EQ(juego->fallos()[1], "dato de red desconocido: 99");
    EXPECT_EQ(juego->sondear("return tostring(J.partida:GetAttribute('Ronda'))"), "2");
}

} // namespace
