// The read-only script archive: files under the roots "motor" and "reglas", each named by
// its path inside the archive ("motor/geo.luau", "reglas/shared/Config.luau").
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct EntradaArchivo {
    std::string_view ruta;
    std::string_view contenido;
};

// The game's own archive, embedded at build time (generated).
std::span<const EntradaArchivo> archivoJuego();

class Archivo {
public:
    // Views into storage that outlives the archive (the embedded table).
    explicit Archivo(std::span<const EntradaArchivo> entradas);
    // Owns copies: for archives built at run time, such as test fixtures.
    explicit Archivo(const std::map<std::string, std::string>& archivos);

    static const Archivo& delJuego();

    // Resolves a script path ("motor/mundo", "reglas/server/main.server") to its source.
    // Nothing when the path names no script: no "/", no such ".luau" file, or not UTF-8.
    std::optional<std::string_view> buscarGuion(std::string_view rutaGuion) const;

    // Module names directly in reglas/<carpeta>, without ".luau", in byte order; files whose
    // bare name holds a "." (main.server, main.client) and non-scripts are left out.
    // False when the folder does not exist.
    bool listar(std::string_view carpeta, std::vector<std::string>& nombres) const;

    std::span<const EntradaArchivo> entradas() const { return entradas_; }

private:
    std::deque<std::string> propios_;
    std::vector<EntradaArchivo> entradas_; // sorted by path
};
