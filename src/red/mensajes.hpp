// What game and room server share on the wire: message framing, the greeting's texts and
// the queues between the socket threads and the threads that own a world.
#pragma once

#include "sistema/red.hpp"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A message is a 4-byte little-endian length n, then n bytes.
constexpr uint32_t kMaxMensaje = 64u << 20;
constexpr uint16_t kPuertoPorDefecto = 7777;

// Reads one whole message, retrying partial reads. A length above `maximo` is refused
// ("mensaje demasiado grande") before anything is allocated, and the buffer grows only as
// bytes arrive, so a peer that announces a huge message and sends little costs little.
// `limite` (a time of sistema::segundosMonotonos, 0 for none) bounds the whole read, not
// each receive: a peer sending a byte now and then cannot stretch it. `plazo` (seconds, 0 for
// none) bounds the rest of the read once its first byte has come: waiting for a message is
// free, holding one half-sent is not.
bool leerMensaje(const sistema::Enchufe& e, std::string& mensaje, std::string& error,
                 uint32_t maximo = kMaxMensaje, double limite = 0, double plazo = 0);
// Writes the length and then the payload, retrying partial writes.
bool escribirMensaje(const sistema::Enchufe& e, std::string_view mensaje, std::string& error);

// The name as the room shows it: control characters (below 32, 127 to 159) and "|" dropped,
// at most 20 characters, trimmed; "Jugador" when nothing is left. Invalid UTF-8 is first
// decoded with replacement characters.
std::string limpiarNombre(std::string_view nombre);
// Trimmed, letters in upper case.
std::string limpiarClave(std::string_view clave);
// The text split at every "|"; "a||b" gives three fields, "" one empty field.
std::vector<std::string> partir(std::string_view texto);

// A greeting as the server reads it: "crear|nombre" or "unir|clave|nombre", exactly; anything
// else is unknown. The key comes in upper case, the name cleaned.
struct Saludo {
    enum class Tipo { Crear, Unir, Desconocido };
    Tipo tipo = Tipo::Desconocido;
    std::string clave;
    std::string nombre;
};
Saludo leerSaludo(std::string_view bytes);

// Messages from one thread to another, each shared so that one batch can go to many persons
// without copies. Bounded by the bytes it holds.
using Mensaje = std::shared_ptr<const std::string>;

class ColaMensajes {
public:
    explicit ColaMensajes(size_t maxBytes) : maxBytes_(maxBytes) {}

    // Never waits. False when the queue is closed; a message that would take it past its
    // bound (unless it is empty) closes it instead: a consumer that far behind is dropped.
    bool poner(Mensaje m);
    // Waits while the queue holds more than its bound. False when it is (or gets) closed.
    bool ponerEsperando(Mensaje m);
    // Waits for the next message; messages put before closing still come out. False when the
    // queue is closed and empty.
    bool tomar(Mensaje& m);
    // Never waits: appends everything queued. False when the queue is closed (what it still
    // held is appended all the same).
    bool tomarTodo(std::vector<Mensaje>& salida);
    // Either side: no more messages go in; a waiting producer or consumer wakes.
    void cerrar();
    // Closes and drops what is queued: the consumer is gone.
    void abandonar();
    bool cerrada();

private:
    std::mutex m_;
    std::condition_variable cambio_;
    std::deque<Mensaje> mensajes_;
    size_t bytes_ = 0;
    const size_t maxBytes_;
    bool cerrada_ = false;
};

// Room for what the game leaves waiting to go to the server; a frame's requests are small.
constexpr size_t kMaxPendienteEnvio = 96u << 20;
// What the network may have delivered that the game has not taken yet; the reader waits
// beyond it, so the server feels the backpressure rather than the game's memory.
constexpr size_t kMaxPendienteRecibo = 96u << 20;
// A blocked send longer than this ends the connection: a peer that stopped reading would
// otherwise hold its writer thread forever.
constexpr double kEsperaEnvio = 30;

// The writer thread of one socket handle: writes each message of `cola` framed; when the
// queue is closed and empty, a write fails or a send stays blocked for `espera` seconds, it
// shuts the socket down and closes it, and abandons the queue so that its producer sees it
// gone. False when no thread could start: the same has been done at once.
bool lanzarEscritor(sistema::Enchufe e, std::shared_ptr<ColaMensajes> cola, double espera = kEsperaEnvio);
