// The cost of one room on the room server: eight seated people on loopback, each a client
// world of its own, through every stage of a match. Prints, per stage, the room's statistics
// lines (time per step, bytes out), the processor time the room's thread used per step, and
// what each client received and sent. A program to run in a release build, not a test.
// On a busy machine the statistics lines' times include waits for the processor; the
// processor time does not, so it is the figure to compare between builds there.
//
//   medir_sala [segundos por fase, 20]
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "red/cliente.hpp"
#include "red/paso.hpp"
#include "red/servidor.hpp"
#include "sistema/red.hpp"
#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <algorithm>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <unistd.h>

namespace {

constexpr int kPersonas = 8;
constexpr float kPaso = 1.0f / 60.0f;

struct Cliente {
    std::unique_ptr<Conexion> conexion;
    std::unique_ptr<ScriptHost> h;
    std::vector<std::string> lotes;
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
    uint64_t mensajesSalen = 0, bytesSalen = 0;
    size_t mayorSale = 0, mayorLlega = 0;
};

bool pasar(Cliente& k, float mx, float mz, std::string& error)
{
    auto contar = [&k](std::string_view bytes) {
        k.mensajesSalen++;
        k.bytesSalen += bytes.size() + 4;
        k.mayorSale = std::max(k.mayorSale, bytes.size());
    };
    bool bien = pasoEnLinea(*k.h, *k.conexion, kPaso, mx, mz, k.lotes, k.paso, error, contar);
    for (const std::string& l : k.lotes)
        k.mayorLlega = std::max(k.mayorLlega, l.size());
    return bien && J::interfaz(*k.h, 1280, 720, k.elementos, error);
}

// Processor time so far of each thread of this process, in ns, by thread id (Linux only: empty
// elsewhere).
std::map<long, uint64_t> tiemposDeHilos()
{
    std::map<long, uint64_t> t;
    std::error_code e;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", e); !e && it != std::filesystem::directory_iterator();
         it.increment(e))
    {
        std::ifstream f(it->path() / "schedstat");
        uint64_t ns = 0;
        if (f >> ns)
            t[std::stol(it->path().filename().string())] = ns;
    }
    return t;
}

// The busiest thread but this one between two readings: the room's, which steps the world.
double msDelHiloMasOcupado(const std::map<long, uint64_t>& antes, const std::map<long, uint64_t>& despues)
{
    uint64_t mayor = 0;
    for (auto& [hilo, ns] : despues)
    {
        auto a = antes.find(hilo);
        if (hilo != long(getpid()) && a != antes.end())
            mayor = std::max(mayor, ns - a->second);
    }
    return double(mayor) / 1e6;
}

struct Lineas {
    std::mutex m;
    std::vector<std::string> todas;
};

} // namespace

int main(int argc, char** argv)
{
    double porFase = argc > 1 ? texto::leerDoble(argv[1]).value_or(20) : 20;
    std::string error;
    if (!sistema::iniciarRed(error))
        return fmt::print(stderr, "red: {}\n", error), 1;
    auto lineas = std::make_shared<Lineas>();
    AjustesServidor a = AjustesServidor::delEntorno(true);
    a.registro = 5;
    a.anotar = [lineas](bool fallo, const std::string& l) {
        if (fallo)
            fmt::print(stderr, "{}\n", l);
        std::lock_guard<std::mutex> g(lineas->m);
        lineas->todas.push_back(l);
    };
    std::shared_ptr<Servidor> servidor = abrirServidor(Archivo::delJuego(), "127.0.0.1", 0, a, error);
    if (!servidor)
        return fmt::print(stderr, "servidor: {}\n", error), 1;
    servirEnHilo(servidor);
    const std::string direccion = fmt::format("127.0.0.1:{}", puertoDe(*servidor));

    std::vector<Cliente> clientes(kPersonas);
    for (int i = 0; i < kPersonas; i++)
    {
        Cliente& k = clientes[size_t(i)];
        const std::string* clave = i == 0 ? nullptr : &clientes[0].conexion->clave;
        k.conexion = conectar(direccion, clave, fmt::format("Persona{}", i + 1), error);
        if (!k.conexion)
            return fmt::print(stderr, "conectar {}: {}\n", i + 1, error), 1;
        k.h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
        if (!k.h || !k.h->arrancarEnLinea(k.conexion->primerLote, k.conexion->id, error))
            return fmt::print(stderr, "cliente {}: {}\n", i + 1, error), 1;
    }
    fmt::print("sala {}: {} personas, el mundo pesa {} KB\n", clientes[0].conexion->clave, kPersonas,
               clientes[0].conexion->primerLote.size() / 1024);

    // Both crews: two people of each team in each of the first roles.
    const char* roles[] = {"Capitan", "Piloto", "Combate", "Misiles"};
    auto ronda = [&](float mx, float mz) {
        for (Cliente& k : clientes)
            if (!pasar(k, mx, mz, error))
            {
                fmt::print(stderr, "paso: {}\n", error);
                std::exit(1);
            }
    };
    for (int i = 0; i < 60; i++)
        ronda(0, 0);
    std::map<std::string, int> porEquipo;
    for (Cliente& k : clientes)
    {
        std::string equipo = k.h->sondear("return J.W.jugador.Team.Name");
        J::sentarse(*k.h, roles[porEquipo[equipo]++ % 4]);
    }
    for (int i = 0; i < 60; i++)
        ronda(0, -1);
    int sentados = 0;
    for (Cliente& k : clientes)
        sentados += J::sentado(*k.h);
    fmt::print("sentados: {}\n", sentados);

    const std::regex estadistica(R"(Sala ....: [0-9]+ personas, ([0-9.]+) ms por cuadro \(peor ([0-9.]+)\), salen ([0-9]+) KB/s)");
    fmt::print("{:8} {:>9} {:>9} {:>9} {:>11} {:>11} {:>10} {:>10} {:>10}\n", "fase", "ms/cuadro", "peor ms", "cpu ms",
               "sala KB/s", "llega KB/s", "sale B/s", "msj/s", "mayor sale");
    for (const char* fase : {"espera", "tanques", "zords", "robots", "duelo"})
    {
        if (std::string_view(fase) != "espera")
            J::depurar(*clientes[0].h, fase);
        // Let the change settle before measuring.
        double hasta = sistema::segundosMonotonos() + 3;
        while (sistema::segundosMonotonos() < hasta)
            ronda(0, -1);
        {
            std::lock_guard<std::mutex> g(lineas->m);
            lineas->todas.clear();
        }
        std::vector<uint64_t> llegaAntes, saleAntes, msjAntes;
        for (Cliente& k : clientes)
        {
            llegaAntes.push_back(bytesRecibidos(*k.conexion));
            saleAntes.push_back(k.bytesSalen);
            msjAntes.push_back(k.mensajesSalen);
            k.mayorSale = 0;
        }
        const std::map<long, uint64_t> hilosAntes = tiemposDeHilos();
        double inicio = sistema::segundosMonotonos();
        uint32_t n = 0;
        while (sistema::segundosMonotonos() - inicio < porFase)
        {
            ronda(n % 240 < 120 ? 0.4f : -0.4f, -1);
            if (n % 30 == 0)
                for (Cliente& k : clientes)
                    for (const char* tecla : {"Q", "E", "F"})
                    {
                        J::tecla(*k.h, tecla, "Keyboard", true);
                        J::tecla(*k.h, tecla, "Keyboard", false);
                    }
            n++;
        }
        double t = sistema::segundosMonotonos() - inicio;
        // The room steps 60 times a second unless it falls far behind.
        const double cpuMs = msDelHiloMasOcupado(hilosAntes, tiemposDeHilos()) / (t * 60);
        double llega = 0, sale = 0, msj = 0;
        size_t mayor = 0;
        for (size_t i = 0; i < clientes.size(); i++)
        {
            llega += double(bytesRecibidos(*clientes[i].conexion) - llegaAntes[i]);
            sale += double(clientes[i].bytesSalen - saleAntes[i]);
            msj += double(clientes[i].mensajesSalen - msjAntes[i]);
            mayor = std::max(mayor, clientes[i].mayorSale);
        }
        double suma = 0, peor = 0, kb = 0;
        int cuantas = 0;
        {
            std::lock_guard<std::mutex> g(lineas->m);
            bool primera = true;
            for (const std::string& l : lineas->todas)
            {
                std::smatch m;
                if (!std::regex_match(l, m, estadistica))
                    continue;
                // The first line's period began before the phase was measured.
                if (primera)
                {
                    primera = false;
                    continue;
                }
                suma += std::stod(m[1]);
                peor = std::max(peor, std::stod(m[2]));
                kb += std::stod(m[3]);
                cuantas++;
            }
        }
        double k = double(clientes.size());
        fmt::print("{:8} {:9.3f} {:9.1f} {:9.3f} {:11.1f} {:11.1f} {:10.0f} {:10.1f} {:10}\n", fase,
                   cuantas ? suma / cuantas : 0.0, peor, cpuMs, cuantas ? kb / cuantas / k : 0.0, llega / t / k / 1024,
                   sale / t / k, msj / t / k, mayor);
        std::fflush(stdout);
    }
    size_t mayorLlega = 0;
    for (Cliente& k : clientes)
        mayorLlega = std::max(mayorLlega, k.mayorLlega);
    fmt::print("mayor lote recibido: {} bytes\n", mayorLlega);
    clientes.clear();
    detener(*servidor);
    cerrarSalas(*servidor, 5);
    return 0;
}
