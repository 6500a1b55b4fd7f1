/*
 * Turns the argument list into a LineaDeOrdenes. Only the first argument picks the role; a missing
 * or unrecognised first argument means the game, which then searches the whole list for "--fase".
 * Values that fail to parse fall back to the struct's defaults or the per-role defaults given
 * here.
 */
#include "ventana/roles.hpp"

#include "sistema/texto.hpp"

#include <algorithm>

uint16_t leerPuerto(const std::string* texto)
{
    if (!texto)
        return 7777;
    // A null pointer or any text the parser rejects gives 7777; for example, "--servidor abc"
    // listens on 7777.
    std::optional<uint64_t> v = texto::leerSinSigno(*texto, 65535);
    return v ? uint16_t(*v) : 7777;
}

static double leerSegundos(const std::vector<std::string>& args, double porDefecto)
{
    if (args.size() < 2)
        return porDefecto;
    // Always reads args[1], the argument right after the role flag, so "--prueba 5" gives 5 and
    // "--prueba x" gives the default.
    return texto::leerDoble(args[1]).value_or(porDefecto);
}

LineaDeOrdenes leerLineaDeOrdenes(const std::vector<std::string>& args)
{
    LineaDeOrdenes l;
    const std::string primero = args.empty() ? "" : args[0];
    const std::string* segundo = args.size() >= 2 ? &args[1] : nullptr;

    if (primero == "--servidor")
    {
        l.rol = Rol::Servidor;
        l.puerto = leerPuerto(segundo);
    }
    else if (primero == "--sonidos")
    {
        l.rol = Rol::Sonidos;
        if (segundo)
            l.carpeta = *segundo;
    }
    else if (primero == "--mandos")
        l.rol = Rol::Mandos;
    else if (primero == "--prueba")
    {
        l.rol = Rol::Prueba;
        l.segundos = leerSegundos(args, 60);
    }
    else if (primero == "--prueba-red")
    {
        l.rol = Rol::PruebaRed;
        l.segundos = leerSegundos(args, 40);
    }
    else if (primero == "--medir")
    {
        l.rol = Rol::Medir;
        if (segundo)
            l.rolMedido = *segundo;
    }
    else if (primero == "--foto")
    {
        l.rol = Rol::Foto;
        l.argumentosFoto.assign(args.begin() + 1, args.end());
    }
    else
    {
        l.rol = Rol::Juego;
        // Searched anywhere in the list, so "--fase" can also be the very first argument; when it
        // is last, destinoFase stays empty.
        auto f = std::find(args.begin(), args.end(), "--fase");
        if (f != args.end())
        {
            l.fase = true;
            if (f + 1 != args.end())
                l.destinoFase = *(f + 1);
        }
    }
    return l;
}
