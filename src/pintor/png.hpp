// 8-bit RGBA pictures to and from PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class FalloPng {
    Ninguno,
    Archivo,   // the file could not be created or written
    Codificar, // the encoder failed
};

// rgba: ancho * alto * 4 bytes, top row first. On failure `error` says why.
FalloPng escribirPng(const std::filesystem::path& ruta, int ancho, int alto, std::span<const uint8_t> rgba,
                     std::string& error);

// Decodes a whole PNG held in memory to 8-bit RGBA, top row first. On failure `error` says why.
bool leerPng(std::string_view png, int& ancho, int& alto, std::vector<uint8_t>& rgba, std::string& error);
