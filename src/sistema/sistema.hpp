// The one layer between the host and the operating system: environment, folders,
// files, the monotonic clock and sleeping. Everything platform-specific lives here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sistema {

// First call of main: the arguments after the program name as UTF-8 (on Windows from the wide
// command line, whatever the code page), and on Windows a console that shows UTF-8, standard
// streams that write "\n" as it is, and a 1 ms timer for sleeps.
std::vector<std::string> iniciarProceso(int argc, char** argv);

// The game's window needs no console: on Windows, when the console was opened for this process
// alone (started from the desktop, not from a command prompt), it goes away.
void soltarConsolaPropia();

// A path from UTF-8 text and back; on Windows a plain std::string would mean the ANSI code page.
std::filesystem::path ruta(std::string_view utf8);
std::string textoRuta(const std::filesystem::path& ruta);

// fopen for a path with any characters in it.
std::FILE* abrirArchivo(const std::filesystem::path& ruta, const char* modo);

// The variable's value when it is set and valid UTF-8.
std::optional<std::string> variable(const char* nombre);

// True when the variable is present, whatever its value, even empty or not UTF-8.
bool variablePresente(const char* nombre);

// Per-user application-data folder: APPDATA, else (not on Windows) XDG_CONFIG_HOME, else
// $HOME/.config. An empty or relative value counts as unset, so settings never land in the
// working folder.
std::optional<std::filesystem::path> carpetaDatos();

// Reads a whole file; false when it cannot be opened or read.
bool leerArchivo(const std::filesystem::path& ruta, std::string& contenido);

// Writes a whole file so that readers see either the old or the new content, never a
// torn one: a temporary file beside it, flushed to disk, then renamed over it.
bool escribirAtomico(const std::filesystem::path& ruta, std::string_view contenido);

// Seconds of a monotonic clock, from an arbitrary origin.
double segundosMonotonos();

void dormir(double segundos);

uint32_t idProceso();

// Fills `n` bytes from the operating system's random source, fit for secrets. False when it
// cannot.
bool azarDelSistema(void* destino, size_t n);

} // namespace sistema
