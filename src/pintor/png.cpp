#include "pintor/png.hpp"

#include <spng.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

FalloPng escribirPng(const std::filesystem::path& ruta, int ancho, int alto, std::span<const uint8_t> rgba,
                     std::string& error)
{
    if (ancho <= 0 || alto <= 0 || rgba.size() != size_t(ancho) * size_t(alto) * 4)
    {
        error = "la imagen no tiene el tamaño que dice";
        return FalloPng::Codificar;
    }
    // Encode to memory first, so an encoding failure leaves no half-written file behind.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx)
    {
        error = "no hay memoria para el codificador";
        return FalloPng::Codificar;
    }
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr = {};
    ihdr.width = uint32_t(ancho);
    ihdr.height = uint32_t(alto);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int r = spng_set_ihdr(ctx, &ihdr);
    if (r == 0)
        r = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t largo = 0;
    void* datos = r == 0 ? spng_get_png_buffer(ctx, &largo, &r) : nullptr;
    spng_ctx_free(ctx);
    if (r != 0 || !datos)
    {
        error = spng_strerror(r);
        free(datos);
        return FalloPng::Codificar;
    }

    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f)
    {
        error = std::strerror(errno);
        free(datos);
        return FalloPng::Archivo;
    }
    bool bien = std::fwrite(datos, 1, largo, f) == largo;
    bien = std::fclose(f) == 0 && bien;
    free(datos);
    if (!bien)
    {
        error = "no se pudo escribir el archivo";
        return FalloPng::Archivo;
    }
    return FalloPng::Ninguno;
}

bool leerPng(const std::filesystem::path& ruta, int& ancho, int& alto, std::vector<uint8_t>& rgba, std::string& error)
{
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f)
    {
        error = std::strerror(errno);
        return false;
    }
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx)
    {
        std::fclose(f);
        error = "no hay memoria para el decodificador";
        return false;
    }
    spng_set_png_file(ctx, f);
    spng_ihdr ihdr = {};
    size_t largo = 0;
    int r = spng_get_ihdr(ctx, &ihdr);
    if (r == 0)
        r = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &largo);
    if (r == 0)
    {
        rgba.resize(largo);
        r = spng_decode_image(ctx, rgba.data(), largo, SPNG_FMT_RGBA8, 0);
    }
    spng_ctx_free(ctx);
    std::fclose(f);
    if (r != 0)
    {
        error = spng_strerror(r);
        return false;
    }
    ancho = int(ihdr.width);
    alto = int(ihdr.height);
    return true;
}
