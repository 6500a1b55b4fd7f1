// The five values the player keeps between runs, and their file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Settings {
    float volumen = 0.8f;  // 0..1
    uint8_t detalle = 3;   // 1 "bajo", 2 "medio", 3 "alto"
    bool completa = false; // borderless fullscreen
    std::string nombre = "Jugador";
    std::string servidor = "127.0.0.1";
};

// Defaults, with `servidorEntorno` (ZEVOZUV_SERVIDOR when set) as the server.
Settings ajustesPorDefecto(const std::optional<std::string>& servidorEntorno);

// Applies the lines of a settings file over `a`. A server line is ignored when the
// environment names the server. Text that is not UTF-8 changes nothing.
void leerAjustes(Settings& a, std::string_view archivo, bool servidorDelEntorno);

// The file's text: five lines, no value able to break the line structure.
std::string escribirAjustes(const Settings& a);

// <application data>/Zevozuv/ajustes.txt, or nothing when there is no such folder.
std::optional<std::filesystem::path> rutaAjustes();

// Defaults, ZEVOZUV_SERVIDOR, then the settings file.
Settings cargarAjustes();

// Writes the file atomically; failures are silent.
void guardarAjustes(const Settings& a);
