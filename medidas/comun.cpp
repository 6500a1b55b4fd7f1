/*
 * Helpers for the benchmarks: a processor-time clock, a summary of timed samples, and a started,
 * seated game host.
 */
#include "comun.hpp"

#include "guion/intercambio.hpp"

#include <algorithm>
#include <ctime>
#include <fmt/core.h>

double msProcesador()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

Medida resumir(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    // The median is the upper middle for an even count: {1, 2, 3, 4} gives 3. An empty series
    // gives all zeros.
    return {ms[ms.size() / 2], ms.front(), ms.back(), ms.size()};
}

std::string textoMedida(const Medida& m)
{
    return fmt::format("{:.3f} ms de procesador (mediana de {}; {:.3f} a {:.3f})", m.mediana, m.veces, m.minimo, m.maximo);
}

std::unique_ptr<ScriptHost> juegoSentado(const char* rol)
{
    std::string error;
    std::unique_ptr<ScriptHost> h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    if (!h || !h->arrancar(error))
    {
        fmt::print(stderr, "arranque: {}\n", error);
        return nullptr;
    }
    J::sentarse(*h, rol);
    return h;
}
