// The offscreen drawing both "--foto" and "--medir" open: GL context, renderer at the detail of
// `DETALLE`, an image target and the GUI. Runs derive from it, so their world goes first and
// this is torn down last, in the order the GL objects need.
#pragma once

#include "interfaz/interfaz.hpp"
#include "pintor/contexto.hpp"
#include "pintor/pintor.hpp"

#include <memory>
#include <string>

struct Lienzo {
    std::unique_ptr<ContextoSinVentana> contexto;
    std::unique_ptr<Pintor> pintor;
    std::unique_ptr<DestinoImagen> destino;
    bool guiIniciada = false;
    Interfaz gui;

    Lienzo() = default;
    Lienzo(const Lienzo&) = delete;
    Lienzo& operator=(const Lienzo&) = delete;
    ~Lienzo();

    // Prints "dibuja: {adapter}". On failure gives the fatal label ("sin adaptador" or
    // "dispositivo") and the error.
    bool abrir(bool software, int ancho, int alto, const char*& etiqueta, std::string& error);
};
