// Every sound the game plays, made from nothing at start-up: effects, crowd noises and the
// four music loops, as mono 32-bit float samples at 32000 per second.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

constexpr int kMuestrasPorSegundo = 32000;
constexpr int kCuantosSonidos = 31;

// One entry of the bank's table, in the order the synthesis returns them.
struct FichaSonido {
    uint64_t recurso;   // asset number the rules ask for
    const char* nombre; // effect name the rules use
    uint32_t largo;     // samples
    float pico;         // largest |sample| after normalisation
    bool efecto;        // edge-faded: starts at 0 (the murmur and the music loop instead)
};
extern const FichaSonido kFichasSonidos[kCuantosSonidos];

struct SonidoSintetizado {
    uint64_t recurso = 0;
    std::vector<float> muestras;
};

// The crowd murmur before it is made into a loop: 9 s, edge-faded, not normalised. The loop
// is its last 8 s with the final second crossfaded into the head.
std::vector<float> borradorMurmullo();

// All 31 sounds in table order; the same samples on every run. When `parar` becomes true
// the synthesis gives up between sounds and returns an empty list.
std::vector<SonidoSintetizado> sintetizarTodo(const std::atomic<bool>* parar = nullptr);
