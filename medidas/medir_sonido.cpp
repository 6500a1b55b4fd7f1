// Times the synthesis of the whole sound bank and the mixing of one block with 32 voices.
// Prints figures; meaningful only in an optimised build without sanitizers.
#include "sistema/sistema.hpp"
#include "sonido/mezcla.hpp"
#include "sonido/sintesis.hpp"

#include <algorithm>
#include <ctime>
#include <fmt/core.h>

int main()
{
    // The bank: three runs, each on this one thread; the best and the worst.
    std::vector<SonidoSintetizado> sonidos;
    // Wall time and this process's processor time: on a busy machine they part.
    double mejor = 1e9, peor = 0, procesador = 1e9;
    size_t muestras = 0;
    for (int vez = 0; vez < 3; vez++)
    {
        double inicio = sistema::segundosMonotonos();
        std::clock_t inicioProcesador = std::clock();
        sonidos = sintetizarTodo();
        double dura = sistema::segundosMonotonos() - inicio;
        procesador = std::min(procesador, double(std::clock() - inicioProcesador) / CLOCKS_PER_SEC);
        mejor = std::min(mejor, dura);
        peor = std::max(peor, dura);
    }
    for (const SonidoSintetizado& s : sonidos)
        muestras += s.muestras.size();
    fmt::print("banco: {} sonidos, {} muestras; síntesis en un hilo: {:.3f} s (mejor de 3; peor {:.3f} s; "
               "{:.3f} s de procesador)\n",
               sonidos.size(), muestras, mejor, peor, procesador);

    // The mix: 32 voices over the whole bank, placed round the listener, a third of them
    // looped, speeds from 0.7 to 1.3, all of them sounding (looped, or restarted each block).
    Mezcla mezcla;
    for (SonidoSintetizado& s : sonidos)
        mezcla.guardarEnBanco(s.recurso, std::make_shared<const std::vector<float>>(std::move(s.muestras)));
    std::vector<SonidoSonando> lista(32);
    for (int i = 0; i < 32; i++)
    {
        SonidoSonando& p = lista[i];
        p.numero = uint32_t(i + 1);
        p.recurso = kFichasSonidos[i % kCuantosSonidos].recurso;
        p.volumen = 0.5f;
        p.velocidad = 0.7f + 0.02f * float(i);
        p.enBucle = i % 3 == 0;
        p.situado = i % 4 != 0;
        p.posicion[0] = float(i * 7 % 50) - 25;
        p.posicion[2] = float(i * 13 % 90) + 5;
    }
    Oyente oyente;
    float bloque[kMuestrasPorBloque];
    const int bloques = 4000;
    double total = 0, peorBloque = 0;
    std::clock_t procesador0 = 0;
    uint32_t vuelta = 1;
    for (int b = 0; b < bloques + 100; b++)
    {
        if (b == 100)
            procesador0 = std::clock();
        if (b % 8 == 0) // a new play count every 8 blocks keeps the one-shots sounding
        {
            vuelta++;
            for (SonidoSonando& p : lista)
                p.vecesTocado = vuelta;
        }
        mezcla.actualizar(lista, oyente, 0.8f);
        double inicio = sistema::segundosMonotonos();
        mezcla.mezclarBloque(bloque);
        double dura = sistema::segundosMonotonos() - inicio;
        if (b >= 100) // the first blocks warm the caches
        {
            total += dura;
            peorBloque = std::max(peorBloque, dura);
        }
    }
    // The processor time also counts the updates, one per block (a frame's worth each).
    double procesadorPorBloque = double(std::clock() - procesador0) / CLOCKS_PER_SEC / bloques;
    fmt::print("mezcla: {} voces, bloque de {} muestras: {:.1f} µs de media, {:.1f} µs el peor ({:.2f} % de los {:.0f} ms "
               "del bloque); {:.1f} µs de procesador por bloque y actualización\n",
               mezcla.cuantasVoces(), kMuestrasPorBloque, total / bloques * 1e6, peorBloque * 1e6,
               total / bloques / (double(kCuadrosPorBloque) / kMuestrasPorSegundo) * 100,
               double(kCuadrosPorBloque) / kMuestrasPorSegundo * 1000, procesadorPorBloque * 1e6);
    return 0;
}
