/*
 * Keeps the archive as path/content views sorted by path and answers lookups with binary searches
 * over them. The span constructor copies the views and sorts them, while the map constructor
 * copies paths and contents into `propios_` and points the views there. `buscarGuion` turns a
 * script path into an archive path and checks that the text is UTF-8. `listar` walks the run of
 * paths that share a folder prefix.
 */
#include "guion/archivo.hpp"

#include "sistema/texto.hpp"

#include <algorithm>

Archivo::Archivo(std::span<const EntradaArchivo> entradas) : entradas_(entradas.begin(), entradas.end())
{
    std::sort(entradas_.begin(), entradas_.end(), [](auto& a, auto& b) { return a.ruta < b.ruta; });
}

Archivo::Archivo(const std::map<std::string, std::string>& archivos)
{
    for (auto& [ruta, contenido] : archivos)
    {
        // A deque does not move its earlier strings on push_back, so the views taken from them
        // stay valid. std::map iterates in key order, so `entradas_` comes out already sorted and
        // needs no sort.
        propios_.push_back(ruta);
        std::string_view r = propios_.back();
        propios_.push_back(contenido);
        entradas_.push_back({r, propios_.back()});
    }
}

const Archivo& Archivo::delJuego()
{
    // A function-local static: it is built on the first call, with its construction guarded
    // against concurrent first calls.
    static const Archivo juego(archivoJuego());
    return juego;
}

std::optional<std::string_view> Archivo::buscarGuion(std::string_view rutaGuion) const
{
    size_t barra = rutaGuion.find('/');
    if (barra == std::string_view::npos)
        return std::nullopt;
    // Any first segment other than "reglas" is mapped to "motor": "x/mundo" and "motor/mundo" both
    // become "motor/mundo.luau".
    std::string ruta = rutaGuion.substr(0, barra) == "reglas" ? "reglas/" : "motor/";
    ruta += rutaGuion.substr(barra + 1);
    ruta += ".luau";
    auto it = std::lower_bound(entradas_.begin(), entradas_.end(), ruta,
                               [](const EntradaArchivo& e, const std::string& r) { return e.ruta < r; });
    if (it == entradas_.end() || it->ruta != ruta || !texto::esUtf8(it->contenido))
        return std::nullopt;
    return it->contenido;
}

bool Archivo::listar(std::string_view carpeta, std::vector<std::string>& nombres) const
{
    std::string prefijo = "reglas/";
    prefijo += carpeta;
    prefijo += '/';
    nombres.clear();
    bool existe = false;
    auto it = std::lower_bound(entradas_.begin(), entradas_.end(), prefijo,
                               [](const EntradaArchivo& e, const std::string& p) { return e.ruta < p; });
    // `existe` becomes true for any path under the prefix, even when every one is skipped below,
    // such as a folder that holds only subfolders.
    for (; it != entradas_.end() && it->ruta.starts_with(prefijo); ++it)
    {
        existe = true;
        std::string_view nombre = it->ruta.substr(prefijo.size());
        if (nombre.find('/') != std::string_view::npos || !nombre.ends_with(".luau"))
            continue;
        nombre.remove_suffix(5);
        if (nombre.empty() || nombre.find('.') != std::string_view::npos)
            continue;
        nombres.emplace_back(nombre);
    }
    // The full paths' order is not the names' ("A-b.luau" sorts before "A.luau").
    std::sort(nombres.begin(), nombres.end());
    return existe;
}
