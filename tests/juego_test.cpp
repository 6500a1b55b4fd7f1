// The real engine scripts on the fixture world, through the host's typed calls and decoders:
// what motor/juego hands over must decode into what the world holds.
#include "archivo_prueba.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace {

// Builds a host in Juego form over archivoBasico() and starts it. Any error text from crear or
// arrancar is printed with the failed expectation.
struct MundoReal {
    MundoReal()
    {
        std::string error;
        h = ScriptHost::crear(archivoBasico(), ScriptHost::Forma::Juego, error);
        EXPECT_TRUE(h) << error;
        EXPECT_TRUE(h->arrancar(error)) << error;
    }
    void correr(const std::string& codigo)
    {
        // Appending "return ''" makes a chunk that returns nothing reply with an empty string. Any
        // other reply from sondear fails the check and prints the chunk.
        EXPECT_EQ(h->sondear(codigo + "\nreturn ''"), "") << codigo;
    }
    std::unique_ptr<ScriptHost> h;
};

// A linear scan of a step's records for the part with that numero. It returns nullptr when the
// step holds no record for that part.
const RegistroPieza* buscar(const Paso& p, uint32_t numero)
{
    for (const RegistroPieza& r : p.piezas)
        if (r.numero == numero)
            return &r;
    return nullptr;
}

TEST(JuegoReal, ArrancaPasaYSeSienta)
{
    MundoReal m;
    ScriptHost& h = *m.h;
    Paso paso;
    std::string error;
    // The first step reports parts and the camera set up by the fixture world: a vertical field of
    // 70, ambient blue of 0.8 and a height of 92.
    ASSERT_TRUE(J::paso(h, 1.0 / 60, 0, 0, nullptr, paso, error)) << error;
    EXPECT_FALSE(paso.piezas.empty());
    EXPECT_FLOAT_EQ(paso.camara.campoVertical, 70);
    EXPECT_FLOAT_EQ(paso.camara.ambiente[2], 0.8f);
    EXPECT_NEAR(paso.camara.posicion[1], 92, 1e-3);

    ListaPuestos puestos = J::puestos(h);
    ASSERT_EQ(puestos.puestos.size(), 3u);
    EXPECT_EQ(puestos.puestos[0].id, "Capitan");
    EXPECT_EQ(puestos.puestos[0].icono, "👑");
    EXPECT_EQ(puestos.puestos[2].tarea, "Ataca con los dos brazos");
    EXPECT_EQ(puestos.equipo, "Nave Fénix");
    EXPECT_EQ(J::fase(h), "espera");
    EXPECT_EQ(J::saltos(h), "tanques,zords,fin");

    // Seating the player in the Combate role sets sentado but not atado.
    EXPECT_FALSE(J::sentado(h));
    J::sentarse(h, "Combate");
    EXPECT_TRUE(J::sentado(h));
    EXPECT_FALSE(J::atado(h));
    ASSERT_TRUE(J::paso(h, 1.0 / 60, 0, 0, nullptr, paso, error)) << error;
    // The root part's numero, read from the script side, picks out its record in the step. That
    // record must be invisible and must match, to two decimals, the position the script sees in
    // its CFrame.
    uint32_t raiz = uint32_t(std::stoul(h.sondear("return tostring(J.W.jugador.Character.HumanoidRootPart.numero)")));
    const RegistroPieza* r = buscar(paso, raiz);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->opacidad, 0);
    EXPECT_EQ(h.sondear("local p = J.W.jugador.Character.HumanoidRootPart.CFrame.Position "
                        "return string.format('%.2f %.2f %.2f', p.X, p.Y, p.Z)"),
              fmt::format("{:.2f} {:.2f} {:.2f}", r->posicion[0], r->posicion[1], r->posicion[2]));

    ASSERT_TRUE(J::paso(h, 1.0 / 60, 0, 0, nullptr, paso, error)) << error;
    // With no change between the two steps, the second one holds no part records.
    EXPECT_TRUE(paso.piezas.empty());

    // depurar jumps the game phase straight to the named stage. An empty fallos afterwards shows
    // that no script error was logged along the way.
    J::depurar(h, "zords");
    EXPECT_EQ(J::fase(h), "zords");
    EXPECT_TRUE(h.fallos().empty());
}

TEST(JuegoReal, InterfazClicSonidosYHumos)
{
    MundoReal m;
    ScriptHost& h = *m.h;
    // The script builds a centred 100×40 px button 20 px from the top, plus a part at (1, 2, 3)
    // carrying a playing sound and a Fire.
    m.correr(R"(
        local W = J.W
        local sg = W.nuevo("ScreenGui")
        local b = W.nuevo("TextButton")
        b.Text = "Listo"
        b.Size = { 0, 100, 0, 40 }
        b.Position = { 0.5, 0, 0, 20 }
        b.AnchorPoint = { X = 0.5, Y = 0 }
        b.TextScaled = true
        b.Activated:Connect(function() W.jugador:SetAttribute("Pulsado", true) end)
        b.Parent = sg
        sg.Parent = W.jugador.PlayerGui
        local p = W.nuevo("Part")
        p.CFrame = W.geo.CFrame.new(1, 2, 3)
        p.Parent = W.espacio
        local s = W.nuevo("Sound")
        s.SoundId = "sonido://4242"
        s.Parent = p
        s:Play()
        W.nuevo("Fire").Parent = p
    )");
    std::vector<ElementoInterfaz> elementos;
    std::string error;
    // At 800×600, x = 0.5·800 − 0.5·100 = 350 and y = 0·600 + 20 = 20. TextScaled shows as a text
    // size of −1.
    ASSERT_TRUE(J::interfaz(h, 800, 600, elementos, error)) << error;
    ASSERT_EQ(elementos.size(), 1u);
    EXPECT_EQ(elementos[0].texto, "Listo");
    EXPECT_FLOAT_EQ(elementos[0].x, 350);
    EXPECT_FLOAT_EQ(elementos[0].y, 20);
    EXPECT_FLOAT_EQ(elementos[0].ancho, 100);
    EXPECT_FLOAT_EQ(elementos[0].tamanoTexto, -1);
    EXPECT_EQ(elementos[0].alineacion, 4);
    EXPECT_EQ(elementos[0].anchoBorde, 0);
    // (10, 10) lies outside the button's box, x 350–450 and y 20–60, so the click misses. (400,
    // 40) is inside, so press and release both hit, and Activated sets the attribute.
    EXPECT_FALSE(J::clic(h, 10, 10, true));
    EXPECT_TRUE(J::clic(h, 400, 40, true));
    EXPECT_TRUE(J::clic(h, 400, 40, false));
    EXPECT_EQ(h.sondear("return tostring(J.W.jugador:GetAttribute('Pulsado'))"), "true");

    std::vector<SonidoSonando> sonidos = J::sonidos(h);
    ASSERT_EQ(sonidos.size(), 1u);
    EXPECT_EQ(sonidos[0].recurso, 4242u);
    EXPECT_EQ(sonidos[0].vecesTocado, 1u);
    EXPECT_TRUE(sonidos[0].situado);
    EXPECT_FLOAT_EQ(sonidos[0].posicion[2], 3);

    // The Fire shows as an emitter marked fuego, of size 5 since the script set none, at the
    // part's height of 2.
    std::vector<Emisor> humos = J::humos(h);
    ASSERT_EQ(humos.size(), 1u);
    EXPECT_TRUE(humos[0].fuego);
    EXPECT_FLOAT_EQ(humos[0].tamano, 5);
    EXPECT_FLOAT_EQ(humos[0].posicion[1], 2);

    // Each input call is fed once; the test checks that none of them leaves a script error and
    // that the mouse is not left locked.
    J::tecla(h, "Space", "Keyboard", true);
    J::raton(h, 5, 5);
    J::palanca(h, 0.5, 0.5);
    J::soltarTodo(h);
    EXPECT_FALSE(J::ratonFijo(h));
    EXPECT_TRUE(h.fallos().empty());
}

// A rule stuck in an endless loop inside its own pcall, run by the step's Heartbeat: the step
// is cut once its call passes the budget and fails with why, which the frame loop reports as
// the game's stop; the world still answers afterwards.
TEST(JuegoReal, UnBucleSinFinEnUnaReglaCortaElPaso)
{
    MundoReal m;
    ScriptHost& h = *m.h;
    // Sets a per-call budget of 0.3 s. The endless loop runs inside pcall, so only this budget can
    // stop it.
    h.limitarLlamadas(0.3);
    m.correr("J.W.servicio('RunService').Heartbeat:Connect(function() pcall(function() while true do end end) end)");
    Paso paso;
    std::string error;
    // The step fails with an error naming the 0.3 s limit. J::fase still answers afterwards, so
    // the state remains usable.
    EXPECT_FALSE(J::paso(h, 1.0 / 60, 0, 0, nullptr, paso, error));
    EXPECT_NE(error.find("tardó más de 0.3 s en una llamada"), std::string::npos) << error;
    EXPECT_EQ(J::fase(h), "espera");
}

} // namespace
