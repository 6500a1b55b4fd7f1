// What the benchmarks share: processor time, the summary of a series of timed calls, and the
// game's own world with the player seated.
#pragma once

#include "guion/anfitrion.hpp"

#include <memory>
#include <string>
#include <vector>

// Processor time of this process in milliseconds: on a shared machine the wall clock also
// counts the time other programs took the processor.
double msProcesador();

struct Medida {
    double mediana = 0, minimo = 0, maximo = 0; // milliseconds
    size_t veces = 0;
};
Medida resumir(std::vector<double> ms);
// "{mediana} ms de procesador (mediana de {veces}; {minimo} a {maximo})"
std::string textoMedida(const Medida& m);

// The game's world from the embedded archive, started offline, the player seated in `rol`;
// null, with the reason on the error stream, when it does not start.
std::unique_ptr<ScriptHost> juegoSentado(const char* rol);
