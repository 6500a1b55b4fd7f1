// The entry point: the first argument picks the role.
#include "pruebas/pruebas.hpp"
#include "red/servidor.hpp"
#include "sistema/red.hpp"
#include "sistema/sistema.hpp"
#include "sonido/exportar.hpp"
#include "ventana/juego.hpp"
#include "ventana/mandos.hpp"
#include "ventana/roles.hpp"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args = sistema::iniciarProceso(argc, argv);
    // Sockets start once for every role; the roles that need them report their own failures.
    std::string sinRed;
    sistema::iniciarRed(sinRed);
    LineaDeOrdenes orden = leerLineaDeOrdenes(args);
    switch (orden.rol)
    {
    case Rol::Mandos:
        return diagnosticoMandos();
    case Rol::Servidor:
        return rolServidor(orden.puerto, sistema::variablePresente("ZEVOZUV_DEPURAR"));
    case Rol::Sonidos:
        return rolSonidos(orden.carpeta);
    case Rol::Prueba:
        return pruebaFueraDeLinea(orden.segundos);
    case Rol::PruebaRed:
        return pruebaEnLinea(orden.segundos);
    case Rol::Medir:
        return modoMedir(orden.rolMedido);
    case Rol::Foto:
        return modoFoto(orden.argumentosFoto);
    case Rol::Juego:
        break;
    }
    sistema::soltarConsolaPropia();
    return correrJuego(orden);
}
