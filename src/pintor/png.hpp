// Writing 8-bit RGBA pictures as PNG files, and reading them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

enum class FalloPng {
    Ninguno,
    Archivo,   // the file could not be created or written
    Codificar, // the encoder failed
};

// rgba: ancho * alto * 4 bytes, top row first. On failure `error` says why.
FalloPng escribirPng(const std::filesystem::path& ruta, int ancho, int alto, std::span<const uint8_t> rgba,
                     std::string& error);

// Any PNG, decoded to 8-bit RGBA, top row first. False with `error` when the file is missing or
// is not a PNG.
bool leerPng(const std::filesystem::path& ruta, int& ancho, int& alto, std::vector<uint8_t>& rgba, std::string& error);
