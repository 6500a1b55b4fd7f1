// The host's own copy of the world's parts, the stadium crowd and the particles, turned once per
// rendered frame into culled, sorted instance lists for the renderer.
#pragma once

#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "mallas/mallas.hpp"

#include <cstdint>
#include <span>
#include <vector>

// A frame: position and the right, up and back axes (back = right x up).
struct Marco {
    float pos[3];
    float der[3];
    float arr[3];
    float atr[3];
};

// Part numbers go through the dump as float32: above 2^24 they no longer name one part, and
// the table never grows past this.
constexpr uint32_t kLimiteNumeroPieza = 1u << 24;
// Longest weld chain that is recomposed; deeper parents keep their stored frame.
constexpr int kProfundidadSoldadura = 40;
constexpr uint32_t kMaxParticulas = 1500;

enum : uint8_t {
    kSlotSinSombra = 0,
    kSlotConSombra = 1,
    kSlotVacio = 2,
};

enum : uint8_t {
    kMaterialNormal = 0,
    kMaterialNeon = 1,
    kMaterialMetal = 2,
    kMaterialVidrio = 3,
    kMaterialCampo = 4,
    kMaterialLava = 5,
    kMaterialRugoso = 6,
    kMaterialHumo = 7,
};

struct SlotPieza {
    float color[4];    // sRGB and opacity, as dumped
    uint32_t padre;    // weld parent's number, 0 = none
    uint64_t sello;    // frame counter when `mundo` was last recomposed
    float tam[3];
    Marco local;       // as dumped: for a welded part, relative to its parent
    Marco mundo;       // where it is drawn
    uint8_t forma;
    uint8_t material;
    uint8_t estado;    // kSlotSinSombra, kSlotConSombra or kSlotVacio
};

// The scene shader's per-instance input (locations 2-6): the three rows of the scaled
// frame, the linear colour, and (material, shape, 0, 0).
struct Instancia {
    float f0[4], f1[4], f2[4];
    float color[4];
    float extra[4];
};
static_assert(sizeof(Instancia) == 80, "the instance layout is 80 bytes");

struct PiezaPersona {
    uint32_t numero;
    bool brazo;
    float pos[3];
    float der[3], arr[3], atr[3];
};

struct Persona {
    Marco base;
    float ritmo, fase, angulo;
    uint8_t bando;
    uint32_t primeraPieza, finPiezas; // range in Escena::piezasPublico
};

enum : uint8_t {
    kParticulaConfeti = 0,
    kParticulaHumo = 1,
    kParticulaFuego = 2,
};

struct Particula {
    float pos[3];
    float vel[3];
    float color[3];
    float edad, vida, tam;
    uint8_t tipo;
};

struct EntradaClara {
    float distancia;
    uint8_t malla;
    uint32_t indice; // into the frame's unsorted see-through instances
};

// One frame's lists, packed for one upload: solid lists 0-5, shadow lists 0-5 (only with
// shadows on), then the see-through instances farthest first.
struct ListasDibujo {
    std::vector<Instancia> instancias;
    uint32_t solidas[kNumMallas][2] = {}; // [first, end) into `instancias`
    uint32_t sombras[kNumMallas][2] = {};
    uint32_t primeraClara = 0;            // see-through entry k is instancias[primeraClara + k]
    std::vector<uint8_t> mallaClara;      // mesh number of each see-through entry, in draw order

    uint32_t numSolidas() const { return solidas[kNumMallas - 1][1]; }
    uint32_t numClaras() const { return uint32_t(mallaClara.size()); }
};

// Everything here belongs to the game and is emptied on a restart.
struct Escena {
    std::vector<SlotPieza> piezas; // indexed by part number
    uint64_t cuadro = 0;

    std::vector<uint8_t> marcasPublico; // 1: the crowd moves this part
    std::vector<Persona> publico;
    std::vector<PiezaPersona> piezasPublico;

    std::vector<Particula> particulas;
    uint32_t azar = 0;
    float acumulador = 0;

    ListasDibujo listas;

    // Per-frame working lists, kept to reuse their memory.
    std::vector<Instancia> trabajoSolidas[kNumMallas];
    std::vector<Instancia> trabajoSombras[kNumMallas];
    std::vector<Instancia> trabajoClaras;
    std::vector<EntradaClara> entradasClaras;
    std::vector<Emisor> trabajoEmisores;
};

// Back to the state of a fresh game.
void vaciarEscena(Escena& e);

// Records with a number at or above kLimiteNumeroPieza or a non-finite value are skipped.
void aplicarPiezas(Escena& e, std::span<const RegistroPieza> registros);

// `nueva` is the crowd list of this frame, or null when the scripts did not rebuild it.
void actualizarPublico(Escena& e, const std::vector<Espectador>* nueva, const EstadoPublico& estado);

// Spawns the bursts (emptying `confeti`) and the emitters' puffs, then moves and retires.
// Never more than kMaxParticulas are spawned in one step, however large a burst.
void pasoParticulas(Escena& e, float dt, std::vector<PeticionConfeti>& confeti, std::span<const Emisor> emisores);

// The world frame of slot i, recomposing welded parts once per frame.
Marco marcoMundo(Escena& e, uint32_t i);

// Fills e.listas. `vista` and `luz` are column-major 4x4 matrices whose depth runs from 0 to 1.
void extraer(Escena& e, const float ojo[3], const float vista[16], const float luz[16], bool conSombras);

// Script numbers to integers: NaN and negatives give 0, too large gives `maximo`.
uint64_t enteroSaturado(double v, uint64_t maximo);
