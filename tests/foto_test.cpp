/*
 * Tests for the headless photo mode and for the input the pause screen reads. One run draws the
 * arena into a PNG in a per-process temporary folder and checks the mean colour of pixel boxes.
 * Another passes arguments that photo mode must refuse. The last starts a game script host and
 * reads the pause state before and after sitting at a table.
 */
#include "pruebas/pruebas.hpp"
#include "ventana/entrada.hpp"

#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"

#include <cstdlib>
#include <fmt/core.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spng.h>

namespace {

bool leerPng(const std::filesystem::path& ruta, std::vector<uint8_t>& rgba, uint32_t& ancho, uint32_t& alto)
{
    std::ifstream f(ruta, std::ios::binary);
    // The whole file is read into memory. If the file is missing the buffer is empty, the header
    // read fails, and the function returns false.
    std::vector<uint8_t> datos((std::istreambuf_iterator<char>(f)), {});
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, datos.data(), datos.size());
    spng_ihdr ihdr{};
    size_t tam = 0;
    bool bien = spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &tam) == 0;
    if (bien)
    {
        rgba.resize(tam);
        bien = spng_decode_image(ctx, rgba.data(), tam, SPNG_FMT_RGBA8, 0) == 0;
    }
    spng_ctx_free(ctx);
    // The size is copied even on failure; the header was zeroed first, so then it reads 0 × 0.
    ancho = ihdr.width, alto = ihdr.height;
    return bien;
}

// The mean colour of a w x h box at (x, y).
std::array<double, 3> media(const std::vector<uint8_t>& rgba, uint32_t ancho, int x, int y, int w, int h)
{
    std::array<double, 3> m{};
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            for (int c = 0; c < 3; c++)
                m[size_t(c)] += rgba[(size_t(j) * ancho + size_t(i)) * 4 + size_t(c)];
    for (double& v : m)
        v /= double(w * h);
    return m;
}

double brillo(const std::array<double, 3>& c)
{
    return c[0] + c[1] + c[2];
}

// The offline arena after two seconds, drawn headless at the lowest detail.
TEST(Foto, ElEstadioDesdeElPuente)
{
    // The process id keeps concurrent runs from sharing a folder, and the folder is cleared before
    // use.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / fmt::format("zevozuv-foto-prueba-{}", getpid());
    std::filesystem::remove_all(carpeta);
    setenv("DETALLE", "1", 1);
    unsetenv("PAUSA");
    testing::internal::CaptureStdout();
    // The arguments are the output folder, "-" and a timed probe. The test expects the probe's
    // answer in the captured standard output.
    int estado = modoFoto({carpeta.string(), "-", "2:return J.fase()"});
    std::string salida = testing::internal::GetCapturedStdout();
    unsetenv("DETALLE");
    ASSERT_EQ(estado, 0) << salida;
    // The probe's answer comes before the picture's line.
    EXPECT_NE(salida.find("dibuja: "), std::string::npos);
    EXPECT_NE(salida.find("\nespera\n" + (carpeta / "0.png").string() + ": espera "), std::string::npos) << salida;

    std::vector<uint8_t> rgba;
    uint32_t ancho = 0, alto = 0;
    ASSERT_TRUE(leerPng(carpeta / "0.png", rgba, ancho, alto));
    ASSERT_EQ(ancho, 1280u);
    ASSERT_EQ(alto, 720u);
    // The evening sky fills the top rows: more blue than green.
    std::array<double, 3> cielo = media(rgba, ancho, 400, 10, 480, 20);
    EXPECT_GT(cielo[2], cielo[1] + 20) << cielo[0] << "," << cielo[1] << "," << cielo[2];
    // The arena's floor in the middle, under the horizon: a light grey, nothing like the sky.
    std::array<double, 3> suelo = media(rgba, ancho, 560, 335, 160, 15);
    // A sum above 360 means each channel averages over 120, and blue may exceed green by at most
    // 40.
    EXPECT_GT(brillo(suelo), 360) << suelo[0] << "," << suelo[1] << "," << suelo[2];
    EXPECT_LT(suelo[2] - suelo[1], 40) << suelo[0] << "," << suelo[1] << "," << suelo[2];
    std::filesystem::remove_all(carpeta);
}

TEST(Foto, ArgumentosQueNoSirven)
{
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / fmt::format("zevozuv-foto-mala-{}", getpid());
    testing::internal::CaptureStderr();
    EXPECT_EQ(modoFoto({carpeta.string()}), 1); // fewer than two arguments
    EXPECT_EQ(modoFoto({carpeta.string(), "-", "pronto"}), 1);
    std::string errores = testing::internal::GetCapturedStderr();
    // The refused time argument must be reported on standard error with the "segundo: " prefix.
    EXPECT_NE(errores.find("segundo: "), std::string::npos) << errores;
    std::filesystem::remove_all(carpeta);
}

TEST(Foto, LaPausaSabeSiEstaSentadoYLaSala)
{
    std::string error;
    std::unique_ptr<ScriptHost> mundo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    ASSERT_TRUE(mundo && mundo->arrancar(error)) << error;
    // Without a room key, and before sitting down, neither the seat nor the room is reported.
    EntradaInterfaz de = entradaDePausa(*mundo, nullptr);
    EXPECT_FALSE(de.sentado);
    EXPECT_FALSE(de.sala.has_value());
    // The pointers must match, so the pause input refers to the same controls table rather than a
    // copy.
    EXPECT_EQ(de.controles.data(), seccionesControles().data()) << "the controls page lists the bindings";
    J::sentarse(*mundo, "Combate");
    Paso paso;
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(J::paso(*mundo, 1.0 / 60, 0, 0, nullptr, paso, error)) << error;
    std::string clave = "ABCD";
    EntradaInterfaz sentada = entradaDePausa(*mundo, &clave);
    EXPECT_TRUE(sentada.sentado);
    EXPECT_TRUE(sentada.tieneControles);
    EXPECT_TRUE(sentada.pausado);
    // The room reported is the key passed in.
    EXPECT_EQ(sentada.sala, "ABCD");
}

} // namespace
