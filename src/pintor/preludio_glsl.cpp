#include "pintor/sombreadores.hpp"

// Our matrices, the culling and the shadow lookup all take depth from 0 (near) to 1 (far) and
// texture row 0 at the top; OpenGL differs on both. These helpers are the only place the
// shaders convert, so every formula elsewhere reads in the one convention.
const char* const kPreludioGlsl = R"glsl(#version 330 core

// GL clips z in -w..w, not 0..w: with glDepthRange(0, 1) the stored depth is then z / w again.
vec4 aRecorte(vec4 p)
{
    return vec4(p.xy, 2.0 * p.z - p.w, p.w);
}

// In GL the texture row 0 is the bottom row of what was drawn into it, so texture v grows with
// clip-space y instead of against it.
vec2 uvDeNdc(vec2 ndc)
{
    return ndc * 0.5 + 0.5;
}

vec2 ndcDeUv(vec2 uv)
{
    return uv * 2.0 - 1.0;
}

// Vertex i (0, 1 or 2) of one triangle that covers the screen, at depth z (0 near, 1 far), and
// the uv of the screen point it passes.
vec4 lleno(int i, float z, out vec2 uv)
{
    vec2 p = vec2(float((i << 1) & 2), float(i & 2));
    vec2 ndc = 2.0 * p - 1.0;
    uv = uvDeNdc(ndc);
    return aRecorte(vec4(ndc, z, 1.0));
}

// GLSL leaves smoothstep undefined when edge0 >= edge1, and the shaders use reversed edges to
// fade out; this is the same Hermite step written out for either order.
float suave(float e0, float e1, float x)
{
    float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A zero vector (a degenerate frame) gives a fixed direction instead of NaN, which the bloom
// would spread across the screen.
vec3 normalSegura(vec3 v)
{
    float l2 = dot(v, v);
    return l2 > 1e-30 ? v * inversesqrt(l2) : vec3(0.0, 1.0, 0.0);
}
)glsl";
