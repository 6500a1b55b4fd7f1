/*
 * Checks how leerLineaDeOrdenes turns an argument list into a LineaDeOrdenes. The first argument
 * alone picks the role, and the arguments after it fill that role's fields. Missing or malformed
 * values fall back to defaults.
 */
#include "ventana/roles.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Roles, PrimerArgumentoEligeElRol)
{
    // Only an exact, case-sensitive first argument counts: "--SERVIDOR", "--servidores", the flag
    // in second place and an empty list all give Rol::Juego.
    const std::pair<std::vector<std::string>, Rol> casos[] = {
        {{}, Rol::Juego},
        {{"--servidor"}, Rol::Servidor},
        {{"--SERVIDOR"}, Rol::Juego},
        {{"--servidores"}, Rol::Juego},
        {{"x", "--servidor"}, Rol::Juego},
        {{"--sonidos"}, Rol::Sonidos},
        {{"--mandos"}, Rol::Mandos},
        {{"--prueba"}, Rol::Prueba},
        {{"--prueba-red"}, Rol::PruebaRed},
        {{"--medir"}, Rol::Medir},
        {{"--foto", "a", "b"}, Rol::Foto},
    };
    for (auto& [args, rol] : casos)
        EXPECT_EQ(leerLineaDeOrdenes(args).rol, rol) << (args.empty() ? "" : args[0]);
}

TEST(Roles, Puerto)
{
    // Digits with at most one leading '+' are read up to 65535, and leading zeros are allowed
    // ("007" is 7). Overflow, a '-', spaces, letters or nothing give 7777.
    const std::pair<const char*, int> casos[] = {
        {"8000", 8000}, {"+8000", 8000}, {"0", 0}, {"65535", 65535}, {"65536", 7777}, {"99999", 7777},
        {"-1", 7777},   {"+", 7777},     {"-", 7777}, {"", 7777},    {"puerto", 7777}, {"80a", 7777},
        {"++80", 7777}, {" 80", 7777},   {"007", 7},  {"99999999999999999999999", 7777},
    };
    for (auto [texto, puerto] : casos)
        EXPECT_EQ(leerLineaDeOrdenes({"--servidor", texto}).puerto, puerto) << texto;
    // With no second argument the port is also 7777.
    EXPECT_EQ(leerLineaDeOrdenes({"--servidor"}).puerto, 7777);
}

TEST(Roles, SegundosYArgumentos)
{
    // The defaults are 60 s for --prueba and 40 s for --prueba-red. A decimal, a '+' or an
    // exponent such as "1e1" (10) is read; a word keeps the default.
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba"}).segundos, 60);
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba", "mucho"}).segundos, 60);
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba", "2.5"}).segundos, 2.5);
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba", "+3"}).segundos, 3);
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba-red"}).segundos, 40);
    EXPECT_EQ(leerLineaDeOrdenes({"--prueba-red", "1e1"}).segundos, 10);
    EXPECT_EQ(leerLineaDeOrdenes({"--sonidos"}).carpeta, "salida/sonidos");
    EXPECT_EQ(leerLineaDeOrdenes({"--sonidos", "x"}).carpeta, "x");
    EXPECT_EQ(leerLineaDeOrdenes({"--medir"}).rolMedido, "Combate");
    EXPECT_EQ(leerLineaDeOrdenes({"--medir", "Piloto"}).rolMedido, "Piloto");
    EXPECT_EQ(leerLineaDeOrdenes({"--foto", "a", "b"}).argumentosFoto, (std::vector<std::string>{"a", "b"}));
}

TEST(Roles, Fase)
{
    LineaDeOrdenes l = leerLineaDeOrdenes({"--fase"});
    EXPECT_TRUE(l.fase);
    EXPECT_FALSE(l.destinoFase.has_value());
    // Only the word right after the first "--fase" becomes the destination, so "zords" wins over
    // "robots".
    l = leerLineaDeOrdenes({"x", "--fase", "zords", "--fase", "robots"});
    EXPECT_TRUE(l.fase);
    EXPECT_EQ(l.destinoFase, "zords");
    l = leerLineaDeOrdenes({"x", "fase"});
    EXPECT_FALSE(l.fase);
    // Other roles do not read "--fase".
    EXPECT_FALSE(leerLineaDeOrdenes({"--prueba", "--fase"}).fase);
}

} // namespace
