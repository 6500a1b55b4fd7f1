/*
 * Encodes synthesised float samples as 16-bit mono PCM WAV bytes and writes one file per sound.
 * exportarSonidos creates the folder and synthesises the whole bank. escribirSonidos then writes
 * each sound through the atomic file writer and prints its length. The first sound that cannot be
 * written ends the run with a message, and rolSonidos turns the outcome into an exit status.
 */
#include "sonido/exportar.hpp"

#include "sistema/sistema.hpp"

#include <cmath>
#include <fmt/core.h>

int16_t muestraPcm(float v)
{
    // NaN is the only value that compares unequal to itself.
    if (!(v == v))
        return 0;
    v = std::fmin(1.0f, std::fmax(-1.0f, v));
    // Example: 0.5 gives 16383.5, truncated to 16383. -1 gives -32767, so -32768 never appears.
    return int16_t(v * 32767.0f); // truncates toward zero
}

static void ponerU32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s.push_back(char(v >> (8 * i) & 0xFF));
}

static void ponerU16(std::string& s, uint16_t v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

std::string wavCanonico(const std::vector<float>& muestras)
{
    // Two bytes per mono sample.
    uint32_t datos = uint32_t(muestras.size() * 2);
    std::string s;
    s.reserve(44 + size_t(datos));
    s += "RIFF";
    // The RIFF size leaves out the 8 bytes of "RIFF" and this field itself, which leaves the 36
    // header bytes that follow plus the data.
    ponerU32(s, datos + 36);
    s += "WAVEfmt ";
    ponerU32(s, 16);
    ponerU16(s, 1); // PCM
    ponerU16(s, 1); // mono
    ponerU32(s, uint32_t(kMuestrasPorSegundo));
    // Byte rate is the sample rate times the 2-byte block align written next.
    ponerU32(s, uint32_t(kMuestrasPorSegundo) * 2);
    ponerU16(s, 2);
    ponerU16(s, 16);
    s += "data";
    ponerU32(s, datos);
    for (float v : muestras)
        ponerU16(s, uint16_t(muestraPcm(v)));
    return s;
}

std::string exportarSonidos(const std::filesystem::path& carpeta, std::FILE* salida)
{
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    if (ec || !std::filesystem::is_directory(carpeta))
        return fmt::format("carpeta {}: no se pudo crear ({})", sistema::textoRuta(carpeta),
                           ec ? ec.message() : std::string("no es una carpeta"));
    return escribirSonidos(carpeta, sintetizarTodo(), salida);
}

std::string escribirSonidos(const std::filesystem::path& carpeta, const std::vector<SonidoSintetizado>& sonidos,
                            std::FILE* salida)
{
    for (const SonidoSintetizado& s : sonidos)
    {
        std::filesystem::path ruta = carpeta / fmt::format("{}.wav", s.recurso);
        if (!sistema::escribirAtomico(ruta, wavCanonico(s.muestras)))
            return fmt::format("escribir {}: no se pudo escribir el archivo", sistema::textoRuta(ruta));
        // Tenths of a second rounded half up from the exact sample count.
        uint64_t decimas = (uint64_t(s.muestras.size()) * 10 + kMuestrasPorSegundo / 2) / kMuestrasPorSegundo;
        fmt::print(salida, "{} {}.{} s\n", s.recurso, decimas / 10, decimas % 10);
        std::fflush(salida);
    }
    return {};
}

int rolSonidos(const std::string& carpeta)
{
    std::string error = exportarSonidos(sistema::ruta(carpeta), stdout);
    if (error.empty())
        return 0;
    fmt::print(stderr, "{}\n", error);
    return 1;
}
