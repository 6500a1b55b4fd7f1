// sin, cos, exp, tanh and pow for the sound synthesis, in plain double arithmetic with float
// results. The C libraries' float functions differ in the last bit between systems (glibc and
// Windows' runtime do), and the bank must come out byte for byte the same on every one of them.
#pragma once

#include <cmath>
#include <initializer_list>

namespace mate {

namespace detalle {

// x = k·π/2 + r with |r| <= π/4 (π/2 split in three parts: the products with k stay exact for
// every argument the synthesis uses, far below 2^20·π/2).
inline double reducir(double x, long long& k)
{
    constexpr double kDosSobrePi = 0.63661977236758134308;
    constexpr double kP1 = 1.5707963267341256e+00;
    constexpr double kP2 = 6.0771005065061922e-11;
    constexpr double kP3 = 2.0222662487959506e-21;
    double q = std::floor(x * kDosSobrePi + 0.5);
    k = (long long)q;
    return ((x - q * kP1) - q * kP2) - q * kP3;
}

// Taylor series on |r| <= π/4: the next term is below 1e-19.
inline double senoCorto(double r)
{
    double r2 = r * r;
    double p = 1.0 / 355687428096000.0;
    for (double d : {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0,
                     1.0 / 120.0, -1.0 / 6.0})
        p = p * r2 + d;
    return r + r * r2 * p;
}

inline double cosenoCorto(double r)
{
    double r2 = r * r;
    double p = -1.0 / 6402373705728000.0;
    for (double d : {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0,
                     1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -1.0 / 2.0, 1.0})
        p = p * r2 + d;
    return p;
}

inline double seno(double x)
{
    long long k;
    double r = reducir(x, k);
    switch (k & 3)
    {
    case 0: return senoCorto(r);
    case 1: return cosenoCorto(r);
    case 2: return -senoCorto(r);
    default: return -cosenoCorto(r);
    }
}

inline double coseno(double x)
{
    long long k;
    double r = reducir(x, k);
    switch (k & 3)
    {
    case 0: return cosenoCorto(r);
    case 1: return -senoCorto(r);
    case 2: return -cosenoCorto(r);
    default: return senoCorto(r);
    }
}

inline double exponencial(double x)
{
    if (x > 709.0)
        return HUGE_VAL;
    if (x < -745.0)
        return 0.0;
    constexpr double kLn2Alto = 6.93147180369123816490e-01;
    constexpr double kLn2Bajo = 1.90821492927058770002e-10;
    double k = std::floor(x * 1.4426950408889634074 + 0.5);
    double r = (x - k * kLn2Alto) - k * kLn2Bajo; // |r| <= 0.35
    // Taylor series: the next term is below 1e-18.
    double p = 1.0 / 6227020800.0;
    for (double d : {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
                     1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 1.0 / 2.0, 1.0})
        p = p * r + d;
    return std::ldexp(p * r + 1.0, int(k));
}

inline double logaritmo(double x)
{
    int e;
    double m = std::frexp(x, &e); // x = m·2^e, 0.5 <= m < 1
    if (m < 0.70710678118654752440)
    {
        m *= 2;
        e -= 1;
    }
    double s = (m - 1) / (m + 1); // |s| <= 0.172
    double s2 = s * s;
    double p = 1.0 / 23.0;
    for (int n = 21; n >= 1; n -= 2)
        p = p * s2 + 1.0 / n;
    constexpr double kLn2Alto = 6.93147180369123816490e-01;
    constexpr double kLn2Bajo = 1.90821492927058770002e-10;
    return e * kLn2Alto + (2 * s * p + e * kLn2Bajo);
}

} // namespace detalle

inline float sin(float x) { return float(detalle::seno(double(x))); }
inline float cos(float x) { return float(detalle::coseno(double(x))); }
inline double sin(double x) { return detalle::seno(x); }
inline double cos(double x) { return detalle::coseno(x); }

inline float exp(float x) { return float(detalle::exponencial(double(x))); }

inline float tanh(float x)
{
    double d = double(x);
    if (std::fabs(d) < 0.01) // the series, where (e^2x − 1) would cancel
    {
        double d2 = d * d;
        return float(d * (1 + d2 * (-1.0 / 3 + d2 * (2.0 / 15 + d2 * (-17.0 / 315 + d2 * 62.0 / 2835)))));
    }
    if (std::fabs(d) > 20)
        return d > 0 ? 1.0f : -1.0f;
    double t = detalle::exponencial(2 * d);
    return float((t - 1) / (t + 1));
}

// For a positive base, the only kind the synthesis uses.
inline float pow(float base, float exponente)
{
    return float(detalle::exponencial(double(exponente) * detalle::logaritmo(double(base))));
}

} // namespace mate
