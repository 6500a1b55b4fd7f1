// "--prueba-red": a room server inside the process, two clients in one room, and checks that
// they see the same match.
#include "pruebas/pruebas.hpp"

#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "red/cliente.hpp"
#include "red/paso.hpp"
#include "red/servidor.hpp"
#include "sistema/red.hpp"
#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <cmath>
#include <fmt/core.h>
#include <optional>

namespace {

// One step as the online frame loop makes it, at 60 Hz.
constexpr float kPaso = 1.0f / 60.0f;

int fatal(const char* etiqueta, const std::string& error)
{
    fmt::print(stderr, "{}: {}\n", etiqueta, error);
    return 1;
}

// Nanoseconds since inicio, 0 if the clock has not moved forward.
uint64_t nanosDesde(double inicio)
{
    double s = sistema::segundosMonotonos() - inicio;
    return s <= 0 ? 0 : uint64_t(std::llround(s * 1e9));
}

// One client: its connection and the world that runs its rules.
struct Cliente {
    std::unique_ptr<Conexion> conexion;
    std::unique_ptr<ScriptHost> h;
    // Batch buffer kept across this client's pasoEnLinea calls.
    std::vector<std::string> lotes;
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
};

// Needs k.conexion already connected. The world boots from its first batch and id.
bool arrancarCliente(Cliente& k, std::string& error)
{
    k.h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    return k.h && k.h->arrancarEnLinea(k.conexion->primerLote, k.conexion->id, error);
}

// One step as the frame loop makes it online: batches in, J.paso, bytes out, then the
// interface. False with the failing call's label and error.
bool pasar(Cliente& k, float mx, float mz, const char*& etiqueta, std::string& error)
{
    etiqueta = "paso";
    if (!pasoEnLinea(*k.h, *k.conexion, kPaso, mx, mz, k.lotes, k.paso, error))
        return false;
    etiqueta = "interfaz";
    return J::interfaz(*k.h, 1280, 720, k.elementos, error);
}

void tocar(ScriptHost& h, const char* tecla)
{
    J::tecla(h, tecla, "Keyboard", true);
    J::tecla(h, tecla, "Keyboard", false);
}

// Prints "bien" or "FALLA" for each check and counts failures without stopping. The exit code
// comes from the count.
struct Comprobaciones {
    int32_t fallidas = 0;
    void comprobar(bool bien, const std::string& nombre)
    {
        fmt::print("{} {}\n", bien ? "bien " : "FALLA", nombre);
        std::fflush(stdout);
        if (!bien)
            fallidas++;
    }
};

// Lua probes run through sondear. kSondaDueno answers 'si' if any unit's Dueno attribute equals
// the local player's UserId. kSondaPosicion gives the floored X,Z position of the player whose
// UserId is 1.
const char* const kSondaDueno =
    "local id = J.W.jugador.UserId for _, u in J.W.servicio('ReplicatedStorage').Partida.Unidades:GetChildren() "
    "do if u:GetAttribute('Dueno') == id then return 'si' end end return 'no'";
const char* const kSondaUnidades = "return #J.W.servicio('ReplicatedStorage').Partida.Unidades:GetChildren()";
const char* const kSondaPosicion =
    "local p = J.W.servicio('Players'):GetPlayerByUserId(1).Character.HumanoidRootPart.CFrame.p "
    "return math.floor(p.X)..','..math.floor(p.Z)";

} // namespace

int pruebaEnLinea(double segundos)
{
    std::string error;
    if (!sistema::iniciarRed(error))
        return fatal("red", error);
    // With EN_LINEA the clients play on that room server (another build's, say) instead of
    // one of their own; it must let rooms jump between phases (ZEVOZUV_DEPURAR).
    std::optional<std::string> ajeno = sistema::variable("EN_LINEA");
    std::shared_ptr<Servidor> servidor;
    std::string direccion;
    if (ajeno)
        direccion = *ajeno;
    else
    {
        // The test's server serves this process only, so it listens on loopback alone.
        const uint16_t puerto = uint16_t(17000 + sistema::idProceso() % 1000);
        servidor = abrirServidor(Archivo::delJuego(), "127.0.0.1", puerto, AjustesServidor::delEntorno(true), error);
        if (!servidor)
        {
            fmt::print(stderr, "No se pudo abrir el puerto {}: {}\n", puerto, error);
            return 1;
        }
        servirEnHilo(servidor);
        // Short wait so that the serving thread is listening before the first connect.
        sistema::dormir(0.3);
        direccion = fmt::format("127.0.0.1:{}", puerto);
    }

    double t0 = sistema::segundosMonotonos();
    Cliente a, b;
    // A null key makes A open a new room, hence the "crear sala" label.
    a.conexion = conectar(direccion, nullptr, "Ana", error);
    if (!a.conexion)
        return fatal("crear sala", error);
    fmt::print("sala {}: el mundo pesa {} KB, llegó en {}\n", a.conexion->clave, a.conexion->primerLote.size() / 1024,
               textoDuracion(nanosDesde(t0)));
    std::fflush(stdout);
    if (!arrancarCliente(a, error))
        return fatal("cliente A", error);

    // A made-up key must be refused. Getting a connection back fails the test.
    const std::string falsa = "ZZZZ";
    if (std::unique_ptr<Conexion> nadie = conectar(direccion, &falsa, "Nadie", error))
        return fatal("una clave falsa no entra", fmt::format("la sala {} aceptó a Nadie", falsa));

    b.conexion = conectar(direccion, &a.conexion->clave, "Beto", error);
    if (!b.conexion)
        return fatal("unirse", error);
    if (!arrancarCliente(b, error))
        return fatal("cliente B", error);

    const char* etiqueta = "";
    // 30 idle steps, so each client has joined the other's world before the checks.
    for (int i = 0; i < 30; i++)
    {
        if (!pasar(a, 0, 0, etiqueta, error) || !pasar(b, 0, 0, etiqueta, error))
            return fatal(etiqueta, error);
        sistema::dormir(0.016);
    }

    Comprobaciones c;
    const char* const kSondaGente = "return #J.W.servicio('Players'):GetPlayers()";
    c.comprobar(a.h->sondear(kSondaGente) == "2" && b.h->sondear(kSondaGente) == "2", "los dos se ven");
    const char* const kSondaEquipo = "return J.W.jugador.Team.Name";
    c.comprobar(a.h->sondear(kSondaEquipo) != b.h->sondear(kSondaEquipo), "cada quien en una nave");

    J::sentarse(*a.h, "Capitan");
    J::sentarse(*b.h, "Piloto");

    const uint32_t n = cuadrosDe(segundos);
    uint32_t tics = 0, iguales = 0;
    for (uint32_t i = 0; i < n; i++)
    {
        // B moves with a sideways 0.3, so the two clients send different input.
        if (!pasar(a, 0, -1, etiqueta, error) || !pasar(b, 0.3f, -1, etiqueta, error))
            return fatal(etiqueta, error);
        if (i % 30 == 0)
            for (const char* tecla : {"Q", "E", "F"})
            {
                tocar(*a.h, tecla);
                tocar(*b.h, tecla);
            }
        // Timeline in frames: at 60 (1 s) the seats are checked and A jumps the room to tanques,
        // at 800 ownership is checked, and at 900, 1800 and 2700 the room jumps to zords, robots
        // and duelo. Moments beyond n are never reached.
        if (i == 60)
        {
            c.comprobar(J::sentado(*a.h) && J::sentado(*b.h), "los dos se sentaron");
            J::depurar(*a.h, "tanques");
        }
        else if (i == 800)
            c.comprobar(a.h->sondear(kSondaDueno) == "si" && b.h->sondear(kSondaDueno) == "si",
                        "cada quien maneja su vehículo en los tanques");
        else if (i == 900)
            J::depurar(*a.h, "zords");
        else if (i == 1800)
            J::depurar(*a.h, "robots");
        else if (i == 2700)
            J::depurar(*a.h, "duelo");
        else if (i == 3300)
        {
            c.comprobar(a.h->sondear("return J.enDuelo() and 'si' or 'no'") == "si", "el líder camina en el duelo");
            std::string antes = b.h->sondear(kSondaPosicion);
            // A walks along X for 90 extra steps while B stands. Then B's view of player 1's
            // position must have changed.
            for (int k = 0; k < 90; k++)
            {
                if (!pasar(a, 1, 0, etiqueta, error) || !pasar(b, 0, 0, etiqueta, error))
                    return fatal(etiqueta, error);
                sistema::dormir(0.005);
            }
            std::string despues = b.h->sondear(kSondaPosicion);
            c.comprobar(antes != despues, fmt::format("el otro lo ve caminar: {} → {}", antes, despues));
        }
        else if (i % 120 == 119)
        {
            std::string faseA = J::fase(*a.h), faseB = J::fase(*b.h);
            tics++;
            if (faseA == faseB)
                iguales++;
            fmt::print("{:4.0f} s  {} / {}  unidades {}\n", float(i) / 60.0f, faseA, faseB,
                       fmt::format("{} / {}", a.h->sondear(kSondaUnidades), b.h->sondear(kSondaUnidades)));
            std::fflush(stdout);
        }
        sistema::dormir(0.002);
    }
    // Allows one mismatched sample, for example 9 equal out of 10 passes. A phase change can fall
    // between the two clients' reads.
    c.comprobar(tics <= iguales + 1, "ven la misma fase");

    double jugado = sistema::segundosMonotonos() - t0;
    // The rate divides by the time since t0, which includes setup and waits.
    double kb = double(bytesRecibidos(*a.conexion)) / 1024.0;
    fmt::print("medida: el cliente A recibió {:.0f} KB en {:.0f} s de juego: {:.0f} KB/s de bajada\n", kb, jugado,
               kb / jugado);

    const char* const kSondaHora = "return J.W.servicio('Workspace'):GetServerTimeNow()";
    double horaA = texto::leerDoble(a.h->sondear(kSondaHora)).value_or(0);
    double horaB = texto::leerDoble(b.h->sondear(kSondaHora)).value_or(0);
    // Both clients' server clocks must agree within half a second. A probe that cannot be read
    // counts as 0.
    c.comprobar(std::fabs(horaA - horaB) < 0.5, "la misma hora del servidor");

    size_t fallos = a.h->cuentaFallos() + b.h->cuentaFallos();
    c.comprobar(fallos == 0, fmt::format("sin fallos en los clientes ({})", fallos));

    // The room closes before the process ends, so that no room thread runs into its end.
    a = Cliente();
    b = Cliente();
    // Only a server this process opened is stopped. cerrarSalas gets 5 as its argument.
    if (servidor)
    {
        detener(*servidor);
        cerrarSalas(*servidor, 5);
    }
    fmt::print("{} fallas\n", c.fallidas);
    std::fflush(stdout);
    return c.fallidas == 0 ? 0 : 1;
}
