/*
 * Wraps the operating system's TCP calls in Enchufe and a set of free functions, with one branch
 * for Winsock and one for POSIX sockets. Every function turns the stored handle back into the
 * native type through nativo and stores new handles through guardar, so either platform's invalid
 * value becomes Enchufe::kNinguno. Failures come back as an invalid Enchufe, false, -1 or 0, and
 * errorRed gives the text of the calling thread's last failure. Interrupted calls are retried
 * inside. On Windows, iniciarRed must run before any other call.
 */
#include "sistema/red.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fmt/core.h>
#include <system_error>

#ifdef _WIN32
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601 // WSAPoll and inet_pton
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace sistema {

namespace {

#ifdef _WIN32
using Nativo = SOCKET;
constexpr Nativo kInvalido = INVALID_SOCKET;
// Winsock keeps its error apart from errno, so each platform reads the code from its own place.
// errorRed and the retry loops go through these two.
int ultimoCodigo() { return WSAGetLastError(); }
bool fueInterrupcion() { return WSAGetLastError() == WSAEINTR; }

// The system's own text for a Winsock or Windows error code, as UTF-8 in the user's language.
std::string textoCodigo(int codigo)
{
    wchar_t* w = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer in
    // w, hence the cast of &w. n is the length in wide characters, 0 on failure.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, DWORD(codigo), 0, reinterpret_cast<wchar_t*>(&w), 0, nullptr);
    std::string s;
    if (n > 0)
    {
        // The first call measures the UTF-8 size and the second converts into a string of that
        // size. A failed measure leaves s empty.
        int m = WideCharToMultiByte(CP_UTF8, 0, w, int(n), nullptr, 0, nullptr, nullptr);
        s.resize(size_t(m > 0 ? m : 0));
        if (m > 0)
            WideCharToMultiByte(CP_UTF8, 0, w, int(n), s.data(), m, nullptr, nullptr);
    }
    LocalFree(w);
    // System messages end in a period and a line break, e.g. ".\r\n". Trimming them lets the text
    // sit inside a longer line.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    // A code with no text, or an empty one after trimming, falls back to the bare number, e.g.
    // "error 10060".
    return s.empty() ? fmt::format("error {}", codigo) : s;
}
#else
using Nativo = int;
constexpr Nativo kInvalido = -1;
int ultimoCodigo() { return errno; }
bool fueInterrupcion() { return errno == EINTR; }
#endif

Nativo nativo(const Enchufe& e)
{
    return static_cast<Nativo>(e.manejador());
}

intptr_t guardar(Nativo s)
{
    // Both platforms' invalid values compare equal to kInvalido, so a failed socket, accept or dup
    // becomes kNinguno and valido() reads false.
    return s == kInvalido ? Enchufe::kNinguno : static_cast<intptr_t>(s);
}

void cerrarNativo(Nativo s)
{
#ifdef _WIN32
    closesocket(s);
#else
    close(s);
#endif
}

// FIONBIO takes 1 for non-blocking, so its value is the negation of bloquea. On POSIX the other
// file-status flags are read first and kept.
bool ponerBloqueo(Nativo s, bool bloquea)
{
#ifdef _WIN32
    u_long no = bloquea ? 0 : 1;
    return ioctlsocket(s, FIONBIO, &no) == 0;
#else
    int f = fcntl(s, F_GETFL, 0);
    if (f < 0)
        return false;
    f = bloquea ? (f & ~O_NONBLOCK) : (f | O_NONBLOCK);
    return fcntl(s, F_SETFL, f) == 0;
#endif
}

bool ponerEspera(const Enchufe& e, int opcion, double segundos)
{
    // Negative and NaN times both fail the comparison and become 0, which both branches treat as
    // no limit.
    if (!(segundos > 0))
        segundos = 0;
#ifdef _WIN32
    // Milliseconds; 0 waits without limit, so a tiny wait rounds up to 1.
    DWORD ms = segundos == 0 ? 0 : DWORD(std::clamp(std::ceil(segundos * 1000), 1.0, 2147483647.0));
    // Example: 0.0004 s rounds up to 1 ms and 2.5 s gives 2500 ms. The clamp keeps the value
    // within a positive int.
    return setsockopt(nativo(e), SOL_SOCKET, opcion, reinterpret_cast<const char*>(&ms), sizeof ms) == 0;
#else
    timeval tv = {};
    if (segundos > 0)
    {
        // Example: 2.75 s splits into tv_sec 2 and tv_usec 750000.
        double entero = std::floor(std::min(segundos, 2147483647.0));
        tv.tv_sec = time_t(entero);
        tv.tv_usec = suseconds_t((segundos - entero) * 1e6);
        if (tv.tv_sec == 0 && tv.tv_usec == 0)
            tv.tv_usec = 1; // all zeros would mean no limit
    }
    return setsockopt(nativo(e), SOL_SOCKET, opcion, &tv, sizeof tv) == 0;
#endif
}

} // namespace

Enchufe& Enchufe::operator=(Enchufe&& o) noexcept
{
    if (this != &o)
    {
        cerrar();
        h_ = o.h_;
        o.h_ = kNinguno;
    }
    return *this;
}

void Enchufe::cerrar()
{
    // After the first call h_ is kNinguno, so closing again, or destroying a moved-from Enchufe,
    // does nothing.
    if (h_ != kNinguno)
        cerrarNativo(static_cast<Nativo>(h_));
    h_ = kNinguno;
}

bool iniciarRed(std::string& error)
{
#ifdef _WIN32
    WSADATA datos;
    // Requests Winsock 2.2. WSAStartup returns its error code directly instead of through
    // WSAGetLastError, which is why r itself is translated.
    int r = WSAStartup(MAKEWORD(2, 2), &datos);
    if (r != 0)
    {
        error = textoCodigo(r);
        return false;
    }
#else
#ifndef MSG_NOSIGNAL
    // Without a per-call flag a write to a closed peer would end the process.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#endif
    (void)error;
    return true;
}

std::string errorRed()
{
#ifdef _WIN32
    return textoCodigo(ultimoCodigo());
#else
    // Call this right after the failing call: any system call in between may overwrite errno or
    // the Winsock code.
    return std::generic_category().message(ultimoCodigo());
#endif
}

Enchufe escucharTcp(const char* direccion, uint16_t puerto, std::string& error)
{
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(puerto);
    // Only numeric IPv4 text passes. A host name or IPv6 text fails before any socket is made.
    if (inet_pton(AF_INET, direccion, &a.sin_addr) != 1)
    {
        error = fmt::format("dirección inválida {}", direccion);
        return Enchufe();
    }
    Enchufe e(guardar(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!e.valido())
    {
        error = errorRed();
        return Enchufe();
    }
#ifndef _WIN32
    // A restarted server may bind again while old connections linger in TIME_WAIT. (On
    // Windows this option would let another process steal the port, so it is left off.)
    int si = 1;
    setsockopt(nativo(e), SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
#endif
    // Allows a backlog of 128 pending connections. With port 0 the system picks the port, which
    // puertoLocal reads back. On failure, e closes the socket as it leaves scope.
    if (bind(nativo(e), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(nativo(e), 128) != 0)
    {
        error = errorRed();
        return Enchufe();
    }
    return e;
}

uint16_t puertoLocal(const Enchufe& e)
{
    sockaddr_storage a = {};
    socklen_t n = sizeof a;
    // sockaddr_storage fits either family, so this reads a listener's port or a connected socket's
    // port alike. The port is stored in network byte order.
    if (getsockname(nativo(e), reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    if (a.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&a)->sin_port);
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&a)->sin6_port);
    return 0;
}

Enchufe aceptarTcp(const Enchufe& escucha)
{
    for (;;)
    {
        // The peer's address is not asked for here; direccionDelOtro reads it later. Only an
        // interrupted accept is retried; any other failure returns an invalid Enchufe at once.
        Nativo s = accept(nativo(escucha), nullptr, nullptr);
        if (s == kInvalido && fueInterrupcion())
            continue;
        return Enchufe(guardar(s));
    }
}

bool esperarLectura(const Enchufe& e, double segundos)
{
#ifdef _WIN32
    WSAPOLLFD p = {nativo(e), POLLRDNORM, 0};
    // A negative wait clamps to 0, which checks once without blocking. POLLRDNORM is Winsock's
    // form of POLLIN.
    int ms = int(std::clamp(segundos * 1000, 0.0, 2147483647.0));
    return WSAPoll(&p, 1, ms) > 0;
#else
    pollfd p = {nativo(e), POLLIN, 0};
    int ms = int(std::clamp(segundos * 1000, 0.0, 2147483647.0));
    int r;
    do
        r = poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    // poll also reports errors and hang-ups as ready, so true means a read will not block, not
    // that data is there.
    return r > 0;
#endif
}

bool resolverTcp(const std::string& anfitrion, const std::string& puerto, std::vector<DireccionRed>& salida)
{
    salida.clear();
    addrinfo pista = {};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    pista.ai_protocol = IPPROTO_TCP;
    // AI_NUMERICSERV takes the port only as a decimal number, never a service name. AF_UNSPEC
    // yields both IPv4 and IPv6 entries, in the resolver's order.
    pista.ai_flags = AI_NUMERICSERV;
    addrinfo* lista = nullptr;
    if (getaddrinfo(anfitrion.c_str(), puerto.c_str(), &pista, &lista) != 0)
        return false;
    for (addrinfo* a = lista; a; a = a->ai_next)
    {
        // An address longer than DireccionRed's 128 bytes is skipped, not truncated. The result is
        // false when nothing fits or resolution failed.
        if (a->ai_addrlen > sizeof(DireccionRed::bytes))
            continue;
        DireccionRed d;
        std::memcpy(d.bytes, a->ai_addr, a->ai_addrlen);
        d.largo = uint32_t(a->ai_addrlen);
        salida.push_back(d);
    }
    freeaddrinfo(lista);
    return !salida.empty();
}

std::string textoDireccion(const DireccionRed& d)
{
    char anfitrion[NI_MAXHOST] = {};
    char servicio[NI_MAXSERV] = {};
    // NI_NUMERICHOST avoids a reverse lookup, so the text is always numeric, or "?" when it cannot
    // be formed.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(d.bytes), socklen_t(d.largo), anfitrion, sizeof anfitrion,
                    servicio, sizeof servicio, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return "?";
    // The brackets keep IPv6's own colons apart from the one before the port.
    if (reinterpret_cast<const sockaddr*>(d.bytes)->sa_family == AF_INET6)
        return fmt::format("[{}]:{}", anfitrion, servicio);
    return fmt::format("{}:{}", anfitrion, servicio);
}

Enchufe conectarTcp(const DireccionRed& d, double segundos, std::string& error)
{
    const sockaddr* a = reinterpret_cast<const sockaddr*>(d.bytes);
    Enchufe e(guardar(socket(a->sa_family, SOCK_STREAM, IPPROTO_TCP)));
    // Non-blocking mode makes connect return at once, so the wait below can be bounded by
    // segundos.
    if (!e.valido() || !ponerBloqueo(nativo(e), false))
    {
        error = errorRed();
        return Enchufe();
    }
    if (connect(nativo(e), a, socklen_t(d.largo)) != 0)
    {
#ifdef _WIN32
        // WSAEWOULDBLOCK is Winsock's "in progress"; any other code is an immediate failure.
        if (WSAGetLastError() != WSAEWOULDBLOCK)
        {
            error = errorRed();
            return Enchufe();
        }
        fd_set escritura, excepcion;
        FD_ZERO(&escritura);
        FD_ZERO(&excepcion);
        FD_SET(nativo(e), &escritura);
        FD_SET(nativo(e), &excepcion);
        double ms = std::max(0.0, segundos * 1000);
        // Winsock ignores select's first argument. Example: segundos 2.5 gives 2500 ms and a
        // timeval of 2 s and 500000 µs. A failed connect shows in the exception set, and the
        // SO_ERROR check below tells it apart.
        timeval tv = {long(ms / 1000), long(std::fmod(ms, 1000.0) * 1000)};
        int r = select(0, nullptr, &escritura, &excepcion, &tv);
        if (r <= 0)
        {
            error = r == 0 ? "tiempo agotado" : errorRed();
            return Enchufe();
        }
#else
        if (errno != EINPROGRESS)
        {
            error = errorRed();
            return Enchufe();
        }
        // Writability marks the end of the handshake, whether it succeeded or not.
        pollfd p = {nativo(e), POLLOUT, 0};
        int ms = int(std::clamp(segundos * 1000, 0.0, 2147483647.0));
        int r;
        do
            r = poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        if (r <= 0)
        {
            error = r == 0 ? "tiempo agotado" : errorRed();
            return Enchufe();
        }
#endif
        // SO_ERROR holds the outcome of the asynchronous connect, 0 on success or e.g. a refusal,
        // and reading it clears it.
        int fallo = 0;
        socklen_t n = sizeof fallo;
        if (getsockopt(nativo(e), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&fallo), &n) != 0 || fallo != 0)
        {
#ifdef _WIN32
            error = textoCodigo(fallo);
#else
            error = std::generic_category().message(fallo);
#endif
            return Enchufe();
        }
    }
    // Restores blocking mode, since SO_RCVTIMEO and SO_SNDTIMEO only bound blocking calls. A
    // connect that succeeded at once, as on loopback, skips the wait and comes straight here.
    if (!ponerBloqueo(nativo(e), true))
    {
        error = errorRed();
        return Enchufe();
    }
    return e;
}

bool ponerSinDemora(const Enchufe& e)
{
    int si = 1;
    // Turns off Nagle's algorithm, so small messages go out at once instead of waiting to be
    // merged.
    return setsockopt(nativo(e), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&si), sizeof si) == 0;
}

bool ponerEsperaRecibir(const Enchufe& e, double segundos)
{
    return ponerEspera(e, SO_RCVTIMEO, segundos);
}

bool ponerEsperaEnviar(const Enchufe& e, double segundos)
{
    return ponerEspera(e, SO_SNDTIMEO, segundos);
}

Enchufe duplicar(const Enchufe& e)
{
#ifdef _WIN32
    WSAPROTOCOL_INFOW info;
    if (WSADuplicateSocketW(nativo(e), GetCurrentProcessId(), &info) != 0)
        return Enchufe();
    // Winsock duplicates through a protocol description filled in for a target process, here this
    // same one, and builds a new socket from it.
    return Enchufe(guardar(WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0)));
#else
    // F_DUPFD_CLOEXEC takes the lowest free descriptor and keeps it from leaking into child
    // processes.
    return Enchufe(guardar(fcntl(nativo(e), F_DUPFD_CLOEXEC, 0)));
#endif
}

void apagar(const Enchufe& e)
{
#ifdef _WIN32
    // shutdown does not release the handle; each Enchufe still closes its own.
    shutdown(nativo(e), SD_BOTH);
#else
    shutdown(nativo(e), SHUT_RDWR);
#endif
}

void apagarEnvio(const Enchufe& e)
{
#ifdef _WIN32
    shutdown(nativo(e), SD_SEND);
#else
    shutdown(nativo(e), SHUT_WR);
#endif
}

long recibirAlgo(const Enchufe& e, void* destino, size_t n)
{
    // Winsock's length is an int, so requests over 1 GiB are cut. Callers get a short count and
    // loop, as with any partial receive.
    int pedir = int(std::min<size_t>(n, 1 << 30));
    for (;;)
    {
        long r = recv(nativo(e), static_cast<char*>(destino), pedir, 0);
        if (r < 0 && fueInterrupcion())
            continue;
        // Any negative result, including a time-out from SO_RCVTIMEO, becomes -1; the cause stays
        // readable through errorRed.
        return r < 0 ? -1 : r;
    }
}

long enviarAlgo(const Enchufe& e, const void* origen, size_t n)
{
    int pedir = int(std::min<size_t>(n, 1 << 30));
#ifdef MSG_NOSIGNAL
    // Where MSG_NOSIGNAL exists, a write to a closed peer fails with an error instead of raising
    // SIGPIPE. Elsewhere, iniciarRed ignores the signal for the whole process.
    const int banderas = MSG_NOSIGNAL;
#else
    const int banderas = 0;
#endif
    for (;;)
    {
        long r = send(nativo(e), static_cast<const char*>(origen), pedir, banderas);
        if (r < 0 && fueInterrupcion())
            continue;
        return r < 0 ? -1 : r;
    }
}

std::string direccionDelOtro(const Enchufe& e)
{
    sockaddr_storage a = {};
    socklen_t n = sizeof a;
    // An unconnected socket fails here and gives the empty string, as does any family other than
    // IPv4 and IPv6.
    if (getpeername(nativo(e), reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return "";
    char texto[INET6_ADDRSTRLEN] = {};
    void* bytes = nullptr;
    if (a.ss_family == AF_INET)
        bytes = &reinterpret_cast<sockaddr_in*>(&a)->sin_addr;
    else if (a.ss_family == AF_INET6)
        bytes = &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr;
    if (!bytes || !inet_ntop(a.ss_family, bytes, texto, sizeof texto))
        return "";
    return texto;
}

} // namespace sistema
