// The camera and sun matrices. All are column-major (m[columna * 4 + fila]) with depth from
// 0 (near) to 1 (far); the shaders convert to OpenGL's clip space themselves.
#pragma once

#include "guion/intercambio.hpp"

#include <cstdint>

// Direction towards the sun: normalize(0.45, 0.8, 0.38).
extern const float kSol[3];

struct MatricesCamara {
    float vista[16];   // projection * view
    float inversa[16];
    float adelante[3]; // where the camera looks
    float ojo[3];
};

// aspecto = surface width / max(surface height, 1). The field of view is clamped to 10..120.
MatricesCamara matricesCamara(const CamaraYLuz& c, float aspecto);

// The shadow box: 300 x 300 across and 800 deep around the point 100 units ahead of the camera,
// moved in whole shadow-map texels so shadow edges do not crawl.
void matrizSol(const float ojo[3], const float adelante[3], uint32_t tamSombra, float luz[16]);

// False when m has no inverse.
bool invertir(const float m[16], float r[16]);
