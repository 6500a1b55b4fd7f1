// The game's one audio source: every sound the scripts are playing, mixed in 3-D into a
// stereo 32000 Hz stream, plus the bank of synthesised sounds it plays from.
#pragma once

#include "guion/intercambio.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

constexpr int kCuadrosPorBloque = 512;                       // stereo frames per block
constexpr int kMuestrasPorBloque = 2 * kCuadrosPorBloque;    // interleaved left, right
constexpr float kPasoDeslizamiento = 0.004f;                 // one-pole gain glide per frame
constexpr float kVolumenMaximo = 10.0f;                      // largest Volume a request may ask for
constexpr double kVelocidadMaxima = 100.0;                   // largest PlaybackSpeed honoured

using MuestrasSonido = std::shared_ptr<const std::vector<float>>;

// The camera as listener.
struct Oyente {
    float posicion[3] = {};
    float derecha[3] = {1, 0, 0}; // unit right axis
};

struct Voz {
    uint64_t recurso = 0;
    double posicion = 0;  // samples into the bank sound
    double velocidad = 1; // bank samples per output frame, in [0, kVelocidadMaxima]
    float objetivoIzquierda = 0, objetivoDerecha = 0;
    float izquierda = 0, derecha = 0; // current gains, gliding towards the targets
    uint32_t vecesTocado = 0;
    bool enBucle = false;
    bool listada = false; // in the last update's list; only unlisted voices are ever removed
};

class Mezcla {
public:
    // Frame thread: the scripts' sound list, the camera, the `volumen` setting and whether the
    // game is paused (a quarter of the level while it is). Call once per frame.
    void cadaCuadro(const std::vector<SonidoSonando>& lista, const CamaraYLuz& camara, float volumen, bool pausado);
    // The same with the master gain given directly; an empty list with gain 0 fades all out.
    void actualizar(const std::vector<SonidoSonando>& lista, const Oyente& oyente, float ganancia);

    // Synthesis thread: publishes one sound, replacing any earlier one with the same number.
    void guardarEnBanco(uint64_t recurso, MuestrasSonido muestras);

    // Output thread: mixes the next 512 frames into `bloque` (1024 interleaved samples).
    void mezclarBloque(float* bloque);
    // Output thread: the stream one sample at a time (left, right, left, ...), a block at a time.
    float siguienteMuestra();
    void llenar(float* destino, size_t cuantas);

    // For tests and diagnostics.
    bool copiaVoz(uint64_t numero, Voz& copia);
    size_t cuantasVoces();
    size_t cuantosEnBanco();

private:
    // The one lock: every update, every block and every bank insert holds it throughout.
    std::mutex cerrojo_;
    std::unordered_map<uint64_t, Voz> voces_;            // by sound number
    std::unordered_map<uint64_t, MuestrasSonido> banco_; // by asset number; only grows

    // Touched by the output thread alone, so outside the lock.
    float bloque_[kMuestrasPorBloque] = {};
    int entregadas_ = kMuestrasPorBloque;
};
