/*
 * Looks up an embedded resource by scanning the generated table for a path that is exactly
 * "assets/" followed by the name.
 */
#include "interfaz/recursos.hpp"

std::optional<std::string_view> buscarRecurso(std::string_view nombre)
{
    constexpr std::string_view kCarpeta = "assets/";
    for (const EntradaArchivo& e : recursosJuego())
        if (e.ruta.size() == kCarpeta.size() + nombre.size() && e.ruta.starts_with(kCarpeta) && e.ruta.ends_with(nombre))
            return e.contenido;
    return std::nullopt;
}
