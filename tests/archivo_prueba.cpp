/*
 * Builds the script archives and hosts that tests run on. archivosDePrueba merges the embedded
 * engine scripts with either the embedded rules or a fixture world's files into one map from path
 * to text. archivoBasico keeps one archive over the basic fixture. hostDePrueba puts a map into a
 * heap archive and a game-form host.
 */
#include "archivo_prueba.hpp"

#include "sistema/sistema.hpp"

#include <fmt/core.h>

namespace fs = std::filesystem;

std::map<std::string, std::string> archivosDePrueba(const fs::path& mundo, bool reglasDelJuego)
{
    std::map<std::string, std::string> archivos;
    // Only motor/ entries, plus reglas/ entries when reglasDelJuego, are taken from the embedded
    // archive; any other entry is skipped.
    for (const EntradaArchivo& e : Archivo::delJuego().entradas())
        if (e.ruta.starts_with("motor/") || (reglasDelJuego && e.ruta.starts_with("reglas/")))
            archivos[std::string(e.ruta)] = std::string(e.contenido);
    // Disk files are added after the embedded ones, so a disk file with the same relative path
    // replaces the embedded text.
    if (!reglasDelJuego && fs::is_directory(mundo))
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(mundo))
            if (f.is_regular_file())
            {
                std::string contenido;
                sistema::leerArchivo(f.path(), contenido);
                // generic_string writes '/' on every platform, so keys match the embedded paths.
                archivos[fs::relative(f.path(), mundo).generic_string()] = contenido;
            }
    return archivos;
}

const Archivo& archivoBasico()
{
    // Built on the first call as a function-local static; later calls return the same object.
    static const Archivo a(archivosDePrueba(fs::path(ZEVOZUV_FUENTES) / "tests/mundos/basico"));
    return a;
}

HostDePrueba hostDePrueba(const std::map<std::string, std::string>& archivos, bool interpretado)
{
    HostDePrueba r;
    // The archive lives on the heap and is owned by the result, so its address stays fixed when
    // HostDePrueba is moved.
    r.archivo = std::make_unique<Archivo>(archivos);
    std::string error;
    r.h = ScriptHost::crear(*r.archivo, ScriptHost::Forma::Juego, error, ScriptHost::kMemoriaPorDefecto,
                            interpretado ? ScriptHost::Codigo::Interpretado : ScriptHost::Codigo::Nativo);
    if (r.h)
        r.h->limitarLlamadas(0);
    else
        fmt::print(stderr, "{}\n", error);
    return r;
}
