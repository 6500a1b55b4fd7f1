// The game role: start-up, the window's event loop and one frame per redraw.
#pragma once

#include "ventana/roles.hpp"

#include <string>

// The main menu's editable state; absent while the main menu is closed.
struct MenuForm {
    std::string nombre, servidor, clave, mensaje;
    bool conectando = false;
};

// Runs the game until the player quits. Returns the process's exit status.
int correrJuego(const LineaDeOrdenes& orden);
