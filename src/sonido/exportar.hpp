// "--sonidos": every synthesised sound written as a canonical 16-bit mono WAV file.
#pragma once

#include "sonido/sintesis.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Clamped to [-1, 1], times 32767, truncated; NaN gives 0.
int16_t muestraPcm(float v);

// The 44-byte header and the samples, little-endian, 32000 Hz mono 16 bits.
std::string wavCanonico(const std::vector<float>& muestras);

// Creates `carpeta`, synthesises the bank and writes "<asset>.wav" for each sound in table
// order, printing a line per file to `salida`. Empty on success; otherwise the message,
// which begins with "carpeta" or "escribir".
std::string exportarSonidos(const std::filesystem::path& carpeta, std::FILE* salida);

// Writes each sound as "<asset>.wav" into an existing `carpeta`, one line per file to
// `salida`: the asset number, the length in seconds with one decimal, and "s" (our choice of
// layout, e.g. "9113811160 0.5 s"). Empty on success, else the message beginning with "escribir".
std::string escribirSonidos(const std::filesystem::path& carpeta, const std::vector<SonidoSintetizado>& sonidos,
                            std::FILE* salida);

// The role: exports, prints a failure on stderr, and gives the exit status.
int rolSonidos(const std::string& carpeta);
