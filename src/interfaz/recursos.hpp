// The interface's fonts and pictures, embedded at build time from assets/ (generated table).
#pragma once

#include "guion/archivo.hpp"

#include <optional>
#include <span>
#include <string_view>

std::span<const EntradaArchivo> recursosJuego();

// The bytes of "assets/<nombre>", or nothing when the build did not embed it.
std::optional<std::string_view> buscarRecurso(std::string_view nombre);
