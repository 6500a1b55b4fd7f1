// The GPU side of the game on OpenGL 3.3 core: meshes, instance buffer, shadow map, the lit
// floating-point scene with sky and see-through parts, bloom and the final colour pass.
// Everything here needs the GL context that was current when the renderer was created.
#pragma once

#include "escena/escena.hpp"
#include "guion/intercambio.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct AjustesPintura {
    uint32_t muestras = 1;   // 1 = no multisampling
    uint32_t sombra = 0;     // shadow map side in texels, 0 = no shadows
    float escala = 0.65f;    // fraction of the output size the scene is drawn at

    bool operator==(const AjustesPintura&) const = default;
};

// Detail 1 "bajo", 2 "medio", 3 "alto"; anything else counts as 1.
AjustesPintura ajustesDeDetalle(int detalle);

constexpr uint32_t kCapacidadInicialInstancias = 16000;

// The instance buffer's capacity for a frame of n instances: it grows by half again past what
// is needed, and never shrinks.
uint32_t capacidadParaInstancias(uint32_t actual, uint32_t n);

// The part shader is built once per material, because the software rasteriser runs every side of
// a branch: a draw then does only its own material's work. Numbers 1 to 7 have variants of their
// own; every other number looks like the default material 0 and is drawn with its variant.
constexpr int kVariantesMaterial = 8;
int varianteMaterial(float extra);

// True when the shadow lookup answers "lit" on every point of the instance: every point of its
// mesh, pushed out along its normal as the lookup pushes it, maps outside the sun's box `luz`
// (an orthographic view-projection). Such instances are drawn by the program without the lookup,
// which gives the same colour for nine filtered comparisons less per pixel. False when unsure.
bool fueraDeLaSombra(const Instancia& x, const float luz[16]);

// One instanced draw: a mesh, a material variant, whether it needs the shadow lookup, and a
// range of the packed instance array.
struct Tanda {
    uint8_t malla;
    uint8_t material;
    bool sombra;
    uint32_t primera, fin;
};

// Which runs the see-through entries are drawn in, in their order: consecutive entries sharing a
// mesh, a material variant and the need for the shadow lookup (`luz` null: shadows are off).
void tandasClaras(const ListasDibujo& l, const float* luz, std::vector<Tanda>& tramos);

// The instance array as it is sent: each mesh's solids grouped by material variant and need for
// the shadow lookup and, within a group, nearest first, so hidden fragments fail the depth test
// before they are shaded. `tandas` gets one draw per group; `orden` is working memory.
void tandasSolidas(const ListasDibujo& l, const float ojo[3], const float* luz, std::vector<Instancia>& subida,
                   std::vector<Tanda>& tandas, std::vector<std::pair<uint64_t, uint32_t>>& orden);

// Seconds each pass of the last draw took, when the passes are timed.
struct TiemposPasos {
    double sombra = 0, solidas = 0, cielo = 0, claras = 0, resolver = 0, brillo = 0, final = 0;
};

class Pintor {
public:
    // Needs a current GL 3.3 core context. Nothing on failure, with `error` set.
    static std::unique_ptr<Pintor> crear(const AjustesPintura& ajustes, std::string& error);
    ~Pintor();
    Pintor(const Pintor&) = delete;
    Pintor& operator=(const Pintor&) = delete;

    // Called every frame before drawing; rebuilds the shadow map and the targets only when
    // something changed.
    void aplicarAjustes(const AjustesPintura& a);

    // Extracts the scene and draws it into `destino` (a framebuffer, 0 for the window) of
    // ancho x alto pixels, leaving that framebuffer bound with a full viewport so the GUI can be
    // painted over it. False with `error` when the render targets could not be made.
    bool dibujar(Escena& escena, const CamaraYLuz& camara, float reloj, uint32_t destino, int ancho, int alto,
                 std::string& error);

    const AjustesPintura& ajustes() const { return ajustes_; }
    // Seconds the last draw spent extracting the scene (CPU work a GPU does not hide).
    double segundosExtraccion() const { return segundosExtraccion_; }
    uint32_t capacidadInstancias() const { return capacidadInstancias_; }
    uint32_t muestrasEfectivas() const { return muestrasEfectivas_; }

    // With timing on, every pass waits for the device to finish before the next one starts: the
    // frame gets slower, but each pass's own cost shows. For benchmarks only.
    void cronometrarPasos(bool si) { cronometrar_ = si; }
    const TiemposPasos& tiemposPasos() const { return tiempos_; }
    // The same passes in processor time of the whole process (the rasteriser's threads included),
    // which a busy machine disturbs less than the clock on the wall.
    const TiemposPasos& tiemposProcesador() const { return tiemposProcesador_; }

private:
    Pintor() = default;
    bool iniciar(std::string& error);
    void liberarSombra();
    void crearSombra();
    void liberarObjetivos();
    bool crearObjetivos(int w, int h, std::string& error);
    void apuntarInstancias(uint32_t primera);
    void dibujarMalla(int malla, uint32_t instancias);
    void dibujarLleno(uint32_t programa, uint32_t fbo, int w, int h, uint32_t origen, uint32_t brillos);

    AjustesPintura ajustes_;
    uint32_t muestrasEfectivas_ = 1;
    int maxMuestras_ = 1;
    double segundosExtraccion_ = 0;
    bool cronometrar_ = false;
    TiemposPasos tiempos_, tiemposProcesador_;
    double ultimaMarca_ = 0, ultimaProcesador_ = 0;
    void marcar(double TiemposPasos::*paso);

    // Programs: the scene module's parts, shadow and sky, the post module's four passes.
    // By material variant, without / with shadows, other meshes / the block (only blocks light
    // their edges).
    uint32_t progPieza_[kVariantesMaterial][2][2] = {};
    uint32_t progSombra_ = 0, progCielo_ = 0;
    uint32_t progBrilla_ = 0, progBaja_ = 0, progSube_ = 0, progFinal_ = 0;

    uint32_t vaoPiezas_ = 0, vaoVacio_ = 0;
    uint32_t bufMallas_ = 0, bufIndices_ = 0, bufInstancias_ = 0, bufGlobal_ = 0;
    uint32_t rangoMalla_[kNumMallas][2] = {}; // first and end index of each mesh
    uint32_t capacidadInstancias_ = 0;

    uint32_t muestreoFiltro_ = 0, muestreoCompara_ = 0;

    uint32_t texSombra_ = 0, fboSombra_ = 0;

    // Size-dependent targets; objetivosAncho_ = 0 marks them invalid.
    int objetivosAncho_ = 0, objetivosAlto_ = 0;
    uint32_t texEscena_ = 0, fboEscena_ = 0;
    uint32_t rbColorMulti_ = 0, rbProfundidad_ = 0, fboMulti_ = 0;
    uint32_t texBrillo_[5] = {}, fboBrillo_[5] = {};
    int tamBrillo_[5][2] = {};

    std::vector<Tanda> tramos_, tandas_;
    std::vector<Instancia> subida_;
    std::vector<std::pair<uint64_t, uint32_t>> orden_;
};

// An offscreen RGBA 8-bit picture to draw into and read back, for pictures and measurement.
class DestinoImagen {
public:
    static std::unique_ptr<DestinoImagen> crear(int ancho, int alto, std::string& error);
    ~DestinoImagen();
    DestinoImagen(const DestinoImagen&) = delete;
    DestinoImagen& operator=(const DestinoImagen&) = delete;

    uint32_t fbo() const { return fbo_; }
    int ancho() const { return ancho_; }
    int alto() const { return alto_; }

    // ancho * alto * 4 bytes, top row first.
    void leer(std::vector<uint8_t>& rgba) const;

private:
    DestinoImagen() = default;
    uint32_t fbo_ = 0, tex_ = 0;
    int ancho_ = 0, alto_ = 0;
};
