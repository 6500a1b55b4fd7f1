/*
 * Unit tests for the text helpers: UTF-8 validation, trimming of Unicode white space, and strict
 * parsing of doubles and bounded unsigned integers, each checked against a table of inputs and
 * expected results.
 */
#include "sistema/texto.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Texto, Utf8)
{
    // The embedded NUL case is built with an explicit length of 3 so the string keeps all its
    // bytes; a plain literal would end at the NUL.
    const std::pair<std::string, bool> casos[] = {
        {"", true},
        {"ñandú €𝄞", true},
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\x80", false},
        {std::string("a\0b", 3), true},
    };
    for (auto& [s, bien] : casos)
        EXPECT_EQ(texto::esUtf8(s), bien) << s;
}

TEST(Texto, RecortarBlancosUnicode)
{
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"  ", ""},
        {"\t a b \r\n", "a b"},
        {"\u3000\u00A0ñ\u2028", "ñ"},
        {"\u200Bx", "\u200Bx"}, // zero-width space is not white space
        {"é ", "é"},
    };
    for (auto [entrada, salida] : casos)
        EXPECT_EQ(texto::recortar(entrada), salida) << entrada;
}

TEST(Texto, Numeros)
{
    EXPECT_EQ(texto::leerDoble("1.5"), 1.5);
    EXPECT_EQ(texto::leerDoble(".5"), 0.5);
    EXPECT_EQ(texto::leerDoble("5."), 5.0);
    EXPECT_EQ(texto::leerDoble("-2e3"), -2000.0);
    // Both a spelled-out "inf" and an exponent too large for a double give infinity rather than
    // failing.
    EXPECT_EQ(texto::leerDoble("inf"), INFINITY);
    EXPECT_EQ(texto::leerDoble("1e400"), INFINITY);
    EXPECT_TRUE(std::isnan(*texto::leerDoble("NaN")));
    // Each of these must fail outright, so the parser has to consume the whole string: a stray
    // space, hex prefix, comma or bare sign is not partly read.
    for (const char* malo : {"", "+", "-", "+-1", "1 ", " 1", "0x10", "1,5", "e5", "uno"})
        EXPECT_FALSE(texto::leerDoble(malo).has_value()) << malo;
    // The second argument is an inclusive maximum: 255 is accepted and 256 is refused.
    EXPECT_EQ(texto::leerSinSigno("255", 255), 255u);
    EXPECT_FALSE(texto::leerSinSigno("256", 255).has_value());
    EXPECT_FALSE(texto::leerSinSigno("-0", 255).has_value());
}

} // namespace
