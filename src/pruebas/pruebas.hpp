// The self-test and measurement modes: they drive a world without a window, with a fixed
// step of 1/60 s, and report on the standard output.
#pragma once

#include "interfaz/interfaz.hpp"

#include <cstdint>
#include <string>
#include <vector>

// "--prueba [segundos]": one offline match. 1 when the world recorded failures, else 0;
// a fatal start-up or step failure prints its label and ends with 1 as well.
int pruebaFueraDeLinea(double segundos);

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

// The pause menu's input in a picture: seated or not and the room, as the frame loop gives them.
EntradaInterfaz entradaDePausa(ScriptHost& mundo, const std::string* sala);

// The detail level of DETALLE: a decimal 0..255 with an optional "+", else 3.
uint8_t detalleDelEntorno();
