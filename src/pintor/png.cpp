/*
 * Writes and reads 8-bit RGBA PNG pictures, with libspng on Linux and stb's coders on Windows.
 * escribirPng checks the size, has codificar encode the whole picture into a Codificado buffer in
 * memory, and only then opens and writes the file. leerPng decodes a PNG already held in memory.
 * Failures come back as text in `error`, and escribirPng also tells encoding failures from file
 * failures.
 */
#include "pintor/png.hpp"

#include "sistema/sistema.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Linux uses libspng; the Windows build has no libspng and uses stb's single-file coders.
#ifdef _WIN32
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#else
#include <spng.h>
#endif

namespace {

// The encoded picture in memory, released with free().
struct Codificado {
    // Set by malloc on Windows and by spng_get_png_buffer elsewhere; the destructor frees it on
    // every return path of the caller, including failures after it was set.
    void* datos = nullptr;
    size_t largo = 0;
    ~Codificado() { free(datos); }
};

#ifdef _WIN32
// stb calls this once per chunk of encoded output; each chunk is appended to the std::string
// passed as contexto.
void juntar(void* contexto, void* datos, int n)
{
    auto* c = static_cast<std::string*>(contexto);
    c->append(static_cast<const char*>(datos), size_t(n));
}
#endif

bool codificar(int ancho, int alto, std::span<const uint8_t> rgba, Codificado& png, std::string& error)
{
#ifdef _WIN32
    std::string salida;
    // Four channels, each row ancho * 4 bytes apart.
    if (!stbi_write_png_to_func(juntar, &salida, ancho, alto, 4, rgba.data(), ancho * 4))
    {
        error = "el codificador falló";
        return false;
    }
    // Copied into malloc'd memory so that Codificado's free() releases it the same way on both
    // platforms.
    png.datos = malloc(salida.size());
    if (!png.datos)
    {
        error = "no hay memoria para el codificador";
        return false;
    }
    std::memcpy(png.datos, salida.data(), salida.size());
    png.largo = salida.size();
    return true;
#else
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx)
    {
        error = "no hay memoria para el codificador";
        return false;
    }
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // The fastest deflate level with one filter for every row: the default settings took
    // several times as long as drawing a picture, for files about a tenth smaller.
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    // An opaque picture (every one the game draws) goes without its alpha channel.
    bool opaca = true;
    // Checks only the alpha bytes (offsets 3, 7, 11, …) and stops at the first one below 255.
    for (size_t i = 3; i < rgba.size() && opaca; i += 4)
        opaca = rgba[i] == 255;
    std::vector<uint8_t> rgb;
    if (opaca)
    {
        // A 2x1 picture, for example, goes from 8 RGBA bytes to 6 RGB bytes, dropping bytes 3 and
        // 7.
        rgb.resize(rgba.size() / 4 * 3);
        for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3)
        {
            rgb[j] = rgba[i];
            rgb[j + 1] = rgba[i + 1];
            rgb[j + 2] = rgba[i + 2];
        }
    }
    spng_ihdr ihdr = {};
    ihdr.width = uint32_t(ancho);
    ihdr.height = uint32_t(alto);
    ihdr.bit_depth = 8;
    ihdr.color_type = opaca ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int r = spng_set_ihdr(ctx, &ihdr);
    if (r == 0 && opaca)
        r = spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    else if (r == 0)
        r = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    // On an earlier failure datos stays null and r keeps that step's error code for spng_strerror.
    png.datos = r == 0 ? spng_get_png_buffer(ctx, &png.largo, &r) : nullptr;
    spng_ctx_free(ctx);
    if (r != 0 || !png.datos)
    {
        error = spng_strerror(r);
        return false;
    }
    return true;
#endif
}

} // namespace

FalloPng escribirPng(const std::filesystem::path& ruta, int ancho, int alto, std::span<const uint8_t> rgba,
                     std::string& error)
{
    // A 3x2 picture must come with exactly 24 bytes; a longer or shorter span is refused before
    // any encoding.
    if (ancho <= 0 || alto <= 0 || rgba.size() != size_t(ancho) * size_t(alto) * 4)
    {
        error = "la imagen no tiene el tamaño que dice";
        return FalloPng::Codificar;
    }
    // Encode to memory first, so an encoding failure leaves no half-written file behind.
    Codificado png;
    if (!codificar(ancho, alto, rgba, png, error))
        return FalloPng::Codificar;

    FILE* f = sistema::abrirArchivo(ruta, "wb");
    if (!f)
    {
        error = std::strerror(errno);
        return FalloPng::Archivo;
    }
    bool bien = std::fwrite(png.datos, 1, png.largo, f) == png.largo;
    // fclose runs even when fwrite fell short, so the file is closed on both paths, and a failing
    // close also counts as a write failure.
    bien = std::fclose(f) == 0 && bien;
    if (!bien)
    {
        error = "no se pudo escribir el archivo";
        return FalloPng::Archivo;
    }
    return FalloPng::Ninguno;
}

bool leerPng(std::string_view png, int& ancho, int& alto, std::vector<uint8_t>& rgba, std::string& error)
{
#ifdef _WIN32
    int x = 0, y = 0, canales = 0;
    // The final 4 asks stb for four channels whatever the file holds, so x * y * 4 bytes are
    // always available to copy.
    stbi_uc* pixeles = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &x, &y,
                                             &canales, 4);
    if (!pixeles)
    {
        error = stbi_failure_reason();
        return false;
    }
    ancho = x;
    alto = y;
    rgba.assign(pixeles, pixeles + size_t(x) * size_t(y) * 4);
    stbi_image_free(pixeles);
    return true;
#else
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx)
    {
        error = "sin memoria para leer la imagen";
        return false;
    }
    spng_ihdr ihdr = {};
    size_t tamano = 0;
    int r = spng_set_png_buffer(ctx, png.data(), png.size());
    if (r == 0)
        r = spng_get_ihdr(ctx, &ihdr);
    if (r == 0)
        r = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &tamano);
    if (r == 0)
    {
        rgba.resize(tamano);
        r = spng_decode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0);
    }
    spng_ctx_free(ctx);
    if (r != 0)
    {
        error = spng_strerror(r);
        return false;
    }
    // ancho and alto are only written once decoding has succeeded.
    ancho = int(ihdr.width);
    alto = int(ihdr.height);
    return true;
#endif
}
