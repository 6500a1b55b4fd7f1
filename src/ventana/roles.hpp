// Which of its roles the process plays, decided by the first command-line argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Rol {
    Juego,
    Servidor,   // "--servidor [puerto]"
    Sonidos,    // "--sonidos [carpeta]"
    Mandos,     // "--mandos"
    Prueba,     // "--prueba [segundos]"
    PruebaRed,  // "--prueba-red [segundos]"
    Medir,      // "--medir [rol]"
    Foto,       // "--foto carpeta inicio foto..."
};

struct LineaDeOrdenes {
    Rol rol = Rol::Juego;
    uint16_t puerto = 7777;
    std::string carpeta = "salida/sonidos";
    double segundos = 0;
    std::string rolMedido = "Combate";
    std::vector<std::string> argumentosFoto; // everything after "--foto"
    // The game: "--fase" skips the main menu; the argument after it, when there is one,
    // is the phase or stage to jump to.
    bool fase = false;
    std::optional<std::string> destinoFase;
};

// `args` excludes the program name.
LineaDeOrdenes leerLineaDeOrdenes(const std::vector<std::string>& args);

// Decimal 0..65535 with at most one leading "+"; anything else gives 7777.
uint16_t leerPuerto(const std::string* texto);
