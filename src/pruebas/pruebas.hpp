// The self-test and measurement modes: they drive a world without a window, with a fixed
// step of 1/60 s, and report on the standard output.
#pragma once

#include "guion/archivo.hpp"
#include "interfaz/interfaz.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "--prueba [segundos]": one offline match. 1 when the world recorded failures, else 0;
// a fatal start-up or step failure prints its label and ends with 1 as well.
int pruebaFueraDeLinea(double segundos);
// The same on the scripts of `archivo`, each host call cut after `plazo` seconds of processor time.
int pruebaFueraDeLinea(double segundos, const Archivo& archivo, double plazo);

// "--prueba-red [segundos]": a room server on loopback and two clients in one room. 1 when a
// check failed or on a fatal failure, else 0.
int pruebaEnLinea(double segundos);

// Frames for a number of seconds at 60 per second: negative and NaN give 0, too many the
// largest count.
uint32_t cuadrosDe(double segundos);

// A duration in the largest of s, ms, µs, ns that leaves at least 1 before the point,
// with the fraction's trailing zeros dropped ("1.5ms", "12s", "0ns").
std::string textoDuracion(uint64_t nanosegundos);

// "--foto carpeta inicio momento[:código]...": pictures of the game as PNG files. 1 when the
// world recorded failures or a fatal condition stopped the run, else 0.
int modoFoto(const std::vector<std::string>& args);

// "--medir [rol]": the match drawn offscreen at 1920 x 1080 through its stages, with a table of
// per-stage times. 0 once the table is printed; a fatal failure prints its label and gives 1.
int modoMedir(const std::string& rol);

// Warm-up frames of a stage: 240, or for a label with "+" the seconds after it times 60;
// nothing when they are not a number.
std::optional<uint32_t> cuadrosDeCalentamiento(std::string_view etiqueta);

// Average milliseconds per measured frame of one stage.
struct TiemposMedidos {
    float reglas = 0, letre = 0, aplica = 0, partic = 0, gui = 0, pinta = 0;
    float procesador = 0; // the draw call alone, without waiting for the device
};
// The table's header line and one stage's row, each with its line break.
std::string cabeceraMedida();
std::string filaMedida(std::string_view etiqueta, const TiemposMedidos& t, uint32_t piezas, uint64_t cambia,
                       std::string_view fase);

// Nanoseconds from one monotonic reading to a later one (0 when it is not later).
uint64_t nanosEntre(double desde, double hasta);
// Milliseconds as float32: whole seconds plus nanoseconds / 1e9, times 1000.
float milisegundos(uint64_t nanosegundos);

// The pause menu's input in a picture: seated or not and the room, as the frame loop gives them.
EntradaInterfaz entradaDePausa(ScriptHost& mundo, const std::string* sala);

// The detail level of DETALLE: a decimal 0..255 with an optional "+", else 3.
uint8_t detalleDelEntorno();
