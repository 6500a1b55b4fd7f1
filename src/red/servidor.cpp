#include "red/servidor.hpp"

#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fmt/core.h>
#include <lua.h>
#include <lualib.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// What one person's connection may have waiting in its room, in the room's queue or not yet
// applied; its reader waits beyond it, so a flood from one peer slows that peer only. Each
// message also counts a fixed cost, so that a flood of tiny messages is bounded too.
constexpr size_t kMaxPendienteRecibo = 256u << 10;
constexpr size_t kCostoMensaje = 1024;

size_t costoDe(const std::string& mensaje)
{
    return mensaje.size() + kCostoMensaje;
}

// The room's answer to one enter event: the person's id, or nothing when the room refused
// (with its refusal already queued for the writer) or ended first.
struct RespuestaId {
    std::mutex m;
    std::condition_variable cambio;
    std::optional<int64_t> id;
    bool abandonada = false;
    bool rechazada = false;

    void responder(int64_t v)
    {
        std::lock_guard<std::mutex> l(m);
        id = v;
        cambio.notify_all();
    }
    void abandonar(bool conRechazo = false)
    {
        std::lock_guard<std::mutex> l(m);
        abandonada = true;
        rechazada = conRechazo;
        cambio.notify_all();
    }
    std::optional<int64_t> esperar(double segundos, bool& conRechazo)
    {
        std::unique_lock<std::mutex> l(m);
        cambio.wait_for(l, std::chrono::duration<double>(segundos), [&] { return id || abandonada; });
        conRechazo = rechazada;
        return id;
    }
};

struct Evento {
    enum class Tipo { Entra, Datos, Sale };
    Tipo tipo = Tipo::Datos;
    int64_t id = 0;                            // Datos, Sale
    std::string nombre;                        // Entra: already cleaned
    std::shared_ptr<ColaMensajes> envio;       // Entra: to the person's writer
    std::shared_ptr<RespuestaId> respuesta;    // Entra
    std::string datos;                         // Datos: one message
};

// A room's events: the connection threads put, the room thread takes. The data of each person
// counts until the room has applied it (liberar), not merely taken it.
class ColaSala {
public:
    // False when the room has ended. Data waits while its person has too much waiting.
    bool poner(Evento e)
    {
        std::unique_lock<std::mutex> l(m_);
        if (e.tipo == Evento::Tipo::Datos)
            cambio_.wait(l, [&] { return cerrada_ || pendientes_[e.id] <= kMaxPendienteRecibo; });
        if (cerrada_)
            return false;
        if (e.tipo == Evento::Tipo::Datos)
            pendientes_[e.id] += costoDe(e.datos);
        eventos_.push_back(std::move(e));
        return true;
    }
    // Never waits.
    void tomarTodo(std::vector<Evento>& salida)
    {
        std::lock_guard<std::mutex> l(m_);
        for (Evento& e : eventos_)
            salida.push_back(std::move(e));
        eventos_.clear();
    }
    // The room is done with `costo` of a person's data (applied or dropped).
    void liberar(int64_t id, size_t costo)
    {
        std::lock_guard<std::mutex> l(m_);
        auto p = pendientes_.find(id);
        if (p == pendientes_.end())
            return;
        p->second -= std::min(p->second, costo);
        if (p->second == 0)
            pendientes_.erase(p);
        cambio_.notify_all();
    }
    // No more events go in; the ones still waiting are handed back.
    std::vector<Evento> cerrar()
    {
        std::lock_guard<std::mutex> l(m_);
        cerrada_ = true;
        std::vector<Evento> quedan(std::make_move_iterator(eventos_.begin()), std::make_move_iterator(eventos_.end()));
        eventos_.clear();
        pendientes_.clear();
        cambio_.notify_all();
        return quedan;
    }

private:
    std::mutex m_;
    std::condition_variable cambio_;
    std::deque<Evento> eventos_;
    std::map<int64_t, size_t> pendientes_; // cost of the data not yet applied, per person
    bool cerrada_ = false;
};

// A bucket of tokens: full at `capacidad` when first used, refilled at `ritmo` per second.
struct Cubeta {
    double fichas = 0;
    double cuando = 0;
    bool usada = false;

    void recargar(double capacidad, double ritmo, double ahora)
    {
        fichas = usada ? std::min(capacidad, fichas + std::max(0.0, ahora - cuando) * ritmo) : capacidad;
        usada = true;
        cuando = ahora;
    }
    bool tomar(double costo, double capacidad, double ritmo, double ahora)
    {
        recargar(capacidad, ritmo, ahora);
        if (fichas < costo)
            return false;
        fichas -= costo;
        return true;
    }
    // Takes even what is not there: repeated failures dig a hole that takes time to fill.
    void gastar(double costo, double capacidad, double ritmo, double ahora)
    {
        recargar(capacidad, ritmo, ahora);
        fichas = std::max(-capacidad, fichas - costo);
    }
    bool llena(double capacidad, double ritmo, double ahora) const
    {
        return !usada || fichas + std::max(0.0, ahora - cuando) * ritmo >= capacidad;
    }
};

// Log lines of one source: a burst, then a steady rate; what is held back is counted.
struct LimiteLineas {
    Cubeta cubeta;
    uint64_t omitidas = 0;

    // True when the line may go out; `antes` then gets the lines held back since the last one.
    bool pasa(const AjustesServidor& a, double ahora, uint64_t& antes)
    {
        if (!cubeta.tomar(1, a.rafagaLineas, a.lineasPorSegundo, ahora))
        {
            omitidas++;
            return false;
        }
        antes = omitidas;
        omitidas = 0;
        return true;
    }
};

// What the server keeps about one peer address.
struct Direccion {
    size_t conexiones = 0;
    size_t salas = 0;
    Cubeta saludos;
    LimiteLineas lineas;
};

using Reloj = std::chrono::steady_clock;

double segundosEntre(Reloj::time_point a, Reloj::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

class Servidor {
public:
    Servidor(const Archivo& a, AjustesServidor aj) : archivo(a), ajustes(std::move(aj)) {}

    void anotar(bool fallo, const std::string& linea)
    {
        if (ajustes.anotar)
        {
            ajustes.anotar(fallo, linea);
            return;
        }
        std::FILE* f = fallo ? stderr : stdout;
        fmt::print(f, "{}\n", linea);
        std::fflush(f);
    }

    // A line caused by one address, within that address's share of the log.
    void anotarDe(const std::string& direccion, bool fallo, const std::string& linea)
    {
        uint64_t omitidas = 0;
        {
            std::lock_guard<std::mutex> l(mDirecciones);
            if (!direcciones[direccion].lineas.pasa(ajustes, sistema::segundosMonotonos(), omitidas))
                return;
        }
        if (omitidas > 0)
            anotar(false, fmt::format("{}: {} líneas omitidas", direccion, omitidas));
        anotar(fallo, linea);
    }

    // Counts a connection from `direccion`; false (counting nothing) past a cap.
    bool tomarConexion(const std::string& direccion)
    {
        std::lock_guard<std::mutex> l(mDirecciones);
        if (conexiones >= ajustes.maxConexiones)
            return false;
        Direccion& d = direcciones[direccion];
        if (d.conexiones >= ajustes.maxConexionesPorDireccion)
            return false;
        d.conexiones++;
        conexiones++;
        return true;
    }
    void soltarConexion(const std::string& direccion)
    {
        std::lock_guard<std::mutex> l(mDirecciones);
        conexiones--;
        auto p = direcciones.find(direccion);
        if (p != direcciones.end())
        {
            p->second.conexiones--;
            olvidarSiSobra(p);
        }
    }
    // One greeting of `direccion`; false when it has greeted too often.
    bool tomarSaludo(const std::string& direccion)
    {
        std::lock_guard<std::mutex> l(mDirecciones);
        return direcciones[direccion].saludos.tomar(1, ajustes.rafagaSaludos, ajustes.saludosPorSegundo,
                                                    sistema::segundosMonotonos());
    }
    void unirFallido(const std::string& direccion)
    {
        std::lock_guard<std::mutex> l(mDirecciones);
        direcciones[direccion].saludos.gastar(kCostoUnirFallido, ajustes.rafagaSaludos, ajustes.saludosPorSegundo,
                                              sistema::segundosMonotonos());
    }
    void soltarSala(const std::string& direccion)
    {
        std::lock_guard<std::mutex> l(mDirecciones);
        auto p = direcciones.find(direccion);
        if (p != direcciones.end())
        {
            p->second.salas--;
            olvidarSiSobra(p);
        }
    }

    const Archivo& archivo;
    const AjustesServidor ajustes;
    sistema::Enchufe escucha;
    std::atomic<bool> detenido{false};
    std::atomic<bool> cerrando{false}; // every room closes at its next turn

    // The registry: held only to look up, insert (with key generation) or remove a key, never
    // while printing or waiting.
    std::mutex registro;
    std::map<std::string, std::shared_ptr<ColaSala>> salas;

    // Connections and rooms per address, greeting rates and log shares. Taken after the
    // registry when both are needed.
    std::mutex mDirecciones;
    std::map<std::string, Direccion> direcciones;
    size_t conexiones = 0;

private:
    // An address with nothing open and every bucket full is forgotten: it would start the same.
    void olvidarSiSobra(std::map<std::string, Direccion>::iterator p)
    {
        double ahora = sistema::segundosMonotonos();
        const Direccion& d = p->second;
        if (d.conexiones == 0 && d.salas == 0 && d.lineas.omitidas == 0 &&
            d.saludos.llena(ajustes.rafagaSaludos, ajustes.saludosPorSegundo, ahora) &&
            d.lineas.cubeta.llena(ajustes.rafagaLineas, ajustes.lineasPorSegundo, ahora))
            direcciones.erase(p);
        // Addresses left behind with a bucket still filling are swept now and then.
        if (direcciones.size() > 4096)
            for (auto q = direcciones.begin(); q != direcciones.end();)
            {
                const Direccion& e = q->second;
                bool sobra = e.conexiones == 0 && e.salas == 0 &&
                             e.saludos.llena(ajustes.rafagaSaludos, ajustes.saludosPorSegundo, ahora);
                q = sobra ? direcciones.erase(q) : std::next(q);
            }
    }
};

std::optional<std::string> claveNueva(const std::function<bool(const std::string&)>& ocupada)
{
    for (;;)
    {
        unsigned char azar[4];
        if (!sistema::azarDelSistema(azar, sizeof azar))
            return std::nullopt;
        std::string k(4, ' ');
        for (size_t i = 0; i < 4; i++)
            k[i] = kAlfabetoClaves[azar[i] % kAlfabetoClaves.size()]; // 256 is a multiple of 32: no bias
        if (!ocupada(k))
            return k;
    }
}

double segundosRegistro(const std::string* valor)
{
    std::optional<uint64_t> n = valor ? texto::leerSinSigno(*valor, UINT32_MAX) : std::nullopt;
    return n ? double(*n) : 60;
}

AjustesServidor AjustesServidor::delEntorno(bool depurar)
{
    AjustesServidor a;
    a.depurar = depurar;
    std::optional<std::string> r = sistema::variable("ZEVOZUV_REGISTRO");
    a.registro = segundosRegistro(r ? &*r : nullptr);
    return a;
}

namespace {

// The room's world and the functions the room thread calls.
struct MundoSala {
    std::unique_ptr<ScriptHost> h;
    int entrar = 0, salir = 0, recibir = 0, paso = 0;

    bool llamar(int ref, std::initializer_list<ArgumentoGuion> args, int nres, std::string& error)
    {
        return h->llamarHandle(ref, args, nres, error);
    }
};

bool arrancarMundo(Servidor& s, MundoSala& m, std::string& error)
{
    m.h = ScriptHost::crear(s.archivo, ScriptHost::Forma::Sala, error, s.ajustes.memoriaSala);
    if (!m.h)
        return false;
    // A script stuck in a loop costs the room a failed call instead of its thread for good.
    m.h->limitarLlamadas(s.ajustes.maxLlamada);
    lua_State* L = m.h->estado();
    lua_pushboolean(L, s.ajustes.depurar);
    lua_setglobal(L, "DEPURAR");
    if (!m.h->evaluar("return compilar('motor/servidor', getfenv())()", "sala", 1, error))
        return false;
    if (!lua_istable(L, -1))
    {
        error = fmt::format("motor/servidor no devolvió una tabla ({})", luaL_typename(L, -1));
        lua_pop(L, 1);
        return false;
    }
    struct {
        const char* nombre;
        int* ref;
    } funciones[] = {{"entrar", &m.entrar}, {"salir", &m.salir}, {"recibir", &m.recibir}, {"paso", &m.paso}};
    for (auto& f : funciones)
    {
        lua_rawgetfield(L, -1, f.nombre); // raw: a raising metamethod here would be unprotected
        if (!lua_isfunction(L, -1))
        {
            lua_pop(L, 2);
            error = "falta una función de la sala";
            return false;
        }
        *f.ref = lua_ref(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return true;
}

// The string at `idx`, not a number converted.
bool textoEn(lua_State* L, int idx, std::string& salida)
{
    if (lua_type(L, idx) != LUA_TSTRING)
        return false;
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    salida.assign(s, n);
    return true;
}

// Ends what waits on a room that will not take it: replies nobody will give and sending queues
// nobody will fill.
void soltarEventos(std::vector<Evento>& eventos)
{
    for (Evento& e : eventos)
    {
        if (e.respuesta)
            e.respuesta->abandonar();
        if (e.envio)
            e.envio->cerrar();
    }
    eventos.clear();
}

// The key leaves the registry and the room its creator's count.
void quitarSala(Servidor& s, const std::string& clave, const std::string& creador)
{
    {
        std::lock_guard<std::mutex> l(s.registro);
        s.salas.erase(clave);
    }
    s.soltarSala(creador);
}

constexpr auto kTic = std::chrono::nanoseconds(16666667);

// One person in a room: its writer's queue and what it sent that the room has not applied yet.
struct Persona {
    std::shared_ptr<ColaMensajes> envio;
    std::deque<std::string> mensajes;
    size_t desde = 0; // the byte of the first message to go on from
};

// A room's thread: its world, its persons and its pace. Whatever way it ends, its key leaves
// the registry and every queue that waits on it is closed.
class Sala {
public:
    Sala(const std::shared_ptr<Servidor>& sp, std::string clave, std::string creador, std::shared_ptr<ColaSala> cola)
        : sp_(sp), s_(*sp), clave_(std::move(clave)), creador_(std::move(creador)), cola_(std::move(cola))
    {
    }
    ~Sala() { cerrar(false); }

    void correr()
    {
        std::string error;
        if (!arrancarMundo(s_, mundo_, error))
        {
            s_.anotar(true, fmt::format("La sala {} no arrancó: {}", clave_, error));
            cerrar(false);
            return;
        }
        vivir();
        cerrar(true);
    }

    // After a failure that left the room's world unusable.
    void romper(const std::string& porque)
    {
        s_.anotar(true, fmt::format("Sala {}, fallo en el cuadro: {}", clave_, porque));
        cerrar(true);
    }

private:
    void vivir()
    {
        Reloj::time_point ultimoRegistro = Reloj::now();
        Reloj::time_point ultimaGente = ultimoRegistro;
        Reloj::time_point siguienteTic = ultimoRegistro;
        int fallosSeguidos = 0;
        while (!s_.cerrando)
        {
            Reloj::time_point empieza = Reloj::now();
            tomarEventos();
            for (int n = 0; n < kEntradasPorPaso && !entradas_.empty(); n++)
            {
                Evento ev = std::move(entradas_.front());
                entradas_.pop_front();
                entrar(ev);
            }
            aplicarDatos();
            if (pasar())
                fallosSeguidos = 0;
            else if (++fallosSeguidos >= s_.ajustes.fallosQueCierran)
                break;

            // The step's cost is everything the room did for it, receiving included.
            Reloj::time_point ahora = Reloj::now();
            double ms = segundosEntre(empieza, ahora) * 1000;
            pasos_++;
            totalMs_ += ms;
            peorMs_ = std::max(peorMs_, ms);
            double desdeRegistro = segundosEntre(ultimoRegistro, ahora);
            if (desdeRegistro > s_.ajustes.registro)
            {
                if (!personas_.empty())
                    s_.anotar(false, fmt::format("Sala {}: {} personas, {:.2f} ms por cuadro (peor {:.1f}), salen {:.0f} KB/s",
                                                 clave_, personas_.size(), totalMs_ / double(pasos_), peorMs_,
                                                 double(bytesSalen_) / 1024.0 / desdeRegistro));
                contarOmitidas();
                pasos_ = 0;
                totalMs_ = peorMs_ = 0;
                bytesSalen_ = 0;
                ultimoRegistro = ahora;
            }

            if (!personas_.empty())
                ultimaGente = ahora;
            else if (segundosEntre(ultimaGente, ahora) > s_.ajustes.vaciaCierra)
                break;

            // A slow room does not catch up with a burst of steps.
            siguienteTic += kTic;
            ahora = Reloj::now();
            if (ahora < siguienteTic)
                std::this_thread::sleep_until(siguienteTic);
            else if (ahora - siguienteTic > std::chrono::milliseconds(250))
                siguienteTic = ahora;
        }
    }

    // A line of this room, within the room's share of the log.
    void anotar(bool fallo, const std::string& linea)
    {
        uint64_t omitidas = 0;
        if (!lineas_.pasa(s_.ajustes, sistema::segundosMonotonos(), omitidas))
            return;
        if (omitidas > 0)
            s_.anotar(false, fmt::format("Sala {}: {} líneas omitidas", clave_, omitidas));
        s_.anotar(fallo, linea);
    }
    void contarOmitidas()
    {
        if (lineas_.omitidas == 0)
            return;
        s_.anotar(false, fmt::format("Sala {}: {} líneas omitidas", clave_, lineas_.omitidas));
        lineas_.omitidas = 0;
    }

    // Every event waiting now. Persons leave at once; the others wait for their turn.
    void tomarEventos()
    {
        eventos_.clear();
        cola_->tomarTodo(eventos_);
        for (Evento& ev : eventos_)
        {
            if (ev.tipo == Evento::Tipo::Entra)
                entradas_.push_back(std::move(ev));
            else if (ev.tipo == Evento::Tipo::Datos)
            {
                auto p = personas_.find(ev.id);
                if (p == personas_.end())
                    cola_->liberar(ev.id, costoDe(ev.datos));
                else
                    p->second.mensajes.push_back(std::move(ev.datos));
            }
            else if (sacar(ev.id))
                anotar(false, fmt::format("Alguien salió de la sala {} ({} quedan)", clave_, personas_.size()));
        }
        eventos_.clear();
    }

    void entrar(Evento& ev)
    {
        int64_t id = siguienteId_++;
        if (personas_.size() >= s_.ajustes.maxPersonas)
        {
            ev.envio->poner(std::make_shared<const std::string>(fmt::format("no|{}", kRazonSalaLlena)));
            ev.envio->cerrar();
            ev.respuesta->abandonar(true);
            return;
        }
        lua_State* L = mundo_.h->estado();
        std::string foto, error;
        bool bien = mundo_.llamar(mundo_.entrar, {double(id), std::string_view(ev.nombre)}, 1, error);
        if (bien)
        {
            if (!textoEn(L, -1, foto))
            {
                error = fmt::format("entrar devolvió {} en lugar de texto", luaL_typename(L, -1));
                bien = false;
            }
            lua_pop(L, 1);
        }
        if (!bien)
        {
            anotar(true, fmt::format("No pudo entrar {}: {}", ev.nombre, error));
            ev.envio->cerrar();
            ev.respuesta->abandonar();
            return;
        }
        ev.envio->poner(std::make_shared<const std::string>(fmt::format("ok|{}|{}", clave_, id)));
        ev.envio->poner(std::make_shared<const std::string>(std::move(foto)));
        personas_[id].envio = ev.envio;
        ev.respuesta->responder(id);
        anotar(false, fmt::format("{} entró a la sala {} ({} en total)", ev.nombre, clave_, personas_.size()));
    }

    // What people sent, within the step's budget: a few records per person, taking turns as to
    // who goes first, and no more than the room's share of records and time. A message cut by
    // the budget goes on where it stopped at the next step.
    void aplicarDatos()
    {
        if (personas_.empty())
            return;
        lua_State* L = mundo_.h->estado();
        const Reloj::time_point fin =
            Reloj::now() + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(kTiempoRecibir));
        int sala = s_.ajustes.registrosPorSala;
        auto p = personas_.upper_bound(ultimoPrimero_);
        if (p == personas_.end())
            p = personas_.begin();
        ultimoPrimero_ = p->first;
        for (size_t vistas = 0; vistas < personas_.size() && sala > 0 && Reloj::now() < fin; vistas++)
        {
            const int64_t id = p->first;
            Persona& persona = p->second;
            int propio = std::min(s_.ajustes.registrosPorPersona, sala);
            while (propio > 0 && !persona.mensajes.empty() && Reloj::now() < fin)
            {
                const std::string& m = persona.mensajes.front();
                std::string error;
                bool terminado = true;
                int hechos = 1;
                if (!mundo_.llamar(mundo_.recibir,
                                   {double(id), std::string_view(m), double(persona.desde + 1), double(propio)}, 2, error))
                    anotar(true, fmt::format("Sala {}: {}", clave_, error));
                else
                {
                    // The script says how far it went; anything odd ends the message, so the
                    // room always moves on.
                    if (lua_isnumber(L, -2))
                        hechos = int(std::clamp(lua_tonumber(L, -2), 1.0, double(propio)));
                    if (lua_isnumber(L, -1))
                    {
                        double sigue = lua_tonumber(L, -1);
                        if (sigue > double(persona.desde + 1) && sigue <= double(m.size()))
                        {
                            persona.desde = size_t(sigue) - 1;
                            terminado = false;
                        }
                    }
                    lua_pop(L, 2);
                }
                propio -= hechos;
                sala -= hechos;
                if (terminado)
                {
                    cola_->liberar(id, costoDe(m));
                    persona.mensajes.pop_front();
                    persona.desde = 0;
                }
            }
            if (++p == personas_.end())
                p = personas_.begin();
        }
    }

    // One step of the world and its batches out. False when the step failed.
    bool pasar()
    {
        lua_State* L = mundo_.h->estado();
        std::string error, todos;
        bool bien = mundo_.llamar(mundo_.paso, {1.0 / 60.0}, 2, error);
        if (bien)
        {
            propios_.clear();
            if (!textoEn(L, -2, todos))
            {
                error = fmt::format("paso devolvió {} en lugar del lote", luaL_typename(L, -2));
                bien = false;
            }
            else if (lua_istable(L, -1))
                for (lua_pushnil(L); lua_next(L, -2);)
                {
                    std::string lote;
                    double id = lua_type(L, -2) == LUA_TNUMBER ? lua_tonumber(L, -2) : 0;
                    if (id >= 1 && id < 9e18 && textoEn(L, -1, lote))
                        propios_.emplace_back(int64_t(id), std::move(lote));
                    lua_pop(L, 1);
                }
            lua_pop(L, 2);
        }
        if (!bien)
        {
            anotar(true, fmt::format("Sala {}, fallo en el cuadro: {}", clave_, error));
            return false;
        }
        Mensaje comun = std::make_shared<const std::string>(std::move(todos));
        for (auto& [id, p] : personas_)
        {
            p.envio->poner(comun);
            bytesSalen_ += comun->size();
        }
        for (auto& [id, lote] : propios_)
        {
            auto p = personas_.find(id);
            if (p == personas_.end())
                continue;
            bytesSalen_ += lote.size();
            p->second.envio->poner(std::make_shared<const std::string>(std::move(lote)));
        }
        // A person whose writer has gone (it broke, or fell too far behind) leaves now; its leave
        // event will find nobody. It gets the same line, so that the log shows every departure
        // whichever comes first.
        std::vector<int64_t> idos;
        for (auto& [id, p] : personas_)
            if (p.envio->cerrada())
                idos.push_back(id);
        for (int64_t id : idos)
        {
            sacar(id);
            anotar(false, fmt::format("Alguien salió de la sala {} ({} quedan)", clave_, personas_.size()));
        }
        return true;
    }

    bool sacar(int64_t id)
    {
        auto p = personas_.find(id);
        if (p == personas_.end())
            return false;
        for (const std::string& m : p->second.mensajes)
            cola_->liberar(id, costoDe(m));
        p->second.envio->cerrar();
        personas_.erase(p);
        std::string e;
        mundo_.llamar(mundo_.salir, {double(id)}, 0, e); // a failure here changes nothing
        return true;
    }

    // Once: the key goes, waiting enters are let go, every person's writer shuts its socket.
    void cerrar(bool anunciar)
    {
        if (cerrada_)
            return;
        cerrada_ = true;
        quitarSala(s_, clave_, creador_);
        if (anunciar)
        {
            contarOmitidas();
            s_.anotar(false, fmt::format("Sala {} cerrada", clave_));
        }
        std::vector<Evento> quedan = cola_->cerrar();
        for (Evento& ev : entradas_)
            quedan.push_back(std::move(ev));
        entradas_.clear();
        soltarEventos(quedan);
        for (auto& [id, p] : personas_)
            p.envio->cerrar();
        personas_.clear();
    }

    std::shared_ptr<Servidor> sp_;
    Servidor& s_;
    const std::string clave_;
    const std::string creador_; // the address that created it
    const std::shared_ptr<ColaSala> cola_;
    MundoSala mundo_;
    std::map<int64_t, Persona> personas_;
    std::deque<Evento> entradas_;
    std::vector<Evento> eventos_;
    std::vector<std::pair<int64_t, std::string>> propios_;
    int64_t siguienteId_ = 1;
    int64_t ultimoPrimero_ = 0; // who went first at the last step
    LimiteLineas lineas_;
    uint64_t pasos_ = 0;
    double totalMs_ = 0, peorMs_ = 0;
    uint64_t bytesSalen_ = 0;
    bool cerrada_ = false;
};

// A room thread never lets a failure escape: the room closes instead, alone.
void lanzarSala(const std::shared_ptr<Servidor>& sp, const std::string& clave, const std::string& creador,
                const std::shared_ptr<ColaSala>& cola)
{
    std::thread([sp, clave, creador, cola] {
        std::unique_ptr<Sala> sala;
        try
        {
            sala = std::make_unique<Sala>(sp, clave, creador, cola);
            sala->correr();
        }
        catch (const std::exception& ex)
        {
            if (sala)
                sala->romper(ex.what());
        }
        catch (...)
        {
            if (sala)
                sala->romper("error de Luau fuera de una llamada protegida");
        }
        if (!sala)
        {
            quitarSala(*sp, clave, creador);
            std::vector<Evento> quedan = cola->cerrar();
            soltarEventos(quedan);
        }
    }).detach();
}

// A refusal, written on the socket itself before any writer exists. The peer's greeting has
// been read, so closing leaves nothing unread that would turn into a reset.
void rechazar(const sistema::Enchufe& e, std::string_view razon)
{
    std::string error;
    sistema::ponerEsperaEnviar(e, kEsperaEnvio);
    escribirMensaje(e, fmt::format("no|{}", razon), error);
    sistema::apagar(e);
}

// Sends the leave event when the person's connection ends, however it ends.
struct Despedida {
    ColaSala& cola;
    int64_t id;
    ~Despedida()
    {
        try
        {
            Evento sale;
            sale.tipo = Evento::Tipo::Sale;
            sale.id = id;
            cola.poner(std::move(sale));
        }
        catch (...)
        {
            // Out of memory: the room drops the person when its writer goes.
        }
    }
};

void atender(const std::shared_ptr<Servidor>& sp, sistema::Enchufe e, const std::string& direccion)
{
    Servidor& s = *sp;
    sistema::ponerSinDemora(e);
    std::string bytes, error;
    if (!leerMensaje(e, bytes, error, s.ajustes.maxSaludo, sistema::segundosMonotonos() + s.ajustes.esperaSaludo))
        return;
    // Every greeting counts against its address, a broken one too.
    if (!s.tomarSaludo(direccion))
    {
        s.anotarDe(direccion, false, fmt::format("Demasiados saludos de {}", direccion));
        return rechazar(e, kRazonDemasiadosIntentos);
    }
    Saludo saludo = leerSaludo(bytes);
    if (saludo.tipo == Saludo::Tipo::Desconocido)
        return rechazar(e, "Saludo desconocido");

    std::shared_ptr<ColaSala> cola;
    if (saludo.tipo == Saludo::Tipo::Unir)
    {
        {
            std::lock_guard<std::mutex> l(s.registro);
            auto p = s.salas.find(saludo.clave);
            if (p != s.salas.end())
                cola = p->second;
        }
        if (!cola)
        {
            // A wrong key costs its address several greetings and an answer that takes a while.
            s.unirFallido(direccion);
            sistema::dormir(s.ajustes.demoraUnirFallido);
            return rechazar(e, "No hay ninguna sala con esa clave");
        }
    }
    else
    {
        std::string clave;
        std::string_view razon;
        {
            std::lock_guard<std::mutex> l(s.registro);
            std::lock_guard<std::mutex> d(s.mDirecciones);
            Direccion& mia = s.direcciones[direccion];
            if (s.salas.size() >= s.ajustes.maxSalas)
                razon = kRazonServidorLleno;
            else if (mia.salas >= s.ajustes.maxSalasPorDireccion)
                razon = kRazonDemasiadasSalas;
            else if (std::optional<std::string> k = claveNueva([&](const std::string& k) { return s.salas.count(k) > 0; }))
            {
                clave = *k;
                cola = std::make_shared<ColaSala>();
                s.salas[clave] = cola;
                mia.salas++;
            }
            else
                razon = "El servidor no pudo crear la sala";
        }
        if (!cola)
        {
            s.anotarDe(direccion, false, fmt::format("{} no pudo crear una sala: {}", direccion, razon));
            return rechazar(e, razon);
        }
        // Printed before the room can print anything of its own.
        s.anotarDe(direccion, false, fmt::format("Sala {} creada por {}", clave, saludo.nombre));
        try
        {
            lanzarSala(sp, clave, direccion, cola);
        }
        catch (...)
        {
            quitarSala(s, clave, direccion);
            return;
        }
    }

    sistema::Enchufe otro = sistema::duplicar(e);
    if (!otro.valido())
        return;
    auto envio = std::make_shared<ColaMensajes>(s.ajustes.maxPendientePersona);
    if (!lanzarEscritor(std::move(otro), envio, s.ajustes.esperaEnvio))
        return;
    auto respuesta = std::make_shared<RespuestaId>();
    Evento entra;
    entra.tipo = Evento::Tipo::Entra;
    entra.nombre = saludo.nombre;
    entra.envio = envio;
    entra.respuesta = respuesta;
    if (!cola->poner(std::move(entra)))
    {
        envio->poner(std::make_shared<const std::string>("no|Esa sala ya cerró"));
        envio->cerrar();
        return;
    }
    bool conRechazo = false;
    std::optional<int64_t> id = respuesta->esperar(s.ajustes.esperaId, conRechazo);
    if (!id)
    {
        // A refusal of the room goes out through the writer, which then shuts the socket.
        envio->cerrar();
        if (!conRechazo)
            sistema::apagar(e);
        return;
    }
    Despedida despedida{*cola, *id};
    std::string mensaje;
    while (leerMensaje(e, mensaje, error, s.ajustes.maxMensaje, 0, s.ajustes.esperaMensaje))
    {
        Evento datos;
        datos.id = *id;
        datos.datos = std::move(mensaje);
        if (!cola->poner(std::move(datos)))
            break;
        mensaje = std::string();
    }
    // Whatever ended the reading (a broken, slow or oversized message), the writer stops too.
    envio->cerrar();
    sistema::apagar(e);
}

// A connection's place in the counts, given back when its thread ends.
struct PermisoConexion {
    PermisoConexion(std::shared_ptr<Servidor> sp, std::string d) : s(std::move(sp)), direccion(std::move(d)) {}
    PermisoConexion(const PermisoConexion&) = delete;
    PermisoConexion& operator=(const PermisoConexion&) = delete;
    ~PermisoConexion() { s->soltarConexion(direccion); }

    const std::shared_ptr<Servidor> s;
    const std::string direccion;
};

} // namespace

std::shared_ptr<Servidor> abrirServidor(const Archivo& archivo, const char* direccion, uint16_t puerto,
                                        AjustesServidor ajustes, std::string& error)
{
    auto s = std::make_shared<Servidor>(archivo, std::move(ajustes));
    s->escucha = sistema::escucharTcp(direccion, puerto, error);
    if (!s->escucha.valido())
        return nullptr;
    return s;
}

uint16_t puertoDe(const Servidor& s)
{
    return sistema::puertoLocal(s.escucha);
}

void servir(const std::shared_ptr<Servidor>& sp)
{
    Servidor& s = *sp;
    while (!s.detenido)
    {
        // Waits in short turns, so that a stop is noticed on every system.
        if (!sistema::esperarLectura(s.escucha, 0.25))
            continue;
        sistema::Enchufe e = sistema::aceptarTcp(s.escucha);
        if (!e.valido())
        {
            // Out of handles, or a connection that died in the backlog: try again shortly.
            if (!s.detenido)
                sistema::dormir(0.01);
            continue;
        }
        try
        {
            std::string direccion = sistema::direccionDelOtro(e);
            if (!s.tomarConexion(direccion))
            {
                // Closed at once: a refusal here would cost the thread the cap is there to save.
                s.anotarDe(direccion, false, fmt::format("Demasiadas conexiones de {}", direccion));
                continue;
            }
            auto permiso = std::make_unique<PermisoConexion>(sp, direccion);
            std::thread([sp, e = std::move(e), permiso = std::move(permiso)]() mutable {
                try
                {
                    atender(sp, std::move(e), permiso->direccion);
                }
                catch (const std::exception& ex)
                {
                    sp->anotarDe(permiso->direccion, true, fmt::format("Conexión perdida: {}", ex.what()));
                }
                catch (...)
                {
                    sp->anotarDe(permiso->direccion, true, "Conexión perdida: error desconocido");
                }
            }).detach();
        }
        catch (...)
        {
            // No memory or no thread for it: the socket and its place in the counts go with
            // what was built.
        }
    }
}

void servirEnHilo(const std::shared_ptr<Servidor>& s)
{
    std::thread([s] { servir(s); }).detach();
}

void detener(Servidor& s)
{
    s.detenido = true;
    sistema::apagar(s.escucha);
}

bool cerrarSalas(Servidor& s, double segundos)
{
    s.cerrando = true;
    double fin = sistema::segundosMonotonos() + segundos;
    while (salasAbiertas(s) > 0)
    {
        if (sistema::segundosMonotonos() > fin)
            return false;
        sistema::dormir(0.005);
    }
    return true;
}

size_t salasAbiertas(Servidor& s)
{
    std::lock_guard<std::mutex> l(s.registro);
    return s.salas.size();
}

bool salaRegistrada(Servidor& s, const std::string& clave)
{
    std::lock_guard<std::mutex> l(s.registro);
    return s.salas.count(clave) > 0;
}

int rolServidor(uint16_t puerto, bool depurar)
{
    return servirEn("0.0.0.0", puerto, depurar);
}

int servirEn(const char* direccion, uint16_t puerto, bool depurar)
{
    std::string error;
    std::shared_ptr<Servidor> s;
    if (sistema::iniciarRed(error))
        s = abrirServidor(Archivo::delJuego(), direccion, puerto, AjustesServidor::delEntorno(depurar), error);
    if (!s)
    {
        fmt::print(stderr, "No se pudo abrir el puerto {}: {}\n", puerto, error);
        return 1;
    }
    fmt::print("Servidor de Zevozuv en el puerto {}{}\n", puertoDe(*s), depurar ? " (con saltos de fase)" : "");
    std::fflush(stdout);
    servir(s);
    return 0;
}
