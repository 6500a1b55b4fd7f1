// Writing 8-bit RGBA pictures as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

enum class FalloPng {
    Ninguno,
    Archivo,   // the file could not be created or written
    Codificar, // the encoder failed
};

// rgba: ancho * alto * 4 bytes, top row first. On failure `error` says why.
FalloPng escribirPng(const std::filesystem::path& ruta, int ancho, int alto, std::span<const uint8_t> rgba,
                     std::string& error);
