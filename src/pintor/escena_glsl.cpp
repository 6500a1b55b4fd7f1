/*
 * GLSL source for several programs, chosen by which define is set. V_PIEZA with F_PIEZA draws lit
 * mesh instances. V_SOMBRA with F_SOMBRA writes only depth into the shadow map. V_LLENO with
 * F_CIELO paints the sky behind everything. Every stage reads the Global uniform block. Part
 * vertices are placed by three per-instance rows f0 to f2 and carry colour and extra. MATERIAL,
 * BLOQUE and SOMBRAS are fixed per program, so each compile keeps only one material's path.
 */
#include "pintor/sombreadores.hpp"

const char* const kEscenaGlsl = R"glsl(
layout(std140) uniform Global
{
    mat4 vista;    // camera view-projection
    mat4 inversa;  // its inverse
    mat4 luz;      // sun view-projection of the shadow map
    vec4 ojo;      // camera position; w = animation clock
    vec4 ambiente; // ambient colour; w = 1 with shadows on
    vec4 sol;      // towards the sun
} g;

uniform sampler2DShadow sombras;

float azar(vec3 p)
{
    vec3 q = fract(p * 0.1031);
    q += dot(q, q.zyx + 31.32);
    return fract((q.x + q.y) * q.z);
}

float ruido(vec3 p)
{
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(azar(i), azar(i + vec3(1.0, 0.0, 0.0)), f.x);
    float b = mix(azar(i + vec3(0.0, 1.0, 0.0)), azar(i + vec3(1.0, 1.0, 0.0)), f.x);
    float c = mix(azar(i + vec3(0.0, 0.0, 1.0)), azar(i + vec3(1.0, 0.0, 1.0)), f.x);
    float d = mix(azar(i + vec3(0.0, 1.0, 1.0)), azar(i + vec3(1.0, 1.0, 1.0)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

// Dusk red at the horizon, violet above, nearly black at the zenith, stars above the horizon.
vec3 cielo(vec3 d)
{
    float h = clamp(d.y, -0.2, 1.0);
    vec3 c = mix(vec3(0.62, 0.26, 0.30), vec3(0.13, 0.10, 0.32), suave(-0.05, 0.28, h));
    c = mix(c, vec3(0.015, 0.02, 0.08), suave(0.2, 0.85, h));
    vec3 e = floor(d * 120.0);
    float punto = suave(0.32, 0.0, length(fract(d * 120.0) - 0.5));
    float estrella = step(0.994, azar(e + 7.0)) * punto * suave(0.12, 0.45, h) * 1.6;
    return c + estrella * vec3(0.8, 0.85, 1.0);
}

// No fog within 60 units, at most 70 % fog colour.
vec3 neblina(vec3 c, vec3 p)
{
    float l = distance(g.ojo.xyz, p);
    float k = 1.0 - exp(-max(l - 60.0, 0.0) * 0.0011);
    return mix(c, vec3(0.16, 0.13, 0.27), 0.7 * k);
}

// Sun visibility, 1 = lit. Programs built with SOMBRAS 0 (for a map that is not drawn) leave the
// lookups out: the software rasteriser would otherwise sample the map on every pixel.
float sombra(vec3 p, vec3 n)
{
#if defined(SOMBRAS) && SOMBRAS == 0
    return 1.0;
#else
    if (g.ambiente.w < 0.5)
        return 1.0;
    vec4 q = g.luz * vec4(p + 0.35 * n, 1.0);
    vec2 uv = uvDeNdc(q.xy);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 || q.z > 1.0)
        return 1.0;
    float paso = 1.2 / float(textureSize(sombras, 0).x);
    float suma = 0.0;
    for (int y = -1; y <= 1; y++)
        for (int x = -1; x <= 1; x++)
            suma += texture(sombras, vec3(uv + vec2(x, y) * paso, q.z - 0.0012));
    float borde = 2.0 * max(abs(uv.x - 0.5), abs(uv.y - 0.5));
    return mix(suma / 9.0, 1.0, suave(0.85, 1.0, borde));
#endif
}

#if defined(V_PIEZA) || defined(V_SOMBRA)
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 f0;
layout(location = 3) in vec4 f1;
layout(location = 4) in vec4 f2;
layout(location = 5) in vec4 color;
layout(location = 6) in vec4 extra;

vec3 lugar()
{
    vec4 p = vec4(pos, 1.0);
    return vec3(dot(f0, p), dot(f1, p), dot(f2, p));
}
#endif

#if defined(V_PIEZA) || defined(F_PIEZA)
#if defined(V_PIEZA)
#define PUNTO out
#else
#define PUNTO in
#endif
PUNTO vec3 vMundo;
PUNTO vec3 vNormal;
PUNTO vec4 vColor;
flat PUNTO vec4 vExtra;
PUNTO vec3 vDentro;
flat PUNTO vec3 vTam;
#endif

#if defined(V_PIEZA)
void main()
{
    vMundo = lugar();
    gl_Position = aRecorte(g.vista * vec4(vMundo, 1.0));
    vec3 a = vec3(f0.x, f1.x, f2.x);
    vec3 b = vec3(f0.y, f1.y, f2.y);
    vec3 c = vec3(f0.z, f1.z, f2.z);
    vec3 t2 = max(vec3(dot(a, a), dot(b, b), dot(c, c)), vec3(1e-6));
    // Dividing by the squared axis lengths keeps normals right on stretched parts.
    vNormal = normalSegura(a * normal.x / t2.x + b * normal.y / t2.y + c * normal.z / t2.z);
    vTam = sqrt(t2);
    vDentro = pos;
    vColor = color;
    vExtra = extra;
}
#endif

#if defined(V_SOMBRA)
void main()
{
    gl_Position = aRecorte(g.luz * vec4(lugar(), 1.0));
}
#endif

#if defined(F_SOMBRA)
void main()
{
}
#endif

#if defined(F_PIEZA)
layout(location = 0) out vec4 salida;

// x to the material's shininess (55 metal, 120 glass, 24 the rest), by repeated squaring: the
// software rasteriser makes a pow an exp and a log, and the exponents are whole.
float potenciaBrillo(float x)
{
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
#if MATERIAL == 2
    return x16 * x16 * x16 * x4 * x2 * x;
#elif MATERIAL == 3
    float x32 = x16 * x16;
    return x32 * x32 * x32 * x16 * x8;
#else
    return x16 * x8;
#endif
}

void main()
{
    vec3 n = normalSegura(vNormal);
    vec3 v = normalSegura(g.ojo.xyz - vMundo);
    // Each draw has one material, fixed when the program is built, so the other materials' work
    // is not compiled in.
    const int m = MATERIAL;
    vec3 base = vColor.rgb;
    float canto = 1.0 - max(dot(n, v), 0.0);

    if (m == 1) // neon: unlit
    {
        salida = vec4(neblina(base * 1.9 + 0.08, vMundo), vColor.a);
        return;
    }
    if (m == 4) // force field: clear face-on, solid at the outline, bands rising
    {
        float onda = 0.6 + 0.4 * sin(0.9 * vMundo.y + 0.3 * vMundo.x - 3.0 * g.ojo.w);
        salida = vec4(base * 1.6, clamp(vColor.a * (0.12 + 0.9 * canto * canto) * onda, 0.0, 1.0));
        return;
    }
    if (m == 5) // lava: unlit, its cracks above the bloom threshold
    {
        vec3 p = vMundo * 0.085;
        float tau = 0.12 * g.ojo.w;
        float a = ruido(p + vec3(tau, 0.0, 0.6 * tau));
        float b = ruido(2.7 * p - vec3(tau, 0.3, -tau));
        float grieta = suave(0.16, 0.0, abs(0.65 * a + 0.35 * b - 0.5));
        vec3 c = mix(vec3(0.20, 0.025, 0.012), vec3(0.75, 0.10, 0.01), b) + grieta * vec3(2.6, 0.95, 0.12);
        salida = vec4(neblina(c, vMundo), vColor.a);
        return;
    }
    if (m == 7) // smoke: puffs dissolve towards their outline
    {
        salida = vec4(neblina(base * (0.55 + 0.45 * n.y), vMundo), vColor.a * pow(1.0 - canto, 1.6));
        return;
    }

    // Shininess: 24 by default, 55 for metal, 120 for glass (potenciaBrillo).
    float reflejo = 0.12;
    vec3 c = base;
    if (m == 2)
        reflejo = 0.55;
    else if (m == 3)
        reflejo = 0.9;
    else if (m == 6)
    {
        reflejo = 0.02;
        c = base * (0.82 + 0.28 * ruido(1.3 * vMundo) + 0.1 * (ruido(5.0 * vMundo) - 0.5));
    }

    // Shape 0 is only ever drawn with the block mesh, so other meshes' programs leave this out.
#if BLOQUE
    int forma = int(vExtra.y + 0.5);
    if (forma == 0 && m != 6) // lit edges on blocks
    {
        vec3 ad = abs(vDentro);
        vec3 d = (0.5 - ad) * vTam;
        d = mix(d, vec3(9.0), vec3(greaterThan(ad, vec3(0.4995))));
        float cerca = min(d.x, min(d.y, d.z));
        float menor = min(vTam.x, min(vTam.y, vTam.z));
        float grueso = clamp(0.12 * menor, 0.04, 0.16);
        c *= 1.0 + 0.35 * (1.0 - suave(0.6 * grueso, grueso, cerca)) * step(0.5, menor);
    }
#endif

    vec3 l = g.sol.xyz; // already of unit length
    float directa = max(dot(n, l), 0.0) * sombra(vMundo, n);
    float arriba = 0.5 * n.y + 0.5;
    vec3 amb = g.ambiente.rgb * mix(vec3(0.34, 0.30, 0.40), vec3(0.72, 0.74, 0.92), arriba);
    vec3 h = normalSegura(l + v);
    float especular = potenciaBrillo(max(dot(n, h), 0.0)) * reflejo * directa * 2.0;
    vec3 relleno = max(dot(n, normalize(vec3(-l.x, 0.25, -l.z))), 0.0) * vec3(0.22, 0.26, 0.5);

    vec3 r = c * (amb + relleno + directa * vec3(1.75, 1.6, 1.4)) + especular;
    // Whole powers as products: the software rasteriser makes every pow an exp and a log.
    float canto2 = canto * canto;
    r += cielo(reflect(-v, n)) * reflejo * (0.10 + 0.55 * canto2 * canto2);
    r += canto2 * canto * sqrt(canto) * vec3(0.16, 0.18, 0.30) * (0.3 + arriba);
    salida = vec4(neblina(r, vMundo), vColor.a);
}
#endif

#if defined(V_LLENO) || defined(F_CIELO)
#if defined(V_LLENO)
out vec2 uv;

// At the far plane, so the sky fills only what no part covered.
void main()
{
    gl_Position = lleno(gl_VertexID, 1.0, uv);
}
#else
in vec2 uv;
layout(location = 0) out vec4 salida;

void main()
{
    vec4 q = g.inversa * vec4(ndcDeUv(uv), 1.0, 1.0);
    salida = vec4(cielo(normalize(q.xyz / q.w - g.ojo.xyz)), 1.0);
}
#endif
#endif
)glsl";
