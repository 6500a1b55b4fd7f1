/*
 * Holds the GLSL for the full-screen post-processing passes, compiled once per shader with one
 * macro defined. V_LLENO keeps the vertex stage. F_BRILLA keeps only the bright part of the image.
 * F_BAJA and F_SUBE average four samples for each level of the bloom chain. F_FINAL adds the
 * bloom, darkens the edges, tone-maps and applies gamma.
 */
#include "pintor/sombreadores.hpp"

// In F_BRILLA, a texel whose largest channel is 2.15 is scaled by (2.15-1.15)/2.15, which leaves
// that channel at 1.0. In F_FINAL, a corner texel is dimmed by 1-0.35*0.5=0.825, and a tone-curve
// input of 1.0 gives 2.54/3.16≈0.80.
const char* const kFinalGlsl = R"glsl(
#if defined(V_LLENO)
out vec2 uv;

void main()
{
    gl_Position = lleno(gl_VertexID, 0.0, uv);
}
#else
in vec2 uv;
layout(location = 0) out vec4 salida;

uniform sampler2D origen;
uniform sampler2D brillos;

// Mean of four bilinear samples around uv, r texels out on the diagonals.
vec3 cuatro(vec2 p, float r)
{
    vec2 t = r / vec2(textureSize(origen, 0));
    return 0.25 * (texture(origen, p + t).rgb + texture(origen, p - t).rgb + texture(origen, p + vec2(t.x, -t.y)).rgb +
                   texture(origen, p + vec2(-t.x, t.y)).rgb);
}

#if defined(F_BRILLA)
// Only what is brighter than 1.15 blooms, and no texel gives more than 6.
void main()
{
    vec3 c = min(cuatro(uv, 1.0), vec3(6.0));
    float l = max(c.r, max(c.g, c.b));
    salida = vec4(c * max(l - 1.15, 0.0) / max(l, 0.001), 1.0);
}
#endif

#if defined(F_BAJA)
void main()
{
    salida = vec4(cuatro(uv, 1.0), 1.0);
}
#endif

#if defined(F_SUBE)
// Added onto the larger level by the blending.
void main()
{
    salida = vec4(0.8 * cuatro(uv, 0.75), 1.0);
}
#endif

#if defined(F_FINAL)
// c^(1/2.2) on 0..1 as a polynomial in sqrt(c), within 0.55 of a byte step of the power (the
// software rasteriser makes every pow an exp and a log, three per pixel here).
vec3 gamma(vec3 c)
{
    vec3 s = sqrt(c);
    return s * (1.34531033 + s * (-1.27672795 + s * (2.27233580 + s * (-2.03819694 + s * 0.69826442))));
}

void main()
{
    vec3 c = texture(origen, uv).rgb + 0.35 * texture(brillos, uv).rgb;
    vec2 d = uv - 0.5;
    c *= 1.0 - 0.35 * dot(d, d); // vignette
    c *= 0.82;                   // exposure
    c = clamp(c * (2.51 * c + 0.03) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    salida = vec4(gamma(c), 1.0);
}
#endif
#endif
)glsl";
