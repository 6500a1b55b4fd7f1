/*
 * Keeps a scene of welded parts, an animated crowd and particles, and turns it into one instance
 * array for drawing. aplicarPiezas writes part records into a slot table indexed by part number.
 * actualizarPublico rebuilds and animates the crowd by writing the local frames of its unwelded
 * parts. pasoParticulas spawns and moves confetti, fire and smoke from a single state, e.azar,
 * that steps by x -> a*x + c. extraer then starts a new frame number, resolves each part's world
 * frame through its weld chain using per-frame stamps, culls parts and particles against the
 * camera and light frustums, and packs solid, shadow and back-to-front transparent instances into
 * the ranges of e.listas.
 */
#include "escena/escena.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Zero position with right, up and back along x, y and z. resolver returns it for an empty slot or
// a cut cycle, and a raised arm takes its orientation from it.
const Marco kIdentidad = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Marks a slot whose world frame is being recomposed this frame; meeting it again while
// walking up its parents means the weld chain closes on itself.
constexpr uint64_t kSelloEnCurso = uint64_t(1) << 63;

bool finitos(const float* v, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// r must be a third array: r[0] is written before r[1] and r[2] are computed, so aliasing a or b
// would change their terms.
void cruz(const float a[3], const float b[3], float r[3])
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

// Position, right and up as nine numbers; back = right x up.
Marco marcoDeNueve(const float p[3], const float der[3], const float arr[3])
{
    Marco m;
    std::memcpy(m.pos, p, sizeof m.pos);
    std::memcpy(m.der, der, sizeof m.der);
    std::memcpy(m.arr, arr, sizeof m.arr);
    // With right (1,0,0) and up (0,1,0) this gives back (0,0,1), the same handedness as
    // kIdentidad. The inputs are neither normalised nor made orthogonal.
    cruz(m.der, m.arr, m.atr);
    return m;
}

// Rotates v by the axes of m: m.der * v.x + m.arr * v.y + m.atr * v.z.
void girar(const Marco& m, const float v[3], float r[3])
{
    for (int k = 0; k < 3; k++)
        r[k] = m.der[k] * v[0] + m.arr[k] * v[1] + m.atr[k] * v[2];
}

// padre ∘ local: the local frame expressed in the parent's space.
Marco componer(const Marco& padre, const Marco& local)
{
    // Position is rotated into the parent's axes and then offset by the parent's position; the
    // axes are only rotated. Back is rotated from local.atr, not recomputed from right and up.
    Marco r;
    girar(padre, local.pos, r.pos);
    for (int k = 0; k < 3; k++)
        r.pos[k] += padre.pos[k];
    girar(padre, local.der, r.der);
    girar(padre, local.arr, r.arr);
    girar(padre, local.atr, r.atr);
    return r;
}

float lineal(float c)
{
    // Turns a stored colour channel into linear light with a 2.2 power: 0.5 gives about 0.218, and
    // negative values give 0.
    return std::pow(std::max(c, 0.0f), 2.2f);
}

// The random draws of the particle spawns: the top 24 bits of (x * a + c) mod 2^32, in [0, 1).
float sorteo(uint32_t x, uint32_t a, uint32_t c)
{
    // Keeping 24 bits makes every result exact in a float: 0xFFFFFFFF gives 16777215 / 16777216,
    // just below 1. x is not changed, so several draws with different a and c read the same state.
    return float((x * a + c) >> 8) / 16777216.0f;
}

// The one step that each spawn advances e.azar by: nacerConfeti uses the first pair and
// nacerDeEmisor the second. A skip matches real spawns only when saltarAzar is given the same
// pair.
constexpr uint32_t kAConfeti = 158984081u, kCConfeti = 2868466484u;
constexpr uint32_t kAEmisor = 3211393721u, kCEmisor = 2670642822u;

// n steps of x -> a*x + c (mod 2^32) at once, so skipping spawns that the cap would drop
// anyway leaves the random state exactly where spawning them would have.
uint32_t saltarAzar(uint32_t x, uint32_t a, uint32_t c, uint64_t n)
{
    uint32_t accA = 1, accC = 0; // accumulated map: x -> accA*x + accC
    // Binary powering: on the k-th pass, a and c hold the map applied 2^k times. For n = 3 the
    // result is a³x + a²c + ac + c, which is three single steps; n = 0 returns x unchanged.
    while (n)
    {
        if (n & 1)
        {
            accA = a * accA;
            accC = a * accC + c;
        }
        // Applying x -> ax + c twice gives a²x + (ac + c), so c must be updated before a is
        // squared.
        c = a * c + c;
        a = a * a;
        n >>= 1;
    }
    return accA * x + accC;
}

// Both helpers clamp at UINT64_MAX instead of wrapping, so a huge request count can only raise the
// number of skipped spawns. In the product, b = 0 gives 0 without any division.
uint64_t sumaSaturada(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

uint64_t productoSaturado(uint64_t a, uint64_t b)
{
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

void nacerConfeti(Escena& e, const PeticionConfeti& p)
{
    // Three draws read the same state before it moves one step, and the lifetime reads the new
    // state. The angle lies in [0, 6.283), the spread in [0, 0.6) and the speed in [50, 95), so
    // the direction leans at most about 31 degrees from straight up.
    uint32_t x = e.azar;
    float a = 6.283f * sorteo(x, 1664525u, 1013904223u);
    float q = 0.6f * sorteo(x, 389569705u, 1196435762u);
    float v = 50.0f + 45.0f * sorteo(x, 2940799637u, 3519870697u);
    x = x * kAConfeti + kCConfeti;
    e.azar = x;
    Particula pa;
    std::memcpy(pa.pos, p.posicion, sizeof pa.pos);
    std::memcpy(pa.color, p.color, sizeof pa.color);
    float d[3] = {q * std::cos(a), 1.0f, q * std::sin(a)};
    float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int k = 0; k < 3; k++)
        pa.vel[k] = v * d[k] / l;
    pa.edad = 0;
    // Lifetime is between 4 and 7 seconds.
    pa.vida = 4.0f + 3.0f * (float(x >> 8) / 16777216.0f);
    pa.tam = 1.3f;
    pa.tipo = kParticulaConfeti;
    e.particulas.push_back(pa);
}

void nacerDeEmisor(Escena& e, const Emisor& em)
{
    // Same scheme with the emitter step: draws come from x, and the one advance to x2 supplies the
    // last velocity draw and becomes the new state. Offsets lie within ±0.2 × tamano on each axis,
    // sideways speeds within ±1.5 and upward speed in [5, 9).
    uint32_t x = e.azar;
    uint32_t x2 = x * kAEmisor + kCEmisor;
    Particula pa;
    float dx = sorteo(x, 1664525u, 1013904223u) - 0.5f;
    float dy = sorteo(x, 389569705u, 1196435762u) - 0.5f;
    float dz = sorteo(x, 2940799637u, 3519870697u) - 0.5f;
    pa.pos[0] = em.posicion[0] + 0.4f * em.tamano * dx;
    pa.pos[1] = em.posicion[1] + 0.4f * em.tamano * dy;
    pa.pos[2] = em.posicion[2] + 0.4f * em.tamano * dz;
    pa.vel[0] = 3.0f * (sorteo(x, 158984081u, 2868466484u) - 0.5f);
    pa.vel[1] = 4.0f * (sorteo(x, 2862450781u, 1649599747u) - 0.5f) + 7.0f;
    pa.vel[2] = 3.0f * (float(x2 >> 8) / 16777216.0f - 0.5f);
    // Fire is orange and short-lived; smoke is grey and lasts longer. extraer draws both as fading
    // spheres.
    if (em.fuego)
    {
        pa.color[0] = 1.0f, pa.color[1] = 0.55f, pa.color[2] = 0.15f;
        pa.vida = 0.7f;
        pa.tipo = kParticulaFuego;
    }
    else
    {
        pa.color[0] = 0.3f, pa.color[1] = 0.3f, pa.color[2] = 0.34f;
        pa.vida = 2.2f;
        pa.tipo = kParticulaHumo;
    }
    pa.tam = 0.45f * em.tamano;
    pa.edad = 0;
    e.azar = x2;
    e.particulas.push_back(pa);
}

struct Planos {
    float p[6][4];
};

// The six clip planes of a matrix whose depth runs from 0 to 1, normalised.
Planos planosDe(const float m[16])
{
    float r[4][4]; // rows of the column-major matrix
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i][j] = m[j * 4 + i];
    Planos pl;
    // Side planes are row w plus or minus row x or y. With depth from 0 to 1, the near plane is
    // row z alone and the far plane is w - z. A point is inside when every plane gives a positive
    // value.
    for (int j = 0; j < 4; j++)
    {
        pl.p[0][j] = r[3][j] + r[0][j];
        pl.p[1][j] = r[3][j] - r[0][j];
        pl.p[2][j] = r[3][j] + r[1][j];
        pl.p[3][j] = r[3][j] - r[1][j];
        pl.p[4][j] = r[2][j];
        pl.p[5][j] = r[3][j] - r[2][j];
    }
    for (auto& p : pl.p)
    {
        // Dividing by the normal's length makes plane values real distances, which dentro compares
        // with a radius. The 1e-9 floor avoids dividing by zero for a degenerate matrix.
        float l = std::max(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-9f);
        for (float& v : p)
            v /= l;
    }
    return pl;
}

bool dentro(const Planos& pl, const float c[3], float radio)
{
    // A sphere is rejected only when it lies wholly behind some plane. The negated test makes a
    // NaN centre or radius count as outside.
    for (const auto& p : pl.p)
        if (!(p[0] * c[0] + p[1] * c[1] + p[2] * c[2] + p[3] > -radio))
            return false;
    return true;
}

// A zero-size axis would leave the shader a zero column to divide its normal by; no visible
// part is thinner than this.
constexpr float kTamMinimo = 1e-3f;

float tamDibujable(float t)
{
    // The sign is kept, so a mirrored axis stays mirrored: 0.0004 becomes 0.001, -0.0 becomes
    // -0.001, and 2 stays 2.
    return std::fabs(t) < kTamMinimo ? std::copysign(kTamMinimo, t) : t;
}

Instancia instanciaDe(const Marco& m, const float tam[3], const float colorLineal[3], float alfa, float material,
                      float forma)
{
    // The rows of a 3x4 matrix whose columns are the scaled right, up and back axes and the
    // position. extra carries the material and shape codes as floats.
    float sx = tamDibujable(tam[0]), sy = tamDibujable(tam[1]), sz = tamDibujable(tam[2]);
    Instancia in;
    float* filas[3] = {in.f0, in.f1, in.f2};
    for (int k = 0; k < 3; k++)
    {
        filas[k][0] = m.der[k] * sx;
        filas[k][1] = m.arr[k] * sy;
        filas[k][2] = m.atr[k] * sz;
        filas[k][3] = m.pos[k];
    }
    in.color[0] = colorLineal[0];
    in.color[1] = colorLineal[1];
    in.color[2] = colorLineal[2];
    in.color[3] = alfa;
    in.extra[0] = material;
    in.extra[1] = forma;
    in.extra[2] = 0;
    in.extra[3] = 0;
    return in;
}

float distancia(const float a[3], const float b[3])
{
    float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// For counts that may be negative, NaN, infinite or huge: 2.7 gives 2, -1 and NaN give 0, and
// infinity gives maximo.
uint64_t enteroSaturado(double v, uint64_t maximo)
{
    if (!(v > 0)) // NaN too
        return 0;
    if (v >= double(maximo))
        return maximo;
    return uint64_t(v);
}

// With azar back to 0, the same sequence of steps spawns the same particles again. The scratch
// vectors are left alone because pasoParticulas and extraer clear them before use.
void vaciarEscena(Escena& e)
{
    e.piezas.clear();
    e.cuadro = 0;
    e.marcasPublico.clear();
    e.publico.clear();
    e.piezasPublico.clear();
    e.particulas.clear();
    e.azar = 0;
    e.acumulador = 0;
    e.listas.instancias.clear();
    e.listas.mallaClara.clear();
    std::memset(e.listas.solidas, 0, sizeof e.listas.solidas);
    std::memset(e.listas.sombras, 0, sizeof e.listas.sombras);
    e.listas.primeraClara = 0;
}

void aplicarPiezas(Escena& e, std::span<const RegistroPieza> registros)
{
    // A record whose number is at or past kLimiteNumeroPieza, or that has any non-finite field, is
    // dropped whole. The table therefore stays below the limit, and that slot keeps its last good
    // state.
    for (const RegistroPieza& r : registros)
    {
        if (r.numero >= kLimiteNumeroPieza)
            continue;
        if (!std::isfinite(r.opacidad) || !finitos(r.color, 3) || !finitos(r.tamano, 3) || !finitos(r.posicion, 3) ||
            !finitos(r.derecha, 3) || !finitos(r.arriba, 3))
            continue;
        // The gap is filled with empty slots, which extraer skips and resolver treats as identity.
        if (r.numero >= e.piezas.size())
        {
            SlotPieza vacio = {};
            vacio.estado = kSlotVacio;
            e.piezas.resize(size_t(r.numero) + 1, vacio);
        }
        // A hidden or destroyed part leaves the crowd for good, even if its number comes back.
        if (r.opacidad <= 0.01f && r.numero < e.marcasPublico.size())
            e.marcasPublico[r.numero] = 0;

        // The record replaces the whole slot, including any crowd pose actualizarPublico wrote for
        // this number. mundo is already final for a part with no parent. A zero stamp is below any
        // frame number extraer uses, so welded parts are composed again there.
        SlotPieza& s = e.piezas[r.numero];
        std::memcpy(s.color, r.color, sizeof r.color);
        s.color[3] = r.opacidad;
        // padre 0 means no parent.
        s.padre = r.padreSoldado;
        std::memcpy(s.tam, r.tamano, sizeof s.tam);
        s.forma = r.forma;
        s.material = r.material;
        s.estado = r.sombra ? kSlotConSombra : kSlotSinSombra;
        s.local = marcoDeNueve(r.posicion, r.derecha, r.arriba);
        s.mundo = s.local;
        s.sello = 0;
    }
}

static Marco resolver(Escena& e, uint32_t i, int profundidad)
{
    // A part welded to a missing or empty number gets the identity as parent, so its local frame
    // becomes its world frame.
    if (i >= e.piezas.size() || e.piezas[i].estado == kSlotVacio)
        return kIdentidad;
    SlotPieza& s = e.piezas[i];
    // A root returns its frame directly. A stamp equal to the current frame means this chain was
    // already composed in this call of extraer.
    if (s.padre == 0 || s.sello == e.cuadro)
        return s.mundo;
    // Example: A is welded to B and B to A. Resolving A marks A, resolving B marks B, and B then
    // meets A's mark. B's world frame becomes its local frame, and A is composed on top of B.
    if (s.sello == (e.cuadro | kSelloEnCurso))
        return kIdentidad; // the chain closes here: cut it, so a cycle stays put instead of drifting
    // Past kProfundidadSoldadura links, the last known world frame is used, which bounds the
    // recursion.
    if (profundidad > kProfundidadSoldadura)
        return s.mundo;
    s.sello = e.cuadro | kSelloEnCurso;
    Marco padre = resolver(e, s.padre, profundidad + 1);
    // Nothing below resizes the table, so `s` stays valid across the recursion.
    s.mundo = componer(padre, s.local);
    s.sello = e.cuadro;
    return s.mundo;
}

Marco marcoMundo(Escena& e, uint32_t i)
{
    return resolver(e, i, 0);
}

void actualizarPublico(Escena& e, const std::vector<Espectador>* nueva, const EstadoPublico& estado)
{
    // A non-null list replaces the whole crowd. Spectators with non-finite values are dropped, as
    // are parts numbered 0, past the limit or non-finite. marcasPublico gets a 1 for each kept
    // part number, and each person's parts are the range [primeraPieza, finPiezas) of
    // piezasPublico.
    if (nueva)
    {
        e.publico.clear();
        e.piezasPublico.clear();
        e.marcasPublico.clear();
        for (const Espectador& p : *nueva)
        {
            if (!std::isfinite(p.ritmo) || !std::isfinite(p.fase) || !std::isfinite(p.angulo) || !finitos(p.base, 9))
                continue;
            Persona per;
            per.base = marcoDeNueve(p.base, p.base + 3, p.base + 6);
            per.ritmo = p.ritmo;
            per.fase = p.fase;
            per.angulo = p.angulo;
            per.bando = p.bando;
            per.primeraPieza = uint32_t(e.piezasPublico.size());
            for (const PiezaEspectador& pz : p.piezas)
            {
                if (pz.numero == 0 || pz.numero >= kLimiteNumeroPieza || !finitos(pz.marco, 9))
                    continue;
                PiezaPersona pp;
                pp.numero = pz.numero;
                pp.brazo = pz.brazo;
                Marco m = marcoDeNueve(pz.marco, pz.marco + 3, pz.marco + 6);
                std::memcpy(pp.pos, m.pos, sizeof pp.pos);
                std::memcpy(pp.der, m.der, sizeof pp.der);
                std::memcpy(pp.arr, m.arr, sizeof pp.arr);
                std::memcpy(pp.atr, m.atr, sizeof pp.atr);
                e.piezasPublico.push_back(pp);
                if (pz.numero >= e.marcasPublico.size())
                    e.marcasPublico.resize(size_t(pz.numero) + 1, 0);
                e.marcasPublico[pz.numero] = 1;
            }
            per.finPiezas = uint32_t(e.piezasPublico.size());
            e.publico.push_back(per);
        }
    }

    const float t = estado.t;
    // Animation runs only when detalle is 1.5 or above (NaN fails) and the crowd is not empty;
    // otherwise parts keep their last poses.
    if (!(estado.detalle >= 1.5f) || e.publico.empty())
        return;
    float todos[6] = {estado.t, estado.animo, estado.fiestaEquipo1, estado.fiestaEquipo2, estado.inicioOla,
                      estado.detalle};
    if (!finitos(todos, 6))
        return;
    const float pi = 3.14159265358979f;
    for (const Persona& p : e.publico)
    {
        // Only bando 1 and 2 can party, each until its own end time.
        bool fiesta = (p.bando == 1 && t < estado.fiestaEquipo1) || (p.bando == 2 && t < estado.fiestaEquipo2);
        // Bounce height is |sin| times k, and arms go up once k passes 1.2. animo 0.8 gives k =
        // 1.29 (arms up), animo 0.5 gives 0.9 (arms down), and a party's 2.6 always raises them.
        float k = fiesta ? 2.6f : estado.animo * 1.3f + 0.25f;
        float h = std::fabs(std::sin(p.ritmo * t + p.fase)) * k;
        bool brazosArriba = k > 1.2f;
        // The wave moves 70 angle units per second. A person at angulo 140 is inside it while t -
        // inicioOla is between 2 and about 2.34, lifted by up to 4 at the crest.
        float w = (t - estado.inicioOla) * 70.0f - p.angulo;
        if (w > 0 && w < 24)
        {
            h += 4.0f * std::sin(pi * w / 24.0f);
            brazosArriba = true;
        }
        // A sway of up to 0.2 radians turns right and back about the up axis; up itself stays
        // fixed.
        float s = 0.2f * std::sin(p.fase + 1.3f * t);
        float cs = std::cos(s), sn = std::sin(s);

        Marco cuerpo;
        for (int k3 = 0; k3 < 3; k3++)
        {
            cuerpo.pos[k3] = p.base.pos[k3] + h * p.base.arr[k3];
            cuerpo.der[k3] = cs * p.base.der[k3] - sn * p.base.atr[k3];
            cuerpo.atr[k3] = sn * p.base.der[k3] + cs * p.base.atr[k3];
            cuerpo.arr[k3] = p.base.arr[k3];
        }

        for (uint32_t j = p.primeraPieza; j < p.finPiezas; j++)
        {
            const PiezaPersona& pz = e.piezasPublico[j];
            // Skips parts hidden or destroyed since the crowd was built (their mark is 0), numbers
            // outside the table, empty slots, and welded parts, whose frames belong to resolver.
            if (pz.numero >= e.marcasPublico.size() || !e.marcasPublico[pz.numero] || pz.numero >= e.piezas.size())
                continue;
            SlotPieza& s2 = e.piezas[pz.numero];
            if (s2.estado == kSlotVacio || s2.padre != 0)
                continue;
            Marco desplazamiento;
            // A raised arm keeps only its stored height, adds 4.4 to it, and takes the body's axes
            // unchanged.
            if (pz.brazo && brazosArriba)
            {
                desplazamiento = kIdentidad;
                desplazamiento.pos[1] = pz.pos[1] + 4.4f;
            }
            else
            {
                std::memcpy(desplazamiento.pos, pz.pos, sizeof pz.pos);
                std::memcpy(desplazamiento.der, pz.der, sizeof pz.der);
                std::memcpy(desplazamiento.arr, pz.arr, sizeof pz.arr);
                std::memcpy(desplazamiento.atr, pz.atr, sizeof pz.atr);
            }
            // These parts have no parent, so also setting mundo makes the pose final without going
            // through resolver.
            s2.local = componer(cuerpo, desplazamiento);
            s2.mundo = s2.local;
        }
    }
}

void pasoParticulas(Escena& e, float dt, std::vector<PeticionConfeti>& confeti, std::span<const Emisor> emisores)
{
    // A negative, NaN or infinite step becomes 0: nothing moves or ages, but confetti already
    // requested still spawns.
    if (!(dt >= 0) || !std::isfinite(dt))
        dt = 0;

    // How many spawns this step asks for, to skip those the cap would drop at once.
    uint64_t pedidas = 0;
    // Uses the same filter and rounding as the spawn loop below, so the count matches what would
    // really be spawned.
    for (const PeticionConfeti& p : confeti)
        if (finitos(p.posicion, 3) && finitos(p.color, 3))
            pedidas = sumaSaturada(pedidas, enteroSaturado(p.cantidad, UINT64_MAX));

    e.trabajoEmisores.clear();
    for (const Emisor& em : emisores)
        if (finitos(em.posicion, 3) && std::isfinite(em.tamano))
            e.trabajoEmisores.push_back(em);
    const uint64_t numEmisores = e.trabajoEmisores.size();
    // "While above 1, subtract 1" in one go: a float accumulator past 2^24 would never come down.
    e.acumulador += 14.0f * dt;
    uint64_t rondas = 0;
    if (e.acumulador > 1.0f)
    {
        rondas = enteroSaturado(std::ceil(double(e.acumulador) - 1.0), UINT64_MAX);
        // What the loop would leave: at most 1, also when the sum overflowed to infinity.
        e.acumulador = std::min(float(double(e.acumulador) - double(rondas)), 1.0f);
    }
    pedidas = sumaSaturada(pedidas, productoSaturado(rondas, numEmisores));
    // The excess over the cap is skipped from the earliest spawns, the ones the front trim below
    // would erase first. Example: 10 more than kMaxParticulas skips the first 10.
    uint64_t saltar = pedidas > kMaxParticulas ? pedidas - kMaxParticulas : 0;

    for (const PeticionConfeti& p : confeti)
    {
        if (!finitos(p.posicion, 3) || !finitos(p.color, 3))
            continue;
        uint64_t n = enteroSaturado(p.cantidad, UINT64_MAX);
        uint64_t saltadas = std::min(n, saltar);
        e.azar = saltarAzar(e.azar, kAConfeti, kCConfeti, saltadas);
        saltar -= saltadas;
        // Skipped spawns are taken from the start of this request; the rest are spawned from the
        // advanced state.
        for (uint64_t i = saltadas; i < n; i++)
            nacerConfeti(e, p);
    }
    // Every request is consumed, including invalid ones.
    confeti.clear();

    if (numEmisores > 0 && rondas > 0)
    {
        // Example: with 3 emitters, 2 rounds and 4 skipped, i runs 4 and 5, spawning from emitters
        // 1 and 2, the end of round two.
        uint64_t total = productoSaturado(rondas, numEmisores);
        uint64_t saltadas = std::min(total, saltar);
        e.azar = saltarAzar(e.azar, kAEmisor, kCEmisor, saltadas);
        // Spawns go round by round, emitter by emitter; start where the skipping left off.
        for (uint64_t i = saltadas; i < total; i++)
            nacerDeEmisor(e, e.trabajoEmisores[i % numEmisores]);
    }

    // Erases the oldest particles so that at most kMaxParticulas remain.
    if (e.particulas.size() > kMaxParticulas)
        e.particulas.erase(e.particulas.begin(), e.particulas.end() - kMaxParticulas);

    // Confetti slows by exp(-0.9 dt) each step and falls at 18 units per second squared; fire and
    // smoke drift at their spawn velocity.
    const float frena = std::exp(-0.9f * dt);
    for (Particula& p : e.particulas)
    {
        p.edad += dt;
        if (p.tipo == kParticulaConfeti)
        {
            for (float& v : p.vel)
                v *= frena;
            p.vel[1] -= 18.0f * dt;
        }
        for (int k = 0; k < 3; k++)
            p.pos[k] += p.vel[k] * dt;
    }
    // remove_if keeps the survivors in order, oldest first, which the trim relies on.
    e.particulas.erase(std::remove_if(e.particulas.begin(), e.particulas.end(),
                                      [](const Particula& p) { return p.edad >= p.vida; }),
                       e.particulas.end());
}

void extraer(Escena& e, const float ojoDado[3], const float vista[16], const float luz[16], bool conSombras)
{
    // A new frame number makes every cached world frame stale, so resolver composes each weld
    // chain once in this call.
    e.cuadro++;
    for (int m = 0; m < kNumMallas; m++)
    {
        e.trabajoSolidas[m].clear();
        e.trabajoSombras[m].clear();
    }
    e.trabajoClaras.clear();
    e.entradasClaras.clear();

    // A NaN distance would break the ordering the sort relies on.
    float ojo[3];
    for (int k = 0; k < 3; k++)
        ojo[k] = std::isfinite(ojoDado[k]) ? ojoDado[k] : 0.0f;

    Planos camara = planosDe(vista);
    Planos sol = planosDe(luz);

    for (uint32_t i = 0; i < e.piezas.size(); i++)
    {
        const SlotPieza& s = e.piezas[i];
        // Opacity of 0.01 or less, or NaN, is not drawn at all.
        if (s.estado == kSlotVacio || !(s.color[3] > 0.01f))
            continue;
        Marco m = resolver(e, i, 0);
        float d = distancia(m.pos, ojo);
        // rho is half the diagonal of the size box, so the sphere holds the part in any
        // orientation. A 2×2×2 part (rho ≈ 1.73) switches to coarse meshes beyond about 49.5
        // units. d > 0 guards the division.
        float rho = 0.5f * std::sqrt(s.tam[0] * s.tam[0] + s.tam[1] * s.tam[1] + s.tam[2] * s.tam[2]);
        bool lejos = d > 0 && rho / d < 0.035f;
        uint8_t malla;
        switch (s.forma)
        {
        case 1:
            malla = lejos ? kMallaBolaTosca : kMallaBola;
            break;
        case 2:
            malla = lejos ? kMallaCilindroTosco : kMallaCilindro;
            break;
        case 3:
            malla = kMallaCuna;
            break;
        default: // block, and any code the scripts never write
            malla = kMallaBloque;
            break;
        }
        // Transparent parts and field material go to the sorted list and never cast shadows; neon
        // parts do not cast them either.
        bool clara = s.color[3] < 0.98f || s.material == kMaterialCampo;
        bool visible = dentro(camara, m.pos, rho);
        bool proyecta = conSombras && s.estado == kSlotConSombra && !clara && s.material != kMaterialNeon &&
                        dentro(sol, m.pos, rho);
        if (!visible && !proyecta)
            continue;
        float col[3] = {lineal(s.color[0]), lineal(s.color[1]), lineal(s.color[2])};
        Instancia in = instanciaDe(m, s.tam, col, s.color[3], float(s.material), float(s.forma));
        // A solid part that is both visible and inside the light's frustum is stored twice, once
        // in each list.
        if (proyecta)
            e.trabajoSombras[malla].push_back(in);
        if (visible)
        {
            if (clara)
            {
                // Each entry keeps its distance, mesh and index into trabajoClaras, so the sort
                // moves small records, not whole instances.
                e.entradasClaras.push_back({d, malla, uint32_t(e.trabajoClaras.size())});
                e.trabajoClaras.push_back(in);
            }
            else
                e.trabajoSolidas[malla].push_back(in);
        }
    }

    for (const Particula& p : e.particulas)
    {
        // Particles are culled only against the camera and never cast shadows. Radius 3 × tam
        // covers smoke at its largest size, a diameter of 3.5 × tam.
        if (!dentro(camara, p.pos, 3.0f * p.tam))
            continue;
        float t = p.edad / p.vida;
        float col[3] = {lineal(p.color[0]), lineal(p.color[1]), lineal(p.color[2])};
        Marco m;
        std::memcpy(m.pos, p.pos, sizeof m.pos);
        if (p.tipo == kParticulaConfeti)
        {
            // Orientation is set by the lifetime, which varies per particle, and turns with age.
            // Confetti is drawn as a thin opaque block, 0.08 thick.
            float a = 5.0f * p.edad + 9.0f * p.vida, b = 3.0f * p.edad, g = 20.0f * p.vida;
            float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g),
                  sg = std::sin(g);
            // Columns of Rx(a) * Ry(b) * Rz(g).
            float der[3] = {cb * cg, sa * sb * cg + ca * sg, -ca * sb * cg + sa * sg};
            float arr[3] = {-cb * sg, -sa * sb * sg + ca * cg, ca * sb * sg + sa * cg};
            float atr[3] = {sb, -sa * cb, ca * cb};
            std::memcpy(m.der, der, sizeof der);
            std::memcpy(m.arr, arr, sizeof arr);
            std::memcpy(m.atr, atr, sizeof atr);
            float tam[3] = {p.tam, 0.08f, 0.6f * p.tam};
            e.trabajoSolidas[kMallaBloque].push_back(instanciaDe(m, tam, col, 1.0f, 0, 0));
            continue;
        }
        m.der[0] = 1, m.der[1] = 0, m.der[2] = 0;
        m.arr[0] = 0, m.arr[1] = 1, m.arr[2] = 0;
        m.atr[0] = 0, m.atr[1] = 0, m.atr[2] = 1;
        bool fuego = p.tipo == kParticulaFuego;
        // With t running from 0 to 1 over a particle's life, fire shrinks from 1.2 to 0.2 × tam
        // and smoke grows from 1 to 3.5 × tam. Both fade linearly to alpha 0, from 0.8 and from
        // 0.5.
        float diametro = fuego ? p.tam * (1.2f - t) : p.tam * (1.0f + 2.5f * t);
        float alfa = fuego ? 0.8f * (1.0f - t) : 0.5f * (1.0f - t);
        float tam[3] = {diametro, diametro, diametro};
        e.entradasClaras.push_back({distancia(p.pos, ojo), kMallaBolaTosca, uint32_t(e.trabajoClaras.size())});
        e.trabajoClaras.push_back(
            instanciaDe(m, tam, col, alfa, fuego ? float(kMaterialNeon) : float(kMaterialHumo), 1.0f));
    }

    // Farthest first for blending. On equal distances the stable sort keeps parts before
    // particles, and lower slots before higher ones.
    std::stable_sort(e.entradasClaras.begin(), e.entradasClaras.end(),
                     [](const EntradaClara& a, const EntradaClara& b) { return a.distancia > b.distancia; });

    // A single instance array holds solids by mesh, then shadow casters by mesh, then the sorted
    // transparent instances from primeraClara, with mallaClara giving each one's mesh. Ranges are
    // half-open: 3 solids of mesh 0 and 2 of mesh 1 get [0,3) and [3,5), and shadow ranges begin
    // after all solids.
    ListasDibujo& l = e.listas;
    l.instancias.clear();
    for (int m = 0; m < kNumMallas; m++)
    {
        l.solidas[m][0] = uint32_t(l.instancias.size());
        l.instancias.insert(l.instancias.end(), e.trabajoSolidas[m].begin(), e.trabajoSolidas[m].end());
        l.solidas[m][1] = uint32_t(l.instancias.size());
    }
    for (int m = 0; m < kNumMallas; m++)
    {
        l.sombras[m][0] = uint32_t(l.instancias.size());
        l.instancias.insert(l.instancias.end(), e.trabajoSombras[m].begin(), e.trabajoSombras[m].end());
        l.sombras[m][1] = uint32_t(l.instancias.size());
    }
    l.primeraClara = uint32_t(l.instancias.size());
    l.mallaClara.clear();
    for (const EntradaClara& c : e.entradasClaras)
    {
        l.instancias.push_back(e.trabajoClaras[c.indice]);
        l.mallaClara.push_back(c.malla);
    }
}
