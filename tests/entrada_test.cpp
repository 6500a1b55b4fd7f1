/*
 * Tests the input routing that turns key, mouse and gamepad events into calls on a DestinoEntrada.
 * A recorder logs each call as a text line and answers the target's queries from fields the test
 * sets. Each test feeds events through eventoTecla, eventoBotonRaton, eventosMandos,
 * traducirEventoMando or leerPalancas, holding state in one EstadoEntrada. It then compares the
 * logged lines, and the state left behind (held keys, active pad, stick reading) or the vector
 * from vectorMovimiento.
 */
#include "ventana/entrada.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records every call as one line of text, and answers the queries from its fields.
struct Grabadora : DestinoEntrada {
    // llamadas keeps the calls in order. The flags are the answers returned by tieneControles,
    // guiQuiereRaton and clic.
    std::vector<std::string> llamadas;
    bool controles = true, guiRaton = false, clicTomado = false;
    void tecla(const char* n, const char* t, bool p) override
    {
        llamadas.push_back(std::string("tecla ") + n + " " + t + (p ? " +" : " -"));
    }
    bool clic(float x, float y, bool p) override
    {
        // Coordinates are cut to int so the lines compare exactly.
        llamadas.push_back("clic " + std::to_string(int(x)) + "," + std::to_string(int(y)) + (p ? " +" : " -"));
        return clicTomado;
    }
    void soltarTodo() override { llamadas.push_back("soltarTodo"); }
    void palanca(float x, float y) override
    {
        // Keeps the first four characters of std::to_string, e.g. "-1.000000" becomes "-1.0" and
        // "0.500000" becomes "0.50".
        llamadas.push_back("palanca " + std::to_string(x).substr(0, 4) + " " + std::to_string(y).substr(0, 4));
    }
    bool tieneControles() override { return controles; }
    void conmutarPausa() override { llamadas.push_back("pausa"); }
    void conmutarPantallaCompleta() override { llamadas.push_back("completa"); }
    bool guiQuiereRaton() override { return guiRaton; }
    void teclaGui(SDL_Keycode k, bool p) override
    {
        llamadas.push_back("gui " + std::string(SDL_GetKeyName(k)) + (p ? " +" : " -"));
    }
};

using Lineas = std::vector<std::string>;

TEST(Entrada, NombresDeTeclas)
{
    // Letters keep their letter, digits are spelled out, and a few keys have names. Keypad,
    // function keys, right Alt and Ctrl, comma and Escape give null.
    const std::pair<SDL_Scancode, const char*> casos[] = {
        {SDL_SCANCODE_A, "A"},          {SDL_SCANCODE_Z, "Z"},         {SDL_SCANCODE_0, "Zero"},
        {SDL_SCANCODE_1, "One"},        {SDL_SCANCODE_9, "Nine"},      {SDL_SCANCODE_LALT, "LeftAlt"},
        {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_LEFT, "Left"},
        {SDL_SCANCODE_KP_1, nullptr},   {SDL_SCANCODE_F1, nullptr},    {SDL_SCANCODE_RALT, nullptr},
        {SDL_SCANCODE_RCTRL, nullptr},  {SDL_SCANCODE_COMMA, nullptr}, {SDL_SCANCODE_ESCAPE, nullptr},
    };
    for (auto [t, n] : casos)
    {
        const char* r = nombreTecla(t);
        EXPECT_STREQ(r ? r : "(nada)", n ? n : "(nada)") << SDL_GetScancodeName(t);
    }
}

TEST(Entrada, Teclado)
{
    // Each row: a sequence of key events (scancode, pressed, paused, controls) and the calls.
    struct Evento {
        SDL_Scancode t;
        // The defaults describe a fresh press while playing, with controls available.
        bool pulsa, pausado = false, controles = true, repetida = false;
    };
    struct Caso {
        const char* que;
        std::vector<Evento> eventos;
        Lineas esperado;
        bool wSigue;
    };
    // The rows show the key rules. A press while paused is dropped, but a release still goes out.
    // Without controls the key is held in pulsadas but not sent. A repeat is ignored and W stays
    // held. Escape and F11 act once per press. A key with no name does nothing.
    const Caso casos[] = {
        {"jugando", {{SDL_SCANCODE_W, true}, {SDL_SCANCODE_W, false}}, {"tecla W Keyboard +", "tecla W Keyboard -"}, false},
        {"repetición ignorada", {{SDL_SCANCODE_W, true}, {SDL_SCANCODE_W, true, false, true, true}}, {"tecla W Keyboard +"}, true},
        {"en pausa solo sueltas", {{SDL_SCANCODE_W, true, true}, {SDL_SCANCODE_W, false, true}}, {"tecla W Keyboard -"}, false},
        {"sin controles: se guarda pero no se envía", {{SDL_SCANCODE_W, true, false, false}}, {}, true},
        {"escape abre la pausa", {{SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}}, {"pausa"}, false},
        {"F11", {{SDL_SCANCODE_F11, true}}, {"completa"}, false},
        {"tecla sin nombre", {{SDL_SCANCODE_KP_5, true}}, {}, false},
    };
    for (const Caso& c : casos)
    {
        EstadoEntrada e;
        Grabadora g;
        for (const Evento& ev : c.eventos)
        {
            // tieneControles is answered at the moment of each call, so the flag is set per event.
            g.controles = ev.controles;
            eventoTecla(e, g, ev.t, ev.pulsa, ev.repetida, ev.pausado);
        }
        EXPECT_EQ(g.llamadas, c.esperado) << c.que;
        // wSigue checks pulsadas after the events. It includes a press that was stored but never
        // sent.
        EXPECT_EQ(bool(e.pulsadas[SDL_SCANCODE_W]), c.wSigue) << c.que;
    }
}

TEST(Entrada, Raton)
{
    struct Caso {
        const char* que;
        bool capturado, pausado, guiRaton, tomado, pulsa;
        Lineas esperado;
    };
    // The rows show the mouse rules. An uncaptured click first goes to clic, and a click the
    // game's interface does not take is also sent as MouseButton1. When captured, clic is skipped.
    // A menu under the cursor swallows the click unless captured. While paused, presses are
    // dropped but releases go to both.
    const Caso casos[] = {
        {"clic en la interfaz del juego", false, false, false, true, true, {"clic 10,20 +"}},
        {"clic fuera de la interfaz", false, false, false, false, true, {"clic 10,20 +", "tecla MouseButton1 MouseButton1 +"}},
        {"capturado: sin J.clic", true, false, false, true, true, {"tecla MouseButton1 MouseButton1 +"}},
        {"menú bajo el cursor", false, false, true, false, true, {}},
        {"menú bajo el cursor, capturado", true, false, true, false, true, {"tecla MouseButton1 MouseButton1 +"}},
        {"en pausa no pulsa", false, true, false, false, true, {}},
        {"en pausa suelta", false, true, false, false, false, {"clic 10,20 -", "tecla MouseButton1 MouseButton1 -"}},
    };
    for (const Caso& c : casos)
    {
        EstadoEntrada e;
        e.ratonX = 10, e.ratonY = 20, e.ratonCapturado = c.capturado;
        Grabadora g;
        g.guiRaton = c.guiRaton, g.clicTomado = c.tomado;
        eventoBotonRaton(e, g, c.pulsa, c.pausado);
        EXPECT_EQ(g.llamadas, c.esperado) << c.que;
    }
}

TEST(Entrada, Mandos)
{
    using E = EventoMando;
    EstadoEntrada e;
    Grabadora g;
    // Each event names its pad; the last field is the axis value, used only for axes.
    const EventoMando primero[] = {
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_A, true, 0},     // pad 1 becomes active
        {E::Eje, 2, SDL_CONTROLLER_AXIS_LEFTX, false, 0.3f}, // weak motion of pad 2: not activity, dropped
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_A, false, 0},
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_START, true, 0},
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_GUIDE, true, 0},
    };
    eventosMandos(e, g, primero, false);
    // Of the Start and Guide presses only "pausa" results, and pad 1 is the active pad.
    EXPECT_EQ(g.llamadas, (Lineas{"tecla ButtonA Gamepad1 +", "tecla ButtonA Gamepad1 -", "pausa"}));
    EXPECT_EQ(e.mandoActivo, 1);

    // Menu mode: presses go to the GUI only, releases to both.
    g.llamadas.clear();
    const EventoMando menu[] = {
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_A, true, 0},
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_A, false, 0},
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_Y, true, 0},
    };
    eventosMandos(e, g, menu, true);
    // In menu mode the A press becomes GUI Return. Its release goes both to the game as ButtonA
    // and to the GUI. The Y press gives nothing.
    EXPECT_EQ(g.llamadas, (Lineas{"gui Return +", "tecla ButtonA Gamepad1 -", "gui Return -"}));

    // Activity on a second pad takes over and releases what the first held; the first is ignored after.
    g.llamadas.clear();
    e.pulsadas[SDL_SCANCODE_W] = true;
    // Pad 2's right stick at -0.8 counts as activity, unlike the 0.3 motion above, and takes over
    // with soltarTodo. Pad 1's X release is then ignored. Disconnecting the inactive pad 1 does
    // nothing; disconnecting the active pad 2 releases everything and clears mandoActivo.
    const EventoMando cambio[] = {
        {E::Eje, 2, SDL_CONTROLLER_AXIS_RIGHTX, false, -0.8f},
        {E::Boton, 1, SDL_CONTROLLER_BUTTON_X, false, 0},
        {E::Boton, 2, botonGatilloDerecho, true, 0},
        {E::Desconexion, 1, 0, false, 0},
        {E::Desconexion, 2, 0, false, 0},
    };
    eventosMandos(e, g, cambio, false);
    EXPECT_EQ(g.llamadas, (Lineas{"soltarTodo", "tecla ButtonR2 Gamepad1 +", "soltarTodo"}));
    EXPECT_FALSE(e.mandoActivo.has_value());
    EXPECT_FALSE(e.pulsadas.any());
}

TEST(Entrada, CambioDeMandoSueltaLasTeclas)
{
    using E = EventoMando;
    EstadoEntrada e;
    Grabadora g;
    const EventoMando primero[] = {{E::Boton, 1, SDL_CONTROLLER_BUTTON_A, true, 0}};
    eventosMandos(e, g, primero, false);
    e.pulsadas[SDL_SCANCODE_W] = true;
    float mx = 0, mz = 0;
    // Forward is negative Z, so W held gives mz = -1.
    vectorMovimiento(e, mx, mz);
    EXPECT_EQ(mz, -1.0f);

    // The same pad again keeps the keys; another one releases them for the game and the host.
    eventosMandos(e, g, primero, false);
    EXPECT_TRUE(e.pulsadas[SDL_SCANCODE_W]);
    g.llamadas.clear();
    const EventoMando otro[] = {{E::Eje, 2, SDL_CONTROLLER_AXIS_LEFTY, false, 0.9f}};
    // A 0.9 push on another pad's stick is enough to switch pads.
    eventosMandos(e, g, otro, false);
    EXPECT_EQ(g.llamadas, (Lineas{"soltarTodo"}));
    EXPECT_EQ(e.mandoActivo, 2);
    EXPECT_FALSE(e.pulsadas.any());
    // With W released and no stick reading, both components fall to zero.
    vectorMovimiento(e, mx, mz);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(mz, 0.0f);
}

TEST(Entrada, GatillosConHisteresis)
{
    EstadoGatillos gatillos;
    std::vector<EventoMando> salida;
    auto eje = [&](float v) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.which = 3;
        ev.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        // Axis values are scaled to Sint16, e.g. 0.5 gives 16383.
        ev.caxis.value = Sint16(v * 32767);
        traducirEventoMando(ev, gatillos, salida);
    };
    Lineas botones;
    // Traced: 0.5 presses, 0.6 stays pressed, 0.4 releases, 0.3 stays released, 0.56 presses again
    // and 0 releases, giving four edges.
    for (float v : {0.5f, 0.6f, 0.4f, 0.3f, 0.56f, 0.0f})
        eje(v);
    for (const EventoMando& m : salida)
        if (m.tipo == EventoMando::Boton)
            botones.push_back(std::string(nombreBoton(m.control)) + (m.pulsa ? " +" : " -"));
    EXPECT_EQ(botones, (Lineas{"ButtonL2 +", "ButtonL2 -", "ButtonL2 +", "ButtonL2 -"}));
}

TEST(Entrada, Movimiento)
{
    struct Caso {
        std::vector<SDL_Scancode> teclas;
        bool palanca;
        float px, py, mx, mz;
    };
    // A and D cancel out. D and Right together still give 1, not 2, and S adds +1 on Z. A stick
    // reading outside the dead zone replaces the keys: (0.3, 0) gives mx 0.3 and mz 0 even with W
    // held. (0.1, 0.15), about 0.18 long, is inside the dead zone, so the keys decide. Stick y of
    // 1 gives mz -1.
    const Caso casos[] = {
        {{SDL_SCANCODE_W}, false, 0, 0, 0, -1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, false, 0, 0, 0, 0},
        {{SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_S}, false, 0, 0, 1, 1},
        {{SDL_SCANCODE_W}, true, 0.1f, 0.15f, 0, -1}, // inside the dead zone: keys decide
        {{SDL_SCANCODE_W}, true, 0.3f, 0, 0.3f, 0},
        {{}, true, 0, 1, 0, -1}, // stick up goes forward
    };
    for (const Caso& c : casos)
    {
        EstadoEntrada e;
        for (SDL_Scancode t : c.teclas)
            e.pulsadas[t] = true;
        e.palancaLeida = c.palanca, e.palancaX = c.px, e.palancaY = c.py;
        float mx, mz;
        vectorMovimiento(e, mx, mz);
        EXPECT_FLOAT_EQ(mx, c.mx);
        EXPECT_FLOAT_EQ(mz, c.mz);
    }
}

TEST(Entrada, Palancas)
{
    EstadoEntrada e;
    Grabadora g;
    const float izq[2] = {0.5f, 0.25f}, der[2] = {-1, 0.5f};
    // With no active pad nothing is sent.
    leerPalancas(e, g, true, izq, der, false);
    EXPECT_TRUE(g.llamadas.empty()); // no active pad yet
    e.mandoActivo = 4;
    leerPalancas(e, g, true, izq, der, true);
    EXPECT_TRUE(g.llamadas.empty()); // menu mode: the stick is not sent
    EXPECT_TRUE(e.palancaLeida);
    leerPalancas(e, g, true, izq, der, false);
    // The recorded call carries the right stick's values (-1, 0.5).
    EXPECT_EQ(g.llamadas, (Lineas{"palanca -1.0 0.50"}));
    // With the third argument false the stick reading is cleared.
    leerPalancas(e, g, false, izq, der, false);
    EXPECT_FALSE(e.palancaLeida);
}

} // namespace
