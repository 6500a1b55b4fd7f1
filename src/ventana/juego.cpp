/*
 * Runs the game process: it opens the window, GL context, renderer, GUI, sound and an offline
 * script world, then loops polling window events and drawing frames until asked to quit. GameHost
 * holds all of this state and is owned by correrJuego's loop. eventoVentana turns each event into
 * input state, world calls or queued gamepad events; cuadro then consumes them, steps the world
 * offline or through the connection, updates the scene and sound, builds the GUI, carries out the
 * menu choice and draws. A connection attempt is polled each frame and, once it succeeds, its
 * room's world replaces the offline one through cambiarMundo.
 */
#include "ventana/juego.hpp"

#include "escena/escena.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "interfaz/interfaz.hpp"
#include "pintor/pintor.hpp"
#include "red/cliente.hpp"
#include "red/paso.hpp"
#include "sistema/sistema.hpp"
#include "sonido/salida.hpp"
#include "ventana/ajustes.hpp"
#include "ventana/entrada.hpp"
#include "ventana/mandos.hpp"
#include "ventana/medida.hpp"

#include <SDL.h>
#include <cmath>
#include "pintor/gl.hpp"
#include <fmt/core.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <map>
#include <memory>
#include <optional>

namespace {

// The host state of the game process; one, owned by the event loop.
struct GameHost {
    SDL_Window* ventana = nullptr;
    SDL_GLContext gl = nullptr;
    // Drawable pixels, which on high-DPI displays differ from window points; puntosPorPixel
    // compares the two.
    int anchoPx = 0, altoPx = 0; // drawable size

    std::unique_ptr<Pintor> pintor;
    bool guiIniciada = false;
    Interfaz gui;

    std::unique_ptr<ScriptHost> mundo;
    std::unique_ptr<Conexion> conexion;         // online only
    std::unique_ptr<IntentoConexion> intento;   // a connection attempt in flight
    std::vector<std::string> lotes;             // what the last online step received
    std::unique_ptr<Escena> escena = std::make_unique<Escena>();
    CamaraYLuz camara;
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
    std::vector<Espectador> publico;

    std::unique_ptr<SalidaSonido> sonido;

    bool mandosAbiertos = false;
    std::map<SDL_JoystickID, SDL_GameController*> mandos;
    EstadoEntrada entrada;
    EstadoGatillos gatillos;
    std::vector<EventoMando> eventosMando; // gathered between frames

    Settings ajustes;
    // The level passed to medirCuadro and then to the renderer; it starts from the saved settings
    // and follows the GUI's detail choice.
    uint8_t detalleActivo = 3;
    VentanaMedida medida;
    bool medir = false; // MEDIR set

    float reloj = 0; // render clock, seconds
    // Monotonic time of the last frame; arrancar sets it so the first frame's dt is small.
    double ultimoCuadro = 0;

    std::optional<MenuForm> menu;
    // `foco` is cleared on focus loss and gates mouse capture and frame measurement.
    bool pausado = false, salir = false, foco = true;

    ~GameHost()
    {
        // The world and the renderer go before the context they use.
        sonido.reset();
        mundo.reset();
        conexion.reset();
        pintor.reset();
        if (guiIniciada)
        {
            // Only when arrancar got past the ImGui set-up; the icons are released while the GL
            // context still exists.
            soltarIconos(gui);
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        for (auto& [id, m] : mandos)
            SDL_GameControllerClose(m);
        if (gl)
            SDL_GL_DeleteContext(gl);
        if (ventana)
            SDL_DestroyWindow(ventana);
    }
};

// Pixels per window point, e.g. a 1280-point window with a 2560-pixel drawable gives 2; a zero
// window width gives 1.
float puntosPorPixel(const GameHost& h)
{
    int w = 0, hh = 0;
    SDL_GetWindowSize(h.ventana, &w, &hh);
    return w > 0 ? float(h.anchoPx) / float(w) : 1.0f;
}

// Releases both in the world and in the local key bitset, so a key held across a pause or focus
// change does not stay down.
void soltarTodo(GameHost& h)
{
    J::soltarTodo(*h.mundo);
    h.entrada.soltarTeclas();
}

// A no-op when nothing changes, so keys are released once per transition; settings are saved only
// on leaving the pause, where the menu edits them.
void ponerPausa(GameHost& h, bool pausa)
{
    if (pausa == h.pausado)
        return;
    h.pausado = pausa;
    soltarTodo(h);
    if (!pausa)
        guardarAjustes(h.ajustes);
}

void ponerPantallaCompleta(GameHost& h, bool completa)
{
    // Desktop fullscreen keeps the desktop resolution; 0 returns to windowed.
    SDL_SetWindowFullscreen(h.ventana, completa ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

MenuForm menuDesdeAjustes(const Settings& a, std::string mensaje = "")
{
    MenuForm m;
    m.nombre = a.nombre;
    m.servidor = a.servidor;
    m.mensaje = std::move(mensaje);
    return m;
}

// A fresh offline world; nothing on failure, with `error` set.
std::unique_ptr<ScriptHost> mundoFueraDeLinea(std::string& error)
{
    // Fails when creation fails or when the world does not start; either way `error` holds the
    // message and null is returned.
    std::unique_ptr<ScriptHost> m = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    if (m && !m->arrancar(error))
        m.reset();
    return m;
}

// Replaces the world by `nuevo` (dropping the old one and its connection): the scene is
// cleared, every sound stops, held input is released.
void cambiarMundo(GameHost& h, std::unique_ptr<ScriptHost> nuevo, std::unique_ptr<Conexion> conexion)
{
    // Moving in the new world destroys the old one, and the old connection after it.
    h.mundo = std::move(nuevo);
    h.conexion = std::move(conexion);
    h.lotes.clear();
    vaciarEscena(*h.escena);
    if (h.sonido)
        h.sonido->cadaCuadro({}, h.camara, h.ajustes.volumen, h.pausado);
    soltarTodo(h);
}

// Back to a fresh offline world and the main menu, showing `mensaje`.
void reiniciar(GameHost& h, const std::string& mensaje)
{
    std::string error;
    // If the fresh world fails, the current world stays and the menu still opens with the message.
    if (std::unique_ptr<ScriptHost> nuevo = mundoFueraDeLinea(error))
        cambiarMundo(h, std::move(nuevo), nullptr);
    else
        fmt::print(stderr, "Zevozuv no pudo volver a empezar: {}\n", error);
    h.menu = menuDesdeAjustes(h.ajustes, mensaje);
    // Set directly, not through ponerPausa: cambiarMundo already released input, and no save is
    // wanted here.
    h.pausado = false;
}

// Polls the connection attempt without waiting; on success the room's world replaces ours.
void sondearIntento(GameHost& h)
{
    if (!h.intento)
        return;
    std::unique_ptr<Conexion> c;
    std::string error;
    // listo returns false while the attempt is pending; once it returns true, `c` is either the
    // connection or null with `error`.
    if (!h.intento->listo(c, error))
        return;
    h.intento.reset();
    if (h.menu)
        h.menu->conectando = false;
    if (!c)
    {
        if (h.menu)
            h.menu->mensaje = error;
        return;
    }
    // If the world cannot be created or started, `c` is not kept and the menu shows why.
    std::unique_ptr<ScriptHost> nuevo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    if (nuevo && nuevo->arrancarEnLinea(c->primerLote, c->id, error))
    {
        // The first batch is only needed to start the world, so its memory is freed before the
        // connection is kept.
        c->primerLote.clear();
        c->primerLote.shrink_to_fit();
        cambiarMundo(h, std::move(nuevo), std::move(c));
        h.menu.reset();
    }
    else if (h.menu)
        h.menu->mensaje = "El mundo de la sala no arrancó: " + error;
}

// Carries out what the menus asked for this frame.
void cumplirEleccion(GameHost& h, const MenuChoice& m)
{
    switch (m.codigo)
    {
    case MenuChoice::Nada:
        break;
    case MenuChoice::Jugar:
    {
        // Ignored with no menu or while an attempt is in flight, so two attempts never overlap.
        if (!h.menu || h.menu->conectando)
            break;
        // Name and server are saved before any mode, even if joining then fails.
        h.ajustes.nombre = h.menu->nombre;
        h.ajustes.servidor = h.menu->servidor;
        guardarAjustes(h.ajustes);
        if (m.modo == MenuChoice::kSinConexion)
        {
            h.menu.reset();
            break;
        }
        std::optional<std::string> clave;
        if (m.modo == MenuChoice::kUnirse)
        {
            clave = claveParaUnirse(*h.menu);
            // Joining without a key starts nothing.
            if (!clave)
                break;
        }
        h.menu->conectando = true;
        h.menu->mensaje.clear();
        // Polled each frame by sondearIntento; `clave` stays empty for modes other than joining.
        h.intento = std::make_unique<IntentoConexion>(h.ajustes.servidor, clave, h.ajustes.nombre);
        break;
    }
    case MenuChoice::DejarSala:
        // Leaving from the pause menu: what was changed there is kept.
        guardarAjustes(h.ajustes);
        reiniciar(h, "");
        break;
    case MenuChoice::Sentarse:
        // Sitting down leaves the pause state as it is; the next two choices differ by unpausing.
        J::sentarse(*h.mundo, m.texto);
        break;
    case MenuChoice::OtraNave:
        J::otraNave(*h.mundo);
        break;
    case MenuChoice::CambiarPuesto:
        J::levantarse(*h.mundo);
        ponerPausa(h, false);
        break;
    case MenuChoice::Continuar:
        ponerPausa(h, false);
        break;
    case MenuChoice::SalirDelJuego:
        h.salir = true;
        break;
    case MenuChoice::Saltar:
        J::depurar(*h.mundo, m.texto);
        ponerPausa(h, false);
        break;
    }
}

// Input from the window and the gamepads, into the world and the GUI.
struct EntradaJuego : DestinoEntrada {
    // Holds a reference; every call goes to the current world, so h.mundo must be set whenever
    // events or frames run.
    GameHost& h;
    explicit EntradaJuego(GameHost& h) : h(h) {}
    void tecla(const char* n, const char* t, bool p) override { J::tecla(*h.mundo, n, t, p); }
    bool clic(float x, float y, bool p) override { return J::clic(*h.mundo, x, y, p); }
    void soltarTodo() override { J::soltarTodo(*h.mundo); }
    void palanca(float x, float y) override { J::palanca(*h.mundo, x, y); }
    // Asked at call time, unlike cuadro's snapshot taken at the start of the frame.
    bool tieneControles() override { return J::sentado(*h.mundo) || J::enDuelo(*h.mundo); }
    void conmutarPausa() override
    {
        // Escape on the controls page only goes back to the pause menu.
        if (!escapeEnMenus(h.gui, h.pausado))
            ponerPausa(h, !h.pausado);
    }
    void conmutarPantallaCompleta() override
    {
        h.ajustes.completa = !h.ajustes.completa;
        ponerPantallaCompleta(h, h.ajustes.completa);
    }
    bool guiQuiereRaton() override { return ImGui::GetIO().WantCaptureMouse; }
    void teclaGui(SDL_Keycode k, bool p) override
    {
        // ImGui's key array is indexed by scancode; unknown keys (0) and ones past the array are
        // dropped.
        SDL_Scancode s = SDL_GetScancodeFromKey(k);
        if (s > 0 && s < int(IM_ARRAYSIZE(ImGui::GetIO().KeysDown)))
            ImGui::GetIO().KeysDown[s] = p;
    }
};

void abrirMandos(GameHost& h)
{
    // Without the controller library no pads are opened and eventoVentana translates no gamepad
    // events.
    h.mandosAbiertos = abrirBibliotecaMandos();
    if (!h.mandosAbiertos)
        return;
    // Opens the pads present at start; later ones arrive as SDL_CONTROLLERDEVICEADDED.
    for (int i = 0; i < SDL_NumJoysticks(); i++)
    {
        MandoAbierto m;
        if (SDL_IsGameController(i) && abrirMando(i, m))
            h.mandos[m.instancia] = m.mando;
    }
}

void eventoVentana(GameHost& h, const SDL_Event& ev)
{
    EntradaJuego destino(h);
    switch (ev.type)
    {
    case SDL_QUIT:
        h.salir = true;
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            int w = 0, hh = 0;
            SDL_GL_GetDrawableSize(h.ventana, &w, &hh);
            if (w > 0 && hh > 0) // a minimised window keeps its last size
                h.anchoPx = w, h.altoPx = hh;
        }
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            h.foco = false;
            // Keys released while the window is unfocused never send key-up here, so everything is
            // released now.
            soltarTodo(h);
        }
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            h.foco = true;
        else if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
            h.salir = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Taps for the menus, bounded in case frames stall while keys keep coming.
        if (ev.type == SDL_KEYDOWN && ev.key.repeat == 0 && h.gui.teclasPulsadas.size() < 64)
            h.gui.teclasPulsadas.push_back(int(ev.key.keysym.scancode));
        // Every key event, repeats included, also goes to the input mapping with the current pause
        // state.
        eventoTecla(h.entrada, destino, ev.key.keysym.scancode, ev.type == SDL_KEYDOWN, ev.key.repeat != 0,
                    h.pausado);
        break;
    case SDL_MOUSEMOTION:
    {
        // Window coordinates are GUI points; the relative motion is the raw one.
        h.entrada.ratonX = float(ev.motion.x);
        h.entrada.ratonY = float(ev.motion.y);
        h.entrada.movRatonX += float(ev.motion.xrel);
        h.entrada.movRatonY += float(ev.motion.yrel);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT)
            eventoBotonRaton(h.entrada, destino, ev.type == SDL_MOUSEBUTTONDOWN, h.pausado);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // The map check keeps an already opened pad from being opened twice.
        if (h.mandosAbiertos && !h.mandos.count(SDL_JoystickGetDeviceInstanceID(ev.cdevice.which)))
        {
            MandoAbierto m;
            if (abrirMando(ev.cdevice.which, m) && m.mando)
                h.mandos[m.instancia] = m.mando;
        }
        break;
    // The removal's `which` is the instance id; the pad is closed, then the event is still
    // translated so the input layer sees the disconnection.
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = h.mandos.find(ev.cdevice.which); it != h.mandos.end())
        {
            SDL_GameControllerClose(it->second);
            h.mandos.erase(it);
        }
        traducirEventoMando(ev, h.gatillos, h.eventosMando);
        break;
    default:
        // Button and axis events go to the frame's queue only when the library is open.
        if (h.mandosAbiertos)
            traducirEventoMando(ev, h.gatillos, h.eventosMando);
        break;
    }
}

float ejeMando(SDL_GameController* m, SDL_GameControllerAxis a, bool invertir)
{
    // Raw axes run from -32768 to 32767; -32768 / 32767 is about -1.00003, so fmax clamps it to
    // -1.
    float v = std::fmax(-1.0f, float(SDL_GameControllerGetAxis(m, a)) / 32767.0f);
    return invertir ? -v : v; // SDL's vertical axes grow downwards; the game wants up positive
}

void capturarRaton(GameHost& h, bool capturar)
{
    // A no-op when unchanged; the summed motion is reset so movement from before the switch is not
    // applied as look.
    if (capturar == h.entrada.ratonCapturado)
        return;
    h.entrada.ratonCapturado = capturar;
    h.entrada.movRatonX = h.entrada.movRatonY = 0;
    if (capturar)
    {
        // Locked to the window when relative mode exists; otherwise confined to it.
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
        {
            SDL_SetWindowGrab(h.ventana, SDL_TRUE);
            SDL_ShowCursor(SDL_DISABLE);
        }
    }
    else
    {
        // Undoes both the relative mode and the fallback grab and hidden cursor.
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_SetWindowGrab(h.ventana, SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
    }
}

// One frame. False with `error` when the frame fails.
bool cuadro(GameHost& h, std::string& error)
{
    double ahora = sistema::segundosMonotonos();
    // dt is not clamped here; measurement uses it raw, the world a clamped copy.
    float dt = float(ahora - h.ultimoCuadro);
    h.ultimoCuadro = ahora;

    bool sentado = J::sentado(*h.mundo), enDuelo = J::enDuelo(*h.mundo);
    // Sampled once: menu mode is paused or with no seat or duel, and it routes gamepad input and
    // feeds the GUI.
    bool modoMenu = h.pausado || !(sentado || enDuelo);

    EntradaJuego destino(h);
    std::vector<EventoMando> eventos;
    // The swap takes the events gathered since the last frame and leaves the queue empty for the
    // next.
    eventos.swap(h.eventosMando);
    eventosMandos(h.entrada, destino, eventos, modoMenu);
    if (h.entrada.mandoActivo)
    {
        auto it = h.mandos.find(*h.entrada.mandoActivo);
        // A detached pad still reaches leerPalancas, with zero sticks and `conectado` false.
        bool conectado = it != h.mandos.end() && SDL_GameControllerGetAttached(it->second);
        float izq[2] = {}, der[2] = {};
        if (conectado)
        {
            izq[0] = ejeMando(it->second, SDL_CONTROLLER_AXIS_LEFTX, false);
            izq[1] = ejeMando(it->second, SDL_CONTROLLER_AXIS_LEFTY, true);
            der[0] = ejeMando(it->second, SDL_CONTROLLER_AXIS_RIGHTX, false);
            der[1] = ejeMando(it->second, SDL_CONTROLLER_AXIS_RIGHTY, true);
        }
        leerPalancas(h.entrada, destino, conectado, izq, der, modoMenu);
    }
    else
        h.entrada.palancaLeida = false;
    float mx = 0, mz = 0;
    vectorMovimiento(h.entrada, mx, mz);

    if (!h.pausado)
    {
        // A stall of 0.5 s advances the world and render clock by only 0.05 s.
        float dtMundo = std::fmin(dt, 0.05f);
        h.reloj += dtMundo;
        float largo = std::sqrt(mx * mx + mz * mz);
        // Keys held diagonally give (1, 1), length about 1.414, scaled to about (0.707, 0.707); a
        // stick under length 1 is unchanged.
        if (largo > 1)
            mx /= largo, mz /= largo;
        if (h.entrada.ratonCapturado && (h.entrada.movRatonX != 0 || h.entrada.movRatonY != 0))
            J::raton(*h.mundo, h.entrada.movRatonX, h.entrada.movRatonY);
        if (h.conexion)
        {
            // An online failure is not fatal: the game returns to the offline menu and this frame
            // ends early with true; an offline step failure stops the game.
            if (!pasoEnLinea(*h.mundo, *h.conexion, dtMundo, mx, mz, h.lotes, h.paso, error))
            {
                fmt::print(stderr, "Se cortó la sala: {}\n", error);
                reiniciar(h, "Se perdió la conexión con el servidor");
                return true;
            }
        }
        else if (!J::paso(*h.mundo, dtMundo, mx, mz, nullptr, h.paso, error))
            return false;
        h.camara = h.paso.camara;
        aplicarPiezas(*h.escena, h.paso.piezas);
        // tomarPublico reports a new spectator list; otherwise null is passed and only the state
        // is refreshed.
        bool nuevo = tomarPublico(*h.mundo, h.publico);
        actualizarPublico(*h.escena, nuevo ? &h.publico : nullptr, leerEstadoPublico(*h.mundo));
        std::vector<Emisor> emisores = J::humos(*h.mundo);
        std::vector<PeticionConfeti> confeti = h.mundo->tomarConfeti();
        pasoParticulas(*h.escena, dtMundo, confeti, emisores);
    }
    // Cleared every frame, paused or not, so motion never piles up.
    h.entrada.movRatonX = h.entrada.movRatonY = 0;

    // Sound is updated while paused too, with the pause flag passed along.
    if (h.sonido)
        h.sonido->cadaCuadro(J::sonidos(*h.mundo), h.camara, h.ajustes.volumen, h.pausado);

    // The mouse is captured only unpaused, focused, and when the world asks for a fixed mouse.
    bool quiereCaptura = !h.pausado && h.foco && J::ratonFijo(*h.mundo);
    capturarRaton(h, quiereCaptura);

    float ppp = puntosPorPixel(h);
    // The world lays out its interface in GUI points, so the drawable size is divided by the pixel
    // ratio.
    if (!J::interfaz(*h.mundo, h.anchoPx / ppp, h.altoPx / ppp, h.elementos, error))
        return false;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Polled inside the ImGui frame and before the GUI is built, so the menu shows this frame's
    // connecting state and message.
    sondearIntento(h);

    ConsultasMundo consultas(*h.mundo);
    EntradaInterfaz e;
    e.menu = h.menu ? &*h.menu : nullptr;
    e.volumen = h.ajustes.volumen;
    e.detalle = h.ajustes.detalle;
    e.completa = h.ajustes.completa;
    e.pausado = h.pausado;
    e.tieneControles = sentado || enDuelo;
    e.sentado = sentado;
    if (h.conexion)
        e.sala = h.conexion->clave;
    // The GUI may edit volume, detail and fullscreen in `e`; they are copied back to the settings
    // below.
    e.elementos = h.elementos;
    e.controles = seccionesControles();
    e.consultas = &consultas;
    MenuChoice eleccion = construirInterfaz(h.gui, e);
    // Taps are cleared only after the GUI has consumed them.
    h.gui.teclasPulsadas.clear();
    ImGui::Render();
    // Applied after Render, so a world change shows from the next frame on.
    cumplirEleccion(h, eleccion);

    // A new detail level becomes the active one and the measurement starts over.
    if (e.detalle != h.ajustes.detalle)
    {
        h.detalleActivo = e.detalle;
        h.medida.reiniciar();
    }
    if (e.completa != h.ajustes.completa)
        ponerPantallaCompleta(h, e.completa);
    h.ajustes.volumen = e.volumen;
    h.ajustes.detalle = e.detalle;
    h.ajustes.completa = e.completa;

    // The line names the level the window was measured at, before any drop.
    uint8_t medido = h.detalleActivo;
    // Measurement runs every frame; its rate is printed only with MEDIR set.
    if (std::optional<float> tasa = medirCuadro(h.medida, h.detalleActivo, dt, h.foco); tasa && h.medir)
    {
        fmt::print("{:.0f} cuadros por segundo, detalle {}\n", *tasa, medido);
        std::fflush(stdout);
    }
    // The renderer's settings follow the active level every frame.
    h.pintor->aplicarAjustes(ajustesDeDetalle(h.detalleActivo));

    // The game is drawn first and the GUI over it; the swap is paced by the display.
    if (!h.pintor->dibujar(*h.escena, h.camara, h.reloj, 0, h.anchoPx, h.altoPx, error))
        return false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(h.ventana);
    return true;
}

// Start-up steps 2 to 10. False with the message for "Zevozuv no pudo abrir: ".
bool arrancar(GameHost& h, const LineaDeOrdenes& orden, std::string& error)
{
    // A 3.3 core context, matching the "#version 330 core" given to ImGui's renderer below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the renderer draws into its own targets
    h.ventana = SDL_CreateWindow("Zevozuv", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!h.ventana)
    {
        error = fmt::format("no se pudo abrir la ventana: {}", SDL_GetError());
        return false;
    }
    h.gl = SDL_GL_CreateContext(h.ventana);
    if (!h.gl)
    {
        error = fmt::format("no hay tarjeta gráfica compatible ({})", SDL_GetError());
        return false;
    }
    if (std::string falta; !prepararGl(falta))
    {
        error = fmt::format("no hay tarjeta gráfica compatible ({})", falta);
        return false;
    }
    SDL_GL_SetSwapInterval(1); // frames are paced by the display
    SDL_GL_GetDrawableSize(h.ventana, &h.anchoPx, &h.altoPx);
    // A zero drawable size cannot be drawn to, so start-up fails.
    if (h.anchoPx <= 0 || h.altoPx <= 0)
    {
        error = "la ventana no se puede dibujar";
        return false;
    }

    h.pintor = Pintor::crear(ajustesDeDetalle(h.detalleActivo), error);
    if (!h.pintor)
        return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // the host keeps its own settings
    ImGui_ImplSDL2_InitForOpenGL(h.ventana, h.gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set right after both ImGui back ends start, so the destructor shuts them down even if the
    // next step fails.
    h.guiIniciada = true;
    if (!prepararInterfaz(h.gui, error) || !subirIconos(h.gui, error))
        return false;

    std::string errorMundo;
    h.mundo = mundoFueraDeLinea(errorMundo);
    if (!h.mundo)
    {
        error = "las reglas no arrancan: " + errorMundo;
        return false;
    }
    // The debug target is applied to the fresh offline world before the first frame.
    if (orden.destinoFase)
        J::depurar(*h.mundo, *orden.destinoFase);
    if (h.ajustes.completa)
        ponerPantallaCompleta(h, true);

    h.sonido = SalidaSonido::abrir();
    abrirMandos(h);
    h.ultimoCuadro = sistema::segundosMonotonos();
    // With a phase on the command line no menu opens and play starts at once.
    if (!orden.fase)
        h.menu = menuDesdeAjustes(h.ajustes);
    return true;
}

} // namespace

int correrJuego(const LineaDeOrdenes& orden)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        fmt::print(stderr, "no hay escritorio donde abrir la ventana: {}\n", SDL_GetError());
        return 1;
    }
    int estado = 0;
    {
        // The scope destroys GameHost, and with it the context and window, before the subsystems
        // are shut down.
        GameHost h;
        h.ajustes = cargarAjustes();
        // The renderer starts at the saved detail level.
        h.detalleActivo = h.ajustes.detalle;
        h.medir = sistema::variable("MEDIR").has_value();
        std::string error;
        if (!arrancar(h, orden, error))
        {
            fmt::print(stderr, "Zevozuv no pudo abrir: {}\n", error);
            estado = 1;
        }
        else
        {
            while (!h.salir)
            {
                SDL_Event ev;
                while (SDL_PollEvent(&ev))
                {
                    ImGui_ImplSDL2_ProcessEvent(&ev);
                    eventoVentana(h, ev);
                }
                // No frame is drawn once an event asked to quit.
                if (!h.salir && !cuadro(h, error))
                {
                    fmt::print(stderr, "Zevozuv se detuvo: {}\n", error);
                    h.salir = true;
                }
            }
            // Settings are saved on the way out only when start-up succeeded.
            guardarAjustes(h.ajustes);
        }
    }
    // Video stays up until the process ends: unloading Mesa's driver with the last context
    // leaves allocations of its own behind, which the leak checker would blame on us.
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    return estado;
}
