// TCP sockets: the only place that knows the operating system's socket calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sistema {

// Owns one socket handle and closes it when dropped. A duplicate (duplicar) is a second
// handle of the same socket: shutting one down ends the other's reads and writes too.
class Enchufe {
public:
    Enchufe() = default;
    explicit Enchufe(intptr_t h) : h_(h) {}
    Enchufe(Enchufe&& o) noexcept : h_(o.h_) { o.h_ = kNinguno; }
    Enchufe& operator=(Enchufe&& o) noexcept;
    Enchufe(const Enchufe&) = delete;
    Enchufe& operator=(const Enchufe&) = delete;
    ~Enchufe() { cerrar(); }

    bool valido() const { return h_ != kNinguno; }
    intptr_t manejador() const { return h_; }
    void cerrar();

    static constexpr intptr_t kNinguno = -1;

private:
    intptr_t h_ = kNinguno;
};

// One resolved address, as the system keeps it.
struct DireccionRed {
    alignas(8) uint8_t bytes[128] = {};
    uint32_t largo = 0;
};

// Once per process before any other call: starts the system's socket library where it needs
// starting. False with the reason when it cannot.
bool iniciarRed(std::string& error);

// A listener on `direccion` (numeric, "0.0.0.0" or "127.0.0.1") and `puerto` (0: any free one).
Enchufe escucharTcp(const char* direccion, uint16_t puerto, std::string& error);
// The port a socket is bound to; 0 when it cannot be read.
uint16_t puertoLocal(const Enchufe& e);
// Waits for the next connection; an invalid handle when accepting failed.
Enchufe aceptarTcp(const Enchufe& escucha);
// Waits up to `segundos` until the socket has something to read (for a listener, a connection
// to accept). False on time-out or failure.
bool esperarLectura(const Enchufe& e, double segundos);

// Resolves a host name or numeric address with a decimal port. False when nothing resolves.
bool resolverTcp(const std::string& anfitrion, const std::string& puerto, std::vector<DireccionRed>& salida);
// "1.2.3.4:7777", or "[::1]:7777" for IPv6.
std::string textoDireccion(const DireccionRed& d);
// Connects, giving up after `segundos`. An invalid handle with the reason on failure.
Enchufe conectarTcp(const DireccionRed& d, double segundos, std::string& error);

bool ponerSinDemora(const Enchufe& e);
// Limits each single receive or send to `segundos`; 0 waits without limit. They apply to the
// socket, so to every handle of it.
bool ponerEsperaRecibir(const Enchufe& e, double segundos);
bool ponerEsperaEnviar(const Enchufe& e, double segundos);
Enchufe duplicar(const Enchufe& e);
// Shuts both directions down; a blocked read or write of any handle of the socket returns.
void apagar(const Enchufe& e);
// Ends our sending only: the peer reads the end of the stream after what was sent.
void apagarEnvio(const Enchufe& e);

// Receives up to `n` bytes: the count, 0 at the end of the stream, -1 on failure (including a
// time-out). Interrupted calls are retried.
long recibirAlgo(const Enchufe& e, void* destino, size_t n);
// Sends up to `n` bytes: the count sent, -1 on failure. Never raises a signal.
long enviarAlgo(const Enchufe& e, const void* origen, size_t n);

// The text of the last socket failure of this thread.
std::string errorRed();

// The numeric address of the peer of a connected socket ("127.0.0.1"), without the port;
// empty when it cannot be read.
std::string direccionDelOtro(const Enchufe& e);

} // namespace sistema
