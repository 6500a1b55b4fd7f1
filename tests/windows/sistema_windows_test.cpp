// The Windows side of the platform layer: the process environment, APPDATA and the settings
// file, paths with characters outside the ANSI code page, and the clock.
#include "sistema/sistema.hpp"
#include "ventana/ajustes.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

namespace {

// The return value of SetEnvironmentVariableW is ignored, so a failed set goes unnoticed here.
void poner(const wchar_t* nombre, const wchar_t* valor)
{
    SetEnvironmentVariableW(nombre, valor); // nullptr removes it
}

TEST(Entorno, LeeElEntornoDelProcesoComoUtf8)
{
    // The value mixes Latin letters with a CJK character so the UTF-16 to UTF-8 conversion is
    // checked for both two-byte and three-byte sequences.
    poner(L"ZEVOZUV_PRUEBA", L"\u00d1and\u00fa \u6771");
    EXPECT_EQ(sistema::variable("ZEVOZUV_PRUEBA"), std::optional<std::string>("\xC3\x91" "and\xC3\xBA \xE6\x9D\xB1"));
    // An empty value is still set.
    poner(L"ZEVOZUV_PRUEBA", L"");
    EXPECT_TRUE(sistema::variablePresente("ZEVOZUV_PRUEBA"));
    EXPECT_EQ(sistema::variable("ZEVOZUV_PRUEBA"), std::optional<std::string>(""));
    // A lone surrogate is not Unicode: present, but no value.
    const wchar_t suelto[] = {L'a', wchar_t(0xD800), L'b', 0};
    poner(L"ZEVOZUV_PRUEBA", suelto);
    EXPECT_TRUE(sistema::variablePresente("ZEVOZUV_PRUEBA"));
    EXPECT_EQ(sistema::variable("ZEVOZUV_PRUEBA"), std::nullopt);
    poner(L"ZEVOZUV_PRUEBA", nullptr);
    EXPECT_FALSE(sistema::variablePresente("ZEVOZUV_PRUEBA"));
    EXPECT_EQ(sistema::variable("ZEVOZUV_PRUEBA"), std::nullopt);
}

// A fresh folder whose name the ANSI code page cannot spell, APPDATA unset at the start.
class CarpetaWindows : public ::testing::Test {
protected:
    // The process id and test name go into the folder name so concurrent runs and separate tests
    // never share a folder; any leftover is removed before it is created.
    void SetUp() override
    {
        carpeta_ = std::filesystem::temp_directory_path() /
                   (L"zevozuv-\u00f1and\u00fa-\u6771-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    sistema::ruta(::testing::UnitTest::GetInstance()->current_test_info()->name()).native());
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
        // Each variable the settings code reads is saved and then removed, so every test starts
        // from the same empty environment; TearDown puts them back.
        for (const wchar_t* v : {L"APPDATA", L"XDG_CONFIG_HOME", L"HOME", L"ZEVOZUV_SERVIDOR"})
        {
            wchar_t valor[32768];
            DWORD n = GetEnvironmentVariableW(v, valor, 32768);
            // When the value fits, n is its length without the terminator; a zero result is
            // recorded as absent.
            guardadas_.emplace_back(v, n ? std::optional<std::wstring>(std::wstring(valor, n)) : std::nullopt);
            poner(v, nullptr);
        }
    }
    void TearDown() override
    {
        // The names are the string literals from SetUp, so the stored pointers are still valid
        // here.
        for (auto& [v, x] : guardadas_)
            poner(v, x ? x->c_str() : nullptr);
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(carpeta_, ec);
    }
    std::filesystem::path carpeta_;
    std::vector<std::pair<const wchar_t*, std::optional<std::wstring>>> guardadas_;
};

// Only an absolute APPDATA produces a settings path; a relative or empty one gives nullopt, even
// with XDG_CONFIG_HOME and HOME set.
TEST_F(CarpetaWindows, SoloAppdataDaLaCarpeta)
{
    // The Linux fallbacks mean nothing here.
    poner(L"XDG_CONFIG_HOME", (carpeta_ / L"xdg").c_str());
    poner(L"HOME", (carpeta_ / L"casa").c_str());
    EXPECT_EQ(rutaAjustes(), std::nullopt);
    poner(L"APPDATA", L"relativa");
    EXPECT_EQ(rutaAjustes(), std::nullopt);
    poner(L"APPDATA", L"");
    EXPECT_EQ(rutaAjustes(), std::nullopt);
    poner(L"APPDATA", carpeta_.c_str());
    EXPECT_EQ(rutaAjustes(), carpeta_ / L"Zevozuv" / L"ajustes.txt");
}

TEST_F(CarpetaWindows, GuardaYCargaEnUnaCarpetaConAcentos)
{
    poner(L"APPDATA", carpeta_.c_str());
    Settings a;
    a.nombre = "Pe\xC3\xB1" "a";
    a.servidor = "sala.ejemplo:7000";
    a.volumen = 0.3f;
    a.detalle = 2;
    a.completa = true;
    guardarAjustes(a);
    // Saving twice, plus the count of exactly one directory entry below, shows that replacing the
    // file leaves no temporary file behind.
    guardarAjustes(a); // replaces the file that is already there
    std::filesystem::path archivo = carpeta_ / L"Zevozuv" / L"ajustes.txt";
    std::string contenido;
    ASSERT_TRUE(sistema::leerArchivo(archivo, contenido));
    // The file is written as key=value lines in a fixed order, with the volume 0.3f written as
    // "0.3".
    EXPECT_EQ(contenido, "volumen=0.3\ndetalle=2\ncompleta=true\nnombre=Pe\xC3\xB1" "a\nservidor=sala.ejemplo:7000\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta_ / L"Zevozuv"), {}), 1);
    Settings b = cargarAjustes();
    EXPECT_EQ(b.nombre, a.nombre);
    EXPECT_EQ(b.servidor, a.servidor);
    EXPECT_FLOAT_EQ(b.volumen, 0.3f);
    EXPECT_EQ(b.detalle, 2);
    EXPECT_TRUE(b.completa);

    // The environment's server wins over the file's, even when empty.
    poner(L"ZEVOZUV_SERVIDOR", L"");
    EXPECT_EQ(cargarAjustes().servidor, "");
}

TEST_F(CarpetaWindows, RutasDeTextoUtf8)
{
    const std::string nombre = "m\xC3\xBAsica \xE6\x9D\xB1.txt";
    // sistema::ruta turns UTF-8 into a wide path and textoRuta turns it back, so the name must
    // survive the round trip unchanged.
    std::filesystem::path ruta = carpeta_ / sistema::ruta(nombre);
    EXPECT_EQ(ruta.filename().native(), L"m\u00fasica \u6771.txt");
    EXPECT_EQ(sistema::textoRuta(ruta.filename()), nombre);
    ASSERT_TRUE(sistema::escribirAtomico(ruta, "uno"));
    ASSERT_TRUE(sistema::escribirAtomico(ruta, "dos")); // over an existing file
    std::string contenido;
    ASSERT_TRUE(sistema::leerArchivo(ruta, contenido));
    EXPECT_EQ(contenido, "dos");
    // Reading a missing file returns false, and writing into a missing folder fails instead of
    // creating it.
    EXPECT_FALSE(sistema::leerArchivo(carpeta_ / L"no-est\u00e1", contenido));
    EXPECT_FALSE(sistema::escribirAtomico(carpeta_ / L"no-est\u00e1" / L"x", "x"));
}

TEST(Reloj, AvanzaAlMenosLoDormido)
{
    double antes = sistema::segundosMonotonos();
    sistema::dormir(0.05);
    double despues = sistema::segundosMonotonos();
    // The check leaves 5 ms of slack below the requested 50 ms; the next line requires that a
    // later reading is never smaller.
    EXPECT_GE(despues - antes, 0.045);
    EXPECT_GE(sistema::segundosMonotonos(), despues);
}

} // namespace
