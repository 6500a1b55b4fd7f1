/*
 * Holds the time and number helpers the test modes share, and the offline soak test. The soak test
 * boots the game world headless, seats it as Combate and steps it at 60 Hz with fixed forward
 * input and periodic key taps. It prints per-phase timing as it goes. pasar pairs J::paso with
 * J::interfaz, and the helpers turn seconds into frame counts and nanoseconds into readable text.
 */
#include "pruebas/pruebas.hpp"

#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "sistema/sistema.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace {

constexpr float kPaso = 1.0f / 60.0f;

uint64_t nanosDesde(double inicio)
{
    return nanosEntre(inicio, sistema::segundosMonotonos());
}

int fatal(const char* etiqueta, const std::string& error)
{
    fmt::print(stderr, "{}: {}\n", etiqueta, error);
    return 1;
}

// One step of the world: J.paso with its part records decoded, then J.interfaz.
// False with the failing call's label and error.
bool pasar(ScriptHost& h, float mx, float mz, Paso& paso, std::vector<ElementoInterfaz>& elementos,
           const char*& etiqueta, std::string& error)
{
    etiqueta = "paso";
    paso.piezas.clear();
    if (!J::paso(h, kPaso, mx, mz, nullptr, paso, error))
        return false;
    etiqueta = "interfaz";
    return J::interfaz(h, 1280, 720, elementos, error);
}

void tocar(ScriptHost& h, const char* tecla)
{
    J::tecla(h, tecla, "Keyboard", true);
    J::tecla(h, tecla, "Keyboard", false);
}

} // namespace

uint64_t nanosEntre(double desde, double hasta)
{
    // A zero or negative span gives 0. Otherwise the result is rounded, for example 0.0015 s →
    // 1,500,000 ns.
    double s = hasta - desde;
    return s <= 0 ? 0 : uint64_t(std::llround(s * 1e9));
}

float milisegundos(uint64_t ns)
{
    // Whole seconds and the remainder are converted separately to keep float precision. For
    // example 2,500,000,000 ns → 2 + 0.5 → 2500 ms.
    float s = float(ns / 1000000000u) + float(ns % 1000000000u) / 1e9f;
    return s * 1000.0f;
}

uint32_t cuadrosDe(double segundos)
{
    double n = segundos * 60;
    // Also catches NaN. It fails the > test and gives 0, as zero and negative times do.
    if (!(n > 0))
        return 0;
    if (n >= 4294967295.0)
        return UINT32_MAX;
    // Truncates, for example 1.5 s → 90 frames and 0.01 s → 0.6 → 0.
    return uint32_t(n);
}

std::string textoDuracion(uint64_t ns)
{
    struct Unidad {
        uint64_t tamano;
        int cifras;
        const char* nombre;
    };
    static const Unidad unidades[] = {{1000000000u, 9, "s"}, {1000000u, 6, "ms"}, {1000u, 3, "µs"}};
    // Uses the largest unit the value reaches. For example 1,500,000 ns: ms gives entero 1 and
    // resto 500000, padded to six digits "500000" and trimmed to "5" → "1.5ms". 2,000,000,000 ns →
    // "2s". Values under 1000 print as ns.
    for (const Unidad& u : unidades)
        if (ns >= u.tamano)
        {
            uint64_t entero = ns / u.tamano, resto = ns % u.tamano;
            if (resto == 0)
                return fmt::format("{}{}", entero, u.nombre);
            std::string fraccion = fmt::format("{:0{}}", resto, u.cifras);
            while (fraccion.back() == '0')
                fraccion.pop_back();
            return fmt::format("{}.{}{}", entero, fraccion, u.nombre);
        }
    return fmt::format("{}ns", ns);
}

int pruebaFueraDeLinea(double segundos)
{
    return pruebaFueraDeLinea(segundos, Archivo::delJuego(), ScriptHost::kPlazoPorDefecto);
}

int pruebaFueraDeLinea(double segundos, const Archivo& archivo, double plazo)
{
    std::string error;
    double inicio = sistema::segundosMonotonos();
    std::unique_ptr<ScriptHost> h = ScriptHost::crear(archivo, ScriptHost::Forma::Juego, error);
    // The call time limit is set before arranque, so booting is limited too.
    if (h)
        h->limitarLlamadas(plazo);
    if (!h || !h->arrancar(error))
        return fatal("arranque", error);
    fmt::print("arranque: {}\n", textoDuracion(nanosDesde(inicio)));
    std::fflush(stdout);

    double ventana = sistema::segundosMonotonos();
    std::string anterior;
    float peor = 0;
    uint64_t movidas = 0;
    uint64_t cuadros = 0;
    J::sentarse(*h, "Combate");
    Paso paso;
    std::vector<ElementoInterfaz> elementos;

    const uint32_t n = cuadrosDe(segundos);
    for (uint32_t i = 0; i < n; i++)
    {
        double empieza = sistema::segundosMonotonos();
        const char* etiqueta = "";
        if (!pasar(*h, 0, -1, paso, elementos, etiqueta, error))
            return fatal(etiqueta, error);
        J::sonidos(*h);
        J::humos(*h);

        // The worst frame time covers the step, the interface, sounds and smoke, but not the key
        // taps.
        peor = std::max(peor, milisegundos(nanosDesde(empieza)));
        movidas += paso.piezas.size();
        if (i % 20 == 0)
            for (const char* tecla : {"Q", "E", "Space", "F"})
                tocar(*h, tecla);
        std::string fase = J::fase(*h);
        cuadros++;
        // Prints when the phase changes or every 1800 frames (30 s). The first report comes at
        // frame 0 with an empty label, because anterior starts empty. cuadros is at least 1 here,
        // so the division is defined.
        if (fase != anterior || i % 1800 == 1799)
        {
            fmt::print("{:5.0f} s  {:8} {:.2f} ms por cuadro (peor {:.1f}), {} piezas movidas\n", float(i) / 60.0f,
                       anterior, milisegundos(nanosDesde(ventana)) / float(cuadros), peor, movidas / cuadros);
            std::fflush(stdout);
            ventana = sistema::segundosMonotonos();
            anterior = fase;
            peor = 0;
            movidas = 0;
            cuadros = 0;
        }
    }
    size_t fallos = h->cuentaFallos();
    fmt::print("{} fallos\n", fallos);
    return fallos == 0 ? 0 : 1;
}
