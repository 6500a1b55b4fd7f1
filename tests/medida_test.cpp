#include "ventana/medida.hpp"

#include <gtest/gtest.h>

namespace {

// Runs `segundos` of frames at `fps`, returning the times (seconds from start) of each drop.
std::vector<float> correr(VentanaMedida& v, uint8_t& detalle, float fps, float segundos, bool foco, int* lineas = nullptr)
{
    std::vector<float> bajadas;
    float t = 0, dt = 1.0f / fps;
    for (int i = 0; i < int(segundos * fps); i++)
    {
        t += dt;
        uint8_t antes = detalle;
        if (medirCuadro(v, detalle, dt, foco) && lineas)
            ++*lineas;
        if (detalle != antes)
            bajadas.push_back(t);
    }
    return bajadas;
}

TEST(Medida, BajaDeDetalleAUnRitmoLento)
{
    VentanaMedida v;
    uint8_t detalle = 3;
    int lineas = 0;
    std::vector<float> bajadas = correr(v, detalle, 30, 30, true, &lineas);
    ASSERT_EQ(bajadas.size(), 2u);
    EXPECT_NEAR(bajadas[0], 7, 0.1);  // 3 s settling, then one 4-second window
    EXPECT_NEAR(bajadas[1], 14, 0.1); // and again from there
    EXPECT_EQ(detalle, 1);            // never below 1, never back up by itself
    EXPECT_GE(lineas, 5);
}

TEST(Medida, SinBajarCuandoVaBienOSinFoco)
{
    const std::tuple<float, bool, int> casos[] = {{60, true, 3}, {50, true, 3}, {30, false, 3}};
    for (auto [fps, foco, esperado] : casos)
    {
        VentanaMedida v;
        uint8_t detalle = 3;
        correr(v, detalle, fps, 20, foco);
        EXPECT_EQ(detalle, esperado) << fps << " " << foco;
    }
}

TEST(Medida, UnCuadroLargoCuentaEntero)
{
    // A 0.2 s frame counts 0.2 s in the window (the world step is clamped elsewhere).
    VentanaMedida v;
    v.transcurrido = 0;
    uint8_t detalle = 3;
    medirCuadro(v, detalle, 0.2f, true);
    EXPECT_FLOAT_EQ(v.transcurrido, 0.2f);
    EXPECT_EQ(v.cuadros, 1u);
}

} // namespace
