#include "mallas/mallas.hpp"

#include <cmath>
#include <cstring>
#include <map>

namespace {

using Lista = std::vector<Vertice>;

struct V3 {
    float x, y, z;
};

V3 restar(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

V3 cruz(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

V3 normalizar(V3 a)
{
    float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

void emitir(Lista& l, V3 p, V3 n)
{
    l.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

// A flat convex polygon (3 or 4 corners) as a fan from its first corner.
void poligono(Lista& l, std::initializer_list<V3> esquinas)
{
    const V3* p = esquinas.begin();
    V3 n = normalizar(cruz(restar(p[1], p[0]), restar(p[2], p[0])));
    for (size_t i = 1; i + 1 < esquinas.size(); i++)
    {
        emitir(l, p[0], n);
        emitir(l, p[i], n);
        emitir(l, p[i + 1], n);
    }
}

Lista bloque()
{
    Lista l;
    const float h = 0.5f;
    poligono(l, {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}});
    poligono(l, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}});
    poligono(l, {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}});
    poligono(l, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
    poligono(l, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
    poligono(l, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}});
    return l;
}

// The block cut through its front-bottom and back-top edges.
Lista cuna()
{
    Lista l;
    const float h = 0.5f;
    poligono(l, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
    poligono(l, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
    poligono(l, {{h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h}});
    poligono(l, {{h, -h, h}, {h, -h, -h}, {h, h, h}});
    poligono(l, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}});
    return l;
}

// Degenerate triangles at the poles are kept so the count stays 6 * segmentos * anillos.
Lista bola(int segmentos, int anillos)
{
    const double pi = 3.14159265358979323846;
    Lista l;
    // Ring boundary k is at theta = k * pi / anillos. At the poles sin(theta) is exactly 0, as
    // sin(pi) is not in floating point, and x and z are +0 whatever phi: the pole's corners are
    // then one and the same vertex, bit for bit.
    auto punto = [&](int k, double phi) {
        double theta = k * pi / anillos;
        V3 d = {0, k == 0 ? 1.0f : -1.0f, 0};
        if (k != 0 && k != anillos)
            d = {float(std::sin(theta) * std::cos(phi)), float(std::cos(theta)), float(std::sin(theta) * std::sin(phi))};
        emitir(l, {0.5f * d.x, 0.5f * d.y, 0.5f * d.z}, d);
    };
    for (int r = 0; r < anillos; r++)
    {
        for (int s = 0; s < segmentos; s++)
        {
            double p0 = s * 2 * pi / segmentos, p1 = (s + 1) * 2 * pi / segmentos;
            punto(r, p0);
            punto(r, p1);
            punto(r + 1, p1);
            punto(r, p0);
            punto(r + 1, p1);
            punto(r + 1, p0);
        }
    }
    return l;
}

// Axis along X, radius 0.5.
Lista cilindro(int segmentos)
{
    const double pi = 3.14159265358979323846;
    Lista l;
    for (int k = 0; k < segmentos; k++)
    {
        double a0 = k * 2 * pi / segmentos, a1 = (k + 1) * 2 * pi / segmentos;
        float c0 = float(std::cos(a0)), s0 = float(std::sin(a0));
        float c1 = float(std::cos(a1)), s1 = float(std::sin(a1));
        V3 n0 = {0, c0, s0}, n1 = {0, c1, s1};
        V3 izq0 = {-0.5f, 0.5f * c0, 0.5f * s0}, der0 = {0.5f, 0.5f * c0, 0.5f * s0};
        V3 izq1 = {-0.5f, 0.5f * c1, 0.5f * s1}, der1 = {0.5f, 0.5f * c1, 0.5f * s1};
        emitir(l, izq0, n0);
        emitir(l, der0, n0);
        emitir(l, der1, n1);
        emitir(l, izq0, n0);
        emitir(l, der1, n1);
        emitir(l, izq1, n1);
        V3 menosX = {-1, 0, 0}, masX = {1, 0, 0};
        emitir(l, {-0.5f, 0, 0}, menosX);
        emitir(l, izq0, menosX);
        emitir(l, izq1, menosX);
        emitir(l, {0.5f, 0, 0}, masX);
        emitir(l, der0, masX);
        emitir(l, der1, masX);
    }
    return l;
}

// Back-face culling keeps counter-clockwise faces, so each triangle is turned to face the
// way its normals point. Zero-area triangles have nothing to turn.
void orientar(Lista& l)
{
    for (size_t i = 0; i + 2 < l.size(); i += 3)
    {
        V3 v0 = {l[i].pos[0], l[i].pos[1], l[i].pos[2]};
        V3 v1 = {l[i + 1].pos[0], l[i + 1].pos[1], l[i + 1].pos[2]};
        V3 v2 = {l[i + 2].pos[0], l[i + 2].pos[1], l[i + 2].pos[2]};
        V3 n = {l[i].normal[0] + l[i + 1].normal[0] + l[i + 2].normal[0],
                l[i].normal[1] + l[i + 1].normal[1] + l[i + 2].normal[1],
                l[i].normal[2] + l[i + 1].normal[2] + l[i + 2].normal[2]};
        V3 c = cruz(restar(v1, v0), restar(v2, v0));
        if (n.x * c.x + n.y * c.y + n.z * c.z < 0)
            std::swap(l[i + 1], l[i + 2]);
    }
}

} // namespace

std::array<std::vector<Vertice>, kNumMallas> construirMallas()
{
    std::array<Lista, kNumMallas> m = {bloque(), bola(24, 14), cilindro(28), cuna(), bola(10, 6), cilindro(12)};
    for (Lista& l : m)
        orientar(l);
    return m;
}

MallaIndexada indexar(const std::vector<Vertice>& lista)
{
    MallaIndexada r;
    // Keyed by the bits, so 0 and -0 stay apart and the vertex shader sees exactly the list.
    std::map<std::array<uint32_t, 6>, uint32_t> numeros;
    r.indices.reserve(lista.size());
    for (const Vertice& v : lista)
    {
        std::array<uint32_t, 6> clave;
        std::memcpy(clave.data(), &v, sizeof v);
        auto [it, nuevo] = numeros.try_emplace(clave, uint32_t(r.vertices.size()));
        if (nuevo)
            r.vertices.push_back(v);
        r.indices.push_back(it->second);
    }
    return r;
}

std::vector<uint32_t> sinDegenerados(const std::vector<uint32_t>& indices)
{
    std::vector<uint32_t> r;
    r.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a != b && b != c && a != c)
            r.insert(r.end(), {a, b, c});
    }
    return r;
}
