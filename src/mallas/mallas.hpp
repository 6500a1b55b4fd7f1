// The six fixed unit meshes every visible thing is drawn with. Size, orientation and position
// come per instance, so each mesh is modelled at unit size around the origin.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Position then normal; the scene shader's locations 0 and 1.
struct Vertice {
    float pos[3];
    float normal[3];
};
static_assert(sizeof(Vertice) == 24, "the vertex layout is 24 bytes with no padding");

// Mesh numbers, in the order the lists are built and concatenated.
enum : uint8_t {
    kMallaBloque = 0,
    kMallaBola = 1,
    kMallaCilindro = 2,
    kMallaCuna = 3,
    kMallaBolaTosca = 4,
    kMallaCilindroTosco = 5,
    kNumMallas = 6,
};

// Plain triangle lists (three vertices per triangle, no index buffer), every position inside
// [-0.5, 0.5]^3, every triangle counter-clockwise seen from where its normals point.
std::array<std::vector<Vertice>, kNumMallas> construirMallas();

// A triangle list as distinct vertices and, per triangle corner, the number of its vertex: the
// same triangles in the same order. The software rasteriser shades a vertex once per use in a
// plain list and once per draw window with an index, and a sphere uses each vertex six times.
struct MallaIndexada {
    std::vector<Vertice> vertices;
    std::vector<uint32_t> indices;
};
MallaIndexada indexar(const std::vector<Vertice>& lista);

// The triangles of an index list, in order, without those with two corners on one vertex (the
// balls' poles): they cover no pixel, and the software rasteriser would still set each one up.
std::vector<uint32_t> sinDegenerados(const std::vector<uint32_t>& indices);
