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

// What one person's connection may have waiting in its room's queue; its reader waits beyond
// it, so a flood from one peer slows that peer only. Each message also counts a fixed cost, so
// that a flood of tiny messages is bounded too (to some 256 per step; a game sends one or two).
constexpr size_t kMaxPendientePersona = 256u << 10;
constexpr size_t kCostoMensaje = 1024;
// The room's answer to one enter event: the person's id, or nothing when the room refused or
// ended first.
struct RespuestaId {
    std::mutex m;
    std::condition_variable cambio;
    std::optional<int64_t> id;
    bool abandonada = false;

    void responder(int64_t v)
    {
        std::lock_guard<std::mutex> l(m);
        id = v;
        cambio.notify_all();
    }
    void abandonar()
    {
        std::lock_guard<std::mutex> l(m);
        abandonada = true;
        cambio.notify_all();
    }
    std::optional<int64_t> esperar(double segundos)
    {
        std::unique_lock<std::mutex> l(m);
        cambio.wait_for(l, std::chrono::duration<double>(segundos), [&] { return id || abandonada; });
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

// A room's events: the connection threads put, the room thread takes.
class ColaSala {
public:
    // False when the room has ended. Data waits while its person has too much waiting.
    bool poner(Evento e)
    {
        std::unique_lock<std::mutex> l(m_);
        if (e.tipo == Evento::Tipo::Datos)
            cambio_.wait(l, [&] { return cerrada_ || pendientes_[e.id] <= kMaxPendientePersona; });
        if (cerrada_)
            return false;
        if (e.tipo == Evento::Tipo::Datos)
            pendientes_[e.id] += e.datos.size() + kCostoMensaje;
        eventos_.push_back(std::move(e));
        return true;
    }
    // Never waits.
    void tomarTodo(std::vector<Evento>& salida)
    {
        std::lock_guard<std::mutex> l(m_);
        for (Evento& e : eventos_)
        {
            if (e.tipo == Evento::Tipo::Datos)
            {
                auto p = pendientes_.find(e.id);
                p->second -= e.datos.size() + kCostoMensaje;
                if (p->second == 0)
                    pendientes_.erase(p);
            }
            salida.push_back(std::move(e));
        }
        eventos_.clear();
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
    std::map<int64_t, size_t> pendientes_; // bytes of data waiting, per person
    bool cerrada_ = false;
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

    const Archivo& archivo;
    const AjustesServidor ajustes;
    sistema::Enchufe escucha;
    std::atomic<bool> detenido{false};
    std::atomic<bool> cerrando{false}; // every room closes at its next turn
    std::atomic<size_t> conexiones{0};

    // The registry: held only to look up, insert (with key generation) or remove a key.
    std::mutex registro;
    std::map<std::string, std::shared_ptr<ColaSala>> salas;
    uint64_t generador = semillaClaves();
};

uint64_t semillaClaves()
{
    auto desde1970 = std::chrono::system_clock::now().time_since_epoch();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(desde1970).count();
    return ns < 0 ? 7 : uint64_t(ns) + 1;
}

char letraClave(uint64_t& x)
{
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return kAlfabetoClaves[x % 32];
}

std::string claveNueva(uint64_t& x, const std::function<bool(const std::string&)>& ocupada)
{
    for (;;)
    {
        std::string k(4, ' ');
        for (char& c : k)
            c = letraClave(x);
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

void quitarClave(Servidor& s, const std::string& clave)
{
    std::lock_guard<std::mutex> l(s.registro);
    s.salas.erase(clave);
}

void correrSala(const std::shared_ptr<Servidor>& sp, const std::string& clave, const std::shared_ptr<ColaSala>& cola)
{
    Servidor& s = *sp;
    MundoSala mundo;
    std::string error;
    if (!arrancarMundo(s, mundo, error))
    {
        s.anotar(true, fmt::format("La sala {} no arrancó: {}", clave, error));
        quitarClave(s, clave);
        std::vector<Evento> quedan = cola->cerrar();
        soltarEventos(quedan);
        return;
    }
    lua_State* L = mundo.h->estado();

    // Persons present, from id to sending queue. However the room ends, their queues close, so
    // that their writers shut the sockets down.
    std::map<int64_t, std::shared_ptr<ColaMensajes>> personas;
    struct CerrarColas {
        std::map<int64_t, std::shared_ptr<ColaMensajes>>& p;
        ~CerrarColas()
        {
            for (auto& [id, envio] : p)
                envio->cerrar();
        }
    } cerrarColas{personas};
    int64_t siguienteId = 1;
    int fallosSeguidos = 0;
    uint64_t pasos = 0;
    double totalMs = 0, peorMs = 0;
    uint64_t bytesSalen = 0;
    Reloj::time_point ultimoRegistro = Reloj::now();
    Reloj::time_point ultimaGente = ultimoRegistro;
    Reloj::time_point siguienteTic = ultimoRegistro;
    constexpr auto kTic = std::chrono::nanoseconds(16666667);
    std::vector<Evento> eventos;
    std::vector<std::pair<int64_t, std::string>> propios;

    auto sacar = [&](int64_t id) {
        auto p = personas.find(id);
        if (p == personas.end())
            return false;
        p->second->cerrar();
        personas.erase(p);
        std::string e;
        mundo.llamar(mundo.salir, {double(id)}, 0, e); // a failure here changes nothing
        return true;
    };

    while (!s.cerrando)
    {
        // Every event waiting now is handled before the next step; later ones wait for it.
        cola->tomarTodo(eventos);
        for (Evento& ev : eventos)
        {
            if (ev.tipo == Evento::Tipo::Entra)
            {
                int64_t id = siguienteId++;
                std::string foto;
                bool bien = mundo.llamar(mundo.entrar, {double(id), std::string_view(ev.nombre)}, 1, error);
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
                    s.anotar(true, fmt::format("No pudo entrar {}: {}", ev.nombre, error));
                    ev.envio->cerrar();
                    ev.respuesta->abandonar();
                    continue;
                }
                ev.envio->poner(std::make_shared<const std::string>(fmt::format("ok|{}|{}", clave, id)));
                ev.envio->poner(std::make_shared<const std::string>(std::move(foto)));
                personas[id] = ev.envio;
                ev.respuesta->responder(id);
                s.anotar(false, fmt::format("{} entró a la sala {} ({} en total)", ev.nombre, clave, personas.size()));
            }
            else if (ev.tipo == Evento::Tipo::Datos)
            {
                if (!mundo.llamar(mundo.recibir, {double(ev.id), std::string_view(ev.datos)}, 0, error))
                    s.anotar(true, fmt::format("Sala {}: {}", clave, error));
            }
            else if (sacar(ev.id))
                s.anotar(false, fmt::format("Alguien salió de la sala {} ({} quedan)", clave, personas.size()));
        }
        eventos.clear();

        Reloj::time_point empieza = Reloj::now();
        bool bien = mundo.llamar(mundo.paso, {1.0 / 60.0}, 2, error);
        double ms = segundosEntre(empieza, Reloj::now()) * 1000;
        std::string todos;
        if (bien)
        {
            propios.clear();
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
                        propios.emplace_back(int64_t(id), std::move(lote));
                    lua_pop(L, 1);
                }
            lua_pop(L, 2);
        }
        if (bien)
        {
            fallosSeguidos = 0;
            Mensaje comun = std::make_shared<const std::string>(std::move(todos));
            for (auto& [id, p] : personas)
            {
                p->poner(comun);
                bytesSalen += comun->size();
            }
            for (auto& [id, lote] : propios)
            {
                auto p = personas.find(id);
                if (p == personas.end())
                    continue;
                bytesSalen += lote.size();
                p->second->poner(std::make_shared<const std::string>(std::move(lote)));
            }
            // A person whose writer has gone leaves now; its leave event will find nobody. It
            // gets the same line, so that the log shows every departure whichever comes first.
            std::vector<int64_t> idos;
            for (auto& [id, p] : personas)
                if (p->cerrada())
                    idos.push_back(id);
            for (int64_t id : idos)
            {
                sacar(id);
                s.anotar(false, fmt::format("Alguien salió de la sala {} ({} quedan)", clave, personas.size()));
            }
        }
        else
        {
            s.anotar(true, fmt::format("Sala {}, fallo en el cuadro: {}", clave, error));
            if (++fallosSeguidos >= s.ajustes.fallosQueCierran)
                break;
        }

        pasos++;
        totalMs += ms;
        peorMs = std::max(peorMs, ms);
        Reloj::time_point ahora = Reloj::now();
        double desdeRegistro = segundosEntre(ultimoRegistro, ahora);
        if (desdeRegistro > s.ajustes.registro)
        {
            if (!personas.empty())
                s.anotar(false, fmt::format("Sala {}: {} personas, {:.2f} ms por cuadro (peor {:.1f}), salen {:.0f} KB/s",
                                            clave, personas.size(), totalMs / double(pasos), peorMs,
                                            double(bytesSalen) / 1024.0 / desdeRegistro));
            pasos = 0;
            totalMs = peorMs = 0;
            bytesSalen = 0;
            ultimoRegistro = ahora;
        }

        if (!personas.empty())
            ultimaGente = ahora;
        else if (segundosEntre(ultimaGente, ahora) > s.ajustes.vaciaCierra)
            break;

        // A slow room does not catch up with a burst of steps.
        siguienteTic += kTic;
        ahora = Reloj::now();
        if (ahora < siguienteTic)
            std::this_thread::sleep_until(siguienteTic);
        else if (ahora - siguienteTic > std::chrono::milliseconds(250))
            siguienteTic = ahora;
    }

    quitarClave(s, clave);
    s.anotar(false, fmt::format("Sala {} cerrada", clave));
    std::vector<Evento> quedan = cola->cerrar();
    soltarEventos(quedan);
}

// A room thread never lets a failure escape: the room closes instead, alone.
void lanzarSala(const std::shared_ptr<Servidor>& sp, const std::string& clave, const std::shared_ptr<ColaSala>& cola)
{
    std::thread([sp, clave, cola] {
        const char* porque = nullptr;
        try
        {
            correrSala(sp, clave, cola);
            return;
        }
        catch (const std::exception& ex)
        {
            sp->anotar(true, fmt::format("Sala {}, fallo en el cuadro: {}", clave, ex.what()));
        }
        catch (...)
        {
            porque = "error de Luau fuera de una llamada protegida";
        }
        if (porque)
            sp->anotar(true, fmt::format("Sala {}, fallo en el cuadro: {}", clave, porque));
        quitarClave(*sp, clave);
        sp->anotar(false, fmt::format("Sala {} cerrada", clave));
        std::vector<Evento> quedan = cola->cerrar();
        soltarEventos(quedan);
    }).detach();
}

// A refusal, written on the socket itself before any writer exists.
void rechazar(const sistema::Enchufe& e, std::string_view razon)
{
    std::string error;
    sistema::ponerEsperaEnviar(e, kEsperaEnvio);
    escribirMensaje(e, fmt::format("no|{}", razon), error);
    sistema::apagar(e);
}

std::string enMayusculas(std::string t)
{
    for (char& c : t)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return t;
}

void atender(const std::shared_ptr<Servidor>& sp, sistema::Enchufe e)
{
    Servidor& s = *sp;
    sistema::ponerSinDemora(e);
    std::string saludo, error;
    if (!leerMensaje(e, saludo, error, s.ajustes.maxSaludo, sistema::segundosMonotonos() + s.ajustes.esperaSaludo) ||
        !sistema::ponerEsperaRecibir(e, 0))
        return;
    std::vector<std::string> campos = partir(texto::reemplazarInvalidos(saludo));

    std::shared_ptr<ColaSala> cola;
    std::string nombre;
    if (campos.size() == 3 && campos[0] == "unir")
    {
        {
            std::lock_guard<std::mutex> l(s.registro);
            auto p = s.salas.find(enMayusculas(campos[1]));
            if (p != s.salas.end())
                cola = p->second;
        }
        if (!cola)
            return rechazar(e, "No hay ninguna sala con esa clave");
        nombre = limpiarNombre(campos[2]);
    }
    else if (campos.size() == 2 && campos[0] == "crear")
    {
        nombre = limpiarNombre(campos[1]);
        std::string clave;
        {
            std::lock_guard<std::mutex> l(s.registro);
            // A full server closes the connection, as for a broken greeting.
            if (s.salas.size() >= s.ajustes.maxSalas)
                return;
            clave = claveNueva(s.generador, [&](const std::string& k) { return s.salas.count(k) > 0; });
            cola = std::make_shared<ColaSala>();
            s.salas[clave] = cola;
            // Printed before the room can print anything of its own.
            s.anotar(false, fmt::format("Sala {} creada por {}", clave, nombre));
            try
            {
                lanzarSala(sp, clave, cola);
            }
            catch (const std::exception&)
            {
                s.salas.erase(clave);
                return;
            }
        }
    }
    else
        return rechazar(e, "Saludo desconocido");

    sistema::Enchufe otro = sistema::duplicar(e);
    if (!otro.valido())
        return;
    auto envio = std::make_shared<ColaMensajes>(kMaxPendienteEnvio);
    lanzarEscritor(std::move(otro), envio);
    auto respuesta = std::make_shared<RespuestaId>();
    Evento entra;
    entra.tipo = Evento::Tipo::Entra;
    entra.nombre = nombre;
    entra.envio = envio;
    entra.respuesta = respuesta;
    if (!cola->poner(std::move(entra)))
    {
        envio->poner(std::make_shared<const std::string>("no|Esa sala ya cerró"));
        envio->cerrar();
        return;
    }
    std::optional<int64_t> id = respuesta->esperar(s.ajustes.esperaId);
    if (!id)
    {
        envio->cerrar();
        sistema::apagar(e);
        return;
    }
    std::string mensaje;
    while (leerMensaje(e, mensaje, error))
    {
        Evento datos;
        datos.id = *id;
        datos.datos = std::move(mensaje);
        if (!cola->poner(std::move(datos)))
            break;
        mensaje = std::string();
    }
    Evento sale;
    sale.tipo = Evento::Tipo::Sale;
    sale.id = *id;
    cola->poner(std::move(sale));
}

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
        if (s.conexiones.fetch_add(1) >= s.ajustes.maxConexiones)
        {
            s.conexiones--;
            continue; // closed at once
        }
        try
        {
            std::thread([sp, e = std::move(e)]() mutable {
                try
                {
                    atender(sp, std::move(e));
                }
                catch (const std::exception& ex)
                {
                    sp->anotar(true, fmt::format("Conexión perdida: {}", ex.what()));
                }
                sp->conexiones--;
            }).detach();
        }
        catch (const std::exception&)
        {
            s.conexiones--; // no thread for it: the socket was closed with the lambda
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
