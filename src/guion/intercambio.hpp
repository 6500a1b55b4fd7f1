// What crosses from the game's scripts to the host each frame, as plain C++ values.
// The decoders that fill these from the world's buffers and lists live beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One record of the part dump: a part that changed since its last record.
struct RegistroPieza {
    uint32_t numero = 0;       // part number, >= 1
    uint8_t forma = 0;         // 0 block, 1 ball, 2 cylinder, 3 wedge
    uint8_t material = 0;      // 0 default .. 6 rough (7, smoke, is made by the host only)
    bool sombra = false;       // casts a shadow
    float opacidad = 0;        // 0 when hidden or destroyed
    float color[3] = {};       // sRGB, 0..1
    float tamano[3] = {};      // studs
    uint32_t padreSoldado = 0; // part number of the weld's Part0, 0 when not welded
    float posicion[3] = {};    // world position, or relative to the weld parent
    float derecha[3] = {};     // right axis
    float arriba[3] = {};      // up axis; the back axis is derecha x arriba
};

// Camera and ambient light, results 2 to 14 of J.paso.
struct CamaraYLuz {
    float posicion[3] = {};
    float derecha[3] = {1, 0, 0};
    float arriba[3] = {0, 1, 0};
    float campoVertical = 70; // degrees
    float ambiente[3] = {0.7f, 0.7f, 0.8f};
};

// One interface element of J.dibujo, in drawing order.
struct ElementoInterfaz {
    float x = 0, y = 0, ancho = 0, alto = 0;
    float fondo[3] = {1, 1, 1};
    float opacidadFondo = 0;
    float radioEsquina = 0;
    float colorTexto[3] = {};
    float opacidadTexto = 0;
    float tamanoTexto = 0; // -1 fits the text to the box; 0 no text size (a frame)
    bool ajusteLineas = false;
    bool textoRico = false;
    uint8_t alineacion = 4; // h + 3*v
    float opacidadContornoTexto = 0;
    float rellenoIzquierdo = 0, rellenoSuperior = 0;
    float colorBorde[3] = {};
    float opacidadBorde = 0;
    float anchoBorde = 0; // 0: no border, and colorBorde/opacidadBorde are meaningless
    std::string texto;
};

struct SonidoSonando {
    uint32_t numero = 0;     // stable per Sound
    uint64_t recurso = 0;    // asset number from SoundId, 0 when none (they pass 2^32)
    float volumen = 0.5f;
    float velocidad = 1;
    uint32_t vecesTocado = 0; // changes when the sound is started again
    bool enBucle = false;
    bool situado = false;     // false: not placed in the world
    float posicion[3] = {};
};

struct Emisor {
    float posicion[3] = {};
    float tamano = 5;
    bool fuego = false; // false: smoke
};

struct PiezaEspectador {
    uint32_t numero = 0; // part number, 0 when none
    bool brazo = false;
    float marco[9] = {}; // relative to the person's base: position, right axis, up axis
};

struct Espectador {
    float ritmo = 0, fase = 0, angulo = 0;
    uint8_t bando = 0;
    float base[9] = {}; // position, right axis, up axis
    std::vector<PiezaEspectador> piezas;
};

// W.publicoEstado: zeros when it cannot be read.
struct EstadoPublico {
    float t = 0, animo = 0, fiestaEquipo1 = 0, fiestaEquipo2 = 0, inicioOla = 0, detalle = 0;
};

struct Puesto {
    std::string id, icono, nombre, tarea;
};

struct ListaPuestos {
    std::vector<Puesto> puestos;
    std::string equipo;
};
