/*
 * Synthesises the whole sound bank: short effects, crowd shouts, a looping murmur and four looping
 * music tracks. Each is a float vector at kMuestrasPorSegundo samples per second, listed in one
 * table. sintetizarTodo returns one result per table entry, in table order. It first renders six
 * effects that draw from one shared noise generator in a fixed order, then every other entry.
 * efecto runs a recipe, fades its edges and normalises it to the entry's peak. The murmur and the
 * tracks are built as seamless loops instead. A stop flag checked between sounds lets a caller
 * abandon the work and get an empty list.
 */
#include "sonido/sintesis.hpp"

#include "sonido/mate.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Every value below is a 32-bit float computed sample by sample, in the same order on every
// run, so the bank (and the exported files) come out bit for bit the same each time.

const FichaSonido kFichasSonidos[kCuantosSonidos] = {
    {9113811160ull, "sierra", 16000, 0.7f, true},
    {9116709512ull, "metal", 19200, 0.8f, true},
    {9116225257ull, "laser", 8960, 0.6f, true},
    {9114446277ull, "fuego", 28800, 0.8f, true},
    {9113447191ull, "martillo", 32000, 0.9f, true},
    {9113059926ull, "volteo", 22400, 0.8f, true},
    {9114277402ull, "tesla", 19200, 0.7f, true},
    {12222065ull, "misil", 25600, 0.8f, true},
    {9116973611ull, "explosion", 41600, 0.9f, true},
    {9114224354ull, "explosionGrande", 89600, 0.95f, true},
    {9116673678ull, "golpe", 28800, 0.95f, true},
    {9116546594ull, "choque", 48000, 0.95f, true},
    {9120728815ull, "zarpazo", 11200, 0.8f, true},
    {9116302511ull, "rugido", 57600, 0.9f, true},
    {9117886786ull, "poder", 35200, 0.7f, true},
    {9114583503ull, "fusion", 102400, 0.9f, true},
    {9119661709ull, "sirena", 83200, 0.5f, true},
    {9114075649ull, "bocina", 38400, 0.6f, true},
    {9112780027ull, "murmullo", 256000, 0.6f, false},
    {9117982449ull, "fiesta", 176000, 0.9f, true},
    {9120974911ull, "abucheo", 102400, 0.8f, true},
    {9120974507ull, "porra", 96000, 0.85f, true},
    {9120974125ull, "porra", 108800, 0.85f, true},
    {9120973900ull, "porra", 121600, 0.85f, true},
    {9114013034ull, "oh", 54400, 0.8f, true},
    {9114013353ull, "oh", 54400, 0.8f, true},
    {9114013354ull, "oh", 54400, 0.8f, true},
    {1837262453ull, "espera", 640000, 0.8f, false},
    {1836186492ull, "tanques", 480000, 0.8f, false},
    {1843367535ull, "zords", 432640, 0.8f, false},
    {1837301451ull, "robots", 548480, 0.8f, false},
};

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDosPi = 6.28318530717959f;
constexpr float kTasa = float(kMuestrasPorSegundo);

// Indices into kFichasSonidos.
enum : int {
    kSierra, kMetal, kLaser, kFuego, kMartillo, kVolteo, kTesla, kMisil, kExplosion, kExplosionGrande,
    kGolpe, kChoque, kZarpazo, kRugido, kPoder, kFusion, kSirena, kBocina, kMurmullo, kFiesta,
    kAbucheo, kPorra1, kPorra2, kPorra3, kOh1, kOh2, kOh3, kEspera, kTanques, kZords, kRobots,
};

// The noise value of a 32-bit state: (y >> 8) * 2^-23 - 1, in [-1, 1). Exact in a float,
// since y >> 8 has 24 bits.
inline float valorRuido(uint32_t y)
{
    // Examples: y = 0 gives -1, and y = 0xFFFFFFFF gives 16777215 / 8388608 - 1, just under 1.
    return float(y >> 8) * (1.0f / 8388608.0f) - 1.0f;
}

struct Ruido {
    uint32_t estado;
};

inline float sacar(Ruido& r)
{
    // One linear congruential step, wrapping modulo 2^32 through unsigned arithmetic.
    r.estado = r.estado * 1664525u + 1013904223u;
    return valorRuido(r.estado);
}

inline float tiempo(uint32_t n)
{
    // Example: sample 16000 at 32000 Hz is 0.5 s.
    return float(n) / kTasa;
}

// The one two-pole state-variable filter every recipe uses.
struct Filtro {
    float bajo = 0, banda = 0;
};

inline float coeficiente(float fc)
{
    // The cap holds the normalised frequency at 0.16, which is 5120 Hz at 32000 Hz. The
    // coefficient therefore never exceeds 2 sin(0.16π), about 0.96.
    float f = std::fmin(fc / kTasa, 0.16f);
    return 2.0f * mate::sin(kPi * f);
}

inline void filtrar(Filtro& s, float F, float q, float entrada)
{
    // The low output is updated first, and the band update uses the new value. q divides the band
    // feedback, so a larger q damps less and rings more narrowly.
    s.bajo += F * s.banda;
    s.banda += F * (entrada - s.bajo - s.banda / q);
}

// Choice: an oscillator advances its phase first and then is read, for every recipe; that is
// how the arpeggio's shimmer is worded ("advances ... and uses it"), so all follow it.
inline float avanzar(float& fase, float frecuencia)
{
    // The phase is in cycles. Example: 440 Hz adds 0.01375 per sample at 32000 Hz.
    fase += frecuencia / kTasa;
    if (fase >= 1.0f || fase < 0.0f) // frac(); the usual case, [1, 2), is an exact - 1
    {
        fase -= std::floor(fase);
        if (fase >= 1.0f) // a tiny negative step can round frac() up to 1
            fase = 0.0f;
    }
    return fase;
}

inline float seno(float fase)
{
    return mate::sin(kDosPi * fase);
}

inline float sierraDe(float fase)
{
    return 2.0f * fase - 1.0f;
}

inline float signo(float v)
{
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// 30 samples in, 400 out, over the whole synthesised length.
void fundirBordes(std::vector<float>& x)
{
    // Example with N = 16000: sample 15 is scaled by 0.5 by the fade-in, and the last sample, n =
    // 15999, by 1/400.
    uint32_t N = uint32_t(x.size());
    for (uint32_t n = 0; n < N; n++)
        x[n] *= std::fmin(1.0f, float(n) / 30.0f) * std::fmin(1.0f, float(N - n) / 400.0f);
}

void normalizar(std::vector<float>& x, float objetivo)
{
    float p = 0;
    for (float v : x)
        p = std::fmax(p, std::fabs(v));
    // The floor keeps an all-zero sound from dividing by zero; it is scaled by objetivo/0.001 and
    // stays silent.
    p = std::fmax(0.001f, p);
    float escala = objetivo / p;
    for (float& v : x)
        v *= escala;
}

// --- Effects ---

void fuego(std::vector<float>& x, Ruido& r)
{
    Filtro s;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // The state advances by its own affine step. The excitation uses the value a plain sacar
        // would have drawn from the old state, times a second factor in [0.2, 1) taken from the
        // new state.
        uint32_t viejo = r.estado;
        r.estado = viejo * 389569705u + 1196435762u;
        float excitacion = valorRuido(viejo * 1664525u + 1013904223u) * (0.6f + 0.4f * valorRuido(r.estado));
        filtrar(s, coeficiente(700.0f + 500.0f * mate::sin(23.0f * t)), 0.7f, excitacion);
        x[n] = s.bajo * std::fmin(1.0f, 12.0f * t) * (1.0f - t / 0.9f);
    }
}

void sierra(std::vector<float>& x, Ruido& r)
{
    float fase = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        float ruido = sacar(r);
        float diente = sierraDe(avanzar(fase, 170.0f + 40.0f * mate::sin(60.0f * t)));
        // sqrt(1 - 2t) reaches 0 at t = 0.5 s, the 16000 samples this entry has in the table.
        x[n] = (ruido * 0.35f + diente * 0.6f) * std::sqrt(1.0f - 2.0f * t);
    }
}

void tesla(std::vector<float>& x, Ruido& r)
{
    float sostenido = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        float g = sacar(r);
        // A new held value is drawn when g > 0.985, about 0.75% of samples. The number of draws
        // per sample therefore varies, which is why the order of the shared generator's users
        // fixes the result.
        if (g > 0.985f)
            sostenido = sacar(r);
        float v = sacar(r);
        // The sign of a 120 Hz sine gives a square-wave buzz.
        float zumbido = signo(mate::sin(kDosPi * 120.0f * t));
        x[n] = (0.7f * sostenido + 0.25f * v + 0.3f * zumbido) * mate::exp(-5.0f * t);
    }
}

void misil(std::vector<float>& x, Ruido& r)
{
    Filtro s;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        filtrar(s, coeficiente(500.0f + 2400.0f * t), 1.4f, sacar(r));
        x[n] = s.banda * mate::exp(-3.0f * t) * std::fmin(1.0f, 20.0f * t);
    }
}

void zarpazo(std::vector<float>& x, Ruido& r)
{
    Filtro s;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        filtrar(s, coeficiente(3200.0f - 6500.0f * t), 1.6f, sacar(r));
        // Half a sine period over 0.35 s, the entry's 11200 samples, held at 0 by the fmax past
        // that.
        x[n] = s.banda * std::fmax(0.0f, mate::sin(kPi * t / 0.35f));
    }
}

void poder(std::vector<float>& x)
{
    const float notas[4] = {392, 494, 587, 784};
    float fases[4] = {};
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // Eleven steps per second walk through the four notes. From t = 3/11 s, about 0.27 s, the
        // last note holds.
        int k = std::min(3, int(std::floor(11.0f * t)));
        float nota = seno(avanzar(fases[k], notas[k]));
        // The shimmer borrows the next note's phase (1568 Hz = 0.049 per sample).
        int j = (k + 1) % 4;
        fases[j] += 0.049f;
        // Wraps the borrowed phase back into [0, 1).
        fases[j] -= std::floor(fases[j]);
        x[n] = nota * mate::exp(-2.6f * t) + 0.12f * seno(fases[j]) * mate::exp(-4.0f * t);
    }
}

void fusion(std::vector<float>& x, Ruido& r)
{
    const float base[5] = {55.0f, 82.5f, 110.0f, 165.0f, 220.0f};
    float fases[5] = {};
    Filtro s;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // h ramps from 0 to 1 over 2.4 s. It doubles every partial's frequency (m from 1 to 2),
        // opens the noise filter from 200 to 3700 Hz, and raises the level from 0.3 to 1. After
        // that the level decays from 1.3.
        float h = std::fmin(1.0f, t / 2.4f);
        float m = 1.0f + h;
        float suma = 0;
        for (int i = 0; i < 5; i++)
            suma += 0.22f * seno(avanzar(fases[i], m * base[i]));
        filtrar(s, coeficiente(200.0f + 3500.0f * h * h), 1.5f, sacar(r));
        suma += 0.4f * h * s.banda;
        x[n] = suma * (t < 2.4f ? 0.3f + 0.7f * h : 1.3f * mate::exp(-3.0f * (t - 2.4f)));
    }
}

void sirena(std::vector<float>& x)
{
    float fase = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // The pitch swings between 290 and 750 Hz. tanh of twice the sine squares off its peaks.
        float v = mate::tanh(2.0f * seno(avanzar(fase, 520.0f + 230.0f * mate::sin(4.712389f * t - 1.5f))));
        // Fades in over 0.2 s and out over the last third of a second before 2.6 s, the entry's
        // 83200 samples.
        x[n] = v * std::fmin(1.0f, 5.0f * t) * std::fmin(1.0f, 3.0f * (2.6f - t));
    }
}

void bocina(std::vector<float>& x)
{
    const float frecuencias[3] = {233, 277, 349};
    float fases[3] = {};
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        float suma = 0;
        for (int i = 0; i < 3; i++)
            suma += 0.3f * mate::tanh(3.0f * seno(avanzar(fases[i], frecuencias[i])));
        x[n] = suma * std::fmin(1.0f, 30.0f * t) * std::fmin(1.0f, 6.0f * (1.2f - t));
    }
}

void laser(std::vector<float>& x)
{
    float fase = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // The frequency falls exponentially, from 2300 Hz at t = 0 to 260 Hz at t = 0.28 s, the
        // entry's 8960 samples.
        float s = seno(avanzar(fase, 2300.0f * mate::pow(260.0f / 2300.0f, t / 0.28f)));
        x[n] = (0.65f * s + 0.35f * 0.6f * signo(s)) * mate::exp(-2.5f * t / 0.28f);
    }
}

void metalGolpeado(std::vector<float>& x, float f, float d, float a, uint32_t semilla)
{
    const float multiplos[7] = {1.0f, 1.51f, 2.13f, 2.87f, 3.71f, 4.63f, 5.9f};
    float fases[7] = {};
    float faseGolpe = 0;
    Ruido r{semilla};
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        float suma = 0;
        for (int i = 0; i < 7; i++)
            suma += 0.28f * seno(avanzar(fases[i], f * multiplos[i])) * mate::exp(-float(5 + 4 * i) * t / d);
        suma += 0.9f * sacar(r) * mate::exp(-70.0f * t);
        // A thud whose pitch falls from 115 Hz towards 45 Hz, weighted by a.
        suma += a * mate::exp(-9.0f * t) * seno(avanzar(faseGolpe, 45.0f + 70.0f * mate::exp(-25.0f * t)));
        x[n] = suma;
    }
}

void explosion(std::vector<float>& x, float L, float barrido, uint32_t semilla)
{
    Ruido r{semilla};
    Filtro s;
    float fase = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // The cutoff falls from 90 + barrido towards 90 Hz, more slowly for a larger L. L also
        // stretches the overall decay.
        filtrar(s, coeficiente(90.0f + barrido * mate::exp(-9.0f * t / L)), 0.8f, sacar(r));
        float golpe = seno(avanzar(fase, 38.0f + 60.0f * mate::exp(-9.0f * t)));
        x[n] = mate::tanh((1.1f * golpe + 2.2f * s.bajo) * mate::exp(-4.5f * t / L) * 1.5f);
    }
}

void rugido(std::vector<float>& x)
{
    Ruido r{11};
    Filtro a, b;
    float fase = 0;
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        // Two draws per sample: the pitch wobble first, then the breath.
        float temblor = sacar(r);
        // temblor is drawn before the breath noise, and this two-draw order fixes the sequence.
        float fuente = sierraDe(avanzar(fase, 62.0f + 26.0f * mate::sin(2.2f * t) + 9.0f * temblor));
        fuente += 0.5f * sacar(r);
        filtrar(a, coeficiente(320.0f + 260.0f * mate::sin(2.4f * t)), 3.0f, fuente);
        // A fixed second resonance alongside the swept one.
        filtrar(b, 0.18626176f, 3.0f, fuente);
        // Fades in over 0.25 s and out over the 0.9 s up to 1.8 s, the entry's 57600 samples.
        x[n] = mate::tanh((a.banda + 0.5f * b.banda) * std::fmin(1.0f, (1.8f - t) / 0.9f) * std::fmin(1.0f, 4.0f * t) * 1.4f);
    }
}

// --- Crowd ---

constexpr int kVocesPublico = 26;

// A sine of a linear function of time, sin(a + b t), stepped by rotating a unit phasor in
// doubles: the same values as calling sin each sample (within 1e-10 over the longest
// sound), without 52 calls per sample for the crowd's slow modulators.
struct Giro {
    double c, s, cd, sd;
};

inline Giro giro(double a, double b)
{
    // The phasor starts at angle a and turns by b / kTasa radians per sample.
    return {mate::cos(a), mate::sin(a), mate::cos(b / kTasa), mate::sin(b / kTasa)};
}

// The value at the current sample, then one sample on.
inline float girar(Giro& g)
{
    float v = float(g.s);
    // Angle addition: sin(θ+δ) = sin θ cos δ + cos θ sin δ, and likewise for cos. The returned
    // value is the one from before the step.
    double c = g.c * g.cd - g.s * g.sd;
    g.s = g.s * g.cd + g.c * g.sd;
    g.c = c;
    return v;
}

struct VozPublico {
    float fase, frecuencia, desfase;
    Giro nivel;  // sin(7 offset + (1.1 + 0.3 offset) t)
    Giro vibrato; // sin(5 t + offset)
};

const float kVocalA[3] = {820, 1250, 2700};
const float kVocalO[3] = {480, 880, 2500};
const float kVocalU[3] = {300, 620, 2200};

// The shouts and the murmur: 26 detuned saws and breath noise through three vowel formants.
// The murmur has no envelope, a fixed pitch lift of 0.108 and the filter sum at 0.6.
void publico(std::vector<float>& x, uint32_t semilla, float g, float w, const float vocal[3], bool murmullo)
{
    Ruido r{semilla};
    VozPublico voces[kVocesPublico];
    for (VozPublico& v : voces)
    {
        uint32_t y = r.estado;
        // Each voice reads two affine images of the state and then moves the state once with a
        // third, so one draw per voice sets phase, pitch and offset.
        v.fase = std::fabs(valorRuido(y * 1664525u + 1013904223u));
        // Base pitch between 130 and 320 Hz.
        v.frecuencia = 130.0f + 190.0f * std::fabs(valorRuido(y * 389569705u + 1196435762u));
        r.estado = y * 2940799637u + 3519870697u;
        // Offset in [-3, 3); it sets the phases and rates of the voice's level and vibrato
        // rotations.
        v.desfase = 3.0f * valorRuido(r.estado);
        v.nivel = giro(7.0 * v.desfase, 1.1 + 0.3 * double(v.desfase));
        v.vibrato = giro(v.desfase, 5.0);
    }
    Filtro formantes[3];
    float F[3];
    for (int i = 0; i < 3; i++)
        F[i] = coeficiente(vocal[i]);
    for (uint32_t n = 0; n < x.size(); n++)
    {
        float t = tiempo(n);
        float e = murmullo ? 1.0f
                           : std::clamp((g - t) / (0.6f * g), 0.0f, 1.0f) * std::fmin(1.0f, 2.5f * t);
        // The pitch lift follows the envelope, up to 18%.
        float subida = murmullo ? 0.108f : 0.18f * e;
        float fuente = 1.6f * sacar(r);
        for (VozPublico& v : voces)
        {
            float nivel = (0.6f + 0.4f * girar(v.nivel)) * 0.16f;
            float frecuencia = v.frecuencia * (1.0f + 0.03f * girar(v.vibrato) + subida);
            fuente += nivel * sierraDe(avanzar(v.fase, frecuencia));
        }
        for (int i = 0; i < 3; i++)
            filtrar(formantes[i], F[i], 2.4f, fuente);
        float suma = formantes[0].banda + 0.7f * formantes[1].banda + 0.25f * formantes[2].banda;
        // w sets the depth of a slow, irregular level wobble; w = 0 leaves the level steady.
        x[n] = (murmullo ? 0.6f : e) * suma * (1.0f - w + w * mate::sin(mate::sin(0.7f * t) + 1.3f * t));
    }
}

// Choice: the murmur gets the edge fade over its 9 s draft (N = 288000), before the loop is
// made. The fades then fall inside the crossfade, weighted down, and the loop point itself
// (draft samples 255999 -> 256000) is untouched, so the loop has no step and no dip.
} // namespace

std::vector<float> borradorMurmullo()
{
    // 288000 samples at 32000 Hz is the 9 s draft.
    std::vector<float> x(288000);
    publico(x, 21, 9.0f, 0.2f, kVocalO, true);
    fundirBordes(x);
    return x;
}

namespace {

std::vector<float> murmullo()
{
    const uint32_t L = 288000, C = 32000;
    std::vector<float> x = borradorMurmullo();
    std::vector<float> bucle(L - C);
    for (uint32_t i = 0; i < L - C; i++)
    {
        if (i < C)
        {
            float k = float(i) / float(C);
            // Equal-power crossfade: the draft's last C samples fade out as its first C fade in,
            // since (sqrt(1-k))² + (sqrt k)² = 1. At i = 0 the loop begins exactly at draft sample
            // 256000, and from i = C it copies the draft, ending at 255999.
            bucle[i] = std::sqrt(1.0f - k) * x[i + L - C] + std::sqrt(k) * x[i];
        }
        else
            bucle[i] = x[i];
    }
    // 288000 - 32000 = 256000 samples, the murmur's table length.
    return bucle;
}

// --- Music ---

constexpr int32_t kSilencio = -99;

struct Pista {
    uint64_t recurso;
    int32_t melodia[16]; // lead degree per step, kSilencio for a rest
    int32_t acordes[4];  // chord degree per bar
    float tempo, raiz;
    uint32_t bombo, caja; // bit k = step k
    uint32_t bajo;
    float energia;
};

constexpr uint32_t pasos(std::initializer_list<int> lista)
{
    uint32_t m = 0;
    for (int k : lista)
        m |= 1u << k;
    // Example: pasos({0, 8}) is 0x101.
    return m;
}

constexpr int32_t R = kSilencio;

const Pista kPistas[4] = {
    {1837262453ull, {0, R, R, 2, R, R, 4, R, 3, R, R, 2, R, R, R, R}, {0, 5, 3, 4}, 96, 220.0f,
     pasos({0, 8}), pasos({12}), pasos({0, 6, 8}), 0.5f},
    {1836186492ull, {0, R, 0, 2, R, 4, R, 2, 3, R, 2, R, 1, R, R, R}, {0, 0, 5, 6}, 128, 196.0f,
     pasos({0, 4, 8, 12}), pasos({4, 12}), pasos({0, 2, 4, 6, 8, 10, 12, 14}), 0.9f},
    {1843367535ull, {4, R, 3, R, 4, 2, R, 0, R, 0, 2, R, 3, R, 2, R}, {0, 3, 5, 4}, 142, 174.6f,
     pasos({0, 3, 6, 8, 11, 14}), pasos({4, 12}), pasos({0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}), 1.0f},
    {1837301451ull, {0, R, R, R, 4, R, R, 3, 2, R, 4, R, 7, R, 6, R}, {0, 5, 2, 6}, 112, 146.8f,
     pasos({0, 1, 8, 10}), pasos({4, 12}), pasos({0, 1, 2, 4, 6, 8, 9, 10, 12, 14}), 1.0f},
};

float altura(const Pista& p, int32_t grado, int32_t semitonos)
{
    static const int32_t escala[7] = {0, 2, 3, 5, 7, 8, 10};
    // Floor division for negatives. Example: grado -1 gives octava -1 and resto 6, so 10 - 12 = -2
    // semitones.
    int32_t octava = grado >= 0 ? grado / 7 : -((6 - grado) / 7);
    int32_t resto = grado - 7 * octava;
    // raiz × 2^(semitones/12). Example: grado 0 with semitonos -24 gives raiz / 4.
    return p.raiz * mate::pow(2.0f, float(escala[resto] + 12 * octava + semitonos) / 12.0f);
}

// Adds a note of `largo` samples at `inicio`, wrapping round the loop. `muestra(k)` gives
// its value at sample k of the note; the 200-sample release is applied here.
template <typename F>
void sumarNota(std::vector<float>& bucle, uint32_t inicio, uint32_t largo, F&& muestra)
{
    uint32_t total = uint32_t(bucle.size());
    uint32_t j = inicio % total;
    for (uint32_t k = 0; k < largo; k++)
    {
        uint32_t r = largo - k;
        // The last 200 samples ramp down linearly, the final one at 1/200.
        bucle[j] += muestra(k) * (r < 200 ? float(r) / 200.0f : 1.0f);
        if (++j == total)
            j = 0;
    }
}

// Everything that depends only on the time since a note's start is the same for every note
// of its kind, so a track computes it once.
struct Curvas {
    std::vector<float> frecuenciaBombo, nivelBombo;
    std::vector<float> nivelCaja;
    std::vector<float> nivelPlatillo;
    std::vector<float> FBajo, nivelBajo;
    std::vector<float> FColchon, nivelColchon;
    std::vector<float> vibratoMelodia, nivelMelodia;
};

template <typename F>
std::vector<float> curva(uint32_t largo, F&& f)
{
    std::vector<float> c(largo);
    for (uint32_t k = 0; k < largo; k++)
        c[k] = f(tiempo(k));
    return c;
}

std::vector<float> musica(const Pista& p)
{
    // One sixteenth note in whole samples. Robots at 112 bpm: 60/112 × 0.25 × 32000 = 4285.7, so
    // 4285, and the 128-step loop is 548480 samples, the entry's table length.
    uint32_t s = uint32_t(std::floor((60.0f / p.tempo) * 0.25f * kTasa));
    // Choice: 1.5 steps rounded down to whole samples (robots: 6427 of 6427.5).
    const uint32_t largoBombo = 9000, largoCaja = 6000, largoPlatillo = 1800, largoBajo = s * 3 / 2,
                   largoColchon = 17 * s, largoMelodia = 3 * s;
    Curvas c;
    c.frecuenciaBombo = curva(largoBombo, [](float t) { return 46.0f + 120.0f * mate::exp(-32.0f * t); });
    c.nivelBombo = curva(largoBombo, [&](float t) { return mate::exp(-9.0f * t) * 0.9f * p.energia; });
    c.nivelCaja = curva(largoCaja, [&](float t) { return mate::exp(-19.0f * t) * 0.75f * p.energia; });
    c.nivelPlatillo = curva(largoPlatillo, [](float t) { return mate::exp(-75.0f * t); });
    c.FBajo = curva(largoBajo, [](float t) { return coeficiente(180.0f + 900.0f * mate::exp(-14.0f * t)); });
    c.nivelBajo = curva(largoBajo, [](float t) { return mate::exp(-5.0f * t) * 0.42f; });
    c.FColchon = curva(largoColchon, [](float t) { return coeficiente(620.0f + 260.0f * mate::sin(1.7f * t)); });
    c.nivelColchon = curva(largoColchon, [](float t) { return std::fmin(1.0f, 5.0f * t) * 0.085f; });
    c.vibratoMelodia = curva(largoMelodia, [](float t) { return 1.0f + 0.004f * mate::sin(32.0f * t); });
    c.nivelMelodia = curva(largoMelodia, [](float t) { return mate::exp(-7.0f * t) * 0.12f; });

    // 128 steps are eight bars of 16; chords repeat every four bars.
    std::vector<float> bucle(size_t(128) * s, 0.0f);
    // One generator with seed 77 feeds every snare and hat of the track, drawn in step order and
    // within a step snare before hat.
    Ruido r{77};
    for (uint32_t i = 0; i < 128; i++)
    {
        uint32_t k = i % 16, compas = i / 16;
        int32_t acorde = p.acordes[compas % 4];
        uint32_t inicio = i * s;
        if (p.bombo >> k & 1)
        {
            float fase = 0;
            sumarNota(bucle, inicio, largoBombo, [&](uint32_t n) {
                return seno(avanzar(fase, c.frecuenciaBombo[n])) * c.nivelBombo[n];
            });
        }
        if (p.caja >> k & 1)
        {
            Filtro f;
            sumarNota(bucle, inicio, largoCaja, [&](uint32_t n) {
                filtrar(f, 0.37090448f, 1.0f, sacar(r));
                return f.banda * c.nivelCaja[n];
            });
        }
        // Hats play only when energia is above 0.6, on even steps. They are louder on steps 2, 6,
        // 10 and 14 of each bar, where bit 1 of i is set.
        if (p.energia > 0.6f && i % 2 == 0)
        {
            float nivel = (i & 2) ? 0.16f : 0.07f;
            float previo = 0; // choice: the first difference of each hat is taken against 0
            sumarNota(bucle, inicio, largoPlatillo, [&](uint32_t n) {
                float v = sacar(r);
                float d = v - previo;
                previo = v;
                return d * c.nivelPlatillo[n] * nivel;
            });
        }
        if (p.bajo >> k & 1)
        {
            float frecuencia = altura(p, acorde, -24);
            float fase = 0;
            Filtro f;
            sumarNota(bucle, inicio, largoBajo, [&](uint32_t n) {
                filtrar(f, c.FBajo[n], 1.6f, sierraDe(avanzar(fase, frecuencia)));
                return f.bajo * c.nivelBajo[n];
            });
        }
        if (k == 0)
        {
            // Choice: the root sits an octave down (o = -12) and the other three voices,
            // c + 2, c + 4 and c + 7, at o = 0, reading each "(o = ...)" as applying to what it follows.
            const int32_t grados[4] = {acorde, acorde + 2, acorde + 4, acorde + 7};
            const int32_t octavas[4] = {-12, 0, 0, 0};
            for (int v = 0; v < 4; v++)
            {
                float frecuencia = altura(p, grados[v], octavas[v]);
                float fase1 = 0, fase2 = 0.3f;
                Filtro f;
                sumarNota(bucle, inicio, largoColchon, [&](uint32_t n) {
                    float media = 0.5f * (sierraDe(avanzar(fase1, frecuencia)) + sierraDe(avanzar(fase2, 1.006f * frecuencia)));
                    filtrar(f, c.FColchon[n], 1.0f, media);
                    return f.bajo * c.nivelColchon[n];
                });
            }
        }
        // No melody in the second and fourth bars (steps 16–31 and 48–63).
        bool sinMelodia = (i >= 16 && i < 32) || (i >= 48 && i < 64);
        if (p.melodia[k] != kSilencio && !sinMelodia)
        {
            // The melody degree is taken relative to the bar's chord, one octave above raiz.
            float frecuencia = altura(p, p.melodia[k] + acorde, 12);
            float fase = 0;
            Filtro f;
            const float niveles[3] = {1.0f, 0.35f, 0.15f};
            for (int eco = 0; eco < 3; eco++)
            {
                float nivel = niveles[eco];
                // Three echoes three steps apart share one phase and one filter, so each continues
                // from where the previous one stopped.
                sumarNota(bucle, inicio + uint32_t(eco) * 3 * s, largoMelodia, [&](uint32_t n) {
                    // A pulse wave high for 35% of each cycle.
                    float pulso = avanzar(fase, frecuencia * c.vibratoMelodia[n]) < 0.35f ? 1.0f : -0.55f;
                    filtrar(f, 0.4094192f, 1.0f, pulso);
                    return f.bajo * c.nivelMelodia[n] * nivel;
                });
            }
        }
    }
    for (float& v : bucle)
        v = mate::tanh(1.1f * v);
    // Soft-clips the mix, then scales its peak to 0.8.
    normalizar(bucle, 0.8f);
    return bucle;
}

std::vector<float> efecto(int indice, Ruido& compartido)
{
    // The length comes from the table; the recipes read time from the sample index.
    std::vector<float> x(kFichasSonidos[indice].largo);
    switch (indice)
    {
    case kSierra: sierra(x, compartido); break;
    case kMetal: metalGolpeado(x, 740, 0.6f, 0.3f, 1); break;
    case kLaser: laser(x); break;
    case kFuego: fuego(x, compartido); break;
    case kMartillo: metalGolpeado(x, 260, 1.0f, 1.2f, 2); break;
    case kVolteo: metalGolpeado(x, 410, 0.7f, 0.9f, 3); break;
    case kTesla: tesla(x, compartido); break;
    case kMisil: misil(x, compartido); break;
    case kExplosion: explosion(x, 1.3f, 2600, 4); break;
    case kExplosionGrande: explosion(x, 2.8f, 1700, 5); break;
    case kGolpe: metalGolpeado(x, 190, 0.9f, 1.6f, 6); break;
    case kChoque: metalGolpeado(x, 150, 1.5f, 1.4f, 7); break;
    case kZarpazo: zarpazo(x, compartido); break;
    case kRugido: rugido(x); break;
    case kPoder: poder(x); break;
    case kFusion: fusion(x, compartido); break;
    case kSirena: sirena(x); break;
    case kBocina: bocina(x); break;
    case kFiesta: publico(x, 30, 5.5f, 0.15f, kVocalA, false); break;
    case kAbucheo: publico(x, 31, 3.2f, 0.05f, kVocalU, false); break;
    case kPorra1: publico(x, 40, 3.0f, 0.12f, kVocalA, false); break;
    case kPorra2: publico(x, 41, 3.4f, 0.12f, kVocalA, false); break;
    case kPorra3: publico(x, 42, 3.8f, 0.12f, kVocalA, false); break;
    case kOh1: publico(x, 50, 1.7f, 0.0f, kVocalO, false); break;
    case kOh2: publico(x, 51, 1.7f, 0.0f, kVocalO, false); break;
    case kOh3: publico(x, 52, 1.7f, 0.0f, kVocalO, false); break;
    }
    // Every effect gets the edge fades and then its table peak.
    fundirBordes(x);
    normalizar(x, kFichasSonidos[indice].pico);
    return x;
}

bool parado(const std::atomic<bool>* parar)
{
    // A null flag means never stop.
    return parar && parar->load(std::memory_order_relaxed);
}

} // namespace

std::vector<SonidoSintetizado> sintetizarTodo(const std::atomic<bool>* parar)
{
    std::vector<SonidoSintetizado> sonidos(kCuantosSonidos);
    for (int i = 0; i < kCuantosSonidos; i++)
        sonidos[i].recurso = kFichasSonidos[i].recurso;

    // The shared generator (seed 5) is drawn by these six in this order, not in table order.
    Ruido compartido{5};
    const int ordenCompartido[6] = {kFuego, kSierra, kTesla, kMisil, kZarpazo, kFusion};
    bool hecho[kCuantosSonidos] = {};
    for (int i : ordenCompartido)
    {
        if (parado(parar))
            return {};
        sonidos[i].muestras = efecto(i, compartido);
        hecho[i] = true;
    }
    for (int i = 0; i < kCuantosSonidos; i++)
    {
        if (hecho[i])
            continue;
        if (parado(parar))
            return {};
        if (i == kMurmullo)
        {
            sonidos[i].muestras = murmullo();
            // The murmur does not pass through efecto, so it is normalised here.
            normalizar(sonidos[i].muestras, kFichasSonidos[i].pico);
        }
        else if (i >= kEspera)
            sonidos[i].muestras = musica(kPistas[i - kEspera]);
        else
            sonidos[i].muestras = efecto(i, compartido);
    }
    return sonidos;
}
