/*
 * Checks the self-test helpers in `pruebas`: duration text, seconds-to-frames conversion, warm-up
 * frames read from a stage label, and the measurement table's header and row. The last test runs a
 * whole offline self-test on the basic fixture world with an endless loop added to its server
 * script. It captures stdout and stderr to check that the run stops, says where, and returns
 * status 1.
 */
#include "archivo_prueba.hpp"
#include "pruebas/pruebas.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

TEST(Pruebas, Duracion)
{
    // Whole units print without decimals; fractions keep up to nine digits with no trailing zeros,
    // and 61 s stays in seconds.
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
    // 24 s gives 1440 frames, 60 per second. Half a frame gives 0, negative and NaN give 0, and
    // anything too large saturates at UINT32_MAX.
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

TEST(Pruebas, CalentamientoDeCadaEtapa)
{
    // A label without "+" gives 240; "+N" gives N seconds at 60 frames each, so 0.5 gives 30; an
    // empty or non-numeric suffix gives nullopt.
    const std::pair<const char*, std::optional<uint32_t>> casos[] = {
        {"espera", 240},       {"tanques", 240},    {"tanques+40", 2400}, {"zords+30", 1800},
        {"x+0.5", 30},         {"x+", std::nullopt}, {"x+cuarenta", std::nullopt},
    };
    for (auto& [etiqueta, cuadros] : casos)
        EXPECT_EQ(cuadrosDeCalentamiento(etiqueta), cuadros) << etiqueta;
}

// The columns line up under the header; "prepar" is always 0.00 and the total adds the rest.
TEST(Pruebas, FilaDeLaMedida)
{
    EXPECT_EQ(cabeceraMedida(), "fase        reglas  letre aplica partic prepar    gui  pinta   total piezas cambia\n");
    // Total 44.38 is 1.5 + 0.25 + 0.13 + 2 + 0.5 + 40; the last field, 3.25, appears only in the
    // trailing note.
    TiemposMedidos t{1.5f, 0.25f, 0.13f, 2, 0.5f, 40, 3.25f};
    EXPECT_EQ(filaMedida("tanques+40", t, 5123, 77, "tanques"),
              "tanques+40    1.50   0.25   0.13   2.00   0.00   0.50  40.00   44.38   5123     77   "
              "(tanques fase, pinta en procesador 3.25)\n");
}

// An endless loop in a rule, inside the rule's own pcall, is cut: the self-test stops at the
// step that ran it and says why instead of hanging.
TEST(Pruebas, UnBucleSinFinEnUnaReglaSeCorta)
{
    // at() throws if the fixture world has no server main script.
    std::map<std::string, std::string> archivos = archivosDePrueba(std::string(ZEVOZUV_FUENTES) + "/tests/mundos/basico");
    archivos.at("reglas/server/main.server.luau") +=
        "\ngame:GetService('RunService').Heartbeat:Connect(function() pcall(function() while true do end end) end)\n";
    Archivo archivo(archivos);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // 0.3 s is the limit for a single call; status 1 marks the stopped run.
    int estado = pruebaFueraDeLinea(1, archivo, 0.3);
    std::string salida = testing::internal::GetCapturedStdout();
    std::string errores = testing::internal::GetCapturedStderr();
    EXPECT_EQ(estado, 1);
    EXPECT_TRUE(salida.starts_with("arranque: ")) << salida;
    EXPECT_NE(errores.find("paso: "), std::string::npos) << errores;
    EXPECT_NE(errores.find("tardó más de 0.3 s en una llamada"), std::string::npos) << errores;
}

} // namespace
