// Gamepads: opening them through SDL's game-controller API, and the "--mandos" diagnostic.
#pragma once

#include <string>

struct _SDL_GameController;
struct _SDL_Joystick;

// Name and mapping source of an open gamepad, as printed on its "Mando: " line.
struct MandoAbierto {
    int instancia = -1;
    std::string nombre;
    _SDL_GameController* mando = nullptr; // set when SDL maps its buttons
    _SDL_Joystick* palanca = nullptr;     // set when it has no mapping
};

// Initialises SDL's gamepad subsystem. On failure prints "No se pudieron abrir los
// mandos: " with the error and returns false; otherwise prints one line per gamepad.
bool abrirBibliotecaMandos();

// Opens the device at `indice` (an SDL joystick index); false when it cannot be opened.
bool abrirMando(int indice, MandoAbierto& m);

// "--mandos": lists the gamepads and prints their events for 20 seconds. Returns the exit status.
int diagnosticoMandos();
