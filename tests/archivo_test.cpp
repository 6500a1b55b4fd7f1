/*
 * Checks Archivo's lookups on a small in-memory tree: how a script path resolves to its source,
 * how a rules folder lists its modules, and that the embedded game archive holds only motor/ and
 * reglas/ entries.
 */
#include "guion/archivo.hpp"

#include <gtest/gtest.h>

namespace {

// The tree has one of each case the tests need: nested motor scripts, a script that is not UTF-8,
// a non-script VERSION file, mixed-case and hyphenated module names, a .txt file, a module one
// folder deeper, and a folder with no scripts.
Archivo arbol()
{
    return Archivo(std::map<std::string, std::string>{
        {"motor/juego.luau", "return 'juego'"},
        {"motor/sub/dentro.luau", "return 'dentro'"},
        {"motor/roto.luau", "return '\xFF'"},
        {"reglas/VERSION", "1.0"},
        {"reglas/server/main.server.luau", "return 'main'"},
        {"reglas/server/Partida.luau", ""},
        {"reglas/shared/zeta.luau", ""},
        {"reglas/shared/Beta.luau", ""},
        {"reglas/shared/A.luau", ""},
        {"reglas/shared/A-b.luau", ""},
        {"reglas/shared/notas.txt", ""},
        {"reglas/shared/sub/Oculto.luau", ""},
        {"reglas/vacia/leeme.txt", ""},
    });
}

TEST(Archivo, ResuelveRutasDeGuion)
{
    Archivo a = arbol();
    // The cases show that a path is given without the .luau extension and must have a folder part.
    // A bare name, a folder, an existing non-script file or the full file name all resolve to
    // nothing.
    const std::pair<const char*, const char*> casos[] = {
        {"motor/juego", "return 'juego'"},
        {"otra/juego", "return 'juego'"}, // any first word but "reglas" means motor
        {"motor/sub/dentro", "return 'dentro'"},
        {"reglas/server/main.server", "return 'main'"},
        {"juego", nullptr},
        {"reglas/VERSION", nullptr},
        {"reglas/juego", nullptr},
        {"motor/juego.luau", nullptr},
        {"motor/roto", nullptr}, // not UTF-8
        {"motor/sub", nullptr},
        {"", nullptr},
    };
    for (auto [ruta, esperado] : casos)
    {
        auto r = a.buscarGuion(ruta);
        if (esperado)
            EXPECT_EQ(r, esperado) << ruta;
        else
            EXPECT_FALSE(r.has_value()) << ruta;
    }
}

TEST(Archivo, ListaModulosEnOrdenDeBytes)
{
    Archivo a = arbol();
    std::vector<std::string> n;
    ASSERT_TRUE(a.listar("shared", n));
    // Byte order puts capitals first: "A" < "A-b" < "Beta" < "zeta". notas.txt and the module in
    // shared/sub are not listed.
    EXPECT_EQ(n, (std::vector<std::string>{"A", "A-b", "Beta", "zeta"}));
    ASSERT_TRUE(a.listar("server", n));
    EXPECT_EQ(n, (std::vector<std::string>{"Partida"}));
    // A folder holding only non-script files lists as present but empty. A missing folder, an
    // empty name or a bare prefix of a folder name ("shar") fails.
    ASSERT_TRUE(a.listar("vacia", n));
    EXPECT_TRUE(n.empty());
    EXPECT_FALSE(a.listar("client", n));
    EXPECT_FALSE(a.listar("", n));
    EXPECT_FALSE(a.listar("shar", n));
}

TEST(Archivo, ElDelJuegoTieneLosGuionesDelMotor)
{
    EXPECT_FALSE(Archivo::delJuego().entradas().empty());
    for (const EntradaArchivo& e : Archivo::delJuego().entradas())
        EXPECT_TRUE(e.ruta.starts_with("motor/") || e.ruta.starts_with("reglas/")) << e.ruta;
}

} // namespace
