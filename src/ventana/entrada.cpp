/*
 * Turns SDL keyboard, mouse and controller events into the named keys and calls a DestinoEntrada
 * receives, and keeps the held-key and stick state used for movement. traducirEventoMando first
 * flattens raw controller events into EventoMando records, turning analog triggers into button
 * presses with hysteresis. eventosMandos then picks one active controller and forwards only its
 * buttons. Escape, F11 and Start are handled here as pause and fullscreen toggles instead of
 * reaching the game. vectorMovimiento combines held keys with the left stick stored by
 * leerPalancas into one direction.
 */
#include "ventana/entrada.hpp"

#include <cmath>

const char* nombreTecla(SDL_Scancode t)
{
    static const char* const letras[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // SDL puts 1..9 before 0 on the main block.
    static const char* const cifras[10] = {"One", "Two", "Three", "Four", "Five",
                                           "Six", "Seven", "Eight", "Nine", "Zero"};
    if (t >= SDL_SCANCODE_A && t <= SDL_SCANCODE_Z)
        return letras[t - SDL_SCANCODE_A];
    // For example SDL_SCANCODE_1 gives index 0, "One", and SDL_SCANCODE_0 gives index 9, "Zero".
    if (t >= SDL_SCANCODE_1 && t <= SDL_SCANCODE_0)
        return cifras[t - SDL_SCANCODE_1];
    switch (t)
    {
    case SDL_SCANCODE_LALT: return "LeftAlt";
    case SDL_SCANCODE_LCTRL: return "LeftControl";
    case SDL_SCANCODE_RETURN: return "Return";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    // Unnamed keys still get recorded in pulsadas by eventoTecla, but never reach the game as
    // keys.
    default: return nullptr;
    }
}

const char* nombreBoton(int b)
{
    switch (b)
    {
    case SDL_CONTROLLER_BUTTON_A: return "ButtonA"; // bottom face button
    case SDL_CONTROLLER_BUTTON_B: return "ButtonB"; // right
    case SDL_CONTROLLER_BUTTON_Y: return "ButtonY"; // top
    case SDL_CONTROLLER_BUTTON_X: return "ButtonX"; // left
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "ButtonL1";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "ButtonR1";
    case SDL_CONTROLLER_BUTTON_BACK: return "ButtonSelect";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "ButtonL3";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "ButtonR3";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    // These two ids are not SDL buttons: traducirEventoMando emits them when a trigger crosses its
    // threshold.
    case botonGatilloIzquierdo: return "ButtonL2";
    case botonGatilloDerecho: return "ButtonR2";
    default: return nullptr;
    }
}

// Only in menu mode does eventosMandos pass these keys to the interface; other buttons give
// SDLK_UNKNOWN and are not sent.
static SDL_Keycode teclaGuiDeBoton(int b)
{
    switch (b)
    {
    case SDL_CONTROLLER_BUTTON_A: return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return SDLK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    default: return SDLK_UNKNOWN;
    }
}

void traducirEventoMando(const SDL_Event& ev, EstadoGatillos& gatillos, std::vector<EventoMando>& salida)
{
    switch (ev.type)
    {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        salida.push_back({EventoMando::Boton, ev.cbutton.which, ev.cbutton.button,
                          ev.type == SDL_CONTROLLERBUTTONDOWN, 0});
        break;
    case SDL_CONTROLLERAXISMOTION:
    {
        // Dividing by 32767 puts the raw minimum -32768 slightly below -1, so fmax clamps it;
        // triggers report 0..32767 and so give 0..1.
        float v = std::fmax(-1.0f, float(ev.caxis.value) / 32767.0f);
        salida.push_back({EventoMando::Eje, ev.caxis.which, ev.caxis.axis, false, v});
        int g = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT    ? 0
                : ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1
                                                                    : -1;
        if (g < 0)
            break;
        bool& pulsado = gatillos[ev.caxis.which][size_t(g)];
        // A trigger presses past 0.55 but releases only at 0.35 or below; a value such as 0.45
        // keeps whatever state it had, so noise near one threshold cannot make the button flicker.
        bool ahora = pulsado ? v > 0.35f : v > 0.55f;
        if (ahora != pulsado)
        {
            pulsado = ahora;
            salida.push_back({EventoMando::Boton, ev.caxis.which, g == 0 ? botonGatilloIzquierdo : botonGatilloDerecho,
                              ahora, 0});
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // Forgetting the stored trigger state makes a reconnected controller start with both
        // triggers released.
        gatillos.erase(ev.cdevice.which);
        salida.push_back({EventoMando::Desconexion, ev.cdevice.which, 0, false, 0});
        break;
    default:
        break;
    }
}

void eventoTecla(EstadoEntrada& e, DestinoEntrada& d, SDL_Scancode tecla, bool pulsa, bool repetida, bool pausado)
{
    // Repeats are dropped so a held key gives one press; the range check guards the pulsadas index
    // below.
    if (repetida || tecla < 0 || tecla >= SDL_NUM_SCANCODES)
        return;
    // Escape and F11 act only on press; their releases fall through, are recorded as not held and
    // stop at the missing name.
    if (pulsa && tecla == SDL_SCANCODE_ESCAPE)
    {
        d.conmutarPausa();
        return;
    }
    if (pulsa && tecla == SDL_SCANCODE_F11)
    {
        d.conmutarPantallaCompleta();
        return;
    }
    // While paused a press is stored as released, so it adds nothing to vectorMovimiento and must
    // be pressed again after unpausing.
    e.pulsadas[tecla] = pulsa && !pausado;
    const char* nombre = nombreTecla(tecla);
    if (!nombre)
        return;
    // Releases always reach the game, so that it never keeps a key down.
    if (!pulsa || (!pausado && d.tieneControles()))
        d.tecla(nombre, "Keyboard", pulsa);
}

void eventoBotonRaton(EstadoEntrada& e, DestinoEntrada& d, bool pulsa, bool pausado)
{
    // Presses are dropped while paused, or when the interface wants the mouse and it is not
    // captured; releases always pass on.
    if (pulsa && (pausado || (d.guiQuiereRaton() && !e.ratonCapturado)))
        return;
    // While captured the cursor is hidden: clicks go to the game, not to its interface.
    if (e.ratonCapturado || !d.clic(e.ratonX, e.ratonY, pulsa))
        d.tecla("MouseButton1", "MouseButton1", pulsa);
}

void eventosMandos(EstadoEntrada& e, DestinoEntrada& d, std::span<const EventoMando> eventos, bool modoMenu)
{
    for (const EventoMando& ev : eventos)
    {
        // Only a button press or an axis past half travel can claim the active controller;
        // releases and small drift from another controller cannot.
        bool actividad = (ev.tipo == EventoMando::Boton && ev.pulsa) ||
                         (ev.tipo == EventoMando::Eje && std::fabs(ev.valor) > 0.5f);
        if (actividad && e.mandoActivo != ev.mando)
        {
            if (e.mandoActivo)
            {
                // The scripts are told everything is released: so must the held keys be.
                d.soltarTodo();
                e.soltarTeclas();
            }
            e.mandoActivo = ev.mando;
        }
        if (ev.tipo == EventoMando::Desconexion)
        {
            if (e.mandoActivo == ev.mando)
            {
                e.mandoActivo.reset();
                d.soltarTodo();
                e.soltarTeclas();
            }
            continue;
        }
        // Events from any other controller, and every axis event, stop here: axes only served to
        // choose the active controller.
        if (e.mandoActivo != ev.mando || ev.tipo != EventoMando::Boton)
            continue;
        if (ev.control == SDL_CONTROLLER_BUTTON_START)
        {
            if (ev.pulsa)
                d.conmutarPausa();
            continue;
        }
        // In menu mode presses are kept from the game while releases still reach it, so a button
        // held when the menu opened is let go.
        if (const char* nombre = nombreBoton(ev.control); nombre && !(ev.pulsa && modoMenu))
            d.tecla(nombre, "Gamepad1", ev.pulsa);
        // In menu mode A, B and the d-pad also drive the interface, on both press and release.
        if (SDL_Keycode k = teclaGuiDeBoton(ev.control); modoMenu && k != SDLK_UNKNOWN)
            d.teclaGui(k, ev.pulsa);
    }
}

void leerPalancas(EstadoEntrada& e, DestinoEntrada& d, bool conectado, const float izquierda[2],
                  const float derecha[2], bool modoMenu)
{
    // Cleared on every call, so when no controller is active or connected vectorMovimiento ignores
    // the stored stick.
    e.palancaLeida = false;
    if (!e.mandoActivo || !conectado)
        return;
    // The right stick goes to the game only outside menus; the left stick is kept for
    // vectorMovimiento.
    if (!modoMenu)
        d.palanca(derecha[0], derecha[1]);
    e.palancaLeida = true;
    e.palancaX = izquierda[0];
    e.palancaY = izquierda[1];
}

void vectorMovimiento(const EstadoEntrada& e, float& mx, float& mz)
{
    auto p = [&](SDL_Scancode t) { return e.pulsadas[t] ? 1.0f : 0.0f; };
    // Each direction is capped at 1, so W with Up still gives mz = -1, while opposite keys cancel:
    // D with A gives mx = 0.
    mx = std::fmin(1.0f, p(SDL_SCANCODE_D) + p(SDL_SCANCODE_RIGHT)) - std::fmin(1.0f, p(SDL_SCANCODE_A) + p(SDL_SCANCODE_LEFT));
    mz = std::fmin(1.0f, p(SDL_SCANCODE_S) + p(SDL_SCANCODE_DOWN)) - std::fmin(1.0f, p(SDL_SCANCODE_W) + p(SDL_SCANCODE_UP));
    // A round dead zone of radius 0.2; past it the stick replaces the keys.
    if (e.palancaLeida && e.palancaX * e.palancaX + e.palancaY * e.palancaY > 0.04f)
    {
        // For example a stick at (0.15, 0.15) gives 0.045 > 0.04 and overrides the keys, while
        // (0.1, 0.1) gives 0.02 and leaves them.
        mx = e.palancaX;
        mz = -e.palancaY;
    }
}

namespace {

// Each row holds an action, its keyboard keys and its controller buttons; an empty controller
// column, as for fullscreen, means there is no binding.
const FilaControl kVehiculo[] = {
    {"Moverse", "W A S D", "Palanca izquierda"},
    {"Mirar y apuntar", "Ratón", "Palanca derecha"},
    {"Atacar (mantener)", "Q o clic", "R2"},
    {"Turbo / embestida", "E", "L2"},
    {"Especial", "F", "R1"},
    {"Salto · volar · reparar", "R", "B"},
    {"Guardia · picada · cúpula", "G", "L1"},
    {"👑 Refuerzo del líder", "C", "X"},
    {"Otro vehículo", "X", "Y"},
    {"Volver al robot / salir en nave", "B", "L3"},
};
const FilaControl kRobot[] = {
    {"Golpe izquierdo / derecho", "Q / E", "L1 / R1"},
    {"Técnica del robot", "Espacio", "A"},
    {"Misiles · Escudo · Energía", "R · F · T", "X · B · Y"},
    {"Habilidad de cada rol", "1 a 8", "A"},
    {"👑 Orden del líder", "G", "Cruceta ↑"},
    {"Arma gigante", "J", "Cruceta →"},
    {"Agarrar botín · Reparar", "C · H", "R2 · L2"},
    {"Escaneo · Desacoplar", "Y · B", "R3 · L3"},
    {"Tomar roles libres", "X", "Select"},
};
const FilaControl kSiempre[] = {
    {"Pausa", "Esc", "Start"},
    {"Cambiar de vista", "V", "Cruceta ↓"},
    {"Levantarse", "Z", "Cruceta ←"},
    {"Pantalla completa", "F11", ""},
};
const SeccionControles kSecciones[] = {
    {"Vehículo: tanque, zord o nave", kVehiculo},
    {"Robot gigante", kRobot},
    {"Siempre", kSiempre},
};

} // namespace

// The tables have static storage, so the returned span stays valid for the whole run.
std::span<const SeccionControles> seccionesControles()
{
    return kSecciones;
}
