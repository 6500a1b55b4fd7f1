#include "pintor/camara.hpp"
#include "pintor/pintor.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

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

// The shadow lookup's own answer for a world point p with unit normal n: lit outside the box.
bool busquedaDaIluminado(const float luz[16], const float p[3], const float n[3])
{
    float q[3];
    for (int i = 0; i < 3; i++)
        q[i] = luz[i] * (p[0] + 0.35f * n[0]) + luz[4 + i] * (p[1] + 0.35f * n[1]) + luz[8 + i] * (p[2] + 0.35f * n[2]) +
               luz[12 + i];
    float u = q[0] * 0.5f + 0.5f, v = q[1] * 0.5f + 0.5f;
    return u < 0 || u > 1 || v < 0 || v > 1 || q[2] > 1;
}

Instancia instanciaEn(float x, float y, float z, const float ejes[3][3])
{
    Instancia in = {};
    float* f[3] = {in.f0, in.f1, in.f2};
    for (int i = 0; i < 3; i++)
    {
        for (int eje = 0; eje < 3; eje++)
            f[i][eje] = ejes[eje][i];
        f[i][3] = i == 0 ? x : i == 1 ? y : z;
    }
    return in;
}

// Every instance said to be outside the sun's box must be lit by the lookup at every point of
// its mesh and every normal; and most of those far from the box must be found outside.
TEST(Camara, FueraDeLaSombraSoloLoQueLaBusquedaIlumina)
{
    const float ojo[3] = {30, 25, 60}, adelante[3] = {0.6f, -0.3f, -0.742f};
    float luz[16];
    matrizSol(ojo, adelante, 2048, luz);
    std::mt19937 azar(7);
    std::uniform_real_distribution<float> u(-1, 1);
    int fuera = 0, lejos = 0;
    for (int k = 0; k < 3000; k++)
    {
        // Random axes, sheared too: the test holds for any linear frame.
        float ejes[3][3];
        float escala = std::exp(3.0f * u(azar));
        for (auto& e : ejes)
            for (float& c : e)
                c = escala * u(azar);
        Instancia in = instanciaEn(500 * u(azar), 200 * u(azar), 500 * u(azar), ejes);
        float centro[3] = {in.f0[3], in.f1[3], in.f2[3]};
        // Far: the centre lies out of the box's sides by twice the instance's whole reach (each
        // axis is at most escala * sqrt(3) long, and the normal push adds 0.35).
        float q[2];
        for (int i = 0; i < 2; i++)
            q[i] = luz[i] * centro[0] + luz[4 + i] * centro[1] + luz[8 + i] * centro[2] + luz[12 + i];
        float alcance = 2 * (1.5f * std::sqrt(3.0f) * escala + 0.35f) / 150;
        bool lejano = q[0] < -1 - alcance || q[0] > 1 + alcance || q[1] < -1 - alcance || q[1] > 1 + alcance;
        bool dice = fueraDeLaSombra(in, luz);
        fuera += dice;
        lejos += lejano;
        if (lejano)
        {
            EXPECT_TRUE(dice) << k;
        }
        if (!dice)
            continue;
        for (int m = 0; m < 200; m++)
        {
            // Corners and random points of the unit cube, and random unit normals.
            float c[3];
            for (int i = 0; i < 3; i++)
                c[i] = m < 8 ? ((m >> i & 1) ? 0.5f : -0.5f) : 0.5f * u(azar);
            float p[3], n[3] = {u(azar), u(azar), u(azar)};
            float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (int i = 0; i < 3; i++)
            {
                p[i] = centro[i] + ejes[0][i] * c[0] + ejes[1][i] * c[1] + ejes[2][i] * c[2];
                n[i] = l > 0 ? n[i] / l : (i == 1);
            }
            ASSERT_TRUE(busquedaDaIluminado(luz, p, n)) << "instance " << k << ", point " << m;
        }
    }
    EXPECT_GT(lejos, 1000);
    EXPECT_GE(fuera, lejos);
}

TEST(Camara, FueraDeLaSombraCasosDados)
{
    const float ojo[3] = {0, 20, 0}, adelante[3] = {0, 0, -1};
    float luz[16];
    matrizSol(ojo, adelante, 2048, luz);
    const float unidad[3][3] = {{4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
    // The box's centre is 100 ahead of the camera, and it reaches 150 across the sun.
    EXPECT_FALSE(fueraDeLaSombra(instanciaEn(0, 0, -100, unidad), luz));
    EXPECT_TRUE(fueraDeLaSombra(instanciaEn(0, 0, 2000, unidad), luz));
    // A floor that crosses the whole box is inside somewhere.
    const float suelo[3][3] = {{4000, 0, 0}, {0, 1, 0}, {0, 0, 4000}};
    EXPECT_FALSE(fueraDeLaSombra(instanciaEn(0, -0.5f, 0, suelo), luz));
    // A small cube just past the side: the lookup pushes points 0.35 out along the normal, so at
    // 0.2 beyond the side some of them still fall inside; at 0.6 none does.
    const float chico[3][3] = {{0.01f, 0, 0}, {0, 0.01f, 0}, {0, 0, 0.01f}};
    const float lado[3] = {luz[0] * 150, luz[4] * 150, luz[8] * 150}; // unit, across the box
    for (float mas : {0.2f, 0.6f})
    {
        float p[3] = {0, 0, -100};
        float qx = luz[0] * p[0] + luz[4] * p[1] + luz[8] * p[2] + luz[12];
        float t = (1 - qx) * 150 + mas;
        Instancia in = instanciaEn(p[0] + t * lado[0], p[1] + t * lado[1], p[2] + t * lado[2], chico);
        EXPECT_EQ(fueraDeLaSombra(in, luz), mas > 0.5f) << mas;
    }
    // Unsure: not a number, or a matrix that is not affine.
    EXPECT_FALSE(fueraDeLaSombra(instanciaEn(NAN, 0, 2000, unidad), luz));
    float perspectiva[16];
    std::memcpy(perspectiva, luz, sizeof perspectiva);
    perspectiva[11] = -1;
    EXPECT_FALSE(fueraDeLaSombra(instanciaEn(0, 0, 2000, unidad), perspectiva));
}

} // namespace
