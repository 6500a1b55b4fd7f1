#include "mallas/mallas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct V {
    double x, y, z;
};

V sub(V a, V b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

V cruz(V a, V b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double punto(V a, V b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

V pos(const Vertice& v)
{
    return {v.pos[0], v.pos[1], v.pos[2]};
}

V nor(const Vertice& v)
{
    return {v.normal[0], v.normal[1], v.normal[2]};
}

TEST(Mallas, CuentasYRangosExactos)
{
    auto m = construirMallas();
    const size_t cuentas[kNumMallas] = {36, 2016, 336, 24, 360, 144};
    const uint32_t finales[kNumMallas] = {36, 2052, 2388, 2412, 2772, 2916};
    uint32_t fin = 0;
    for (int i = 0; i < kNumMallas; i++)
    {
        EXPECT_EQ(m[i].size(), cuentas[i]) << "malla " << i;
        fin += uint32_t(m[i].size());
        EXPECT_EQ(fin, finales[i]) << "malla " << i;
    }
}

// Every mesh is convex: a face seen from outside is counter-clockwise, its normals point away
// from a point inside, and every position stays in the unit cube.
TEST(Mallas, CarasHaciaAfueraEnSentidoAntihorario)
{
    auto m = construirMallas();
    const V interior[kNumMallas] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, -0.25, 0.25}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < kNumMallas; i++)
    {
        SCOPED_TRACE(i);
        int degeneradas = 0;
        for (const Vertice& v : m[i])
        {
            for (float c : v.pos)
                ASSERT_TRUE(c >= -0.5f && c <= 0.5f);
            EXPECT_NEAR(std::sqrt(punto(nor(v), nor(v))), 1.0, 1e-5);
        }
        for (size_t t = 0; t < m[i].size(); t += 3)
        {
            V a = pos(m[i][t]), b = pos(m[i][t + 1]), c = pos(m[i][t + 2]);
            V area = cruz(sub(b, a), sub(c, a));
            if (punto(area, area) < 1e-14)
            {
                degeneradas++;
                continue;
            }
            V centro = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
            ASSERT_GT(punto(area, sub(centro, interior[i])), 0) << "triángulo " << t / 3;
            V n = nor(m[i][t]);
            n = {n.x + m[i][t + 1].normal[0] + m[i][t + 2].normal[0], n.y + m[i][t + 1].normal[1] + m[i][t + 2].normal[1],
                 n.z + m[i][t + 1].normal[2] + m[i][t + 2].normal[2]};
            ASSERT_GT(punto(area, n), 0) << "triángulo " << t / 3;
        }
        // Only the balls keep zero-area triangles, one per segment at each pole.
        const int esperadas[kNumMallas] = {0, 48, 0, 0, 20, 0};
        EXPECT_EQ(degeneradas, esperadas[i]);
    }
}

TEST(Mallas, BloqueEnLasCarasYBolaDesdeElPolo)
{
    auto m = construirMallas();
    for (const Vertice& v : m[kMallaBloque])
        for (float c : v.pos)
            EXPECT_EQ(std::fabs(c), 0.5f);
    EXPECT_EQ(nor(m[kMallaBloque][0]).x, 1.0);
    EXPECT_EQ(m[kMallaBloque][0].pos[0], 0.5f);
    // Both poles exactly, with +0 across: every corner on a pole is the same vertex bit for bit.
    for (int malla : {kMallaBola, kMallaBolaTosca})
    {
        const Vertice polos[2] = {m[malla].front(), m[malla].back()};
        for (int k = 0; k < 2; k++)
        {
            const Vertice esperado = {{0, k == 0 ? 0.5f : -0.5f, 0}, {0, k == 0 ? 1.0f : -1.0f, 0}};
            EXPECT_EQ(std::memcmp(&polos[k], &esperado, sizeof esperado), 0) << "malla " << malla << ", polo " << k;
        }
    }
}

// Without its degenerate triangles an index list keeps every other triangle, in order: the balls
// lose one per segment at each pole, the other meshes nothing.
TEST(Mallas, SinDegeneradosQuitaSoloLosPolos)
{
    auto m = construirMallas();
    const size_t quitados[kNumMallas] = {0, 48, 0, 0, 20, 0};
    for (int i = 0; i < kNumMallas; i++)
    {
        SCOPED_TRACE(i);
        MallaIndexada x = indexar(m[i]);
        std::vector<uint32_t> quedan = sinDegenerados(x.indices);
        ASSERT_EQ(quedan.size() + 3 * quitados[i], x.indices.size());
        size_t t = 0;
        for (size_t q = 0; q < quedan.size(); q += 3)
        {
            EXPECT_TRUE(quedan[q] != quedan[q + 1] && quedan[q + 1] != quedan[q + 2] && quedan[q] != quedan[q + 2]);
            while (t < x.indices.size() && !std::equal(&quedan[q], &quedan[q] + 3, &x.indices[t]))
                t += 3;
            ASSERT_LT(t, x.indices.size()) << "triángulo " << q / 3 << " fuera de orden";
            t += 3;
        }
    }
    EXPECT_TRUE(sinDegenerados({7, 7, 8, 1, 2}).empty());
}

// The indexed form gives back every triangle corner bit for bit and in order, and shares what
// the list repeats: a block has four corners per face, a sphere's inner corners serve six
// triangles.
TEST(Mallas, IndexadaDevuelveLaMismaLista)
{
    auto m = construirMallas();
    for (int i = 0; i < kNumMallas; i++)
    {
        SCOPED_TRACE(i);
        MallaIndexada x = indexar(m[i]);
        ASSERT_EQ(x.indices.size(), m[i].size());
        for (size_t k = 0; k < m[i].size(); k++)
        {
            ASSERT_LT(x.indices[k], x.vertices.size());
            ASSERT_EQ(std::memcmp(&x.vertices[x.indices[k]], &m[i][k], sizeof(Vertice)), 0) << "esquina " << k;
        }
        EXPECT_LT(x.vertices.size(), m[i].size());
    }
    EXPECT_EQ(indexar(m[kMallaBloque]).vertices.size(), 24u);
    EXPECT_LT(indexar(m[kMallaBola]).vertices.size() * 4, m[kMallaBola].size());
    EXPECT_TRUE(indexar({}).vertices.empty());
}

} // namespace
