// The game role: start-up, the window's event loop and one frame per redraw.
#pragma once

#include "ventana/roles.hpp"

// Runs the game until the player quits. Returns the process's exit status.
int correrJuego(const LineaDeOrdenes& orden);
