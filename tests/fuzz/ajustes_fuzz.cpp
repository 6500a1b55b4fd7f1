// The settings file as the game reads it: whatever the text, every value stays in its range,
// and what the game writes reads back as the same settings.
#include "ventana/ajustes.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    Settings a = ajustesPorDefecto(std::nullopt);
    leerAjustes(a, texto, false);
    if (!(a.volumen >= 0 && a.volumen <= 1) || a.detalle < 1 || a.detalle > 3 || a.nombre.empty())
        std::abort();
    // What the game writes is a fixed point: read back and written again, it is the same text.
    const std::string escrito = escribirAjustes(a);
    Settings b = ajustesPorDefecto(std::nullopt);
    leerAjustes(b, escrito, false);
    if (escribirAjustes(b) != escrito || b.volumen != a.volumen || b.detalle != a.detalle || b.completa != a.completa)
        std::abort();
    return 0;
}
