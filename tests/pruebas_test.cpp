#include "pruebas/pruebas.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Pruebas, Duracion)
{
    const std::pair<uint64_t, const char*> casos[] = {
        {0, "0ns"},
        {999, "999ns"},
        {1000, "1µs"},
        {1500, "1.5µs"},
        {12345678, "12.345678ms"},
        {1000000000, "1s"},
        {1020000000, "1.02s"},
        {61000000001, "61.000000001s"},
    };
    for (auto& [ns, texto] : casos)
        EXPECT_EQ(textoDuracion(ns), texto) << ns;
}

TEST(Pruebas, Cuadros)
{
    const std::pair<double, uint32_t> casos[] = {
        {0, 0},
        {24, 1440},
        {-3, 0},
        {std::nan(""), 0},
        {1.0 / 120, 0},
        {1e12, UINT32_MAX},
        {std::numeric_limits<double>::infinity(), UINT32_MAX},
    };
    for (auto& [s, n] : casos)
        EXPECT_EQ(cuadrosDe(s), n) << s;
}

} // namespace
