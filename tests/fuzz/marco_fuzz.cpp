// Message framing as a peer's bytes reach it: the input is the whole stream. Every message read
// must be exactly what the stream framed, within the limit, and reading must stop cleanly at a
// too long length or a cut stream.
#include "red/mensajes.hpp"
#include "sistema/sistema.hpp"

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

uint32_t largoEn(const uint8_t* c)
{
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    constexpr uint32_t kMaximo = 4096;
    if (n > 100000)
        return 0; // more than the socket holds without a reader
    int par[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, par) != 0)
        std::abort();
    sistema::Enchufe lee(par[0]), escribe(par[1]);
    const std::string_view flujo(reinterpret_cast<const char*>(datos), n);
    for (std::string_view resto = flujo; !resto.empty();)
    {
        ssize_t r = write(par[1], resto.data(), resto.size());
        if (r <= 0)
            std::abort();
        resto.remove_prefix(size_t(r));
    }
    escribe.cerrar();

    size_t leidos = 0;
    std::string mensaje, error;
    while (leerMensaje(lee, mensaje, error, kMaximo, sistema::segundosMonotonos() + 5, 5))
    {
        if (mensaje.size() > kMaximo || leidos + 4 + mensaje.size() > n)
            std::abort();
        uint32_t largo = largoEn(datos + leidos);
        if (largo != mensaje.size() || flujo.substr(leidos + 4, largo) != mensaje)
            std::abort();
        leidos += 4 + largo;
    }
    // It stopped for the reason the rest of the stream gives, never for lack of time.
    const char* esperado = "la conexión se cerró";
    if (n - leidos >= 4 && largoEn(datos + leidos) > kMaximo)
        esperado = "mensaje demasiado grande";
    if (error != esperado || !mensaje.empty())
        std::abort();
    return 0;
}
