#include "pintor/camara.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

CamaraYLuz conCampo(float fov)
{
    CamaraYLuz c;
    c.posicion[0] = 3, c.posicion[1] = 4, c.posicion[2] = 5;
    c.campoVertical = fov;
    return c;
}

TEST(Camara, CampoDeVisionAcotado)
{
    struct Caso {
        float dado, usado;
    };
    const Caso casos[] = {{5, 10}, {-30, 10}, {200, 120}, {NAN, 70}};
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.dado);
        MatricesCamara a = matricesCamara(conCampo(c.dado), 1.5f);
        MatricesCamara b = matricesCamara(conCampo(c.usado), 1.5f);
        EXPECT_EQ(std::memcmp(a.vista, b.vista, sizeof a.vista), 0);
    }
    // Near and far planes land on depth 0 and 1.
    MatricesCamara m = matricesCamara(conCampo(70), 1.5f);
    for (float distancia : {0.5f, 2400.0f})
    {
        float p[3] = {3, 4, 5 - distancia}; // straight ahead along -Z
        const float* v = m.vista;
        float z = v[2] * p[0] + v[6] * p[1] + v[10] * p[2] + v[14];
        float w = v[3] * p[0] + v[7] * p[1] + v[11] * p[2] + v[15];
        EXPECT_NEAR(z / w, distancia < 1 ? 0.0f : 1.0f, 1e-4);
    }
}

// The shadow box moves in whole texels: its offsets are multiples of 300 / size.
TEST(Camara, CajaDeSombraAPasosDeTexel)
{
    struct Caso {
        uint32_t tam;
        float texel;
    };
    const Caso casos[] = {{1024, 0.29296875f}, {2048, 0.146484375f}};
    const float adelante[3] = {0, 0, -1};
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.tam);
        float anterior = NAN;
        int cambios = 0;
        for (int i = 0; i < 200; i++)
        {
            float ojo[3] = {i * 0.01f, 10, 0};
            float luz[16];
            matrizSol(ojo, adelante, c.tam, luz);
            float cx = -luz[12] * 150;
            float pasos = cx / c.texel;
            EXPECT_NEAR(pasos, std::round(pasos), 1e-3);
            if (cx != anterior)
                cambios++;
            anterior = cx;
        }
        // Two metres of camera travel along X cross right_L.x * 2 / texel texel steps.
        EXPECT_NEAR(cambios, 0.6451808f * 1.99f / c.texel, 2.0f);
    }
}

} // namespace
