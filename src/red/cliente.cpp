/*
 * Connects the game to a room server, then hands the socket to two detached threads. conectar
 * resolves, connects, greets, and reads the acceptance and the whole world while the caller waits.
 * It then duplicates the socket: the writer drains the Conexion's envio queue, and the reader
 * fills recibo and the shared byte counter. The game only calls enviar and recibirTodo on those
 * queues. IntentoConexion runs conectar on a thread of its own and leaves the result in a
 * mutex-guarded record that the game polls.
 */
#include "red/cliente.hpp"

#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <fmt/core.h>
#include <mutex>
#include <thread>

namespace {

// A decimal integer with an optional sign, the whole text.
std::optional<int64_t> leerEntero(std::string_view s)
{
    // After one sign is removed, text that still starts with '+' is refused below, so "++5" gives
    // nothing.
    bool negativo = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    // The bound lets a negative value reach one past INT64_MAX: "-9223372036854775808" reads as
    // 2^63, which only the negative side can hold.
    std::optional<uint64_t> v = texto::leerSinSigno(s, uint64_t(INT64_MAX) + (negativo ? 1 : 0));
    if (!v || s.empty() || s[0] == '+')
        return std::nullopt;
    // Negating in unsigned arithmetic avoids signed overflow: 0 - 2^63 wraps to 2^63, whose
    // conversion gives INT64_MIN.
    return negativo ? int64_t(0 - *v) : int64_t(*v);
}

// Runs until the socket fails or closes, or the game abandons the queue; it owns its socket handle
// and closes it on the way out.
void lanzarLector(sistema::Enchufe e, std::shared_ptr<ColaMensajes> recibo, std::shared_ptr<std::atomic<uint64_t>> bytes)
{
    std::thread([e = std::move(e), recibo = std::move(recibo), bytes = std::move(bytes)]() mutable {
        try
        {
            std::string mensaje, error;
            while (leerMensaje(e, mensaje, error))
            {
                // Plus 4 for the length prefix each message carried on the wire.
                bytes->fetch_add(mensaje.size() + 4);
                // Blocks while the game lags past the queue's byte bound; false once the Conexion
                // is dropped and its queue abandoned.
                if (!recibo->ponerEsperando(std::make_shared<const std::string>(std::move(mensaje))))
                    break;
                mensaje = std::string();
            }
        }
        catch (...)
        {
            // Out of memory: the game sees the connection lost, like any other end.
        }
        // Closing recibo last makes the game's next recibirTodo report the loss, after the socket
        // is already shut down.
        sistema::apagar(e);
        e.cerrar();
        recibo->cerrar();
    }).detach();
}

} // namespace

bool direccionServidor(std::string_view servidor, std::string& anfitrion, std::string& puerto)
{
    std::string direccion(servidor);
    // Text with no colon gets the default port, so "host" becomes "host:7777".
    if (direccion.find(':') == std::string::npos)
        direccion += fmt::format(":{}", kPuertoPorDefecto);
    size_t p = direccion.rfind(':');
    anfitrion = direccion.substr(0, p);
    puerto = direccion.substr(p + 1);
    // Brackets are removed only from the host part: "[::1]:9000" gives host "::1" and port "9000".
    if (anfitrion.size() >= 2 && anfitrion.front() == '[' && anfitrion.back() == ']')
        anfitrion = anfitrion.substr(1, anfitrion.size() - 2);
    std::optional<uint64_t> n = texto::leerSinSigno(puerto, 65535);
    if (!n)
        return false;
    // The port is rewritten from the number read, so the resolver gets it in plain decimal.
    puerto = std::to_string(*n);
    return true;
}

Conexion::~Conexion()
{
    // Closing envio lets the writer send what is queued before it shuts the socket; abandoning
    // recibo wakes a reader blocked on a full queue and drops what the game never took.
    if (envio)
        envio->cerrar();
    if (recibo)
        recibo->abandonar();
}

std::unique_ptr<Conexion> conectar(std::string_view servidor, const std::string* clave, std::string_view nombre,
                                   std::string& error, const EsperasConexion& esperas)
{
    std::string anfitrion, puerto;
    std::vector<sistema::DireccionRed> direcciones;
    if (!direccionServidor(servidor, anfitrion, puerto) || !sistema::resolverTcp(anfitrion, puerto, direcciones))
    {
        error = fmt::format("No encuentro el servidor «{}»", servidor);
        return nullptr;
    }
    std::string porque;
    // Only the first resolved address is tried.
    sistema::Enchufe e = sistema::conectarTcp(direcciones[0], esperas.conectar, porque);
    if (!e.valido())
    {
        error = fmt::format("El servidor {} no contesta", sistema::textoDireccion(direcciones[0]));
        return nullptr;
    }
    sistema::ponerSinDemora(e);

    // The name is cleaned so a "|" in it cannot add a field; the key is only trimmed and
    // upper-cased.
    std::string saludo = clave ? fmt::format("unir|{}|{}", limpiarClave(*clave), limpiarNombre(nombre))
                               : fmt::format("crear|{}", limpiarNombre(nombre));
    const char* const kCortada = "Se cortó la conexión con el servidor";
    // One deadline for the reply and the first batch: a server that trickles cannot stretch it.
    const double limite = sistema::segundosMonotonos() + esperas.respuesta;
    std::string respuesta;
    if (!sistema::ponerEsperaEnviar(e, esperas.respuesta) || !escribirMensaje(e, saludo, porque) ||
        !leerMensaje(e, respuesta, porque, kMaxMensaje, limite))
    {
        error = kCortada;
        return nullptr;
    }
    // partir always yields at least one field, so campos[0] exists even for an empty reply; a
    // refusal such as "no|motivo" puts its second field in `error`.
    std::vector<std::string> campos = partir(texto::reemplazarInvalidos(respuesta));
    if (campos[0] != "ok" || campos.size() < 3)
    {
        error = campos.size() >= 2 ? campos[1] : "El servidor no aceptó";
        return nullptr;
    }
    // The third field is this person's id: "ok|ABCD|3" gives clave ABCD and id 3.
    std::optional<int64_t> id = leerEntero(campos[2]);
    if (!id)
    {
        error = "Respuesta rara del servidor";
        return nullptr;
    }
    auto c = std::make_unique<Conexion>();
    c->clave = campos[1];
    c->id = *id;
    // The first batch is read here, before the reader exists, so it is not counted in
    // bytesRecibidos.
    if (!leerMensaje(e, c->primerLote, porque, kMaxMensaje, limite))
    {
        error = kCortada;
        return nullptr;
    }
    // A second handle lets the writer and the reader each own and close their own.
    sistema::Enchufe otro = sistema::duplicar(e);
    if (!otro.valido())
    {
        error = kCortada;
        return nullptr;
    }
    c->envio = std::make_shared<ColaMensajes>(kMaxPendienteEnvio);
    c->recibo = std::make_shared<ColaMensajes>(kMaxPendienteRecibo);
    c->bytesRecibidos = std::make_shared<std::atomic<uint64_t>>(0);
    // The writer first: if it cannot start it shuts the socket, and no reader is left behind.
    if (!lanzarEscritor(std::move(otro), c->envio))
    {
        error = kCortada;
        return nullptr;
    }
    try
    {
        lanzarLector(std::move(e), c->recibo, c->bytesRecibidos);
    }
    catch (...)
    {
        error = kCortada;
        return nullptr; // the connection's end closes the writer's queue
    }
    return c;
}

bool recibirTodo(Conexion& c, std::vector<std::string>& lotes, std::string& error)
{
    std::vector<Mensaje> llegados;
    if (!c.recibo->tomarTodo(llegados))
    {
        error = "Se perdió la conexión con el servidor";
        return false;
    }
    for (Mensaje& m : llegados)
        lotes.push_back(*m);
    return true;
}

void enviar(Conexion& c, std::string_view bytes)
{
    // poner's result is ignored: past kMaxPendienteEnvio the queue closes and drops its content,
    // the writer exits and shuts the socket, and the reader's failure then shows as a lost
    // connection.
    c.envio->poner(std::make_shared<const std::string>(bytes));
}

uint64_t bytesRecibidos(const Conexion& c)
{
    return c.bytesRecibidos->load();
}

// Written once by the attempt's thread and read by the game; entregado limits the hand-over to one
// call, and the mutex guards every field.
struct IntentoConexion::Resultado {
    std::mutex m;
    bool listo = false;
    bool entregado = false;
    std::unique_ptr<Conexion> conexion;
    std::string error;
};

IntentoConexion::IntentoConexion(std::string servidor, std::optional<std::string> clave, std::string nombre)
    : resultado_(std::make_shared<Resultado>())
{
    // The thread holds its own reference to the record, so it can store its result after the
    // IntentoConexion is gone; the connection then dies with the last reference.
    std::thread([r = resultado_, servidor = std::move(servidor), clave = std::move(clave), nombre = std::move(nombre)] {
        std::string error;
        std::unique_ptr<Conexion> c;
        try
        {
            c = conectar(servidor, clave ? &*clave : nullptr, nombre, error);
        }
        catch (...)
        {
            // If conectar throws, the attempt still becomes ready, reporting a cut connection.
            c.reset();
            error = "Se cortó la conexión con el servidor";
        }
        std::lock_guard<std::mutex> l(r->m);
        r->conexion = std::move(c);
        r->error = std::move(error);
        r->listo = true;
    }).detach();
}

IntentoConexion::~IntentoConexion() = default;

bool IntentoConexion::listo(std::unique_ptr<Conexion>& conexion, std::string& error)
{
    std::lock_guard<std::mutex> l(resultado_->m);
    // Nothing is handed over before the thread stores its result, and nothing after the first
    // hand-over.
    if (!resultado_->listo || resultado_->entregado)
        return false;
    resultado_->entregado = true;
    conexion = std::move(resultado_->conexion);
    error = std::move(resultado_->error);
    return true;
}
