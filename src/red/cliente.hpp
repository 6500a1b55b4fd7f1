// The game's side of online play: reaching a room server, the greeting that creates or joins
// a room, and the reader and writer threads that move messages between the socket and the
// game. The game thread only touches the two queues and never waits on the network.
#pragma once

#include "red/mensajes.hpp"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One connection to a room. Dropping it closes the sending queue: the writer then shuts the
// socket down, which ends the reader too. There is no goodbye message.
struct Conexion {
    std::string clave;      // the room's key, from the server's acceptance
    int64_t id = 0;         // this person's id in the room
    std::string primerLote; // the whole room world
    std::shared_ptr<ColaMensajes> envio;  // to the writer thread
    std::shared_ptr<ColaMensajes> recibo; // from the reader thread
    std::shared_ptr<std::atomic<uint64_t>> bytesRecibidos; // every message after the first batch, plus 4 each

    Conexion() = default;
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;
    ~Conexion();
};

// Time limits of the attempt; the tests shorten them.
struct EsperasConexion {
    double conectar = 5;  // the TCP connection
    double respuesta = 20; // the reply and the first batch, together
};

// The host and port to resolve: the text as it stands when it has a colon (split at the last
// one, "[v6]:port" too), else with port 7777. False when the port is not a number to 65535.
bool direccionServidor(std::string_view servidor, std::string& anfitrion, std::string& puerto);

// Blocking: resolves the server ("host" or "host:port", port 7777 by default), connects,
// greets ("crear|nombre" without a key, "unir|CLAVE|nombre" with one) and reads the reply and
// the first batch. Nothing with the Spanish text to show on failure.
std::unique_ptr<Conexion> conectar(std::string_view servidor, const std::string* clave, std::string_view nombre,
                                   std::string& error, const EsperasConexion& esperas = {});

// Never waits: appends the messages received since the last call, in order. False with
// "Se perdió la conexión con el servidor" once the reader has ended; what it had received
// is dropped with it.
bool recibirTodo(Conexion& c, std::vector<std::string>& lotes, std::string& error);
// Never waits and never fails visibly: a connection that can no longer send shows up as lost
// at the next receive.
void enviar(Conexion& c, std::string_view bytes);
uint64_t bytesRecibidos(const Conexion& c);

// A connection attempt on a thread of its own, polled by the game each frame.
class IntentoConexion {
public:
    IntentoConexion(std::string servidor, std::optional<std::string> clave, std::string nombre);
    // Dropping an attempt in flight lets it finish alone; its connection, if any, is dropped.
    ~IntentoConexion();
    IntentoConexion(const IntentoConexion&) = delete;
    IntentoConexion& operator=(const IntentoConexion&) = delete;

    // Never waits. True once the result is there: the connection, or nothing with `error`.
    // The result is handed over once.
    bool listo(std::unique_ptr<Conexion>& conexion, std::string& error);

    struct Resultado; // shared with the attempt's thread

private:
    std::shared_ptr<Resultado> resultado_;
};
