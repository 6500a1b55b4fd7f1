// The room server: a listener, one thread per connection (reading) with its writer thread,
// and one thread per room that runs the room's world at 60 steps per second. The room
// registry (key -> the room's event queue) behind one mutex is all they share.
#pragma once

#include "guion/anfitrion.hpp"
#include "guion/archivo.hpp"
#include "red/mensajes.hpp"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Keys: four characters of this alphabet (no I, O, 0 or 1).
constexpr std::string_view kAlfabetoClaves = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// A key drawn from the operating system's random source, four characters at a time until
// `ocupada` says no: keys seen so far say nothing of the next. Nothing when the source fails.
std::optional<std::string> claveNueva(const std::function<bool(const std::string&)>& ocupada);

// What one peer may take from everybody else. The tests lower some of them.

// Largest message a person may send. A frame's requests are small (the largest medir_sala saw
// over a match of eight people was 102 bytes); 64 KiB leaves room for any request the rules
// may grow while a message stays cheap to hold and to decode.
constexpr uint32_t kMaxMensajePersona = 64u << 10;
// Once a message has started, the rest must arrive within this: a peer that stops in the middle
// holds no buffer for long.
constexpr double kEsperaMensaje = 10;
// Records applied per step, for one person and for the whole room; the rest waits for the next
// steps. A game sends a handful per frame, so this only ever holds back a flood.
constexpr int kRegistrosPorPersona = 64;
constexpr int kRegistrosPorSala = 256;
// Time a step may spend applying what people sent before the rest waits for the next one.
constexpr double kTiempoRecibir = 0.004;
// People let into a room per step: each costs a whole snapshot of the world.
constexpr int kEntradasPorPaso = 1;
// People in a room: every seat of both crews (16), the wildcard and a few waiting for a seat.
constexpr size_t kMaxPersonasSala = 24;
// Connections and rooms at once, for the whole server: each connection holds two threads, each
// room a whole world.
constexpr size_t kMaxConexiones = 512;
constexpr size_t kMaxSalas = 64;
// Connections at once from one address: enough for a full room behind one router.
constexpr size_t kMaxConexionesPorDireccion = 24;
// Rooms still open that one address created (an empty room lives a minute).
constexpr size_t kMaxSalasPorDireccion = 4;
// Greetings per address: a burst, then a steady rate. A join with a wrong key costs several and
// is answered late, so that sweeping the keys takes days, not minutes.
constexpr double kRafagaSaludos = 10;
constexpr double kSaludosPorSegundo = 1;
constexpr double kCostoUnirFallido = 4;
constexpr double kDemoraUnirFallido = 1;
// What may wait for one person's writer: a whole snapshot (890 KB in a room of eight) and some
// seconds of batches (the largest, at a change of phase, 186 KB). Past it,
// or a send blocked for kEsperaEnvioPersona, the person is dropped: a peer that stopped reading
// would otherwise keep its room's data piling up.
constexpr size_t kMaxPendientePersona = 4u << 20;
constexpr double kEsperaEnvioPersona = 10;
// Log lines per room and per address: a burst, then a steady rate; the rest are only counted.
constexpr double kRafagaLineas = 30;
constexpr double kLineasPorSegundo = 2;

// Refusals a greeting can get besides those of the protocol.
constexpr std::string_view kRazonSalaLlena = "La sala está llena";
constexpr std::string_view kRazonServidorLleno = "El servidor no admite más salas ahora";
constexpr std::string_view kRazonDemasiadasSalas = "Ya abriste demasiadas salas, espera un minuto";
constexpr std::string_view kRazonDemasiadosIntentos = "Demasiados intentos, espera un momento";

// What a room thread and the connection threads tune; the tests shorten the times.
struct AjustesServidor {
    bool depurar = false;           // the rules accept phase jumps
    double esperaSaludo = 10;       // the whole greeting must arrive within this
    double esperaId = 10;           // a person's wait for the room to take it in
    double vaciaCierra = 60;        // an empty room closes after this
    double registro = 60;           // seconds between a room's statistics lines
    int fallosQueCierran = 601;     // consecutive failed steps that close a room
    uint32_t maxSaludo = 4096;      // bytes of a greeting: a name is at most 20 characters
    size_t memoriaSala = 512u << 20; // a room's Luau heap
    double maxLlamada = ScriptHost::kPlazoPorDefecto; // one call into a room's world is cut after this
    // The caps above.
    uint32_t maxMensaje = kMaxMensajePersona;
    double esperaMensaje = kEsperaMensaje;
    int registrosPorPersona = kRegistrosPorPersona;
    int registrosPorSala = kRegistrosPorSala;
    size_t maxPersonas = kMaxPersonasSala;
    size_t maxSalas = kMaxSalas;
    size_t maxConexiones = kMaxConexiones;
    size_t maxConexionesPorDireccion = kMaxConexionesPorDireccion;
    size_t maxSalasPorDireccion = kMaxSalasPorDireccion;
    double rafagaSaludos = kRafagaSaludos;
    double saludosPorSegundo = kSaludosPorSegundo;
    double demoraUnirFallido = kDemoraUnirFallido;
    size_t maxPendientePersona = kMaxPendientePersona;
    double esperaEnvio = kEsperaEnvioPersona;
    double rafagaLineas = kRafagaLineas;
    double lineasPorSegundo = kLineasPorSegundo;
    // Every printed line, without its line break; by default to stdout or, for failures, stderr.
    std::function<void(bool fallo, const std::string& linea)> anotar;

    // The defaults, with the report period of ZEVOZUV_REGISTRO.
    static AjustesServidor delEntorno(bool depurar);
};

// The seconds of ZEVOZUV_REGISTRO's value: a whole number, else 60.
double segundosRegistro(const std::string* valor);

class Servidor; // shared by the listener, connection and room threads

// Binds the listener (`direccion` numeric, `puerto` 0 for any free one). `archivo` must
// outlive every room. Nothing with the system's error on failure.
std::shared_ptr<Servidor> abrirServidor(const Archivo& archivo, const char* direccion, uint16_t puerto,
                                        AjustesServidor ajustes, std::string& error);
uint16_t puertoDe(const Servidor& s);
// Accepts connections until detener; failed accepts are ignored.
void servir(const std::shared_ptr<Servidor>& s);
// The same on a thread of its own.
void servirEnHilo(const std::shared_ptr<Servidor>& s);
// Stops accepting; rooms and connections go on until they end by themselves.
void detener(Servidor& s);
// Every room closes at its next turn, as if empty for too long. False when some room is still
// registered after `segundos`.
bool cerrarSalas(Servidor& s, double segundos);
// Keys registered now.
size_t salasAbiertas(Servidor& s);
bool salaRegistrada(Servidor& s, const std::string& clave);

// "--servidor [puerto]": serves on 0.0.0.0 forever; 1 when the port cannot be opened.
int rolServidor(uint16_t puerto, bool depurar);
// The same on another address.
int servirEn(const char* direccion, uint16_t puerto, bool depurar);
