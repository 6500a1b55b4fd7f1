// The rules' cost per frame of a whole offline match, stage by stage, in processor time of the
// thread (a loaded machine preempts the process, which wall-clock frame times would count).
// The same steps and taps as "--prueba". Prints figures; it is not a test.
// Usage: medir_cuadro [seconds, default 240]
#include "comun.hpp"
#include "guion/intercambio.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fmt/core.h>
#include <string>
#include <vector>

namespace {

double msDeProcesador()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void informar(const std::string& fase, std::vector<double>& ms, int desde)
{
    if (ms.empty())
        return;
    // The three longest frames, by their second of the match.
    std::vector<int> orden(ms.size());
    for (size_t i = 0; i < orden.size(); i++)
        orden[i] = int(i);
    std::partial_sort(orden.begin(), orden.begin() + std::min<size_t>(3, orden.size()), orden.end(),
                      [&](int a, int b) { return ms[size_t(a)] > ms[size_t(b)]; });
    std::string peores;
    for (size_t k = 0; k < std::min<size_t>(3, orden.size()); k++)
        peores += fmt::format(" {:.2f} ms a {:.2f} s", ms[size_t(orden[k])], double(desde + orden[k]) / 60.0);
    double suma = 0;
    for (double m : ms)
        suma += m;
    std::sort(ms.begin(), ms.end());
    fmt::print("{:8} {:6} cuadros: media {:.3f} ms, mediana {:.3f}, p99 {:.3f}, peor {:.3f}\n", fase, ms.size(),
               suma / double(ms.size()), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
               ms.back());
    fmt::print("         los más largos:{}\n", peores);
    ms.clear();
}

void tocar(ScriptHost& h, const char* tecla)
{
    J::tecla(h, tecla, "Keyboard", true);
    J::tecla(h, tecla, "Keyboard", false);
}

} // namespace

int main(int argc, char** argv)
{
    double segundos = argc > 1 ? std::atof(argv[1]) : 240;
    std::unique_ptr<ScriptHost> h = juegoSentado("Combate");
    if (!h)
        return 1;
    std::string error;
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
    std::vector<double> ms;
    std::string anterior = J::fase(*h);
    int desde = 0;
    const int n = int(segundos * 60);
    for (int i = 0; i < n; i++)
    {
        double empieza = msDeProcesador();
        paso.piezas.clear();
        if (!J::paso(*h, 1.0 / 60.0, 0, -1, nullptr, paso, error) || !J::interfaz(*h, 1280, 720, elementos, error))
        {
            fmt::print(stderr, "paso: {}\n", error);
            return 1;
        }
        J::sonidos(*h);
        J::humos(*h);
        ms.push_back(msDeProcesador() - empieza);
        if (i % 20 == 0)
            for (const char* tecla : {"Q", "E", "Space", "F"})
                tocar(*h, tecla);
        std::string fase = J::fase(*h);
        if (fase != anterior)
        {
            informar(anterior, ms, desde);
            anterior = fase;
            desde = i + 1;
        }
    }
    informar(anterior, ms, desde);
    fmt::print("{} fallos\n", h->fallos().size());
    return h->fallos().empty() ? 0 : 1;
}
