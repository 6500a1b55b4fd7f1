/*
 * Tests reading, writing and locating the settings file. The first two tests work on text alone,
 * through leerAjustes and escribirAjustes. The CarpetaDatos fixture clears the environment
 * variables that decide the data folder, so the remaining tests choose that folder themselves and
 * check rutaAjustes, cargarAjustes and guardarAjustes against a private temporary folder.
 */
#include "ventana/ajustes.hpp"

#include "sistema/sistema.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct CasoAjustes {
    const char* archivo;
    bool servidorDelEntorno;
    float volumen;
    int detalle;
    bool completa;
    const char* nombre;
    const char* servidor;
};

TEST(Ajustes, LeeCadaLineaComoDice)
{
    // Each row gives a file's text, whether the environment already supplies the server, and the
    // fields expected afterwards. The rows show that the volume is clamped to 0..1 while
    // unparsable values keep 0.8, that keys are matched exactly with no leading space, that a line
    // without "=" is skipped, and that any completa value other than "true" sets false, even after
    // an earlier "true". The last row shows that a name that is not UTF-8 throws away the whole
    // file, including its valid volume line.
    const CasoAjustes casos[] = {
        {"", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=1.5", false, 1.0f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=-2", false, 0.0f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=alto", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=NaN", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen= 0.5", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=+0.25", false, 0.25f, 3, false, "Jugador", "127.0.0.1"},
        {"detalle=0", false, 0.8f, 1, false, "Jugador", "127.0.0.1"},
        {"detalle=9", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"detalle=+2", false, 0.8f, 2, false, "Jugador", "127.0.0.1"},
        {"detalle=300", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"detalle=2\ndetalle=-1", false, 0.8f, 2, false, "Jugador", "127.0.0.1"},
        {"nombre=   ", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"nombre=  Ana \t", false, 0.8f, 3, false, "Ana", "127.0.0.1"},
        {"nombre=\xC2\xA0" "Eñe\xE3\x80\x80", false, 0.8f, 3, false, "Eñe", "127.0.0.1"},
        {"completa=true", false, 0.8f, 3, true, "Jugador", "127.0.0.1"},
        {"completa=true\ncompleta=TRUE", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"completa=True", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"completa=1", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"completa=yes", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"servidor= 10.0.0.2 ", false, 0.8f, 3, false, "Jugador", "10.0.0.2"},
        {"servidor=10.0.0.2", true, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"nombre=a=b", false, 0.8f, 3, false, "a=b", "127.0.0.1"},
        {"nombre Ana\nvolumen=0.5", false, 0.5f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=0.5\r\ncompleta=true\r\n", false, 0.5f, 3, true, "Jugador", "127.0.0.1"},
        {"Volumen=0.1\n volumen=0.1", false, 0.8f, 3, false, "Jugador", "127.0.0.1"},
        {"volumen=0.5\nnombre=\xFF\xFE", false, 0.8f, 3, false, "Jugador", "127.0.0.1"}, // not UTF-8
    };
    for (const CasoAjustes& c : casos)
    {
        SCOPED_TRACE(c.archivo);
        // Each case starts from fresh defaults, so no row's result carries over into the next.
        Settings a = ajustesPorDefecto(std::nullopt);
        leerAjustes(a, c.archivo, c.servidorDelEntorno);
        EXPECT_FLOAT_EQ(a.volumen, c.volumen);
        EXPECT_EQ(a.detalle, c.detalle);
        EXPECT_EQ(a.completa, c.completa);
        EXPECT_EQ(a.nombre, c.nombre);
        EXPECT_EQ(a.servidor, c.servidor);
    }
}

TEST(Ajustes, EscribeCincoLineasQueSeLeenIgual)
{
    Settings a;
    a.volumen = 0.8f;
    a.detalle = 2;
    a.completa = true;
    a.nombre = "Ana\r\nvolumen=0";
    a.servidor = "srv\n";
    std::string t = escribirAjustes(a);
    // The CR and LF inside the name and server are dropped when writing, so a name cannot add a
    // line of its own; that is why "volumen=0" stays inside the name on reading back.
    EXPECT_EQ(t, "volumen=0.8\ndetalle=2\ncompleta=true\nnombre=Anavolumen=0\nservidor=srv\n");

    Settings b = ajustesPorDefecto(std::nullopt);
    leerAjustes(b, t, false);
    EXPECT_FLOAT_EQ(b.volumen, 0.8f);
    EXPECT_EQ(b.detalle, 2);
    EXPECT_TRUE(b.completa);
    EXPECT_EQ(b.nombre, "Anavolumen=0");
    EXPECT_EQ(b.servidor, "srv");

    // The shortest text that reads back as the same float, never an exponent.
    const std::pair<float, const char*> volumenes[] = {{1.0f, "1"}, {0.0f, "0"}, {0.1f, "0.1"}, {1e-5f, "0.00001"}};
    for (auto [v, esperado] : volumenes)
    {
        a.volumen = v;
        // Only the first line, which holds the volume, is compared.
        EXPECT_EQ(escribirAjustes(a).substr(0, escribirAjustes(a).find('\n')), std::string("volumen=") + esperado);
    }
}

// Points the application-data folder at a fresh temporary folder for one test.
class CarpetaDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each variable's earlier value, or its absence, is saved before it is unset, so TearDown
        // can restore it exactly.
        for (const char* v : {"APPDATA", "XDG_CONFIG_HOME", "HOME", "ZEVOZUV_SERVIDOR"})
        {
            const char* x = std::getenv(v);
            guardadas_.emplace_back(v, x ? std::optional<std::string>(x) : std::nullopt);
            unsetenv(v);
        }
        // The random seed and test name keep this folder apart from other runs and other tests.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("zevozuv-ajustes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override
    {
        for (auto& [v, x] : guardadas_)
            x ? setenv(v, x->c_str(), 1) : unsetenv(v);
        std::filesystem::remove_all(carpeta_);
    }
    std::filesystem::path carpeta_;
    std::vector<std::pair<const char*, std::optional<std::string>>> guardadas_;
};

TEST_F(CarpetaDatos, SinCarpetaNoHayArchivoNiSeEscribe)
{
    // With none of the variables set, there is no settings path.
    EXPECT_FALSE(rutaAjustes().has_value());
    setenv("APPDATA", "relativa", 1); // a relative folder would write into the working folder
    EXPECT_FALSE(rutaAjustes().has_value());
    unsetenv("APPDATA");
    Settings a = cargarAjustes();
    EXPECT_EQ(a.nombre, "Jugador");
    guardarAjustes(a);
    // Checks that guardarAjustes created nothing while no path could be resolved.
    EXPECT_TRUE(std::filesystem::is_empty(carpeta_));
}

// Each variable set takes precedence over the ones set before it: APPDATA first, then
// XDG_CONFIG_HOME, then HOME with ".config".
TEST_F(CarpetaDatos, OrdenDeLasCarpetas)
{
    setenv("HOME", (carpeta_ / "casa").c_str(), 1);
    EXPECT_EQ(rutaAjustes(), carpeta_ / "casa" / ".config" / "Zevozuv" / "ajustes.txt");
    setenv("XDG_CONFIG_HOME", (carpeta_ / "xdg").c_str(), 1);
    EXPECT_EQ(rutaAjustes(), carpeta_ / "xdg" / "Zevozuv" / "ajustes.txt");
    setenv("APPDATA", (carpeta_ / "app").c_str(), 1);
    EXPECT_EQ(rutaAjustes(), carpeta_ / "app" / "Zevozuv" / "ajustes.txt");
}

TEST_F(CarpetaDatos, GuardaYCargaSinRestos)
{
    setenv("APPDATA", carpeta_.c_str(), 1);
    Settings a;
    a.nombre = "Berta";
    a.volumen = 0.3f;
    guardarAjustes(a);
    guardarAjustes(a); // the folder already exists: replaced, not appended
    // Exactly one entry remains in the folder after two saves, so saving leaves no leftover files
    // beside ajustes.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta_ / "Zevozuv"), {}), 1);
    Settings b = cargarAjustes();
    EXPECT_EQ(b.nombre, "Berta");
    EXPECT_FLOAT_EQ(b.volumen, 0.3f);

    // The environment's server wins over the file's, and is taken even when empty.
    setenv("ZEVOZUV_SERVIDOR", "", 1);
    { std::ofstream(*rutaAjustes(), std::ios::app) << "servidor=otro\n"; }
    EXPECT_EQ(cargarAjustes().servidor, "");
    unsetenv("ZEVOZUV_SERVIDOR");
    EXPECT_EQ(cargarAjustes().servidor, "otro");
}

// A settings path that cannot be read (here a folder) gives the defaults, with nothing printed.
TEST_F(CarpetaDatos, UnaCarpetaEnLugarDelArchivoDaLosValoresPorDefecto)
{
    setenv("APPDATA", carpeta_.c_str(), 1);
    std::filesystem::create_directories(*rutaAjustes());
    testing::internal::CaptureStderr();
    Settings a = cargarAjustes();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(a.nombre, "Jugador");
    EXPECT_FLOAT_EQ(a.volumen, 0.8f);
    EXPECT_EQ(a.detalle, 3);
    std::string contenido = "resto";
    // leerArchivo fails on a folder and also clears the text it was handed, so a caller never
    // keeps stale contents.
    EXPECT_FALSE(sistema::leerArchivo(*rutaAjustes(), contenido));
    EXPECT_EQ(contenido, "");
}

} // namespace
