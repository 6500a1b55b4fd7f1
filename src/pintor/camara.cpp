/*
 * Builds the camera's view-projection matrix and its inverse, plus the sun's shadow-map matrix,
 * all column-major. matricesCamara replaces non-finite script values, builds an orthonormal camera
 * basis, multiplies projection by view and inverts the result with invertir. matrizSol builds an
 * orthographic box aligned with kSol around a point ahead of the eye, moved in whole texels. The
 * small vector helpers are shared by both.
 */
#include "pintor/camara.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

const float kSol[3] = {0.45297676f, 0.80529207f, 0.3825137f};

namespace {

float punto(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void cruz(const float a[3], const float b[3], float r[3])
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

// Returns false and leaves v unchanged when its length is at most 1e-12, NaN or infinite.
bool normalizar(float v[3])
{
    float l = std::sqrt(punto(v, v));
    if (!(l > 1e-12f) || !std::isfinite(l))
        return false;
    for (int k = 0; k < 3; k++)
        v[k] /= l;
    return true;
}

// r = a * b in column-major order: element (row f, column c) sums a's row f times b's column c. r
// is written while b's column c is still being read, so callers pass a separate array.
void multiplicar(const float a[16], const float b[16], float r[16])
{
    for (int c = 0; c < 4; c++)
        for (int f = 0; f < 4; f++)
        {
            float s = 0;
            for (int k = 0; k < 4; k++)
                s += a[k * 4 + f] * b[c * 4 + k];
            r[c * 4 + f] = s;
        }
}

} // namespace

MatricesCamara matricesCamara(const CamaraYLuz& c, float aspecto)
{
    MatricesCamara r;
    for (int k = 0; k < 3; k++)
        r.ojo[k] = std::isfinite(c.posicion[k]) ? c.posicion[k] : 0.0f;
    // NaN or infinity gives 70 degrees; otherwise the value is clamped, so 150 becomes 120.
    float fov = std::isfinite(c.campoVertical) ? std::clamp(c.campoVertical, 10.0f, 120.0f) : 70.0f;

    float atras[3], f[3], s[3], u[3];
    // Forward is -(derecha x arriba). With derecha (1,0,0) and arriba (0,1,0), the cross product
    // is (0,0,1), so f is (0,0,-1).
    cruz(c.derecha, c.arriba, atras);
    for (int k = 0; k < 3; k++)
        f[k] = -atras[k];
    bool bien = normalizar(f);
    // Side is rebuilt as f x arriba and up as s x f, so the basis is orthonormal even when derecha
    // is not exactly perpendicular. For f (0,0,-1) and arriba (0,1,0), s is (1,0,0) and u is
    // (0,1,0).
    cruz(f, c.arriba, s);
    bien = bien && normalizar(s);
    // This happens when derecha and arriba are parallel or zero, arriba is parallel to f, or any
    // input is NaN.
    if (!bien)
    {
        // A degenerate camera from the scripts looks down -Z rather than filling the frame with NaN.
        f[0] = 0, f[1] = 0, f[2] = -1;
        s[0] = 1, s[1] = 0, s[2] = 0;
    }
    cruz(s, f, u);
    std::memcpy(r.adelante, f, sizeof f);

    // The rows are s, u and -f. The last column moves the eye to the origin, which is why the f
    // entry is +dot(f, ojo).
    float vista[16] = {
        s[0], u[0], -f[0], 0, //
        s[1], u[1], -f[1], 0, //
        s[2], u[2], -f[2], 0, //
        -punto(s, r.ojo), -punto(u, r.ojo), punto(f, r.ojo), 1,
    };
    const double pi = 3.14159265358979323846;
    // fov * pi / 360 is half the angle in radians; for 90 degrees, tan(45) = 1, so cot is 1.
    float cot = float(1.0 / std::tan(double(fov) * pi / 360.0));
    // NaN, zero or a negative aspect falls back to 1.
    float a = std::isfinite(aspecto) && aspecto > 0 ? aspecto : 1.0f;
    // The -1 in column 2 makes w equal to minus the view depth, which gives the perspective
    // divide.
    float proy[16] = {
        cot / a, 0, 0, 0, //
        0, cot, 0, 0,     //
        0, 0, -1.0002084f, -1, //
        0, 0, -0.5001042f, 0,
    };
    multiplicar(proy, vista, r.vista);
    // A singular matrix yields an all-zero inverse instead of leaving uninitialised values.
    if (!invertir(r.vista, r.inversa))
        std::memset(r.inversa, 0, sizeof r.inversa);
    return r;
}

// derL = Y x sun is the horizontal right axis of the light, and arrL = sun x derL is its up axis;
// both are unit length because kSol is.
void matrizSol(const float ojo[3], const float adelante[3], uint32_t tamSombra, float luz[16])
{
    const float* l = kSol;
    float derL[3], arrL[3];
    const float y[3] = {0, 1, 0};
    cruz(y, l, derL);
    normalizar(derL);
    cruz(l, derL, arrL);

    // Height is clamped to 0..60, so looking at the sky or down into a pit does not move the box
    // away from the ground.
    float foco[3] = {ojo[0] + 100.0f * adelante[0], ojo[1] + 100.0f * adelante[1], ojo[2] + 100.0f * adelante[2]};
    foco[1] = std::clamp(foco[1], 0.0f, 60.0f);
    // With a 2048-texel map, one texel is 300/2048, about 0.146 units. A size of 0 is treated as
    // 1.
    float texel = 300.0f / float(std::max<uint32_t>(tamSombra, 1));
    // Only the two axes across the map are snapped; depth (fz) is not.
    float cx = texel * std::round(punto(foco, derL) / texel);
    float cy = texel * std::round(punto(foco, arrL) / texel);
    float fz = punto(foco, l);

    // Across the box, x and y are divided by 150, so plus or minus 150 units maps to -1..1. Depth
    // is 0.5 + (fz - l.p)/800: the focus lies at 0.5, and a point 400 units towards the sun lies
    // at 0.
    float m[16] = {
        derL[0] / 150.0f, arrL[0] / 150.0f, -l[0] / 800.0f, 0, //
        derL[1] / 150.0f, arrL[1] / 150.0f, -l[1] / 800.0f, 0, //
        derL[2] / 150.0f, arrL[2] / 150.0f, -l[2] / 800.0f, 0, //
        -cx / 150.0f, -cy / 150.0f, 0.5f + fz / 800.0f, 1,
    };
    std::memcpy(luz, m, sizeof m);
}

// Inverts by the adjugate (cofactors) computed in double. Returns false, with r untouched, when
// the determinant is zero or not finite.
bool invertir(const float mf[16], float r[16])
{
    double m[16], inv[16];
    for (int i = 0; i < 16; i++)
        m[i] = mf[i];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The determinant is the first row of m times the first column of cofactors.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; i++)
        r[i] = float(inv[i] / det);
    return true;
}
