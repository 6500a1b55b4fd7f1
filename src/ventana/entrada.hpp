// Input mapping: keyboard, mouse and gamepad events become the calls the scripts understand
// (a key or button name with its input type, clicks, mouse motion, the right stick and the
// movement vector), and decide what reaches the game and what the host's menus.
#pragma once

#include "interfaz/controles.hpp"

#include <SDL.h>
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <span>
#include <vector>

// Where input goes. The frame loop implements it over the world and the GUI; tests record it.
struct DestinoEntrada {
    virtual ~DestinoEntrada() = default;
    virtual void tecla(const char* nombre, const char* tipo, bool pulsa) = 0; // J.tecla
    virtual bool clic(float x, float y, bool pulsa) = 0;                      // J.clic: taken?
    virtual void soltarTodo() = 0;                                            // J.soltarTodo
    virtual void palanca(float x, float y) = 0;                               // J.palanca
    virtual bool tieneControles() = 0; // J.sentado() or J.enDuelo(), asked at the moment
    virtual void conmutarPausa() = 0;  // opens or closes the pause menu (which releases keys)
    virtual void conmutarPantallaCompleta() = 0;
    virtual bool guiQuiereRaton() = 0;                      // a host menu is under the cursor
    virtual void teclaGui(SDL_Keycode tecla, bool pulsa) = 0; // a key event for the host's GUI
};

// SDL reports the triggers as axes; the game wants them as buttons past these ids.
constexpr int botonGatilloIzquierdo = SDL_CONTROLLER_BUTTON_MAX;
constexpr int botonGatilloDerecho = SDL_CONTROLLER_BUTTON_MAX + 1;

// One gamepad event of a frame, taken from the window library's queue.
struct EventoMando {
    enum Tipo { Boton, Eje, Desconexion } tipo = Boton;
    SDL_JoystickID mando = -1;
    int control = 0; // SDL_GameControllerButton or SDL_GameControllerAxis
    bool pulsa = false;
    float valor = 0; // axis, -1..1
};

struct EstadoEntrada {
    std::bitset<SDL_NUM_SCANCODES> pulsadas; // held keys, by physical position
    std::optional<SDL_JoystickID> mandoActivo;
    float ratonX = 0, ratonY = 0;       // cursor, GUI points
    float movRatonX = 0, movRatonY = 0; // raw motion summed since the last frame
    bool ratonCapturado = false;
    bool palancaLeida = false;           // the left stick below is from this frame
    float palancaX = 0, palancaY = 0;    // left stick, up positive

    void soltarTeclas() { pulsadas.reset(); }
};

// Trigger state per gamepad, for the press/release hysteresis.
using EstadoGatillos = std::map<SDL_JoystickID, std::array<bool, 2>>;

// Turns one SDL event into gamepad events (none for events of other kinds); a trigger's axis
// motion also becomes a button press past 0.55 and a release below 0.35.
void traducirEventoMando(const SDL_Event& ev, EstadoGatillos& gatillos, std::vector<EventoMando>& salida);

// The script's name of a key, or nullptr when the key sends nothing.
const char* nombreTecla(SDL_Scancode tecla);
// The script's name of a gamepad button, or nullptr (Start, guide and extra buttons).
const char* nombreBoton(int boton);

// A key event from the window, after the GUI has seen it.
void eventoTecla(EstadoEntrada& e, DestinoEntrada& d, SDL_Scancode tecla, bool pulsa, bool repetida, bool pausado);

// The left mouse button; other buttons do nothing.
void eventoBotonRaton(EstadoEntrada& e, DestinoEntrada& d, bool pulsa, bool pausado);

// The frame's gamepad events, in arrival order. `modoMenu` is taken at the start of the frame.
void eventosMandos(EstadoEntrada& e, DestinoEntrada& d, std::span<const EventoMando> eventos, bool modoMenu);

// Reads the active gamepad's sticks: J.palanca outside menu mode, the left stick kept for movement.
// `derecha` and `izquierda` are (x, y) with up positive.
void leerPalancas(EstadoEntrada& e, DestinoEntrada& d, bool conectado, const float izquierda[2],
                  const float derecha[2], bool modoMenu);

// The movement vector from the held keys, or from the left stick outside its dead zone.
void vectorMovimiento(const EstadoEntrada& e, float& mx, float& mz);

// The bindings the pause menu lists: sections of (action, keyboard, gamepad) rows.
std::span<const SeccionControles> seccionesControles();
