// The bindings the pause menu lists, as plain rows: the frame loop, which owns the input
// mapping, hands them in; the menus only show them.
#pragma once

#include <span>

struct FilaControl {
    const char* accion;
    const char* teclado;
    const char* mando;
};

struct SeccionControles {
    const char* titulo;
    std::span<const FilaControl> filas;
};
