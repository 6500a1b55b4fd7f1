/*
 * Builds the player's settings from defaults, an environment variable and a key=value text file,
 * and writes them back in the same form. cargarAjustes starts from ajustesPorDefecto, which takes
 * ZEVOZUV_SERVIDOR when it is set, then lets leerAjustes apply the file's lines. A server line in
 * the file is skipped when the environment supplied one, so the variable wins. guardarAjustes
 * serialises through escribirAjustes and writes under the data folder, creating its parent folders
 * first.
 */
#include "ventana/ajustes.hpp"

#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <algorithm>
#include <cmath>

Settings ajustesPorDefecto(const std::optional<std::string>& servidorEntorno)
{
    Settings a;
    if (servidorEntorno)
        a.servidor = *servidorEntorno;
    return a;
}

// Lines without '=' and unknown keys are skipped, and a key seen twice keeps its last accepted
// value. Keys are compared exactly, so "volumen " with a trailing space does not match.
void leerAjustes(Settings& a, std::string_view archivo, bool servidorDelEntorno)
{
    if (!texto::esUtf8(archivo))
        return;
    while (!archivo.empty())
    {
        size_t fin = archivo.find('\n');
        std::string_view linea = archivo.substr(0, fin);
        // A last line without a newline gives npos, which leaves nothing more to read and ends the
        // loop.
        archivo = fin == std::string_view::npos ? std::string_view() : archivo.substr(fin + 1);
        if (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);

        size_t igual = linea.find('=');
        if (igual == std::string_view::npos)
            continue;
        std::string_view clave = linea.substr(0, igual), valor = linea.substr(igual + 1);

        if (clave == "nombre")
        {
            std::string_view v = texto::recortar(valor);
            if (!v.empty())
                a.nombre = v;
        }
        else if (clave == "volumen")
        {
            // NaN would silence the mixer for good; it counts as a failed parse.
            std::optional<float> v = texto::leerFlotante(valor);
            if (v && !std::isnan(*v))
                a.volumen = std::clamp(*v, 0.0f, 1.0f);
        }
        else if (clave == "detalle")
        {
            if (std::optional<uint64_t> v = texto::leerSinSigno(valor, 255))
                a.detalle = uint8_t(std::clamp<uint64_t>(*v, 1, 3));
        }
        else if (clave == "servidor")
        {
            std::string_view v = texto::recortar(valor);
            if (!v.empty() && !servidorDelEntorno)
                a.servidor = v;
        }
        else if (clave == "completa")
        {
            // Any value other than exactly "true", such as "True" or " true", turns fullscreen
            // off.
            a.completa = valor == "true";
        }
    }
}

// Removing line breaks keeps a name like "a\nservidor=x" from adding a line that leerAjustes would
// later read as another key.
static std::string sinSaltos(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (c != '\r' && c != '\n')
            r += c;
    return r;
}

std::string escribirAjustes(const Settings& a)
{
    std::string t;
    t += "volumen=" + texto::flotanteCorto(a.volumen) + "\n";
    t += "detalle=" + std::to_string(a.detalle) + "\n";
    t += std::string("completa=") + (a.completa ? "true" : "false") + "\n";
    t += "nombre=" + sinSaltos(a.nombre) + "\n";
    t += "servidor=" + sinSaltos(a.servidor) + "\n";
    return t;
}

std::optional<std::filesystem::path> rutaAjustes()
{
    std::optional<std::filesystem::path> datos = sistema::carpetaDatos();
    if (!datos)
        return std::nullopt;
    return *datos / "Zevozuv" / "ajustes.txt";
}

Settings cargarAjustes()
{
    std::optional<std::string> servidor = sistema::variable("ZEVOZUV_SERVIDOR");
    Settings a = ajustesPorDefecto(servidor);
    std::string contenido;
    if (std::optional<std::filesystem::path> ruta = rutaAjustes(); ruta && sistema::leerArchivo(*ruta, contenido))
        leerAjustes(a, contenido, servidor.has_value());
    return a;
}

void guardarAjustes(const Settings& a)
{
    std::optional<std::filesystem::path> ruta = rutaAjustes();
    if (!ruta)
        return;
    std::error_code ec;
    // The error is discarded and the write is attempted anyway.
    std::filesystem::create_directories(ruta->parent_path(), ec);
    sistema::escribirAtomico(*ruta, escribirAjustes(a));
}
