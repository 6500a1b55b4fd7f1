// The server's reading of a greeting: whatever the bytes, a known greeting gives an upper-case
// key and a clean name, and cleaning a clean name changes nothing.
#include "red/mensajes.hpp"
#include "sistema/texto.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    Saludo s = leerSaludo(bytes);
    if (s.tipo == Saludo::Tipo::Desconocido)
    {
        if (!s.nombre.empty() || !s.clave.empty())
            std::abort();
        return 0;
    }
    if (s.nombre.empty() || !texto::esUtf8(s.nombre) || s.nombre.find('|') != std::string::npos ||
        limpiarNombre(s.nombre) != s.nombre)
        std::abort();
    size_t letras = 0;
    for (unsigned char c : s.nombre)
    {
        if (c < 32 || c == 127)
            std::abort();
        letras += (c & 0xC0) != 0x80;
    }
    if (letras > 20)
        std::abort();
    for (char c : s.clave)
        if (c >= 'a' && c <= 'z')
            std::abort();
    if (s.tipo == Saludo::Tipo::Crear && !s.clave.empty())
        std::abort();
    return 0;
}
