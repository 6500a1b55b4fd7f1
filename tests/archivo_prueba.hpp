// The script archives tests and benchmarks run on: the embedded engine scripts with the rules
// of a fixture world read from disk, or with the game's own embedded rules.
#pragma once

#include "guion/anfitrion.hpp"
#include "guion/archivo.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The embedded motor/ scripts, and the embedded reglas/ too when `reglasDelJuego`; otherwise
// every file below the folder `mundo` under its path relative to it (none when it is no folder).
std::map<std::string, std::string> archivosDePrueba(const std::filesystem::path& mundo, bool reglasDelJuego = false);

// The engine scripts on the fixture world tests/mundos/basico, made once.
const Archivo& archivoBasico();

// A game-form script host on its own archive, natively or in the interpreter, with no budget
// per call: a test file or a timed series runs as one long call. `h` is null, with the reason on
// the error stream, when the host cannot be made.
struct HostDePrueba {
    std::unique_ptr<Archivo> archivo; // outlives the host, which reads its scripts
    std::unique_ptr<ScriptHost> h;
};
HostDePrueba hostDePrueba(const std::map<std::string, std::string>& archivos, bool interpretado);
