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
#include <string>
#include <string_view>

// Keys: four characters of this alphabet (no I, O, 0 or 1).
constexpr std::string_view kAlfabetoClaves = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// The generator's seed: nanoseconds since 1970 plus 1, or 7 for a clock before 1970.
uint64_t semillaClaves();
// One step of the 64-bit xorshift (13, 7, 17) and the alphabet character it picks.
char letraClave(uint64_t& x);
// Four characters at a time until `ocupada` says no.
std::string claveNueva(uint64_t& x, const std::function<bool(const std::string&)>& ocupada);

// What a room thread and the connection threads tune; the tests shorten the times.
struct AjustesServidor {
    bool depurar = false;           // the rules accept phase jumps
    double esperaSaludo = 10;       // the whole greeting must arrive within this
    double esperaId = 10;           // a person's wait for the room to take it in
    double vaciaCierra = 60;        // an empty room closes after this
    double registro = 60;           // seconds between a room's statistics lines
    int fallosQueCierran = 601;     // consecutive failed steps that close a room
    uint32_t maxSaludo = 4096;      // bytes of a greeting: a name is at most 20 characters
    size_t maxSalas = 64;           // rooms at once; each is a whole world
    size_t maxConexiones = 512;     // connections at once; each holds two threads
    size_t memoriaSala = 512u << 20; // a room's Luau heap
    double maxLlamada = ScriptHost::kPlazoPorDefecto; // one call into a room's world is cut after this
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
