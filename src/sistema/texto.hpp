// Text helpers shared by the host: UTF-8 checks, Unicode trimming and strict number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace texto {

bool esUtf8(std::string_view s);

// Valid UTF-8: each maximal invalid sequence becomes one U+FFFD.
std::string reemplazarInvalidos(std::string_view s);

// Removes leading and trailing Unicode white space. The text must be valid UTF-8.
std::string_view recortar(std::string_view s);

// Decimal floating-point number: optional sign, digits with an optional point and exponent,
// or inf/infinity/nan. The whole text must be the number; no blanks around it.
std::optional<double> leerDoble(std::string_view s);
std::optional<float> leerFlotante(std::string_view s);

// Unsigned decimal integer up to `maximo`, with at most one leading "+".
std::optional<uint64_t> leerSinSigno(std::string_view s, uint64_t maximo);

// The shortest plain decimal (no exponent) that reads back as the same float.
std::string flotanteCorto(float v);

} // namespace texto
