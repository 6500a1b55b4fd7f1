// What crosses from the game's scripts to the host each frame, as plain C++ values.
// The decoders that fill these from the world's buffers and lists live beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ScriptHost;
struct lua_State;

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

// Room for what the scripts write; they never write more per frame.
constexpr int kMaxRegistrosPieza = 20000;
constexpr size_t kBytesRegistroPieza = 84; // 21 float32
constexpr int kMaxElementosInterfaz = 1999;
constexpr size_t kBytesElementoInterfaz = 100; // 25 float32
constexpr size_t kBytesEstadoPublico = 24;     // 6 float32

// Number-to-integer conversions for whatever the scripts hand over: NaN and negatives give 0,
// values past the type's range its maximum, fractions are cut.
uint8_t aByte(double v);
uint32_t aNatural32(double v);
uint64_t aNatural64(double v);
// A double as a float without undefined behaviour: past the float range it is infinite.
float aFlotante(double v);

// Decoders over the raw little-endian float32 buffers. `cuantos` is the count the script
// reported; it is clamped to the limit and to the records that fit in the buffer. They
// return the records decoded, which fill `salida` from its start (it is resized to that).
size_t decodificarVolcado(std::span<const uint8_t> memoria, double cuantos, std::vector<RegistroPieza>& salida);
size_t decodificarInterfaz(std::span<const uint8_t> dibujo, double cuantos, std::vector<ElementoInterfaz>& salida);
// Zeros when the buffer is missing (empty) or too short.
EstadoPublico decodificarEstadoPublico(std::span<const uint8_t> estado);

// Decoders over Luau lists at stack index `idx`. The stack is left as it was.
// Sound and emitter lists: false when the value is not a table; a malformed entry is
// skipped and the rest used.
bool leerSonidos(lua_State* L, int idx, std::vector<SonidoSonando>& salida);
bool leerEmisores(lua_State* L, int idx, std::vector<Emisor>& salida);
// The crowd list: persons are read while they are whole. False, with why, when the list
// is not a table of numbers or a person does not fit in it; the persons before stay.
bool leerPublico(lua_State* L, int idx, std::vector<Espectador>& salida, std::string& error);
// The seat list and team name at idx, idx + 1. False, with why, on a value of the wrong type.
bool leerPuestos(lua_State* L, int idx, ListaPuestos& salida, std::string& error);

// The online side of one step; offline the step takes none.
struct RedDelPaso {
    std::span<const std::string> lotes;           // received since the last step, in arrival order
    const std::string* perdida = nullptr;         // set when the connection was lost: why
    std::function<void(std::string_view)> enviar; // takes J.salida's bytes when there are any
};

// One frame of the world, reused from frame to frame.
struct Paso {
    std::vector<RegistroPieza> piezas; // the dump records of this frame, in dump order
    CamaraYLuz camara;
};

// Typed calls of the script table J. Failures of the ones that return bool with `error`
// are passed up; every other call reports its failure through the script host and gives
// its empty result (false, "", an empty list, nothing).
namespace J {

// Applies the batches (online), steps the world by dt with the movement input (mx, mz),
// hands J.salida's bytes to the connection (online) and decodes the dump and camera.
bool paso(ScriptHost& h, double dt, double mx, double mz, const RedDelPaso* red, Paso& paso, std::string& error);
// Lays the interface out for a screen of ancho x alto pixels.
bool interfaz(ScriptHost& h, double ancho, double alto, std::vector<ElementoInterfaz>& elementos, std::string& error);

bool clic(ScriptHost& h, double x, double y, bool pulsa);
void tecla(ScriptHost& h, std::string_view nombre, std::string_view tipo, bool pulsa);
void raton(ScriptHost& h, double dx, double dy);
void palanca(ScriptHost& h, double x, double y);
void soltarTodo(ScriptHost& h);
bool ratonFijo(ScriptHost& h);
std::vector<SonidoSonando> sonidos(ScriptHost& h);
std::vector<Emisor> humos(ScriptHost& h);
ListaPuestos puestos(ScriptHost& h);
bool sentado(ScriptHost& h);
bool enDuelo(ScriptHost& h);
bool atado(ScriptHost& h);
void sentarse(ScriptHost& h, std::string_view rol);
void depurar(ScriptHost& h, std::string_view destino);
void otraNave(ScriptHost& h);
void levantarse(ScriptHost& h);
std::string saltos(ScriptHost& h);
std::string fase(ScriptHost& h);

} // namespace J

// The crowd fields of W, read once per frame. A new crowd list is taken once: W.publicoLista
// is set to nil. True when a new list (a table) was taken; a malformed one is reported as a
// failure, and the persons read before the fault are still given.
bool tomarPublico(ScriptHost& h, std::vector<Espectador>& salida);
EstadoPublico leerEstadoPublico(ScriptHost& h);
