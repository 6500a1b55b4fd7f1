/*
 * Unit tests for the scene layer, driven through a shared Escena. Part records go in through
 * aplicarPiezas and world frames come out of marcoMundo. extraer packs draw lists for a camera and
 * the sun's box. pasoParticulas and actualizarPublico are checked through the same Escena. The
 * helpers build a default record and a standard view, and count draw-list entries from their
 * [begin, end) index pairs. Tests advance e.cuadro after applying records and before reading a
 * frame.
 */
#include "escena/escena.hpp"
#include "pintor/camara.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds an opaque, shadow-casting grey block, 2 on each side, at (x, y, z) with right +X and up
// +Y. Every field not set here keeps RegistroPieza's defaults, and padre 0 leaves the part
// unwelded.
RegistroPieza pieza(uint32_t numero, float x, float y, float z, uint32_t padre = 0)
{
    RegistroPieza r;
    r.numero = numero;
    r.opacidad = 1;
    r.color[0] = 0.5f, r.color[1] = 0.5f, r.color[2] = 0.5f;
    r.tamano[0] = 2, r.tamano[1] = 2, r.tamano[2] = 2;
    r.padreSoldado = padre;
    r.posicion[0] = x, r.posicion[1] = y, r.posicion[2] = z;
    r.derecha[0] = 1;
    r.arriba[1] = 1;
    r.sombra = true;
    return r;
}

// A quarter turn about Y: right (0, 0, -1), up (0, 1, 0), back (1, 0, 0).
void girarCuarto(RegistroPieza& r)
{
    // Only the right axis is rewritten; up keeps the (0, 1, 0) that pieza set. The record stores
    // no back axis, and the expected back (1, 0, 0) equals right × up.
    r.derecha[0] = 0, r.derecha[1] = 0, r.derecha[2] = -1;
}

void aplicar(Escena& e, std::initializer_list<RegistroPieza> rs)
{
    // aplicarPiezas also takes a plain array below, so a contiguous copy of the list is all it
    // needs.
    std::vector<RegistroPieza> v(rs);
    aplicarPiezas(e, v);
}

// A camera at (0, 5, 40) looking down -Z, and the sun's box around what it sees.
struct Vista {
    MatricesCamara c;
    float luz[16];
    Vista(float x = 0, float y = 5, float z = 40)
    {
        CamaraYLuz cam;
        cam.posicion[0] = x, cam.posicion[1] = y, cam.posicion[2] = z;
        // The projection uses a 16:9 aspect ratio. The sun's matrix is then built from the
        // camera's eye and forward, so the shadow box follows the view.
        c = matricesCamara(cam, 16.0f / 9.0f);
        matrizSol(c.ojo, c.adelante, 2048, luz);
    }
};

void extraerDesde(Escena& e, const Vista& v, bool sombras = true)
{
    extraer(e, v.c.ojo, v.c.vista, v.luz, sombras);
}

uint32_t cuantas(const uint32_t r[2])
{
    // A range is a pair of indices, first and one-past-last, so {3, 5} holds 2 entries.
    return r[1] - r[0];
}

uint32_t solidas(const Escena& e)
{
    return e.listas.numSolidas();
}

uint32_t sombras(const Escena& e)
{
    uint32_t n = 0;
    // Shadow casters are split per mesh, so the total is the sum over every mesh's range.
    for (int m = 0; m < kNumMallas; m++)
        n += cuantas(e.listas.sombras[m]);
    return n;
}

void esperarPos(const Marco& m, float x, float y, float z)
{
    EXPECT_NEAR(m.pos[0], x, 1e-4);
    EXPECT_NEAR(m.pos[1], y, 1e-4);
    EXPECT_NEAR(m.pos[2], z, 1e-4);
}

TEST(Escena, SoldadaSigueASuPadreSinRegistroNuevo)
{
    Escena e;
    aplicar(e, {pieza(1, 10, 0, 0), pieza(2, 0, 5, 0, 1), pieza(3, 1, 0, 0, 2)});
    e.cuadro++;
    // The chain adds up as 10 + 0 + 1 = 11 on X and 0 + 5 + 0 = 5 on Y, since no part is turned
    // yet.
    esperarPos(marcoMundo(e, 3), 11, 5, 0);

    // Only the root moves and turns; the welded chain follows it on the next frame.
    RegistroPieza raiz = pieza(1, 20, 0, 0);
    girarCuarto(raiz);
    aplicar(e, {raiz});
    e.cuadro++;
    // The child's offset (0, 5, 0) lies on the turn axis, so only the root's new X of 20 shows
    // through.
    esperarPos(marcoMundo(e, 2), 20, 5, 0);
    Marco nieta = marcoMundo(e, 3);
    esperarPos(nieta, 20, 5, -1); // its offset (1, 0, 0) now points along -Z
    EXPECT_NEAR(nieta.der[2], -1, 1e-6);
    EXPECT_NEAR(nieta.atr[0], 1, 1e-6);

    // A parent that is not there places the part relative to the origin.
    aplicar(e, {pieza(4, 0, 5, 0, 999), pieza(5, 0, 6, 0, kLimiteNumeroPieza + 7)});
    e.cuadro++;
    // Part 999 has no record and the other parent number is past the limit; both parts keep their
    // own position as a world position.
    esperarPos(marcoMundo(e, 4), 0, 5, 0);
    esperarPos(marcoMundo(e, 5), 0, 6, 0);
}

TEST(Escena, CiclosDeSoldaduraNoSeDesplazan)
{
    Escena e;
    // 1 and 2 welded to each other, 3 welded to itself, 4 at the end of a chain of 60.
    aplicar(e, {pieza(1, 0, 1, 0, 2), pieza(2, 3, 0, 0, 1), pieza(3, 0, 0, 2, 3)});
    // Part 10 is the unwelded root at X 1, and each later part sits 1 further along X from the
    // part before it.
    for (uint32_t i = 10; i < 70; i++)
        aplicar(e, {pieza(i, 1, 0, 0, i == 10 ? 0 : i - 1)});
    Marco antes[3];
    for (int cuadro = 0; cuadro < 200; cuadro++)
    {
        e.cuadro++;
        Marco ahora[3] = {marcoMundo(e, 1), marcoMundo(e, 2), marcoMundo(e, 3)};
        // Frame 0 is skipped because antes is still unfilled. After that, the bytes of each frame
        // must match the last frame exactly, so a cycle may not drift even by rounding.
        for (int k = 0; k < 3 && cuadro > 0; k++)
            EXPECT_EQ(std::memcmp(&ahora[k], &antes[k], sizeof(Marco)), 0) << "pieza " << k + 1;
        std::memcpy(antes, ahora, sizeof antes);
        for (uint32_t i = 10; i < 70; i++)
            marcoMundo(e, i); // table order: every link finds its parent already placed
    }
    for (const Marco& m : antes)
        for (float v : m.pos)
            EXPECT_TRUE(std::isfinite(v));
    // Following the chain from the root at 1, part 69 is 59 links on, which gives X 60.
    esperarPos(marcoMundo(e, 69), 60, 0, 0);
}

TEST(Escena, NumeroReusadoReemplazaElRegistro)
{
    Escena e;
    RegistroPieza vieja = pieza(5, 1, 2, 3, 3);
    vieja.forma = 2;
    vieja.material = kMaterialNeon;
    // Part 3 exists so that the old record's weld has a real parent to follow.
    aplicar(e, {pieza(3, 0, 10, 0), vieja});
    RegistroPieza borrada = vieja;
    borrada.opacidad = 0;
    aplicar(e, {borrada});

    RegistroPieza nueva = pieza(5, 7, 8, 9);
    nueva.forma = 1;
    nueva.color[0] = 1, nueva.color[1] = 0, nueva.color[2] = 0;
    nueva.sombra = false;
    aplicar(e, {nueva});
    // Slots are indexed by part number. Every field checked below must come from the new record,
    // not from the hidden old one.
    const SlotPieza& s = e.piezas[5];
    EXPECT_EQ(s.padre, 0u);
    EXPECT_EQ(s.forma, 1);
    EXPECT_EQ(s.material, kMaterialNormal);
    // The new record has sombra false, so the slot state turns to kSlotSinSombra.
    EXPECT_EQ(s.estado, kSlotSinSombra);
    EXPECT_EQ(s.color[0], 1.0f);
    // The fourth channel reads 1, which matches the new record's opacity.
    EXPECT_EQ(s.color[3], 1.0f);
    e.cuadro++;
    esperarPos(marcoMundo(e, 5), 7, 8, 9);
}

TEST(Escena, RegistrosInvalidosSeSaltan)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Escena e;
    aplicar(e, {pieza(2, 1, 1, 1)});
    // In the bad records, part 2 takes a NaN position, an infinite size, a NaN colour and a NaN
    // opacity. The last two records carry numbers at or past the limit.
    RegistroPieza malos[] = {pieza(2, nan, 0, 0), pieza(2, 0, 0, 0), pieza(2, 0, 0, 0), pieza(2, 0, 0, 0),
                             pieza(kLimiteNumeroPieza, 0, 0, 0), pieza(UINT32_MAX, 0, 0, 0)};
    malos[1].tamano[2] = inf;
    malos[2].color[1] = nan;
    malos[3].opacidad = nan;
    aplicarPiezas(e, malos);
    // The table still holds only slots 0 to 2, so the out-of-range numbers did not grow it.
    EXPECT_EQ(e.piezas.size(), 3u);
    e.cuadro++;
    // None of the bad records for part 2 replaced the good one applied first.
    esperarPos(marcoMundo(e, 2), 1, 1, 1);
}

TEST(Escena, OpacidadDecideSiSeDibujaYComo)
{
    struct Caso {
        float opacidad;
        uint8_t material;
        bool dentroDeCamara;
        uint32_t solidas, claras, sombras;
    };
    // The cases show where opacity splits the outcomes. Up to 0.01 the part is skipped, below 0.98
    // it is see-through, and from 0.98 it is solid.
    const Caso casos[] = {
        {0.01f, kMaterialNormal, true, 0, 0, 0},   // not drawn at all
        {0.0101f, kMaterialNormal, true, 0, 1, 0}, // see-through casts no shadow
        {0.979f, kMaterialNormal, true, 0, 1, 0},
        {0.98f, kMaterialNormal, true, 1, 0, 1},
        {1.0f, kMaterialCampo, true, 0, 1, 0},     // a force field is always see-through
        {1.0f, kMaterialNeon, true, 1, 0, 0},      // neon glows: no shadow
        {1.0f, kMaterialNormal, false, 0, 0, 1},   // behind the camera, inside the sun's box
    };
    Vista v;
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(testing::Message() << c.opacidad << " material " << int(c.material) << " " << c.dentroDeCamara);
        Escena e;
        // Z 60 is behind the camera at Z 40, which looks down -Z.
        RegistroPieza r = pieza(1, 0, 2, c.dentroDeCamara ? 0 : 60);
        r.opacidad = c.opacidad;
        r.material = c.material;
        aplicar(e, {r});
        extraerDesde(e, v);
        EXPECT_EQ(solidas(e), c.solidas);
        EXPECT_EQ(e.listas.numClaras(), c.claras);
        EXPECT_EQ(sombras(e), c.sombras);
    }
    // With shadows off nothing is packed for them.
    Escena e;
    aplicar(e, {pieza(1, 0, 2, 0)});
    // The last argument turns shadows off for this extraction.
    extraerDesde(e, v, false);
    EXPECT_EQ(sombras(e), 0u);
    EXPECT_EQ(solidas(e), 1u);
}

TEST(Escena, MallaSegunForma)
{
    struct Caso {
        uint8_t forma;
        float tam, distancia;
        uint8_t malla;
    };
    // Shape 0 gives the block, 1 the ball, 2 the cylinder and 3 the wedge. The ball and cylinder
    // switch to a coarse mesh once the part looks small enough from the camera.
    const Caso casos[] = {
        {0, 1.75f, 25, kMallaBloque},
        {3, 1.75f, 25, kMallaCuna},
        {1, 1.75f, 25, kMallaBola},            // rho / d exactly 0.035 keeps the fine mesh
        {1, 1.75f, 25.01f, kMallaBolaTosca},
        {2, 1.75f, 25, kMallaCilindro},
        {2, 1.75f, 30, kMallaCilindroTosco},
        {1, 1.75f, 0, kMallaBola},             // at the camera itself
        {9, 1.75f, 25, kMallaBloque},          // a code the scripts never write
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(testing::Message() << int(c.forma) << " a " << c.distancia);
        Vista v(0, 5, 0);
        Escena e;
        // The camera sits at (0, 5, 0), and the part is placed straight ahead on -Z at the case's
        // distance.
        RegistroPieza r = pieza(1, 0, 5, -c.distancia);
        r.forma = c.forma;
        // Only the first size is set; the other two sizes are zero.
        r.tamano[0] = c.tam, r.tamano[1] = 0, r.tamano[2] = 0;
        aplicar(e, {r});
        extraerDesde(e, v, false);
        ASSERT_EQ(solidas(e), 1u);
        EXPECT_EQ(cuantas(e.listas.solidas[c.malla]), 1u);
        // The shape code is passed through as-is, even the unknown 9 that fell back to the block
        // mesh.
        EXPECT_EQ(e.listas.instancias[0].extra[1], float(c.forma));
    }
}

TEST(Escena, InstanciaDeEjeSinTamanoNoSeAnula)
{
    Escena e;
    RegistroPieza r = pieza(1, 0, 2, 0);
    // The Y size is zero, so the instance's up column would be zero if the size were used
    // unchanged.
    r.tamano[0] = 8, r.tamano[1] = 0, r.tamano[2] = 8;
    r.color[0] = 0.5f, r.color[1] = -1, r.color[2] = 1;
    aplicar(e, {r});
    extraerDesde(e, Vista());
    ASSERT_EQ(solidas(e), 1u);
    const Instancia& in = e.listas.instancias[0];
    // The up column is never zero, so the shader can always recover the face's normal.
    float arriba = std::sqrt(in.f0[1] * in.f0[1] + in.f1[1] * in.f1[1] + in.f2[1] * in.f2[1]);
    EXPECT_GT(arriba, 0.0f);
    EXPECT_LT(arriba, 0.01f);
    // The first row's first entry carries the X size of 8. f1[3] matches the part's Y position of
    // 2.
    EXPECT_EQ(in.f0[0], 8.0f);
    EXPECT_EQ(in.f1[3], 2.0f);
    // Colour goes from gamma to linear with power 2.2, so 0.5 becomes about 0.218.
    EXPECT_NEAR(in.color[0], std::pow(0.5f, 2.2f), 1e-6);
    EXPECT_EQ(in.color[1], 0.0f); // negative colours clamp before linearising
    EXPECT_EQ(in.color[2], 1.0f);
}

TEST(Escena, ClarasDeLaMasLejanaALaMasCercana)
{
    Vista v(0, 5, 40);
    Escena e;
    std::vector<RegistroPieza> rs;
    // With the camera at Z 40, these give distances 30, 60, 30, 10 and 60 for parts 1 to 5.
    const float zs[] = {10, -20, 10, 30, -20};
    for (uint32_t i = 0; i < 5; i++)
    {
        RegistroPieza r = pieza(i + 1, 0, 5, zs[i]);
        r.opacidad = 0.5f;
        r.forma = i == 1 ? 3 : 0;
        r.color[0] = float(i) / 10; // tells the entries apart
        rs.push_back(r);
    }
    aplicarPiezas(e, rs);
    extraerDesde(e, v);
    const ListasDibujo& l = e.listas;
    ASSERT_EQ(l.numClaras(), 5u);
    // Farthest first; parts at equal distance keep their table order.
    const uint32_t orden[] = {2, 5, 1, 3, 4};
    for (uint32_t k = 0; k < 5; k++)
        EXPECT_NEAR(l.instancias[l.primeraClara + k].color[0], std::pow(float(orden[k] - 1) / 10, 2.2f), 1e-6)
            << "entrada " << k;
    // Part 2 is the only wedge, so the first see-through slot uses the wedge mesh.
    EXPECT_EQ(l.mallaClara[0], kMallaCuna);
    EXPECT_EQ(l.mallaClara[1], kMallaBloque);
}

TEST(Escena, ParticulasEnSusListas)
{
    Vista v(0, 5, 40);
    Escena e;
    std::vector<PeticionConfeti> confeti = {{2, {0, 5, 0}, {1, 0, 0}}};
    Emisor humo, fuego;
    humo.posicion[1] = 5;
    fuego.posicion[1] = 5, fuego.posicion[0] = 4, fuego.fuego = true;
    Emisor emisores[] = {humo, fuego};
    // An accumulator of 1.5 gives one birth for each emitter, which with the 2 confetti makes the
    // 4 particles checked next.
    e.acumulador = 1.5f;
    pasoParticulas(e, 0, confeti, emisores);
    ASSERT_EQ(e.particulas.size(), 4u);
    extraerDesde(e, v);
    // Confetti is drawn solid as blocks. Smoke and fire are drawn see-through as coarse balls.
    EXPECT_EQ(cuantas(e.listas.solidas[kMallaBloque]), 2u);
    ASSERT_EQ(e.listas.numClaras(), 2u);
    float materiales[2];
    for (int k = 0; k < 2; k++)
    {
        EXPECT_EQ(e.listas.mallaClara[k], kMallaBolaTosca);
        materiales[k] = e.listas.instancias[e.listas.primeraClara + k].extra[0];
    }
    std::sort(materiales, materiales + 2);
    EXPECT_EQ(materiales[0], float(kMaterialNeon)); // fire glows
    EXPECT_EQ(materiales[1], float(kMaterialHumo));
    // The first solid instance is confetti, with material 0 and full opacity.
    EXPECT_EQ(e.listas.instancias[0].extra[0], 0.0f);
    EXPECT_EQ(e.listas.instancias[0].color[3], 1.0f);
}

TEST(Particulas, ElTopeSeRespetaSinCambiarElResultado)
{
    // 1600 in one burst keep exactly what two bursts of 800 keep: the newest 1500 and the
    // random state after all 1600.
    Escena una, dos;
    std::vector<PeticionConfeti> c = {{1600, {0, 10, 0}, {1, 1, 0}}};
    pasoParticulas(una, 0, c, {});
    // The request list is used up by the step.
    EXPECT_TRUE(c.empty());
    for (int i = 0; i < 2; i++)
    {
        std::vector<PeticionConfeti> m = {{800, {0, 10, 0}, {1, 1, 0}}};
        pasoParticulas(dos, 0, m, {});
    }
    ASSERT_EQ(una.particulas.size(), kMaxParticulas);
    ASSERT_EQ(dos.particulas.size(), kMaxParticulas);
    EXPECT_EQ(una.azar, dos.azar);
    for (size_t i = 0; i < kMaxParticulas; i++)
    {
        const Particula &a = una.particulas[i], &b = dos.particulas[i];
        ASSERT_TRUE(std::memcmp(a.pos, b.pos, sizeof a.pos) == 0 && std::memcmp(a.vel, b.vel, sizeof a.vel) == 0 &&
                    a.vida == b.vida && a.tipo == b.tipo)
            << "partícula " << i;
    }

    // However large or malformed the count, a step does bounded work.
    struct Caso {
        float cantidad;
        size_t quedan;
    };
    // Huge or infinite counts fill up to the cap, while NaN and negative counts add nothing. A
    // fractional count is cut down, so 2.9 gives 2.
    const Caso casos[] = {{1e30f, kMaxParticulas},
                          {std::numeric_limits<float>::infinity(), kMaxParticulas},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {-5, 0},
                          {2.9f, 2}};
    for (const Caso& k : casos)
    {
        SCOPED_TRACE(k.cantidad);
        Escena e;
        std::vector<PeticionConfeti> p = {{k.cantidad, {0, 0, 0}, {1, 1, 1}}};
        pasoParticulas(e, 1.0f / 60, p, {});
        EXPECT_EQ(e.particulas.size(), k.quedan);
        for (const Particula& pa : e.particulas)
            ASSERT_TRUE(std::isfinite(pa.pos[0]) && std::isfinite(pa.vel[1]));
    }
}

TEST(Particulas, AcumuladorDeEmisores)
{
    struct Caso {
        float acumulador, dt;
        int emisores;
        size_t nacen;
        float queda;
    };
    // Read from the rows, dt 0.05 adds 0.7, which is 14 per second. At 2.5 there are two rounds of
    // one birth per emitter, 6 for 3 emitters, and 0.5 is kept. Exactly 1.0 gives no round at all.
    const Caso casos[] = {
        {1.0f, 0, 3, 0, 1.0f},
        {2.5f, 0, 3, 6, 0.5f},
        {2.5f, 0, 0, 0, 0.5f}, // no emitters: only brought back down
        {0, 0.05f, 1, 0, 0.7f},
        {0, 1e9f, 1, 0, 1.0f}, // an absurd frame time cannot stall the loop (and all retire)
        {0, 3e38f, 1, 0, 1.0f}, // nor leave an endless accumulator behind
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(testing::Message() << c.acumulador << " " << c.dt << " " << c.emisores);
        Escena e;
        e.acumulador = c.acumulador;
        std::vector<Emisor> em(c.emisores);
        std::vector<PeticionConfeti> nada;
        pasoParticulas(e, c.dt, nada, em);
        EXPECT_EQ(e.particulas.size(), c.nacen);
        EXPECT_NEAR(e.acumulador, c.queda, 1e-5);
    }
}

TEST(Particulas, MovimientoTopeYRetiro)
{
    Escena e;
    std::vector<PeticionConfeti> c = {{1500, {0, 0, 0}, {1, 0, 0}}};
    pasoParticulas(e, 0, c, {});
    Particula primera = e.particulas[0], segunda = e.particulas[1];

    // One more makes 1501: the oldest goes before anything moves.
    Emisor humo;
    // 0.5 plus 0.7 makes 1.2, which is enough for one round.
    e.acumulador = 0.5f; // + 14 * 0.05: one round
    pasoParticulas(e, 0.05f, c, std::span<const Emisor>(&humo, 1));
    ASSERT_EQ(e.particulas.size(), kMaxParticulas);
    // The oldest particle was dropped, so slot 0 now holds what used to be second.
    EXPECT_NE(e.particulas[0].vida, primera.vida);
    EXPECT_EQ(e.particulas[0].vida, segunda.vida);
    const Particula& confeti = e.particulas[0];
    // Drag over this step multiplies the speed by exp(-0.9 × 0.05).
    float frena = std::exp(-0.9f * 0.05f);
    EXPECT_NEAR(confeti.vel[0], segunda.vel[0] * frena, 1e-4);
    // On top of the drag, the vertical speed drops by a further 0.9 in this 0.05 s step.
    EXPECT_NEAR(confeti.vel[1], segunda.vel[1] * frena - 0.9f, 1e-4);
    // Confetti starts at the origin, so its new height is the updated speed times dt.
    EXPECT_NEAR(confeti.pos[1], confeti.vel[1] * 0.05f, 1e-4);
    EXPECT_EQ(confeti.edad, 0.05f);
    const Particula& bocanada = e.particulas.back();
    EXPECT_EQ(bocanada.tipo, kParticulaHumo);
    EXPECT_EQ(bocanada.vida, 2.2f);

    // Smoke keeps its speed and retires when its age reaches its lifetime.
    float vy = bocanada.vel[1];
    // The smoke's age reaches 1.75, still under its 2.2 lifetime, so it stays.
    pasoParticulas(e, 1.7f, c, {});
    ASSERT_FALSE(e.particulas.empty());
    EXPECT_EQ(e.particulas.back().vel[1], vy);
    EXPECT_EQ(e.particulas.back().tipo, kParticulaHumo);
    // Ten more seconds is past every lifetime, so the list empties.
    pasoParticulas(e, 10, c, {});
    EXPECT_TRUE(e.particulas.empty());
}

std::vector<Espectador> unaPersona(uint32_t numero, uint8_t bando, bool brazo)
{
    Espectador p;
    p.ritmo = 2, p.fase = 0.5f, p.angulo = 90, p.bando = bando;
    // The person's base frame carries X 100, which is where its part ends up.
    p.base[0] = 100, p.base[3] = 1, p.base[7] = 1;
    PiezaEspectador pz;
    pz.numero = numero;
    pz.brazo = brazo;
    pz.marco[1] = 1;
    pz.marco[3] = 1, pz.marco[7] = 1;
    p.piezas.push_back(pz);
    return {p};
}

TEST(Publico, SeMueveSoloCuandoDebe)
{
    Escena e;
    aplicar(e, {pieza(7, 0, 0, 0)});
    std::vector<Espectador> lista = unaPersona(7, 1, false);
    EstadoPublico quieto = {1, 0.5f, 0, 0, -100, 1};
    // The list handed in here is the one that later calls with nullptr keep using.
    actualizarPublico(e, &lista, quieto);
    e.cuadro++;
    esperarPos(marcoMundo(e, 7), 0, 0, 0); // lowest quality level: nobody moves

    EstadoPublico fiesta = {1, 0, 5, 0, -100, 3};
    actualizarPublico(e, nullptr, fiesta);
    e.cuadro++;
    // With ritmo 2, fase 0.5 and t 1, the expected lift is |sin(2.5)| × 2.6, about 1.56.
    float h = std::fabs(std::sin(2.0f * 1 + 0.5f)) * 2.6f; // team 1 celebrates
    Marco m = marcoMundo(e, 7);
    esperarPos(m, 100, 1 + h, 0);
    EXPECT_NEAR(m.arr[1], 1, 1e-6);

    // Hidden once, it leaves the crowd for good, even under a new record with its number.
    RegistroPieza oculta = pieza(7, 0, 0, 0);
    oculta.opacidad = 0;
    // Part 7 is hidden and then recorded again in the same batch. The crowd must not move it once
    // it is hidden, even with the new record.
    aplicar(e, {oculta, pieza(7, -5, 0, 0)});
    actualizarPublico(e, nullptr, fiesta);
    e.cuadro++;
    esperarPos(marcoMundo(e, 7), -5, 0, 0);
}

TEST(Publico, BrazosArribaYOla)
{
    Escena e;
    aplicar(e, {pieza(3, 0, 0, 0)});
    std::vector<Espectador> lista = unaPersona(3, 2, true);
    // The wave passes this person (angle 90) at t = 90 / 70 + 12 / 70: lift 4 and arms up.
    float t = (90.0f + 12.0f) / 70.0f;
    EstadoPublico ola = {t, 0, 0, 0, 0, 2};
    actualizarPublico(e, &lista, ola);
    e.cuadro++;
    Marco m = marcoMundo(e, 3);
    // The bounce is scaled by 0.25 here rather than the 2.6 of the celebration, plus the wave's
    // lift of 4.
    float h = std::fabs(std::sin(2.0f * t + 0.5f)) * 0.25f + 4.0f;
    EXPECT_NEAR(m.pos[1], h + 1 + 4.4f, 1e-3);
    EXPECT_NEAR(m.pos[0], 100, 1e-4); // the raised arm drops its own offset rotation
}

} // namespace
