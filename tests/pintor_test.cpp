// Headless pictures of small hand-made scenes on the software rasteriser: each test asserts
// what the picture must show, not its exact bytes.
#include "escena/escena.hpp"
#include "pintor/camara.hpp"
#include "pintor/contexto.hpp"
#include "pintor/pintor.hpp"
#include "pintor/png.hpp"

#include <spng.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <fmt/core.h>
#include <unistd.h>

namespace {

// Picture size shared by the render target, the pixel readers and the PNG test; `pixeles` holds
// kAncho*kAlto RGBA bytes, row by row.
constexpr int kAncho = 320, kAlto = 180;

// Channels in 0..1; luz is their plain, unweighted mean.
struct Color {
    float r, g, b;
    float luz() const { return (r + g + b) / 3; }
};

// Builds an opaque part that casts shadows: it sets derecha's X and arriba's Y to 1, and every
// field not set here keeps its RegistroPieza default.
RegistroPieza bloque(uint32_t numero, float x, float y, float z, float sx, float sy, float sz, float r, float g,
                     float b)
{
    RegistroPieza p;
    p.numero = numero;
    p.opacidad = 1;
    p.sombra = true;
    p.color[0] = r, p.color[1] = g, p.color[2] = b;
    p.tamano[0] = sx, p.tamano[1] = sy, p.tamano[2] = sz;
    p.posicion[0] = x, p.posicion[1] = y, p.posicion[2] = z;
    p.derecha[0] = 1;
    p.arriba[1] = 1;
    return p;
}

// Only the position is set; where the camera looks comes from CamaraYLuz's defaults.
CamaraYLuz camaraEn(float x, float y, float z)
{
    CamaraYLuz c;
    c.posicion[0] = x, c.posicion[1] = y, c.posicion[2] = z;
    return c;
}

// Looking straight down, with -Z at the top of the picture.
CamaraYLuz camaraDesdeArriba(float altura)
{
    CamaraYLuz c = camaraEn(0, altura, 0);
    c.arriba[0] = 0, c.arriba[1] = 0, c.arriba[2] = -1;
    return c;
}

// SetUp builds the headless context, a renderer at detail 3 and a 320×180 image target; a failed
// ASSERT ends SetUp and the test is skipped. TearDown releases them in the reverse order of
// creation.
class Pintura : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        contexto = ContextoSinVentana::crear(true, error);
        ASSERT_TRUE(contexto) << error;
        pintor = Pintor::crear(ajustesDeDetalle(3), error);
        ASSERT_TRUE(pintor) << error;
        destino = DestinoImagen::crear(kAncho, kAlto, error);
        ASSERT_TRUE(destino) << error;
    }

    void TearDown() override
    {
        destino.reset();
        pintor.reset();
        contexto.reset();
    }

    // The detail level is applied again on every call, so one fixture can draw the same scene at
    // several levels. The camera is kept so pixelDe projects with the same view. A failed ASSERT
    // returns only from this helper, leaving the previous picture in pixeles.
    void fotografiar(const std::vector<RegistroPieza>& piezas, const CamaraYLuz& camara, int detalle)
    {
        Escena e;
        aplicarPiezas(e, piezas);
        pintor->aplicarAjustes(ajustesDeDetalle(detalle));
        std::string error;
        ASSERT_TRUE(pintor->dibujar(e, camara, 0, destino->fbo(), kAncho, kAlto, error)) << error;
        destino->leer(pixeles);
        ultimaCamara = camara;
    }

    // Mean of a square patch around (x, y), in 0..1, y counted from the top.
    Color en(int x, int y, int radio = 2) const
    {
        Color c = {0, 0, 0};
        int n = 0;
        // The window is clipped to the picture: at (0, 0) with radius 2 only 3×3 = 9 pixels are
        // averaged, not 25.
        for (int j = std::max(0, y - radio); j <= std::min(kAlto - 1, y + radio); j++)
            for (int i = std::max(0, x - radio); i <= std::min(kAncho - 1, x + radio); i++)
            {
                const uint8_t* p = &pixeles[(size_t(j) * kAncho + i) * 4];
                c.r += p[0], c.g += p[1], c.b += p[2];
                n++;
            }
        // Dividing the byte sums by 255·n gives each channel's mean in 0..1.
        return {c.r / (255.0f * n), c.g / (255.0f * n), c.b / (255.0f * n)};
    }

    // Where a world point lands in the last picture.
    void pixelDe(float x, float y, float z, int& px, int& py) const
    {
        // m.vista is read as a column-major 4×4 matrix (row 0 is elements 0, 4, 8, 12). After
        // dividing by w, x runs from -1 at the left edge to +1 at the right. y is flipped so that
        // +1 is row 0, and a point projecting to (0, 0) lands on pixel (160, 90).
        MatricesCamara m = matricesCamara(ultimaCamara, float(kAncho) / kAlto);
        const float* v = m.vista;
        float cx = v[0] * x + v[4] * y + v[8] * z + v[12];
        float cy = v[1] * x + v[5] * y + v[9] * z + v[13];
        float cw = v[3] * x + v[7] * y + v[11] * z + v[15];
        px = int((cx / cw * 0.5f + 0.5f) * kAncho);
        py = int((0.5f - cy / cw * 0.5f) * kAlto);
    }

    Color enMundo(float x, float y, float z, int radio = 2) const
    {
        int px, py;
        pixelDe(x, y, z, px, py);
        // EXPECT records a point outside the picture but still samples it.
        EXPECT_TRUE(px >= 0 && px < kAncho && py >= 0 && py < kAlto) << px << "," << py;
        return en(px, py, radio);
    }

    std::unique_ptr<ContextoSinVentana> contexto;
    std::unique_ptr<Pintor> pintor;
    std::unique_ptr<DestinoImagen> destino;
    std::vector<uint8_t> pixeles;
    CamaraYLuz ultimaCamara;
};

// The floor's top is at y = 0 (centre -0.5, height 1); the red block spans y 0..4 and z -2..2; the
// plate lies at y = 1.
std::vector<RegistroPieza> arena()
{
    return {
        bloque(1, 0, -0.5f, 0, 2000, 1, 2000, 0.5f, 0.5f, 0.5f), // floor
        bloque(2, 0, 2, 0, 4, 4, 4, 0.9f, 0.1f, 0.1f),          // a red block in the middle
        bloque(3, -7, 1, 6, 5, 0, 5, 0.9f, 0.9f, 0.2f),         // a plate with no thickness
    };
}

TEST_F(Pintura, CieloSueloYPiezaDondeEstan)
{
    for (int detalle = 1; detalle <= 3; detalle++)
    {
        SCOPED_TRACE(testing::Message() << "detalle " << detalle);
        fotografiar(arena(), camaraEn(0, 5, 20), detalle);

        // Above: the night sky, blue over red and green, dark.
        Color arriba = en(kAncho / 2, 2);
        EXPECT_GT(arriba.b, arriba.r);
        EXPECT_GT(arriba.b, arriba.g);
        EXPECT_LT(arriba.luz(), 0.5f);
        // Just above the horizon: the dusk, red over blue.
        Color ocaso = en(kAncho / 2, int(kAlto * 0.475f), 1);
        EXPECT_GT(ocaso.r, ocaso.b + 0.05f);

        // (0, 2, 2) is the centre of the red block's face turned to the camera at z = 20.
        Color pieza = enMundo(0, 2, 2);
        EXPECT_GT(pieza.r, 2 * pieza.g);
        EXPECT_GT(pieza.r, 2 * pieza.b);

        // The lit floor in front of the camera: grey and brighter than the sky.
        Color suelo = enMundo(0, 0, 12);
        EXPECT_GT(suelo.luz(), arriba.luz() + 0.2f);
        EXPECT_LT(std::fabs(suelo.r - suelo.g), 0.12f);
        EXPECT_LT(std::fabs(suelo.b - suelo.g), 0.12f);

        // The plate with no thickness is lit like the floor: no black (NaN) patch spreads from it.
        Color placa = enMundo(-7, 1, 6);
        EXPECT_GT(placa.r, 0.3f);
        EXPECT_GT(placa.g, 0.3f);
        EXPECT_GT(placa.r, placa.b + 0.1f);
        // ASSERT stops at the first dark column of the bottom rows, naming it.
        for (int x = 0; x < kAncho; x += 8)
            ASSERT_GT(en(x, kAlto - 3).luz(), 0.1f) << "columna " << x;
    }
}

TEST_F(Pintura, ViñetaOscureceElBorde)
{
    // A neon wall fills the view: unlit, no fog this close, not bright enough to bloom.
    RegistroPieza muro = bloque(1, 0, 5, 0, 400, 400, 1, 0.5f, 0.5f, 0.5f);
    muro.material = kMaterialNeon;
    // The wall's front face is 9.5 units from the camera, so it fills the whole view; corners must
    // be darker than the centre, but by no more than 25%.
    fotografiar({muro}, camaraEn(0, 5, 10), 3);
    Color centro = en(kAncho / 2, kAlto / 2);
    Color esquinas[] = {en(2, 2), en(kAncho - 3, 2), en(2, kAlto - 3), en(kAncho - 3, kAlto - 3)};
    for (const Color& c : esquinas)
    {
        EXPECT_LT(c.luz(), centro.luz() * 0.95f);
        EXPECT_GT(c.luz(), centro.luz() * 0.75f);
    }
}

TEST_F(Pintura, SombraSoloConDetalleQueLaTiene)
{
    // A block hovering 10 units over the floor; its shadow falls away from the sun.
    std::vector<RegistroPieza> piezas = {bloque(1, 0, -0.5f, 0, 400, 1, 400, 0.6f, 0.6f, 0.6f),
                                         bloque(2, 0, 10, 0, 4, 1, 4, 0.6f, 0.6f, 0.6f)};
    // The block's bottom is at y = 9.5 and the floor's top at y = 0. Stepping t along -kSol from
    // (0, 9.5, 0) drops exactly 9.5 in y, so it lands on the shadow's centre; kSol[1] must not be
    // zero.
    float t = (9.5f - 0.0f) / kSol[1];
    float sx = -kSol[0] * t, sz = -kSol[2] * t; // shadow centre on the floor
    fotografiar(piezas, camaraDesdeArriba(40), 1);
    // The point mirrored through the origin is lit floor at the same distance, used as the
    // reference brightness.
    Color sinSombras = enMundo(sx, 0, sz);
    Color simetrico1 = enMundo(-sx, 0, -sz);
    fotografiar(piezas, camaraDesdeArriba(40), 3);
    Color conSombras = enMundo(sx, 0, sz);
    Color simetrico3 = enMundo(-sx, 0, -sz);

    // Only detail 3 darkens the shadow spot; at detail 1 it matches its mirror, and the mirror is
    // the same at both levels.
    EXPECT_LT(conSombras.luz(), sinSombras.luz() * 0.8f);
    EXPECT_LT(conSombras.luz(), simetrico3.luz() * 0.8f);
    EXPECT_NEAR(sinSombras.luz(), simetrico1.luz(), 0.05f);
    EXPECT_NEAR(simetrico1.luz(), simetrico3.luz(), 0.05f);
}

TEST_F(Pintura, BufferDeInstanciasCreceUnaMitadMas)
{
    // Capacity stays when it already fits. 16001 needed with 16000 held gives 24001, which is
    // 16001 plus half of 16000. A smaller need never shrinks it.
    EXPECT_EQ(capacidadParaInstancias(16000, 16000), 16000u);
    EXPECT_EQ(capacidadParaInstancias(16000, 16001), 24001u);
    EXPECT_EQ(capacidadParaInstancias(24001, 100), 24001u);

    std::vector<RegistroPieza> piezas;
    // 160 parts per row, 0.5 apart, over 100 rows: x from -40 to 39.5, y from -25 to 24.5.
    for (uint32_t i = 0; i < 16000; i++)
        piezas.push_back(bloque(i + 1, float(i % 160) * 0.5f - 40, float(i / 160) * 0.5f - 25, 0, 0.3f, 0.3f, 0.3f, 1,
                                1, 1));
    Escena e;
    aplicarPiezas(e, piezas);
    pintor->aplicarAjustes(ajustesDeDetalle(1)); // no shadow lists: one instance per part
    std::string error;
    // Drawn into a 64×36 corner of the 320×180 target; only the counts are checked.
    ASSERT_TRUE(pintor->dibujar(e, camaraEn(0, 0, 100), 0, destino->fbo(), 64, 36, error)) << error;
    EXPECT_EQ(e.listas.numSolidas(), 16000u);
    EXPECT_EQ(pintor->capacidadInstancias(), 16000u);

    RegistroPieza otra = bloque(16001, 0, 0, 1, 0.3f, 0.3f, 0.3f, 1, 1, 1);
    // Applying one more part to the same scene gives 16001 solids, so the earlier parts stay.
    aplicarPiezas(e, std::span<const RegistroPieza>(&otra, 1));
    ASSERT_TRUE(pintor->dibujar(e, camaraEn(0, 0, 100), 0, destino->fbo(), 64, 36, error)) << error;
    EXPECT_EQ(e.listas.numSolidas(), 16001u);
    EXPECT_EQ(pintor->capacidadInstancias(), 24001u);
}

TEST_F(Pintura, PngSeLeeComoSeEscribio)
{
    fotografiar(arena(), camaraEn(0, 5, 20), 1);
    // The process id in the folder name keeps parallel runs apart.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / fmt::format("zevozuv_pintor_png_{}", getpid());
    std::filesystem::create_directories(carpeta);
    std::filesystem::path ruta = carpeta / "0.png";
    std::string error;
    // Opaque pictures are stored without alpha; one see-through pixel keeps the channel.
    std::vector<uint8_t> traslucida = pixeles;
    // Byte 4·17 + 3 is the alpha of the 18th pixel of the top row.
    traslucida[4 * 17 + 3] = 100;
    for (const std::vector<uint8_t>* original : {&pixeles, &traslucida})
    {
        ASSERT_EQ(escribirPng(ruta, kAncho, kAlto, *original, error), FalloPng::Ninguno) << error;
        FILE* f = std::fopen(ruta.c_str(), "rb");
        ASSERT_TRUE(f);
        spng_ctx* ctx = spng_ctx_new(0);
        spng_set_png_file(ctx, f);
        spng_ihdr ihdr;
        ASSERT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
        EXPECT_EQ(ihdr.width, uint32_t(kAncho));
        EXPECT_EQ(ihdr.height, uint32_t(kAlto));
        EXPECT_EQ(ihdr.color_type, original == &pixeles ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
        std::vector<uint8_t> leidos(original->size());
        // Decoding as RGBA8 turns a file without alpha back into 4 bytes per pixel. Equality with
        // the original therefore holds only if its alpha was all 255.
        ASSERT_EQ(spng_decode_image(ctx, leidos.data(), leidos.size(), SPNG_FMT_RGBA8, 0), 0);
        spng_ctx_free(ctx);
        std::fclose(f);
        EXPECT_TRUE(leidos == *original);
    }

    // A folder that does not exist gives Archivo; one row more than the buffer holds gives
    // Codificar.
    EXPECT_EQ(escribirPng(carpeta / "no" / "existe.png", kAncho, kAlto, pixeles, error), FalloPng::Archivo);
    EXPECT_EQ(escribirPng(ruta, kAncho, kAlto + 1, pixeles, error), FalloPng::Codificar);
    std::filesystem::remove_all(carpeta);
}

} // namespace
