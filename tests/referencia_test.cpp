// One fixed moment of a small arena with every material, drawn at each detail level and compared
// with the stored pictures in tests/referencias: a change to how the renderer draws must not change
// what it shows. When the scene or the shaders change on purpose, herramientas/rehacer_referencias
// draws the pictures again (look at them before committing).
#include "escena/escena.hpp"
#include "guion/intercambio.hpp"
#include "pintor/contexto.hpp"
#include "pintor/pintor.hpp"
#include "pintor/png.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <fmt/core.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kAncho = 320, kAlto = 180;

RegistroPieza pieza(uint32_t numero, uint8_t forma, uint8_t material, float x, float y, float z, float sx, float sy,
                    float sz, float r, float g, float b, float opacidad = 1)
{
    RegistroPieza p;
    p.numero = numero;
    p.forma = forma;
    p.material = material;
    p.opacidad = opacidad;
    p.sombra = true;
    p.color[0] = r, p.color[1] = g, p.color[2] = b;
    p.tamano[0] = sx, p.tamano[1] = sy, p.tamano[2] = sz;
    p.posicion[0] = x, p.posicion[1] = y, p.posicion[2] = z;
    p.derecha[0] = 1;
    p.arriba[1] = 1;
    return p;
}

// Rough floor, lava, plain, metal and neon parts of each shape, some hiding others, glass in front,
// a force field, smoke and fire: every branch of the part shader, with shadows falling on the floor.
Escena escenaFija()
{
    std::vector<RegistroPieza> p;
    uint32_t n = 1;
    p.push_back(pieza(n++, 0, kMaterialRugoso, 0, -0.5f, 0, 200, 1, 200, 0.4f, 0.38f, 0.36f));
    RegistroPieza lava = pieza(n++, 2, kMaterialLava, -8, 0.05f, -6, 0.2f, 14, 14, 1, 0.3f, 0.1f);
    lava.derecha[0] = 0, lava.derecha[1] = 1;
    lava.arriba[0] = 1, lava.arriba[1] = 0;
    p.push_back(lava);
    for (int i = 0; i < 24; i++)
    {
        float x = float(i % 6) * 4.0f - 10, z = float(i / 6) * -5.0f + 2;
        uint8_t forma = uint8_t(i % 4);
        uint8_t material = i % 5 == 0 ? kMaterialMetal : i % 7 == 0 ? kMaterialNeon : kMaterialNormal;
        p.push_back(pieza(n++, forma, material, x, 1.5f + float(i % 3), z, 2.5f, 2 + float(i % 3), 2.5f,
                          0.2f + 0.03f * float(i), 0.8f - 0.02f * float(i), 0.5f));
    }
    p.push_back(pieza(n++, 0, kMaterialVidrio, 2, 2, 6, 8, 4, 0.3f, 0.6f, 0.8f, 1, 0.45f));
    p.push_back(pieza(n++, 1, kMaterialCampo, 6, 0, -8, 16, 16, 16, 0.4f, 0.6f, 1, 0.6f));

    Escena e;
    aplicarPiezas(e, p);
    Emisor emisores[2] = {};
    emisores[0].posicion[0] = -4, emisores[0].posicion[1] = 1, emisores[0].posicion[2] = 4;
    emisores[1].posicion[0] = 8, emisores[1].posicion[1] = 1, emisores[1].posicion[2] = 3;
    emisores[1].fuego = true;
    std::vector<PeticionConfeti> confeti;
    for (int i = 0; i < 40; i++)
        pasoParticulas(e, 1.0f / 60, confeti, emisores);
    return e;
}

CamaraYLuz camaraFija()
{
    // Above and behind, looking down the rows towards the far parts (-Z).
    CamaraYLuz c;
    c.posicion[0] = 0, c.posicion[1] = 9, c.posicion[2] = 20;
    float a = 0.35f;
    c.arriba[0] = 0, c.arriba[1] = std::cos(a), c.arriba[2] = -std::sin(a);
    return c;
}

fs::path carpetaReferencias()
{
    return fs::path(ZEVOZUV_FUENTES) / "tests/referencias";
}

class Referencia : public testing::TestWithParam<int> {};

TEST_P(Referencia, DibujoComoLaImagenGuardada)
{
    const int detalle = GetParam();
    std::string error;
    auto contexto = ContextoSinVentana::crear(true, error);
    ASSERT_TRUE(contexto) << error;
    auto pintor = Pintor::crear(ajustesDeDetalle(detalle), error);
    ASSERT_TRUE(pintor) << error;
    auto destino = DestinoImagen::crear(kAncho, kAlto, error);
    ASSERT_TRUE(destino) << error;

    Escena e = escenaFija();
    ASSERT_TRUE(pintor->dibujar(e, camaraFija(), 1.25f, destino->fbo(), kAncho, kAlto, error)) << error;
    std::vector<uint8_t> hecho;
    destino->leer(hecho);

    fs::path ruta = carpetaReferencias() / fmt::format("detalle{}.png", detalle);
    const char* rehacer = std::getenv("ZEVOZUV_REHACER_REFERENCIAS");
    if (rehacer && std::string(rehacer) == "1")
    {
        fs::create_directories(ruta.parent_path());
        ASSERT_EQ(escribirPng(ruta, kAncho, kAlto, hecho, error), FalloPng::Ninguno) << error;
        GTEST_SKIP() << "referencia escrita: " << ruta.string();
    }

    std::ifstream archivo(ruta, std::ios::binary);
    ASSERT_TRUE(archivo) << ruta.string();
    std::stringstream bytes;
    bytes << archivo.rdbuf();
    int ancho = 0, alto = 0;
    std::vector<uint8_t> guardado;
    ASSERT_TRUE(leerPng(bytes.str(), ancho, alto, guardado, error)) << ruta.string() << ": " << error;
    ASSERT_EQ(ancho, kAncho);
    ASSERT_EQ(alto, kAlto);

    // Per pixel, the largest difference of a colour channel. Rounding and ties of depth may move a
    // few pixels a little; a visible change moves many, or moves some a lot.
    size_t pixeles = size_t(kAncho) * kAlto, distintos = 0, muyDistintos = 0;
    double suma = 0;
    std::vector<uint8_t> diferencia(pixeles * 4, 255);
    for (size_t i = 0; i < pixeles; i++)
    {
        int d = 0;
        for (int k = 0; k < 3; k++)
            d = std::max(d, std::abs(int(hecho[i * 4 + k]) - int(guardado[i * 4 + k])));
        suma += d;
        distintos += d > 3;
        muyDistintos += d > 24;
        for (int k = 0; k < 3; k++)
            diferencia[i * 4 + k] = uint8_t(std::min(255, d * 8));
    }
    double media = suma / double(pixeles);
    bool igual = distintos <= pixeles / 100 && muyDistintos <= pixeles / 2000 && media <= 0.5;
    if (!igual)
    {
        fs::path salida = fs::temp_directory_path() / fmt::format("zevozuv_referencia_{}", getpid());
        fs::create_directories(salida);
        escribirPng(salida / fmt::format("detalle{}.png", detalle), kAncho, kAlto, hecho, error);
        escribirPng(salida / fmt::format("detalle{}_diferencia.png", detalle), kAncho, kAlto, diferencia, error);
        ADD_FAILURE() << "detalle " << detalle << ": " << distintos << " píxeles difieren en más de 3, " << muyDistintos
                      << " en más de 24, diferencia media " << media << "; la imagen y sus diferencias en "
                      << salida.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Detalles, Referencia, testing::Values(1, 2, 3));

} // namespace
